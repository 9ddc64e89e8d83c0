#pragma once

#include <vector>

// The even grid of the letter and digit menus.
namespace MenuGrid {

// Items per row for n items on R rows: p = max(1, round(n / R)) on every row,
// the last row holding n - p (R - 1) when n is not a multiple of R. Only rows
// that receive items are listed.
std::vector<int> rowCounts(int items, int rows);

// The x offset of column j in a row of `count` items spread over the
// available width; a row of one item is centred.
float columnOffset(int column, int count, float available);

}  // namespace MenuGrid
