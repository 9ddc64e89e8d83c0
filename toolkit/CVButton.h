#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// Colour scheme of a button; a value outside 1 to 7 paints like 0.
enum CV_BT_Type : int {
    CV_BT_Type_Default = 0,
    CV_BT_Type_Light = 1,
    CV_BT_Type_Warning = 2,
    CV_BT_Type_White = 3,
    CV_BT_Type_DefaultImageLeft = 4,
    CV_BT_Type_ImageAlone = 5,
    CV_BT_Type_Grey = 6,
    CV_BT_Type_GreyImageLeft = 7,
};

// Scale of a button in its normal and disabled states; pressed, types 1 to 4
// add 0.1.
enum CV_BT_ScaleType : int {
    CV_BT_ScaleType_None = 0,     // 1.0
    CV_BT_ScaleType_Basic = 1,    // CVDevice::basicButtonScaledHeight(false)
    CV_BT_ScaleType_Big = 2,      // CVDevice::basicButtonScaledHeight(true)
    CV_BT_ScaleType_Smaller = 3,  // CVDevice::smallerBasicButtonScale()
    CV_BT_ScaleType_Ref = 4,      // the scale reference
};

// The toolkit's push button: a title and/or a picture on a rounded nine-slice
// background, coloured by a scheme (or five custom colours), sized from its
// text or a requested size and scaled by a size rule. Touch handling stays
// the engine button's: callers attach their own touch callback and act on ENDED.
class CVButton : public engine::ui::Button {
public:
    static constexpr int kImageTag = 11150002;
    static constexpr int kLabelTag = 11150003;
    static constexpr int kImageZOrder = 3;
    static constexpr int kLabelZOrder = 20;

    static CVButton* buttonWithTitle(const std::string& title, int scheme);
    static CVButton* buttonWithTitleAndSize(const std::string& title, const engine::Size& size, int scheme);
    static CVButton* buttonWithTitleSizeAndColors(const std::string& title, const engine::Size& size,
                                                  const engine::Color3B& normalBack,
                                                  const engine::Color3B& pressedBack,
                                                  const engine::Color3B& selectedBack, const engine::Color3B& label,
                                                  const engine::Color3B& pressedLabel);
    static CVButton* warningButtonWithTitle(const std::string& title, const engine::Size& size);
    static CVButton* createWithImage(const std::string& image, const engine::Size& size, int scheme);
    static CVButton* createWithTitleAndImage(const std::string& title, const std::string& image,
                                             const engine::Size& size, int scheme);
    // The picture is the whole button (scheme 5); a zero size keeps the picture's size.
    static CVButton* createWithImageAlone(const std::string& image, const engine::Size& size);
    static CVButton* createWithImageAloneAndSelected(const std::string& image, const std::string& pressedImage,
                                                     const engine::Size& size);

    // Custom colours are used when one of the three backgrounds is not white.
    bool initButton(const std::string& title, const std::string& image, const engine::Size& size, int scheme,
                    const std::string& pressedImage, const engine::Color3B& normalBack,
                    const engine::Color3B& pressedBack, const engine::Color3B& selectedBack,
                    const engine::Color3B& label, const engine::Color3B& pressedLabel);

    // Stores the rule and applies the normal state's scale at once.
    void setScaleType(const CV_BT_ScaleType& type);
    CV_BT_ScaleType getScaleType() const { return _scaleType; }
    // Scale type 4 with this scale, applied at once.
    void setScaleRef(float scale);
    float getScaleRef() const { return _scaleRef; }
    // The scale of the normal state under the current rule.
    float normalScale() const;

    // Paints the normal background with the selected or the normal colour.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // The dump's "selected" besides the button's "enabled".
    void addDumpFields(engine::ValueMap& fields) const override;
    // The label's font size; the button is resized to the label.
    void setFontSize(float size);
    // New label text; the button keeps its size.
    void setButtonString(const std::string& text);
    void doImage(const std::string& file);
    void colorImage(const engine::Color3B& color);
    // Created empty when missing.
    engine::Label* getLabel();
    engine::Sprite* getImage() const;

    int getScheme() const { return _scheme; }
    bool hasCustomColors() const { return _customColors; }

protected:
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    bool _selected = false;
    struct Colors {
        engine::Color3B normalBack;
        engine::Color3B pressedBack;
        engine::Color3B selectedBack;
        engine::Color3B label;
        engine::Color3B pressedLabel;
    };
    const Colors& colors() const;
    bool imageLeft() const;
    float margin() const;
    engine::Label* makeLabel();
    void applyNormalState();
    void placeChildren();
    void setLabelColor(const engine::Color3B& color);

    float _scaleRef = 1.0f;
    CV_BT_ScaleType _scaleType = CV_BT_ScaleType_None;
    engine::Size _requestedSize;
    std::string _title;
    std::string _image;
    std::string _pressedImage;
    bool _customColors = false;
    int _scheme = CV_BT_Type_Default;
    Colors _colors;
};
