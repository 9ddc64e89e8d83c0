/*
 * Makes the recurring parts of panels and lists: nine-slice bars, system-font labels, border
 * lines, a slider, a check box and a screen background. Two local helpers, nineSlice and
 * systemLabel, do the creation, and the public methods add colour, anchor and alignment. None of
 * the methods adds its node to a parent, so the caller must do that before the node is released.
 * Results have to be tested for null.
 */
#include "platform/CVNodeMaker.h"

#include "engine/base/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"

namespace {

constexpr const char* kSystemFont = "Arial";

// The nine-slice mode lets the picture take the given size by stretching its middle parts while
// the corners keep their shape.
engine::Scale9Sprite* nineSlice(const std::string& picture, const engine::Size& size, const engine::Color3B& tint) {
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setScale9Enabled(true);
    sprite->setContentSize(size);
    sprite->setColor(tint);
    return sprite;
}

engine::Label* systemLabel(const std::string& text, float fontSize) {
    return engine::Label::createWithSystemFont(text, kSystemFont, fontSize);
}

}  // namespace

engine::Scale9Sprite* CVNodeMaker::titleWithImageAndSize(const std::string& picture, const engine::Size& size) {
    return nineSlice(picture, size, CV_TITLE_BACK_COLOR);
}

engine::Scale9Sprite* CVNodeMaker::contentWithImageAndSize(const std::string& picture, const engine::Size& size) {
    engine::Scale9Sprite* sprite = nineSlice(picture, size, CV_CONTENT_BACK_COLOR);
    // With this anchor the caller's position names the middle of the lower edge, so the area grows
    // upwards from there.
    if (sprite) sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    return sprite;
}

engine::Label* CVNodeMaker::titleWithString(const std::string& text) {
    engine::Label* label = systemLabel(text, CVDevice::shared()->getFontSize());
    if (!label) return nullptr;
    // The shared title colour has no alpha of its own here, so the text is made opaque with 255.
    label->setTextColor(engine::Color4B(CV_TITLE_UI_COLOR.r, CV_TITLE_UI_COLOR.g, CV_TITLE_UI_COLOR.b, 255));
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

// Unlike titleWithString, this leaves the text colour and alignment as the label was created, for
// the caller to set.
engine::Label* CVNodeMaker::titleButtonWithString(const std::string& text) {
    engine::Label* label = systemLabel(text, CVDevice::shared()->getFontSize());
    if (label) label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

// The label is not limited to an area, so long text is neither wrapped nor cut to the size passed
// in.
engine::Label* CVNodeMaker::labelWithSize(const engine::Size&, const std::string& text, float fontSize,
                                          const engine::Color3B& color) {
    engine::Label* label = systemLabel(text, fontSize);
    if (label) label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    return label;
}

CVLayerColor* CVNodeMaker::tinyBorderWithSize(const engine::Size& size) {
    return tinyBorderWithSizeAndBottom(size, false);
}

CVLayerColor* CVNodeMaker::tinyBorderWithSizeAndBottom(const engine::Size& size, bool bottom) {
    CVLayerColor* line = CVLayerColor::create(CV_VIEW_TINY_BORDER_COLOR, size.width, 1.0f);
    // The top line starts half a point above the area: for a height of 50 it stands at y = 50.5,
    // while the bottom line stands at 0.
    if (line) line->setPosition(0.0f, bottom ? 0.0f : size.height + 0.5f);
    return line;
}

engine::ui::Slider* CVNodeMaker::createSlider() {
    engine::ui::Slider* slider = engine::ui::Slider::create();
    if (!slider) return nullptr;
    slider->loadBarTexture("cvui/cv-slider-back-off.png");
    // The same circle is given twice, so the ball does not change its picture when pressed.
    slider->loadSlidBallTextures("cvui/cv-slider-circle.png", "cvui/cv-slider-circle.png", "");
    slider->loadProgressBarTexture("cvui/cv-slider-back-on.png");
    slider->setTouchEnabled(true);
    slider->setColor(CV_MAIN_UI_COLOR);
    return slider;
}

engine::ui::CheckBox* CVNodeMaker::createCheckBox() {
    const std::string off = "cvui/cv-switch-off.png";
    const std::string on = "cvui/cv-switch-on.png";
    // Two pictures fill all five places, so the box looks either off or on, with no separate
    // picture for other states.
    engine::ui::CheckBox* box = engine::ui::CheckBox::create(off, off, on, off, on);
    if (box) box->setColor(CV_MAIN_UI_COLOR);
    return box;
}

// The loaded sprite only serves as the source: resizeToFitScreen draws it into a texture and
// returns another sprite, already placed at the centre of the screen. Null also comes back when
// the screen or the picture has a zero side.
engine::Sprite* CVNodeMaker::doBackground(const std::string& picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite) {
        engine::log("Error: doBackground >%s< not found", picture.c_str());
        return nullptr;
    }
    return CVHelp::resizeToFitScreen(sprite);
}

engine::DrawNode* CVNodeMaker::drawMarkerAtPos(engine::Node*, const engine::Vec2&, const engine::Color4F&, bool,
                                               const engine::Vec2&, bool) {
    return engine::DrawNode::create(2.0f);
}
