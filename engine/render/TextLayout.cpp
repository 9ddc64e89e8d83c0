/*
 * Renders UTF-8 text into an 8-bit coverage bitmap with FreeType. The text is decoded to code
 * points, wrapped into lines by measured advances, sized, and then drawn glyph by glyph into a
 * buffer that clips whatever falls outside. Faces come from a cache that lives as long as the
 * process and is shared by all calls, so each rendering sets its pixel size again before
 * measuring.
 */
#include "engine/render/TextLayout.h"
#include "engine/render/FontGlyphs.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// Each malformed byte becomes one U+FFFD and decoding resumes at the very next byte, so a broken
// sequence cannot swallow the valid characters after it. The output never has more elements than
// the input has bytes, which makes the reserve sufficient.
std::u32string utf8ToCodePoints(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the
        // mask 0x0F, so cp goes 0x2, 0x82, 0x20AC, the euro sign.
        char32_t cp = length == 1 ? c : (c & (0x7F >> length));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Smallest code point that needs each length. C0 80 decodes to 0, below 0x80, and is
        // refused as an overlong form; surrogates are refused too, as UTF-8 may not encode them.
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

const std::string& systemFontPath() {
    static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

// The suffix test ignores case, so "Title.TTF" is looked up as a file. A name without a font
// suffix, or a file that is not found, ends at the system font.
std::string resolveFontPath(const std::string& fontName) {
    auto endsWith = [&](const char* suffix) {
        std::string s(suffix);
        if (fontName.size() < s.size()) return false;
        std::string tail = fontName.substr(fontName.size() - s.size());
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char ch) { return std::tolower(ch); });
        return tail == s;
    };
    if (endsWith(".ttf") || endsWith(".otf")) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(fontName);
        if (!full.empty()) return full;
    }
    return systemFontPath();
}

namespace {

// FreeType faces, one per font file, kept for the process.
class FaceCache {
public:
    static FaceCache& get() {
        static FaceCache* cache = new FaceCache();
        return *cache;
    }
    FT_Face face(const std::string& path) {
        if (!_library) return nullptr;
        auto it = _faces.find(path);
        if (it != _faces.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(_library, path.c_str(), 0, &face) != 0) {
            log("\n## ERROR::Label::renderText cannot load the font %s", path.c_str());
            face = nullptr;
        }
        // A failure is stored as null as well, so a font that cannot be loaded is tried and logged
        // once.
        _faces[path] = face;
        return face;
    }

private:
    FaceCache() {
        if (FT_Init_FreeType(&_library) != 0) {
            log("\n## ERROR::Label::renderText FreeType did not start");
            _library = nullptr;
        }
    }
    FT_Library _library = nullptr;
    std::map<std::string, FT_Face> _faces;
};

// Pixels of ink below the baseline in a line of text (0 when none reaches below it).
float lowestInk(FT_Face face, const std::u32string& line) {
    int lowest = 0;
    for (char32_t c : line) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        // bitmap_top is the height of the top row above the baseline: 10 rows with a top of 7
        // leave 3 below it.
        lowest = std::max(lowest, static_cast<int>(face->glyph->bitmap.rows) - face->glyph->bitmap_top);
    }
    return static_cast<float>(lowest);
}

}  // namespace

bool renderTextToBitmap(const std::string& utf8, const TextDefinition& def, TextBitmap& out) {
    out = TextBitmap{};
    FT_Face face = FaceCache::get().face(def.fontPath.empty() ? systemFontPath() : def.fontPath);
    // A font that fails to load is replaced by the system font; the text fails only when that is
    // missing too.
    if (!face && !def.fontPath.empty() && def.fontPath != systemFontPath()) face = FaceCache::get().face(systemFontPath());
    if (!face) return false;
    FT_UInt pixelSize = static_cast<FT_UInt>(std::max(1.0f, std::round(def.fontSize)));
    FT_Set_Pixel_Sizes(face, 0, pixelSize);

    std::map<char32_t, float> advances;
    auto advance = [&](char32_t c) {
        auto it = advances.find(c);
        if (it != advances.end()) return it->second;
        float a = 0.0f;
        // FreeType gives advances in 1/64 pixel: 640 is 10 pixels. A glyph that does not load
        // counts as 0, just as the drawing loop skips it without moving on.
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) a = static_cast<float>(face->glyph->advance.x) / 64.0f;
        advances[c] = a;
        return a;
    };

    float wrapWidth = def.dimensions.width > 0 ? def.dimensions.width : def.maxLineWidth;
    std::vector<std::u32string> lines = wrapLines(utf8ToCodePoints(utf8), wrapWidth, advance);
    std::vector<float> widths;
    float textWidth = 0.0f;
    for (const auto& line : lines) {
        float w = 0.0f;
        for (char32_t c : line) w += advance(c);
        widths.push_back(w);
        textWidth = std::max(textWidth, w);
    }
    float ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    float lineHeight = std::ceil(static_cast<float>(face->size->metrics.height) / 64.0f);
    bool empty = utf8.empty();
    float textHeight = empty ? 0.0f : lineHeight * static_cast<float>(lines.size());
    // At small sizes the rounded line box can end above the lowest ink of the last line (the
    // underscore of DejaVu Sans at 12 px lies wholly below it): the text grows to hold it.
    if (!empty) {
        const float lastBaseline = std::round(ascender + lineHeight * static_cast<float>(lines.size() - 1));
        textHeight = std::max(textHeight, lastBaseline + lowestInk(face, lines.back()));
    }

    int width = def.dimensions.width > 0 ? static_cast<int>(std::ceil(def.dimensions.width))
                                         : static_cast<int>(std::ceil(textWidth));
    int height = def.dimensions.height > 0 ? static_cast<int>(std::ceil(def.dimensions.height))
                                           : static_cast<int>(std::ceil(textHeight));
    out.width = width;
    out.height = height;
    out.alpha.assign(static_cast<size_t>(width) * height, 0);
    // Empty text counts as success; with fixed dimensions it yields a blank bitmap of that size.
    if (empty || width <= 0 || height <= 0) return true;

    float top = 0.0f;
    // Text taller than the box gives a negative top, and the row test below clips it: 30 in a box
    // of 20 starts at -5 when centred.
    if (def.vAlign == TextVAlignment::CENTER) top = (height - textHeight) / 2.0f;
    if (def.vAlign == TextVAlignment::BOTTOM) top = height - textHeight;

    for (size_t l = 0; l < lines.size(); ++l) {
        float x = 0.0f;
        if (def.hAlign == TextHAlignment::CENTER) x = (width - widths[l]) / 2.0f;
        if (def.hAlign == TextHAlignment::RIGHT) x = width - widths[l];
        int baseline = static_cast<int>(std::round(top + ascender + lineHeight * static_cast<float>(l)));
        for (char32_t c : lines[l]) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bmp = g->bitmap;
            // x keeps its fraction and only the drawing position is rounded, so errors do not add
            // up: advances of 7.5 place glyphs at 0, 8 and 15.
            int ox = static_cast<int>(std::round(x)) + g->bitmap_left;
            int oy = baseline - g->bitmap_top;
            for (unsigned row = 0; row < bmp.rows; ++row) {
                int y = oy + static_cast<int>(row);
                if (y < 0 || y >= height) continue;
                // Rows are pitch bytes apart, which can be more than the bitmap's width.
                const unsigned char* src = bmp.buffer + static_cast<long>(row) * bmp.pitch;
                for (unsigned col = 0; col < bmp.width; ++col) {
                    int px = ox + static_cast<int>(col);
                    if (px < 0 || px >= width) continue;
                    uint8_t& dst = out.alpha[static_cast<size_t>(y) * width + px];
                    // Where neighbouring glyphs overlap the stronger coverage stays, so the empty
                    // edge of one cannot erase the other.
                    dst = std::max<uint8_t>(dst, src[col]);
                }
            }
            x += static_cast<float>(g->advance.x) / 64.0f;
        }
    }
    return true;
}

// Glyph index 0 is the font's missing glyph. Line breaks are passed over, since they are never
// drawn. Unlike rendering, this does not fall back to the system font when the given one fails to
// load.
bool fontHasGlyphs(const std::string& utf8, const std::string& fontPath) {
    FT_Face face = FaceCache::get().face(fontPath.empty() ? systemFontPath() : fontPath);
    if (!face) return false;
    for (char32_t c : utf8ToCodePoints(utf8)) {
        if (c == U'\n') continue;
        if (FT_Get_Char_Index(face, c) == 0) return false;
    }
    return true;
}

}  // namespace engine
