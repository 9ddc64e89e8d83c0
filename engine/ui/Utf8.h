#pragma once

#include <cstddef>
#include <string>

namespace engine::ui {

// Small UTF-8 helpers for text entry: counts and cuts work on code points,
// never splitting a multi-byte sequence.
namespace utf8 {

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool isValid(const std::string& text);
// Code points of a valid text (a stray byte counts as one).
size_t length(const std::string& text);
// The first maxCodePoints code points.
std::string truncate(const std::string& text, size_t maxCodePoints);
// The text without its last code point ("" stays "").
std::string dropLast(const std::string& text);
// The text without control characters (below U+0020, U+007F), which a
// single-line field does not take.
std::string withoutControls(const std::string& text);

}  // namespace utf8
}  // namespace engine::ui
