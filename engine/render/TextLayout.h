#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// UTF-8 to code points; a byte that starts no valid sequence becomes U+FFFD.
std::u32string utf8ToCodePoints(const std::string& text);

// Breaks text into lines: at "\n", and, when maxWidth > 0, before the word
// that would pass maxWidth (a word wider than maxWidth is cut between
// characters). advance(c) gives the width of one code point.
template <class Advance>
std::vector<std::u32string> wrapLines(const std::u32string& text, float maxWidth, Advance advance);

// The system-font text of a label rendered into 8-bit coverage, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

struct TextDefinition {
    std::string fontPath;  // a TrueType file
    float fontSize = 12.0f;
    Size dimensions;  // width 0: as wide as the longest line; height 0: as tall as the lines
    float maxLineWidth = 0.0f;  // wraps when dimensions.width is 0
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
};

// The font a name stands for: a TrueType file of that name found along the
// search paths, else the system font (DejaVu Sans).
std::string resolveFontPath(const std::string& fontName);
const std::string& systemFontPath();

// Lays the text out and rasterises it with FreeType. False (logged) when the
// font cannot be loaded; empty text gives a bitmap of the dimensions (or 0 x 0).
bool renderTextToBitmap(const std::string& utf8, const TextDefinition& definition, TextBitmap& out);

template <class Advance>
std::vector<std::u32string> wrapLines(const std::u32string& text, float maxWidth, Advance advance) {
    std::vector<std::u32string> lines;
    std::u32string line;
    float lineWidth = 0.0f;
    bool wrapped = false;  // the current line began at a wrap: its leading spaces go
    size_t i = 0;
    auto pushLine = [&]() {
        while (!line.empty() && line.back() == U' ') {
            lineWidth -= advance(line.back());
            line.pop_back();
        }
        lines.push_back(line);
        line.clear();
        lineWidth = 0.0f;
        wrapped = true;
    };
    while (i < text.size()) {
        char32_t c = text[i];
        if (c == U'\n') {
            pushLine();
            wrapped = false;
            ++i;
            continue;
        }
        if (c == U' ' || maxWidth <= 0.0f) {
            if (!(c == U' ' && line.empty() && wrapped)) {
                line.push_back(c);
                lineWidth += advance(c);
            }
            ++i;
            continue;
        }
        // A word: the characters up to the next space or line break.
        size_t end = i;
        float wordWidth = 0.0f;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\n') wordWidth += advance(text[end++]);
        if (lineWidth + wordWidth > maxWidth && !line.empty()) pushLine();
        for (; i < end; ++i) {
            float w = advance(text[i]);
            if (lineWidth + w > maxWidth && !line.empty()) pushLine();
            line.push_back(text[i]);
            lineWidth += w;
        }
    }
    pushLine();
    return lines;
}

}  // namespace engine
