#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A system-font label as a widget (so it can be tapped, cloned and laid out
// in lists). Its size follows the text unless a text area size is set.
class Text : public Widget {
public:
    static constexpr float kDefaultFontSize = 10.0f;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    // The dump's "text".
    void addDumpFields(ValueMap& fields) const override;
    size_t getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    // A width above 0 wraps the text; 0 x 0 lets the text decide.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _textAreaSize; }

    Label* getRenderer() const { return _label; }
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void initRenderer() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void textChanged();

    Label* _label = nullptr;
    Size _textAreaSize;
};

}  // namespace engine::ui
