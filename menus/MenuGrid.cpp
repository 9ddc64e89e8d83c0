/*
 * Computes menu layouts as plain geometry, with no state and no nodes. rowCounts and columnOffset
 * spread items over rows and across a width; cells, clearOf and rowDrop work from the rectangles
 * the items cover. Rows are lists of item indices, top row first, and y grows upwards.
 */
#include "menus/MenuGrid.h"

#include <algorithm>
#include <cmath>

namespace MenuGrid {

std::vector<int> rowCounts(int items, int rows) {
    std::vector<int> counts;
    if (items <= 0 || rows <= 0) return counts;
    // Rounds to the nearest count, so the last row takes the difference: 26 items in 4 rows give p
    // = 7 and last = 5, hence 7, 7, 7, 5. 11 items in 7 rows give p = 2 and last = -1, and the
    // loop ends early with 2, 2, 2, 2, 2, 1.
    const int p = std::max(1, static_cast<int>(std::lround(static_cast<double>(items) / rows)));
    const int last = items % rows != 0 ? items - p * (rows - 1) : p;
    int left = items;
    for (int row = 0; left > 0; ++row) {
        int count = row < rows - 1 ? p : last;
        // Past the planned rows (or a last row planned empty) the rest goes on one row.
        if (row >= rows - 1 || count <= 0) count = std::max(count, left);
        count = std::min(count, left);
        counts.push_back(count);
        left -= count;
    }
    return counts;
}

float columnOffset(int column, int count, float available) {
    // A single item is centred, which also avoids dividing by zero below. Seven columns over 600
    // stand 100 apart, from 0 to 600.
    if (count <= 1) return available / 2.0f;
    return static_cast<float>(column) * available / static_cast<float>(count - 1);
}

namespace {

// Where two neighbours meet along one axis: the middle of the gap between
// the one's high edge and the other's low edge, else of their middles.
float meeting(float lowMin, float lowMax, float highMin, float highMax) {
    if (lowMax <= highMin) return (lowMax + highMin) / 2;
    return (lowMin + lowMax + highMin + highMax) / 4;
}

}  // namespace

std::vector<engine::Rect> cells(const std::vector<engine::Rect>& inks, const std::vector<std::vector<int>>& rows,
                                const engine::Vec2& pad) {
    std::vector<engine::Rect> result(inks.size(), engine::Rect::ZERO);
    struct Band {
        float bottom = 1e30f;
        float top = -1e30f;
    };
    std::vector<Band> bands(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int i : rows[r]) {
            bands[r].bottom = std::min(bands[r].bottom, inks[i].getMinY());
            bands[r].top = std::max(bands[r].top, inks[i].getMaxY());
        }
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty()) continue;
        // Only the outer edges use pad. An inner edge comes from the same meeting call as the
        // bottom of the row above, so the two rows share it without gap or overlap.
        const float top = r == 0 ? bands[r].top + pad.y
                                 : meeting(bands[r].bottom, bands[r].top, bands[r - 1].bottom, bands[r - 1].top);
        const float bottom = r + 1 == rows.size()
                                 ? bands[r].bottom - pad.y
                                 : meeting(bands[r + 1].bottom, bands[r + 1].top, bands[r].bottom, bands[r].top);
        const std::vector<int>& row = rows[r];
        for (size_t j = 0; j < row.size(); ++j) {
            const engine::Rect& ink = inks[row[j]];
            const float left = j == 0 ? ink.getMinX() - pad.x
                                      : meeting(inks[row[j - 1]].getMinX(), inks[row[j - 1]].getMaxX(),
                                                ink.getMinX(), ink.getMaxX());
            const float right = j + 1 == row.size() ? ink.getMaxX() + pad.x
                                                    : meeting(ink.getMinX(), ink.getMaxX(),
                                                              inks[row[j + 1]].getMinX(), inks[row[j + 1]].getMaxX());
            result[row[j]] = engine::Rect(left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f));
        }
    }
    return result;
}

engine::Rect clearOf(const engine::Rect& cell, const engine::Rect& ink, const engine::Rect& obstacle) {
    const bool meets = cell.getMinX() < obstacle.getMaxX() && obstacle.getMinX() < cell.getMaxX() &&
                       cell.getMinY() < obstacle.getMaxY() && obstacle.getMinY() < cell.getMaxY();
    if (!meets) return cell;
    // One cut for each side of the obstacle that the ink lies wholly on. With a cell of 100 by
    // 100, ink from 10 to 40 both ways and an obstacle from x = 60 and y = 50 to the far corner,
    // the left cut has area 6000 and the lower one 5000, so the left one wins.
    std::vector<engine::Rect> cuts;
    if (ink.getMaxX() <= obstacle.getMinX()) {
        cuts.emplace_back(cell.origin, engine::Size(obstacle.getMinX() - cell.getMinX(), cell.size.height));
    }
    if (ink.getMinX() >= obstacle.getMaxX()) {
        cuts.emplace_back(obstacle.getMaxX(), cell.getMinY(), cell.getMaxX() - obstacle.getMaxX(), cell.size.height);
    }
    if (ink.getMaxY() <= obstacle.getMinY()) {
        cuts.emplace_back(cell.origin, engine::Size(cell.size.width, obstacle.getMinY() - cell.getMinY()));
    }
    if (ink.getMinY() >= obstacle.getMaxY()) {
        cuts.emplace_back(cell.getMinX(), obstacle.getMaxY(), cell.size.width, cell.getMaxY() - obstacle.getMaxY());
    }
    // The ink itself overlaps the obstacle, so no cut would keep it whole and the cell stays as it
    // was.
    if (cuts.empty()) return cell;
    return *std::max_element(cuts.begin(), cuts.end(), [](const engine::Rect& a, const engine::Rect& b) {
        return a.size.width * a.size.height < b.size.width * b.size.height;
    });
}

float rowDrop(const std::vector<engine::Rect>& boxes, const std::vector<std::vector<int>>& rows, size_t row,
              float gap) {
    if (row == 0 || row >= rows.size()) return 0.0f;
    float drop = 0.0f;
    for (int below : rows[row]) {
        for (int above : rows[row - 1]) {
            const engine::Rect& b = boxes[below];
            const engine::Rect& a = boxes[above];
            // Boxes that do not overlap sideways cannot collide, so they ask for no drop.
            if (b.getMaxX() <= a.getMinX() || a.getMaxX() <= b.getMinX()) continue;
            // A box with its top at 55 and a gap of 5, under one with its bottom at 50, needs a
            // drop of 10; the largest need in the row wins.
            drop = std::max(drop, b.getMaxY() + gap - a.getMinY());
        }
    }
    return drop;
}

}  // namespace MenuGrid
