#pragma once

#include <cstddef>
#include <string>

#include <utf8proc.h>

namespace CVCodePoints {

constexpr utf8proc_int32_t kInvalid = -1;
constexpr utf8proc_int32_t kReplacement = 0xFFFD;

// Appends the UTF-8 bytes of a code point.
inline void append(std::string& out, utf8proc_int32_t cp) {
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(cp, bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

// Calls f(codePoint, bytes, length) for each code point of the UTF-8 text. A byte
// that does not start a valid sequence gives kInvalid with a length of 1, and
// decoding resumes at the next byte.
template <class F>
void forEach(const std::string& text, F&& f) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    utf8proc_ssize_t pos = 0;
    while (pos < size) {
        utf8proc_int32_t cp = kInvalid;
        utf8proc_ssize_t n = utf8proc_iterate(bytes + pos, size - pos, &cp);
        if (n <= 0) {
            cp = kInvalid;
            n = 1;
        }
        f(cp, text.data() + pos, static_cast<size_t>(n));
        pos += n;
    }
}

// The same, with U+FFFD in place of each invalid byte.
template <class F>
void forEachReplacing(const std::string& text, F&& f) {
    forEach(text, [&](utf8proc_int32_t cp, const char*, size_t) { f(cp < 0 ? kReplacement : cp); });
}

}  // namespace CVCodePoints
