#include "menus/MenuGrid.h"

#include <algorithm>
#include <cmath>

namespace MenuGrid {

std::vector<int> rowCounts(int items, int rows) {
    std::vector<int> counts;
    if (items <= 0 || rows <= 0) return counts;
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
    if (count <= 1) return available / 2.0f;
    return static_cast<float>(column) * available / static_cast<float>(count - 1);
}

}  // namespace MenuGrid
