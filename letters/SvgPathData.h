#pragma once

#include <string>

#include "letters/SvgPathBuilder.h"

// Feeds the commands of a path's "d" text (M L H V C S Q T A Z, absolute and
// relative, with implicit repeats) to the builder. Stops at the first error,
// keeping what came before it; returns false then, with the reason in error.
bool svgParsePathData(const char* d, SvgPathBuilder& builder, std::string* error = nullptr);
