// The toolkit's bitmap font: found along the search paths, its page picture beside it with the
// size the font declares, every glyph inside the page, and the letters of French all present.

#include "ArtFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

using namespace arttest;

namespace {

// The value of `key=` in one line of the font, "" when absent.
std::string field(const std::string& line, const std::string& key) {
    // The leading space makes the key match as a whole word: in "char id=65 x=12", asking for "x"
    // finds " x=" and gives "12", and a longer key that merely ends in x is passed over.
    std::string pattern = " " + key + "=";
    size_t at = line.find(pattern);
    if (at == std::string::npos) return {};
    at += pattern.size();
    // A quoted value runs to the closing quote, so it may contain spaces; an unquoted one ends at
    // the next space or the end of the line.
    if (at < line.size() && line[at] == '"') {
        size_t end = line.find('"', at + 1);
        return line.substr(at + 1, end - at - 1);
    }
    size_t end = line.find(' ', at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The "0" in front turns an absent field into 0 instead of an exception, and "12" into "012",
// which is still read as decimal 12.
int number(const std::string& line, const std::string& key) { return std::stoi("0" + field(line, key)); }

}  // namespace

TEST(BitmapFont, GlyphsLieInsideThePageAndCoverFrench) {
    std::string file = resolve("main_ui_font.fnt", "ipad");
    ASSERT_FALSE(file.empty());
    std::istringstream in(readFile(file));
    std::string line, page;
    // Starting at -1, declared cannot equal the glyph count if the font has no "chars" line.
    int scaleW = 0, scaleH = 0, lineHeight = 0, declared = -1;
    struct Glyph { int x, y, w, h, advance; };
    std::map<unsigned, Glyph> glyphs;
    // Each rfind(..., 0) tests for a prefix. The space at its end keeps "char " from matching the
    // "chars " line.
    while (std::getline(in, line)) {
        if (line.rfind("common ", 0) == 0) {
            scaleW = number(line, "scaleW");
            scaleH = number(line, "scaleH");
            lineHeight = number(line, "lineHeight");
        } else if (line.rfind("page ", 0) == 0) {
            page = field(line, "file");
        } else if (line.rfind("chars ", 0) == 0) {
            declared = number(line, "count");
        } else if (line.rfind("char ", 0) == 0) {
            // A repeated id overwrites the earlier glyph, so duplicates leave the map smaller than
            // the declared count.
            glyphs[unsigned(number(line, "id"))] = {number(line, "x"), number(line, "y"), number(line, "width"),
                                                    number(line, "height"), number(line, "xadvance")};
        }
    }
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.find('/'), std::string::npos) << "the page is a plain name beside the font";
    // Keeps the font's folder with its slash: "base/fonts/a.fnt" would give "base/fonts/" plus the
    // page name.
    PngInfo png = pngInfo(readFile(file.substr(0, file.rfind('/') + 1) + page));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, scaleW);
    EXPECT_EQ(png.height, scaleH);
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(declared, int(glyphs.size()));
    for (const auto& [code, g] : glyphs) {
        // A glyph may touch the page edge: x 250 with width 6 fits a page 256 wide.
        EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= scaleW && g.y + g.h <= scaleH) << "char " << code;
        // Holds for the space as well, which has to move the pen even if it draws nothing.
        EXPECT_GT(g.advance, 0) << "char " << code;
    }
    // ASCII, Latin-1 and the French letters outside it.
    for (unsigned code : {32u, unsigned('A'), unsigned('z'), unsigned('0'), unsigned('?'), 0xE9u, 0xE8u, 0xEAu, 0xEBu, 0xE0u, 0xE2u, 0xE7u, 0xEEu, 0xEFu,
                          0xF4u, 0xF9u, 0xFBu, 0xFCu, 0xC9u, 0xC0u, 0xC7u, 0xABu, 0xBBu, 0x152u, 0x153u, 0x178u,
                          0x2019u, 0x2026u})
        EXPECT_TRUE(glyphs.count(code)) << "missing char " << code;
}
