#pragma once

#include <map>
#include <string>

#include "tools/letters/Geometry.h"

namespace letters {

// One glyph of a Hershey font: its left and right bearings and its strokes (font units, y downwards).
struct HersheyGlyph {
    double left = 0;
    double right = 0;
    Strokes strokes;
};

// A Hershey font in the ".jhf" text form: one glyph per record, in ASCII order from the blank on.
class HersheyFont {
public:
    // Reads the file; false (and an empty font) when it cannot be read or parsed.
    bool load(const std::string& path);
    bool parse(const std::string& text);
    // The glyph of an ASCII character, or nullptr.
    const HersheyGlyph* glyph(char c) const;
    size_t size() const { return glyphs_.size(); }

private:
    std::map<char, HersheyGlyph> glyphs_;
};

}  // namespace letters
