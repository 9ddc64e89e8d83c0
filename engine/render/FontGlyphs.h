#pragma once

#include <string>

namespace engine {

// Whether the font (the system font when empty) draws every character of the
// text; a character it lacks would come out as an empty box.
bool fontHasGlyphs(const std::string& utf8, const std::string& fontPath = "");

}  // namespace engine
