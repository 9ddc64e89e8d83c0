#pragma once

#include <vector>

#include "engine/base/Math.h"

// The even grid of the letter and digit menus.
namespace MenuGrid {

// Items per row for n items on R rows: p = max(1, round(n / R)) on every row,
// the last row holding n - p (R - 1) when n is not a multiple of R. Only rows
// that receive items are listed.
std::vector<int> rowCounts(int items, int rows);

// The x offset of column j in a row of `count` items spread over the
// available width; a row of one item is centred.
float columnOffset(int column, int count, float available);

// The touch cells of items laid out in rows: `inks` are the items' boxes and
// `rows` their indexes, one list per row from the top, each left to right.
// Neighbours in a row meet in the middle of the gap between their inks (of
// their centres when the inks overlap), neighbouring rows in the middle
// between the lower edge of the one and the upper edge of the other; the
// outer edges lie `pad` beyond the inks. Items in no row get an empty cell.
std::vector<engine::Rect> cells(const std::vector<engine::Rect>& inks, const std::vector<std::vector<int>>& rows,
                                const engine::Vec2& pad);

// The cell cut back to clear an obstacle, on the side that keeps the most of
// it and still holds the ink; unchanged when it does not meet the obstacle or
// when no cut keeps the ink whole.
engine::Rect clearOf(const engine::Rect& cell, const engine::Rect& ink, const engine::Rect& obstacle);

// How far the row `row` must move down so that none of its boxes meets a
// box of the row above that shares some of its width, with `gap` between
// them; 0 when it is clear (or for the first row).
float rowDrop(const std::vector<engine::Rect>& boxes, const std::vector<std::vector<int>>& rows, size_t row,
              float gap);

}  // namespace MenuGrid
