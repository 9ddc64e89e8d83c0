#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

using TracingStroke = std::vector<engine::Vec2>;
using TracingStrokes = std::vector<TracingStroke>;

// A stored tracing is "child||model||shift". Splits at "||", keeping empty
// parts in their place ("||m||s" has an empty child part).
std::vector<std::string> splitStoredParts(const std::string& text);

// The strokes of one part: numbers separated by "," or ";", taken in pairs
// (x, y); a ";" closes the stroke (also an empty one) and drops an unpaired x.
// Every pair is kept and the field after the last separator is read too; the
// strokes end with the one open at the end of the text (empty after a final ";").
TracingStrokes readStoredStrokes(const std::string& text);

// {min x, max x, min y, max y} of every point; nothing without points.
std::optional<std::array<float, 4>> boundsOfStrokes(const TracingStrokes& strokes);
