/*
 * Walks byte strings one UTF-8 sequence at a time. sequenceLength decides what is well formed;
 * isValid stops at its first 0, while length, truncate and dropLast go through stepAt, which turns
 * 0 into 1 so that their loops advance over bad bytes too.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui::utf8 {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence starting at text[i], or 0 when it is malformed.
size_t sequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    size_t n;
    char32_t cp;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed.
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if (!isContinuation(byte(i + k))) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return n;
}

// Bytes of the code point at i, treating a malformed byte as one.
size_t stepAt(const std::string& text, size_t i) {
    size_t n = sequenceLength(text, i);
    return n == 0 ? 1 : n;
}

}  // namespace

bool isValid(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

size_t length(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += stepAt(text, i)) ++count;
    return count;
}

std::string truncate(const std::string& text, size_t maxCodePoints) {
    size_t i = 0;
    for (size_t count = 0; i < text.size() && count < maxCodePoints; ++count) i += stepAt(text, i);
    return text.substr(0, i);
}

std::string dropLast(const std::string& text) {
    if (text.empty()) return text;
    size_t last = 0;
    // last trails one step behind i: for a one-byte and a two-byte character it ends at 1, so one
    // byte is kept.
    for (size_t i = 0; i < text.size(); i += stepAt(text, i)) last = i;
    return text.substr(0, last);
}

std::string withoutControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        // Bytes of multi-byte sequences are 0x80 or higher, so this bytewise test cannot break
        // them.
        if (c < 0x20 || c == 0x7F) continue;
        out.push_back(ch);
    }
    return out;
}

}  // namespace engine::ui::utf8
