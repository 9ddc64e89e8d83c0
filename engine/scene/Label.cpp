/*
 * Shows a string in one of two ways: as a single quad over a rendered alpha bitmap, or as one quad
 * per glyph cut from a bitmap font's page picture. Whether _bmFont is set decides the way, both in
 * layout and in drawing. The init methods and the setters store their values and then call
 * updateContent, which lays the text out again, sets the content size and finishes by colouring
 * the quads. For rendered text the bitmap waits in memory and becomes a texture only in draw().
 * The label holds its own references to the texture, the page and the font, and releases them in
 * the destructor.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/BMFont.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Label* Label::create() { return createDefault<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWith<Label>([&](Label* l) {
        return l->initWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment);
    });
}

// Takes the same path as a system font: the file name is stored as the font name and goes through
// resolveFontPath.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
    return createWith<Label>([&](Label* l) { return l->initWithBMFont(fntFile, text, hAlignment, maxLineWidth); });
}

bool Label::init() {
    return initWithSystemFont("", "Arial", kDefaultFontSize, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _text = text;
    _fontName = font;
    _fontPath = resolveFontPath(font);
    // A size of zero or less falls back to the default. All fields must be set before
    // updateContent, which reads them to render the text.
    _fontSize = fontSize > 0 ? fontSize : kDefaultFontSize;
    _dimensions = dimensions;
    _hAlign = hAlignment;
    _vAlign = vAlignment;
    updateContent();
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                           float maxLineWidth) {
    if (!Node::init()) return false;
    // Font and page are both fetched before either is retained, so a failed init leaves the
    // members unset and the destructor has nothing to release.
    BMFontConfiguration* config = BMFontConfiguration::getOrLoad(fntFile);
    if (!config) return false;
    Texture2D* page = TextureCache::getInstance()->addImage(config->getPagePath());
    if (!page) {
        log("\n## ERROR::Label::initWithBMFont no page picture for %s", fntFile.c_str());
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // _bmFont and _pageTexture have to be set together before updateContent, because the glyph
    // layout uses both without a null check.
    config->retain();
    _bmFont = config;
    _bmFontPath = fntFile;
    page->retain();
    _pageTexture = page;
    _fontSize = static_cast<float>(config->getFontSize());
    _text = text;
    _hAlign = hAlignment;
    _maxLineWidth = maxLineWidth;
    updateContent();
    return true;
}

Label::~Label() {
    if (_texture) _texture->release();
    if (_pageTexture) _pageTexture->release();
    if (_bmFont) _bmFont->release();
}

// Counts code points, not bytes: a precomposed "é" takes two bytes in UTF-8 but counts as 1. The
// text is decoded again at each call.
size_t Label::getStringLength() const { return utf8ToCodePoints(_text).size(); }

void Label::addDumpFields(ValueMap& fields) const {
    Node::addDumpFields(fields);
    fields["text"] = _text;
}

void Label::setString(const std::string& text) {
    // An unchanged string returns early, which saves a new layout and, for rendered text, a new
    // bitmap and texture.
    if (text == _text) return;
    _text = text;
    updateContent();
}

void Label::setSystemFontName(const std::string& font) {
    if (font == _fontName) return;
    _fontName = font;
    _fontPath = resolveFontPath(font);
    updateContent();
}

void Label::setSystemFontSize(float size) {
    // A bitmap font label ignores this, as its size comes from the font configuration.
    if (size <= 0 || size == _fontSize || _bmFont) return;
    _fontSize = size;
    updateContent();
}

// Needs no new layout: the bitmap holds only alpha, and the colour sits in the quad vertices that
// updateColor rewrites.
void Label::setTextColor(const Color4B& color) {
    _textColor = color;
    updateColor();
}

void Label::setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }

// The other alignment setters all end here, so the comparison and the relayout happen in one
// place.
void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlign && vAlignment == _vAlign) return;
    _hAlign = hAlignment;
    _vAlign = vAlignment;
    updateContent();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlign); }
void Label::setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlign, vAlignment); }

void Label::setDimensions(float width, float height) {
    // Negative sizes are clamped to 0. In the bitmap font layout 0 means the axis is not fixed and
    // takes its size from the text.
    Size size(std::max(0.0f, width), std::max(0.0f, height));
    if (size == _dimensions) return;
    _dimensions = size;
    updateContent();
}

// For a bitmap font this counts only while the dimensions have no width; a fixed width takes its
// place as the wrap limit.
void Label::setMaxLineWidth(float width) {
    width = std::max(0.0f, width);
    if (width == _maxLineWidth) return;
    _maxLineWidth = width;
    updateContent();
}

void Label::updateContent() {
    if (_bmFont) {
        updateBMFontContent();
    } else {
        updateSystemFontContent();
    }
    // Must follow the layout, since new glyph quads are created white.
    updateColor();
}

void Label::updateSystemFontContent() {
    TextDefinition def;
    def.fontPath = _fontPath;
    def.fontSize = _fontSize;
    def.dimensions = _dimensions;
    def.maxLineWidth = _maxLineWidth;
    def.hAlign = _hAlign;
    def.vAlign = _vAlign;
    TextBitmap bitmap;
    // A failed render is logged but not fatal: the label takes whatever size the bitmap reports,
    // and draw() makes no texture from one without width or height.
    if (!renderTextToBitmap(_text, def, bitmap)) {
        log("\n## ERROR::Label::setString cannot render the text");
    }
    // The old texture has to go here, because draw() makes a new one only when _texture is null;
    // otherwise the former text would stay on screen.
    if (_texture) {
        _texture->release();
        _texture = nullptr;
    }
    // Width and height are read before the bitmap is moved into the member below.
    float w = static_cast<float>(bitmap.width);
    float h = static_cast<float>(bitmap.height);
    setContentSize(Size(w, h));
    // The texture is made when the label is next drawn (a GL context exists then).
    _bitmap = std::move(bitmap);
    _quad.bl.vertices = Vec3(0, 0, 0);
    _quad.br.vertices = Vec3(w, 0, 0);
    _quad.tl.vertices = Vec3(0, h, 0);
    _quad.tr.vertices = Vec3(w, h, 0);
    // Vertex y grows upwards while v = 0 is the first bitmap row, so the top corners take v = 0
    // and the bottom corners v = 1.
    _quad.bl.texCoords = {0, 1};
    _quad.br.texCoords = {1, 1};
    _quad.tl.texCoords = {0, 0};
    _quad.tr.texCoords = {1, 0};
}

void Label::updateBMFontContent() {
    _glyphQuads.clear();
    const BMFontConfiguration& font = *_bmFont;
    // A character the font lacks counts as zero width, both for wrapping and for measuring.
    auto advance = [&](char32_t c) {
        const BMFontConfiguration::Glyph* g = font.glyph(c);
        return g ? static_cast<float>(g->xAdvance) : 0.0f;
    };
    float wrap = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    std::u32string text = utf8ToCodePoints(_text);
    std::vector<std::u32string> lines = wrapLines(text, wrap, advance);
    std::vector<float> widths;
    float maxWidth = 0.0f;
    for (const auto& line : lines) {
        float w = 0.0f;
        for (size_t i = 0; i < line.size(); ++i) {
            w += advance(line[i]);
            if (i + 1 < line.size()) w += static_cast<float>(font.kerning(line[i], line[i + 1]));
        }
        widths.push_back(w);
        maxWidth = std::max(maxWidth, w);
    }
    float lineHeight = static_cast<float>(font.getLineHeight());
    // Empty text gets height 0 whatever number of lines the wrapping returns.
    float textHeight = _text.empty() ? 0.0f : lineHeight * static_cast<float>(lines.size());
    float width = _dimensions.width > 0 ? _dimensions.width : std::ceil(maxWidth);
    float height = _dimensions.height > 0 ? _dimensions.height : textHeight;
    setContentSize(Size(width, height));

    // top is the y of the first line's upper edge. In a box 100 high with 40 of text it is 100 for
    // TOP, 100 - 30 = 70 for CENTER and 40 for BOTTOM. Nothing is clipped: centred text taller
    // than the box sticks out equally above and below.
    float top = height;
    if (_vAlign == TextVAlignment::CENTER) top = height - (height - textHeight) / 2.0f;
    if (_vAlign == TextVAlignment::BOTTOM) top = textHeight;
    float texW = static_cast<float>(_pageTexture->getPixelsWide());
    float texH = static_cast<float>(_pageTexture->getPixelsHigh());
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = 0.0f;
        if (_hAlign == TextHAlignment::CENTER) x = (width - widths[l]) / 2.0f;
        if (_hAlign == TextHAlignment::RIGHT) x = width - widths[l];
        float lineTop = top - lineHeight * static_cast<float>(l);
        const std::u32string& line = lines[l];
        for (size_t i = 0; i < line.size(); ++i) {
            const BMFontConfiguration::Glyph* g = font.glyph(line[i]);
            if (!g) continue;
            // A glyph without a picture, such as a space may be, gets no quad but still moves x on
            // by its advance below.
            if (g->width > 0 && g->height > 0) {
                float x0 = x + static_cast<float>(g->xOffset);
                // yOffset runs down from the top of the line while y grows up, hence the
                // subtractions. With lineTop 40, yOffset 6 and height 20 the quad spans y = 14 to
                // 34.
                float y1 = lineTop - static_cast<float>(g->yOffset);
                float y0 = y1 - static_cast<float>(g->height);
                float x1 = x0 + static_cast<float>(g->width);
                // Glyph rectangles are in page pixels, so dividing by the page size gives texture
                // coordinates: x = 32 on a page 256 wide is 0.125.
                float u0 = static_cast<float>(g->x) / texW;
                float u1 = static_cast<float>(g->x + g->width) / texW;
                float v0 = static_cast<float>(g->y) / texH;
                float v1 = static_cast<float>(g->y + g->height) / texH;
                V3F_C4B_T2F_Quad q;
                q.bl = {Vec3(x0, y0, 0), Color4B::WHITE, {u0, v1}};
                q.br = {Vec3(x1, y0, 0), Color4B::WHITE, {u1, v1}};
                q.tl = {Vec3(x0, y1, 0), Color4B::WHITE, {u0, v0}};
                q.tr = {Vec3(x1, y1, 0), Color4B::WHITE, {u1, v0}};
                _glyphQuads.push_back(q);
            }
            x += static_cast<float>(g->xAdvance);
            if (i + 1 < line.size()) x += static_cast<float>(font.kerning(line[i], line[i + 1]));
        }
    }
}

// Multiplies the text colour by the node's displayed colour, and the text alpha by its opacity.
// The products are computed as int, so 255 * 255 does not overflow, and 255 leaves the other
// factor unchanged; 128 with 128 gives 64. Premultiplying comes last so that the channels are
// scaled by the final alpha, as the blend mode in draw() expects.
Color4B Label::quadColor() const {
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    Color4B c(mul(_textColor.r, _displayedColor.r), mul(_textColor.g, _displayedColor.g),
              mul(_textColor.b, _displayedColor.b), mul(_textColor.a, _displayedOpacity));
    return premultiplied(c);
}

// Writes both the single quad and the glyph quads, so it need not know which kind of label this
// is.
void Label::updateColor() {
    Color4B c = quadColor();
    _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = c;
    for (auto& q : _glyphQuads) q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer) return;
    if (_bmFont) {
        if (_glyphQuads.empty()) return;
        renderer->addQuads(RenderMaterial::forTexture(_pageTexture, BlendFunc::ALPHA_PREMULTIPLIED), _glyphQuads.data(),
                           _glyphQuads.size(), transform, _globalZOrder);
        return;
    }
    // The upload happens once per layout. Without a GL context nothing is drawn and the bitmap is
    // kept, so a later draw can still make the texture.
    if (!_texture && _bitmap.width > 0 && _bitmap.height > 0 && GLContext::isAvailable()) {
        _texture = Texture2D::createWithData(_bitmap.alpha.data(), _bitmap.width, _bitmap.height,
                                             Texture2D::PixelFormat::A8, true);
        // This reference belongs to the label; the next layout or the destructor releases it.
        if (_texture) _texture->retain();
    }
    if (!_texture) return;
    RenderMaterial material;
    material.texture = _texture->getName();
    // An A8 texture carries no colour of its own, so it needs the alpha label program, with the
    // colour coming from the quad's vertices.
    material.program = GLProgramCache::getInstance()->getProgram(GLProgramCache::Kind::LABEL_ALPHA);
    material.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    renderer->addQuads(material, &_quad, 1, transform, _globalZOrder);
}

}  // namespace engine
