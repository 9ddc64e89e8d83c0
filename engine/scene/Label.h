#pragma once

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class BMFontConfiguration;
class Texture2D;

// Text. A system-font or TrueType label is laid out and rendered by FreeType
// into an alpha texture whenever its text or layout changes, so its content
// size is known at once; a bitmap-font label (AngelCode .fnt) draws one quad
// per glyph from the font's page picture. The text colour and the node's
// colour and opacity both tint the glyphs.
class Label : public Node {
public:
    static constexpr float kDefaultFontSize = 12.0f;

    static Label* create();
    // Any font name stands for the system font (DejaVu Sans), except a
    // TrueType file name found along the search paths.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // nullptr when the .fnt file or its picture cannot be loaded.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f);

    bool init() override;
    bool initWithSystemFont(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                        float maxLineWidth);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // The dump's "text".
    void addDumpFields(ValueMap& fields) const override;
    // Code points of the text.
    size_t getStringLength() const;

    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _fontName; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _fontSize; }
    bool isBMFont() const { return _bmFont != nullptr; }
    const std::string& getBMFontFilePath() const { return _bmFontPath; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    // Width > 0 wraps and fixes the width; height 0 follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    float getWidth() const { return _dimensions.width; }
    float getHeight() const { return _dimensions.height; }
    // Wraps at this width without fixing it (0: no wrapping).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // The rendered texture of a system-font label once drawn (null for bitmap fonts or without GL).
    Texture2D* getTexture() const { return _texture; }

protected:
    void updateColor() override;

private:
    void updateContent();
    void updateSystemFontContent();
    void updateBMFontContent();
    Color4B quadColor() const;

    std::string _text;
    std::string _fontName = "Arial";
    float _fontSize = kDefaultFontSize;
    std::string _fontPath;  // resolved TrueType file
    Color4B _textColor = Color4B::WHITE;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Size _dimensions;
    float _maxLineWidth = 0.0f;

    TextBitmap _bitmap;             // system font: the rendered text
    Texture2D* _texture = nullptr;  // made from _bitmap when drawn
    V3F_C4B_T2F_Quad _quad;

    BMFontConfiguration* _bmFont = nullptr;
    std::string _bmFontPath;
    Texture2D* _pageTexture = nullptr;
    std::vector<V3F_C4B_T2F_Quad> _glyphQuads;
};

}  // namespace engine
