#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

// A push button of three pictures (normal, pressed, disabled) loaded from
// files, nine-slice or not, with an optional title. While pressed it shows
// the pressed picture; without one (or with the pressed action enabled) the
// pictures and the title grow by the zoom scale. Touch is enabled at
// creation.
class Button : public Widget {
public:
    static constexpr float kDefaultZoomScale = 0.1f;

    static Button* create();
    // Empty names leave that state without a picture.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    // The dump's "enabled" (every button of the toolkit is one of these).
    void addDumpFields(ValueMap& fields) const override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& getNormalFile() const { return _normalFile; }
    const std::string& getPressedFile() const { return _pressedFile; }
    const std::string& getDisabledFile() const { return _disabledFile; }

    // Nine-slice on: the pictures are stretched by their slices to the
    // content size, which the button then keeps (not the picture's).
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsNormalRenderer(const Rect& capInsets);
    void setCapInsetsPressedRenderer(const Rect& capInsets);
    void setCapInsetsDisabledRenderer(const Rect& capInsets);
    const Rect& getCapInsetsNormalRenderer() const { return _capInsetsNormal; }

    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // The title label is made on first use.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& fontName);
    std::string getTitleFontName() const;
    Label* getTitleRenderer();
    Label* getTitleLabel() { return getTitleRenderer(); }

    Scale9Sprite* getRendererNormal() const { return _normalRenderer; }
    Scale9Sprite* getRendererClicked() const { return _pressedRenderer; }
    Scale9Sprite* getRendererDisabled() const { return _disabledRenderer; }
    bool isPressedTextureLoaded() const { return _pressedLoaded; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    bool loadInto(Scale9Sprite* renderer, const std::string& file, const char* operation);
    void setPressedZoom(bool zoomed);
    void layoutRenderers();

    Scale9Sprite* _normalRenderer = nullptr;
    Scale9Sprite* _pressedRenderer = nullptr;
    Scale9Sprite* _disabledRenderer = nullptr;
    Label* _titleRenderer = nullptr;
    std::string _normalFile;
    std::string _pressedFile;
    std::string _disabledFile;
    bool _normalLoaded = false;
    bool _pressedLoaded = false;
    bool _disabledLoaded = false;
    Size _normalTextureSize;
    bool _scale9Enabled = false;
    bool _ignoreSizeBeforeScale9 = true;
    Rect _capInsetsNormal;
    Rect _capInsetsPressed;
    Rect _capInsetsDisabled;
    bool _pressedActionEnabled = false;
    float _zoomScale = kDefaultZoomScale;
};

}  // namespace engine::ui
