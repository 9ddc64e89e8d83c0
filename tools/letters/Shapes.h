#pragma once

#include <string>
#include <vector>

#include "tools/letters/Geometry.h"

namespace letters {

struct ShapeModel {
    std::string name;  // the item name; the file is "!FORM!-" + name + ".svg"
    Strokes strokes;   // canvas units, in tracing order
};

// The 49 pre-writing shapes, in menu order.
std::vector<ShapeModel> formShapes();
// The twelve robot drawings "android1" to "android12".
std::vector<ShapeModel> robotDrawings();

}  // namespace letters
