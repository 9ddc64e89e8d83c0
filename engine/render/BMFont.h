#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

// An AngelCode bitmap font (.fnt, text format): glyph rectangles in one page picture.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    // Parsed once per file along the search paths and cached; nullptr (logged)
    // when the file is missing or holds no glyph.
    static BMFontConfiguration* getOrLoad(const std::string& fntFile);
    static void purgeCache();

    bool initWithText(const std::string& text, const std::string& folder);

    int getLineHeight() const { return _lineHeight; }
    int getBase() const { return _base; }
    int getFontSize() const { return _fontSize; }
    // Full path of the page picture (page 0).
    const std::string& getPagePath() const { return _pagePath; }
    const Glyph* glyph(char32_t c) const;
    int kerning(char32_t first, char32_t second) const;

private:
    int _lineHeight = 0;
    int _base = 0;
    int _fontSize = 0;
    std::string _pagePath;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, int> _kernings;
};

}  // namespace engine
