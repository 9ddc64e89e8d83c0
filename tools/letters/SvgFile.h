#pragma once

#include <string>

#include "tools/letters/Geometry.h"

namespace letters {

// The SVG text of a model: a 400 x 400 px canvas, one path per stroke (smoothed into cubics,
// straight strokes as lines), black, unfilled, round caps. Turns sharper than cornerDeg stay corners.
std::string svgDocument(const Strokes& strokes, double strokeWidth, double cornerDeg = 75);

// Writes the file through a temporary file in the same folder and a rename, creating the folder.
bool writeFileAtomically(const std::string& path, const std::string& content);

}  // namespace letters
