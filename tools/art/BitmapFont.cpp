// The toolkit's bitmap font "main_ui_font.fnt" (AngelCode text format) and its page picture,
// rendered from DejaVu Sans Bold with FreeType: Latin-1 and the other letters and signs of French.
// The glyphs are white so that labels tint them.

#include "tools/art/ArtOutput.h"
#include "tools/art/Canvas.h"
#include "tools/art/Pictures.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace art {

namespace {

constexpr int kPixelSize = 40;
constexpr int kPageWidth = 512;
// Gap in pixels around each glyph, so that smooth scaling of one does not pick up its neighbour.
constexpr int kSpacing = 2;
// Used for both file names and for the page entry, which has to name the picture that is written.
const std::string kName = "main_ui_font";

// Sizes and positions are in pixels, with x and y counted from the page's top left. The coverage
// holds width times height bytes, row by row without padding.
struct Glyph {
    unsigned code = 0;
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<unsigned char> coverage;
};

std::vector<unsigned> characterSet() {
    std::vector<unsigned> codes;
    // Codes 127 to 159 are control characters and are left out between the two ranges.
    for (unsigned c = 32; c < 127; ++c) codes.push_back(c);
    for (unsigned c = 160; c < 256; ++c) codes.push_back(c);
    // French beyond Latin-1: oe ligatures, Y diaeresis, typographic quotes, dashes, ellipsis, euro.
    for (unsigned c : {0x152u, 0x153u, 0x178u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u,
                       0x2026u, 0x20ACu})
        codes.push_back(c);
    return codes;
}

// Owns the library and the face together. A failure at either step leaves get() returning null,
// which the caller has to test.
class FreeTypeFace {
public:
    FreeTypeFace() {
        if (FT_Init_FreeType(&_library) != 0) _library = nullptr;
        if (_library && FT_New_Face(_library, fontFile(Face::SansBold).c_str(), 0, &_face) != 0) _face = nullptr;
    }
    ~FreeTypeFace() {
        // The face belongs to the library, so it has to go first.
        if (_face) FT_Done_Face(_face);
        if (_library) FT_Done_FreeType(_library);
    }
    // A copy would free the same two handles a second time.
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    FT_Face get() const { return _face; }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

}  // namespace

// Renders the glyphs, packs them, paints the page and then writes the description. The order
// matters: the page height is known only after packing, and the description needs the final
// positions. Returns false when the font can't be loaded or either file can't be written.
bool makeBitmapFont(ArtOutput& out) {
    FreeTypeFace holder;
    FT_Face face = holder.get();
    if (!face || FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
        std::fprintf(stderr, "\n## ERROR::BitmapFont::make can't load %s\n", fontFile(Face::SansBold).c_str());
        return false;
    }
    // FreeType gives these metrics in 1/64 pixel, so the shift leaves whole pixels: 2432 becomes
    // 38.
    const int ascender = int(face->size->metrics.ascender >> 6);
    const int lineHeight = int(face->size->metrics.height >> 6);

    std::vector<Glyph> glyphs;
    for (unsigned code : characterSet()) {
        // Index 0 is the font's "missing glyph" picture, so characters the font lacks are skipped
        // and not drawn as boxes.
        if (FT_Get_Char_Index(face, code) == 0 && code != 32) continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
        g.xoffset = slot->bitmap_left;
        // FreeType measures the top upwards from the baseline, the font file downwards from the
        // top of the line: ascender 38 and top 29 give 9.
        g.yoffset = ascender - slot->bitmap_top;
        g.xadvance = int(slot->advance.x >> 6);
        g.coverage.resize(size_t(g.width) * g.height);
        // The slot is overwritten by the next load, so the pixels are copied out. Rows are stepped
        // by pitch, which can be larger than the width.
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                g.coverage[size_t(row) * g.width + col] = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
        glyphs.push_back(std::move(g));
    }

    // Shelf packing, one row of glyphs after another.
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (auto& g : glyphs) {
        // A glyph 30 wide still fits at x 480, since 480 + 30 + 2 is 512; at x 481 it starts a new
        // row.
        if (x + g.width + kSpacing > kPageWidth) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + kSpacing;
        shelf = std::max(shelf, g.height);
    }
    // The last row is never closed by the loop, so its height is added here.
    const int pageHeight = y + shelf + kSpacing;

    Canvas page(kPageWidth, pageHeight);
    // Cairo has to finish pending drawing before its pixel memory is written directly; the
    // mark_dirty call afterwards tells it that the pixels changed.
    cairo_surface_flush(page.surface());
    unsigned char* data = cairo_image_surface_get_data(page.surface());
    const int stride = cairo_image_surface_get_stride(page.surface());
    for (const auto& g : glyphs) {
        for (int row = 0; row < g.height; ++row) {
            // The stride is in bytes, so the row is found on the byte pointer before the cast, and
            // g.x is then added in whole pixels.
            auto* pixels = reinterpret_cast<uint32_t*>(data + (g.y + row) * stride) + g.x;
            for (int col = 0; col < g.width; ++col) {
                uint32_t a = g.coverage[size_t(row) * g.width + col];
                // White multiplied by its alpha equals the alpha, so one value fills all four
                // channels: coverage 128 gives 0x80808080.
                pixels[col] = a << 24 | a << 16 | a << 8 | a;  // premultiplied white
            }
        }
    }
    cairo_surface_mark_dirty(page.surface());

    std::string fnt;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"DejaVu Sans Bold\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 "
                  "smooth=1 aa=1 padding=0,0,0,0 spacing=%d,%d outline=0\n",
                  kPixelSize, kSpacing, kSpacing);
    fnt += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 redChnl=4 "
                  "greenChnl=4 blueChnl=4\n",
                  lineHeight, ascender, kPageWidth, pageHeight);
    fnt += line;
    fnt += "page id=0 file=\"" + kName + ".png\"\n";
    // Counts the glyphs really rendered, which can be fewer than the character set.
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const auto& g : glyphs) {
        std::snprintf(line, sizeof line,
                      "char id=%-5u x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d "
                      "page=0  chnl=15\n",
                      g.code, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance);
        fnt += line;
    }
    if (FT_HAS_KERNING(face)) {
        // Collected apart, because the line with their number has to come before the pairs.
        std::string pairs;
        int count = 0;
        for (const auto& a : glyphs)
            for (const auto& b : glyphs) {
                // Kerning is kept to ASCII, which bounds the list: at most 95 times 95 pairs are
                // looked up.
                if (a.code > 126 || b.code > 126) continue;
                FT_Vector k;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.code), FT_Get_Char_Index(face, b.code),
                                   FT_KERNING_DEFAULT, &k) != 0 || (k.x >> 6) == 0)
                    continue;
                std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%ld\n", a.code, b.code,
                              long(k.x >> 6));
                pairs += line;
                ++count;
            }
        if (count > 0) fnt += "kernings count=" + std::to_string(count) + "\n" + pairs;
    }

    bool ok = out.writePng(layout::kFonts + kName + ".png", page);
    // The picture's result comes last in the test, so the description is written even when the
    // picture failed.
    return out.writeBytes(layout::kFonts + kName + ".fnt", fnt) && ok;
}

}  // namespace art
