#pragma once

#include <string>

#include "tools/letters/Geometry.h"

namespace letters {

// Rebuilds a glyph's strokes in tracing order from a recipe over the source strokes.
//
// The recipe is a comma-separated list of output strokes; each output stroke is a '+'-joined list of
// parts; a part is a source stroke index, optionally a point range "[from:to]" (inclusive, -1 = last
// point), optionally preceded by '~' (reversed) and followed by 'd' (a dot, redrawn as a short tick).
// Parts that do not meet are joined by a straight connection.
// Example: "1,0d" draws stroke 1, then stroke 0 as a dot; "0+~1" draws stroke 0 then stroke 1 backwards.
// Returns false (and leaves out empty) for a malformed recipe or an index out of range.
bool applyRecipe(const Strokes& source, const std::string& recipe, Strokes& out);

// The short tick that stands for a dot drawn around the centre of the given points (font units).
Stroke dotTick(const Stroke& dot, double size);

}  // namespace letters
