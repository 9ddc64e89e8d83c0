/*
 * Builds push buttons from a title, a picture or both, and keeps their colours, size and scale in
 * step with the press state. The static factories go through makeButton to initButton, which
 * stores the scheme and colours before it calls the engine's init, because initRenderer runs
 * inside that call and reads them through colors(). Label and picture are then added as tagged
 * children, the button size is worked out from them and placeChildren() puts them in place. Later
 * the engine's press-state hooks set the scale from normalScale(), and the label colour when the
 * button is pressed or returns to normal.
 */
#include "toolkit/CVButton.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "platform/CVDevice.h"
#include "toolkit/CVColors.h"

namespace {

using engine::Color3B;

constexpr const char* kBackground = "cvui/cv-vuikit-rounded9.png";
constexpr const char* kSystemFont = "Arial";
// White doubles as "no colour given": it is the default argument of makeButton, and initButton
// tests the backgrounds against it.
constexpr Color3B kWhite{255, 255, 255};

bool isWhite(const Color3B& c) { return c == kWhite; }

}  // namespace

// --- factories -------------------------------------------------------------------------

namespace {

CVButton* makeButton(const std::string& title, const std::string& image, const engine::Size& size, int scheme,
                     const std::string& pressedImage = "", const Color3B& normalBack = kWhite,
                     const Color3B& pressedBack = kWhite, const Color3B& selectedBack = kWhite,
                     const Color3B& label = kWhite, const Color3B& pressedLabel = kWhite) {
    return engine::createWith<CVButton>([&](CVButton* button) {
        return button->initButton(title, image, size, scheme, pressedImage, normalBack, pressedBack, selectedBack,
                                  label, pressedLabel);
    });
}

}  // namespace

CVButton* CVButton::buttonWithTitle(const std::string& title, int scheme) {
    // The zero size lets initButton take the size from the label.
    return makeButton(title, "", engine::Size::ZERO, scheme);
}

CVButton* CVButton::buttonWithTitleAndSize(const std::string& title, const engine::Size& size, int scheme) {
    return makeButton(title, "", size, scheme);
}

CVButton* CVButton::buttonWithTitleSizeAndColors(const std::string& title, const engine::Size& size,
                                                 const Color3B& normalBack, const Color3B& pressedBack,
                                                 const Color3B& selectedBack, const Color3B& label,
                                                 const Color3B& pressedLabel) {
    return makeButton(title, "", size, CV_BT_Type_Default, "", normalBack, pressedBack, selectedBack, label,
                      pressedLabel);
}

CVButton* CVButton::warningButtonWithTitle(const std::string& title, const engine::Size& size) {
    return makeButton(title, "", size, CV_BT_Type_Warning);
}

CVButton* CVButton::createWithImage(const std::string& image, const engine::Size& size, int scheme) {
    return makeButton("", image, size, scheme);
}

CVButton* CVButton::createWithTitleAndImage(const std::string& title, const std::string& image,
                                            const engine::Size& size, int scheme) {
    return makeButton(title, image, size, scheme);
}

CVButton* CVButton::createWithImageAlone(const std::string& image, const engine::Size& size) {
    return makeButton("", image, size, CV_BT_Type_ImageAlone);
}

CVButton* CVButton::createWithImageAloneAndSelected(const std::string& image, const std::string& pressedImage,
                                                    const engine::Size& size) {
    return makeButton("", image, size, CV_BT_Type_ImageAlone, pressedImage);
}

// --- initialisation ------------------------------------------------------------------------

bool CVButton::initButton(const std::string& title, const std::string& image, const engine::Size& size, int scheme,
                          const std::string& pressedImage, const Color3B& normalBack, const Color3B& pressedBack,
                          const Color3B& selectedBack, const Color3B& label, const Color3B& pressedLabel) {
    // Just the backgrounds are tested. A red label passed with three white backgrounds is
    // therefore dropped, and the button takes the label colours of its scheme.
    _customColors = !isWhite(normalBack) || !isWhite(pressedBack) || !isWhite(selectedBack);
    if (_customColors) _colors = {normalBack, pressedBack, selectedBack, label, pressedLabel};
    _title = title;
    _image = image;
    _requestedSize = size;
    _scheme = scheme;
    // For scheme 5 the picture itself is the engine button's background, so no picture child is
    // added further down and getImage() stays null until doImage() is called.
    const std::string background = scheme == CV_BT_Type_ImageAlone ? image : std::string(kBackground);
    // Without a pressed picture the normal one serves both states, which leaves tint, label colour
    // and scale to show the press.
    _pressedImage = pressedImage.empty() ? background : pressedImage;

    // The renderers are tinted by initRenderer, which the engine runs here.
    if (!engine::ui::Button::init(background, _pressedImage, background)) return false;
    if (scheme == CV_BT_Type_ImageAlone) {
        setZoomScale(0.1f);
    } else {
        // The shared background is stretched as a nine-slice, so its rounded corners keep their
        // shape when the button is resized.
        setScale9Enabled(true);
    }

    // A label left by an earlier init would share its tag with the new one, and a lookup by tag
    // could find the old one.
    removeChildByTag(kLabelTag);
    engine::Label* labelNode = makeLabel();
    engine::Size labelSize = size;
    if (!title.empty() && labelNode) {
        labelNode->setString(title);
        labelSize = labelNode->getContentSize();
    }
    if (labelNode) labelNode->setPosition(size.width / 2.0f, size.height / 2.0f);

    engine::Size imageSize = size;
    if (!image.empty() && scheme != CV_BT_Type_ImageAlone) {
        doImage(image);
        // The picture's own size counts when no width was requested; otherwise the requested size
        // stands, however large the picture is.
        if (engine::Sprite* picture = getImage(); picture && size.width == 0) imageSize = picture->getContentSize();
    }

    const float m = margin();
    engine::Size buttonSize;
    if (imageLeft()) {
        engine::Sprite* picture = getImage();
        if (!title.empty() && picture) {
            // Three margins: left, between and right. With no requested size, a margin of 8, a
            // 30x30 picture and a 100x20 label give 24 + 30 + 100 = 154 by 30 + 12 = 42.
            buttonSize = engine::Size(3 * m + picture->getContentSize().width + labelSize.width,
                                      imageSize.height + 12);
        } else if (!title.empty()) {
            buttonSize = size;
        } else {
            buttonSize = engine::Size(2 * m + imageSize.width, size.height + 12);
        }
        // Makes a requested width the minimum. With 300x40 requested, the 154 wide content above
        // falls short, so the button becomes 300x40, without the extra 12 in height.
        if (buttonSize.width < imageSize.width) buttonSize = imageSize;
    } else if (labelSize.width > imageSize.width || labelSize.height > imageSize.height) {
        // One side of the label being larger is enough for both sides to come from the label. With
        // no requested size and a margin of 8, a 100x20 label gives 116x32.
        buttonSize = engine::Size(labelSize.width + 2 * m, labelSize.height + 12);
    } else if (size.width == 0) {
        // Starts from the size the button has after the engine's init. At 40x40 with a margin of 8
        // it becomes 56x44; a requested height replaces the 44.
        const engine::Size current = getContentSize();
        buttonSize = engine::Size(2 * m + current.width, size.height == 0 ? current.height + 4 : size.height);
    } else {
        buttonSize = size;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Must come before placeChildren(), which works from the content size. The positions given to
    // label and picture up to here are provisional.
    setContentSize(buttonSize);
    placeChildren();
    applyNormalState();
    return true;
}

void CVButton::initRenderer() {
    // The base call comes first, since the tints go on the renderers it sets up. The pressed tint
    // is set just here; setSelected() changes the normal one alone.
    engine::ui::Button::initRenderer();
    if (engine::Scale9Sprite* normal = getRendererNormal()) normal->setColor(colors().normalBack);
    if (engine::Scale9Sprite* pressed = getRendererClicked()) pressed->setColor(colors().pressedBack);
}

// --- scheme --------------------------------------------------------------------------------

const CVButton::Colors& CVButton::colors() const {
    // The row number is the CV_BT_Type value, so rows must stay in the order of that enum. Within
    // a row the order is that of Colors: normal, pressed and selected background, then label and
    // pressed label.
    static const Colors kSchemes[] = {
        // 0 default
        {CVBT_DEF_BACK_COLOR, CVBT_HIT_BACK_COLOR, CVBT_DEF_BORDER_COLOR, CVBT_DEF_STRING_COLOR,
         CVBT_HIT_STRING_COLOR},
        // 1 light
        {kWhite, CV_SECOND_UI_COLOR, CV_MAIN_UI_COLOR, CV_MAIN_UI_COLOR, CV_MAIN_UI_COLOR},
        // 2 warning
        {CVBT_WARNING_DEF_BACK_COLOR, CVBT_WARNING_HIT_BACK_COLOR, CVBT_WARNING_HIT_BACK_COLOR,
         CVBT_WARNING_DEF_STRING_COLOR, CVBT_WARNING_HIT_STRING_COLOR},
        // 3 white
        {kWhite, kWhite, kWhite, CVBT_DEF_STRING_COLOR, CVBT_HIT_STRING_COLOR},
        // 4 default, image left
        {CVBT_DEF_BACK_COLOR, CVBT_HIT_BACK_COLOR, CVBT_DEF_BORDER_COLOR, CVBT_DEF_STRING_COLOR,
         CVBT_HIT_STRING_COLOR},
        // 5 picture
        {kWhite, kWhite, kWhite, CVBT_DEF_STRING_COLOR, CVBT_HIT_STRING_COLOR},
        // 6 grey
        {CV_SECOND_UI_COLOR, CV_ALMOSTWHITE_COLOR, CV_MAIN_UI_COLOR, CVBT_DEF_STRING_COLOR, CVBT_HIT_STRING_COLOR},
        // 7 grey, image left
        {CV_SECOND_UI_COLOR, CV_ALMOSTWHITE_COLOR, CV_MAIN_UI_COLOR, CVBT_DEF_STRING_COLOR, CVBT_HIT_STRING_COLOR},
    };
    // Custom colours win over the table, while _scheme still decides the layout through
    // imageLeft().
    if (_customColors) return _colors;
    // Keeps the index inside the table: -1 or 9 becomes row 0.
    const int scheme = _scheme >= 1 && _scheme <= 7 ? _scheme : 0;
    return kSchemes[scheme];
}

bool CVButton::imageLeft() const { return _scheme == CV_BT_Type_DefaultImageLeft || _scheme == CV_BT_Type_GreyImageLeft; }

// A device padding of 10 gives a margin of 8.
float CVButton::margin() const { return 0.8f * CVDevice::shared()->getPadding(); }

// --- children ------------------------------------------------------------------------------

engine::Label* CVButton::makeLabel() {
    engine::Label* label = engine::Label::createWithSystemFont("", kSystemFont, CVDevice::shared()->getFontSize());
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setTextColor(engine::Color4B(colors().label.r, colors().label.g, colors().label.b, 255));
    addChild(label, kLabelZOrder, kLabelTag);
    return label;
}

engine::Label* CVButton::getLabel() {
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kLabelTag))) return label;
    return makeLabel();
}

engine::Sprite* CVButton::getImage() const { return dynamic_cast<engine::Sprite*>(getChildByTag(kImageTag)); }

void CVButton::doImage(const std::string& file) {
    // The old picture goes first, so a file that cannot be loaded leaves the button without one.
    // The button keeps its size either way.
    removeChildByTag(kImageTag);
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) return;  // sized and placed as a button without a picture
    addChild(picture, kImageZOrder, kImageTag);
    placeChildren();
}

void CVButton::colorImage(const Color3B& color) {
    // Tints the picture child alone; a picture used as the background under scheme 5 is not
    // reached.
    if (engine::Sprite* picture = getImage()) picture->setColor(color);
}

void CVButton::placeChildren() {
    const engine::Size size = getContentSize();
    engine::Sprite* picture = getImage();
    const bool left = imageLeft() && picture;
    if (engine::Node* label = getChildByTag(kLabelTag)) {
        if (left) {
            // Shifts the label right to make room for the picture. In a 154 wide button with a 30
            // wide picture its centre is 77 + 9 = 86, so a 100 wide label spans 36 to 136, while
            // the picture, at a padding of 10, spans 5 to 35.
            label->setPosition(size.width / 2.0f + 0.3f * picture->getContentSize().width, size.height / 2.0f);
        } else {
            label->setPosition(size.width / 2.0f, size.height / 2.0f + 1.5f);
        }
    }
    if (picture) {
        if (imageLeft()) {
            picture->setPosition(CVDevice::shared()->getPadding() / 2.0f + picture->getContentSize().width / 2.0f,
                                 size.height / 2.0f);
        } else {
            picture->setPosition(size.width / 2.0f, size.height / 2.0f);
        }
    }
}

void CVButton::setFontSize(float size) {
    engine::Label* label = getLabel();
    if (!label) return;
    label->setSystemFontSize(size);
    const engine::Size labelSize = label->getContentSize();
    // Measured after the new font size is set. The label alone counts, even beside a picture, and
    // 24 is added to its height, not the 12 of initButton: 100x20 with a margin of 8 gives 116x44.
    setContentSize(engine::Size(labelSize.width + 2 * margin(), labelSize.height + 24));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    placeChildren();
}

void CVButton::setButtonString(const std::string& text) {
    if (engine::Label* label = getLabel()) label->setString(text);
}

void CVButton::addDumpFields(engine::ValueMap& fields) const {
    engine::ui::Button::addDumpFields(fields);
    fields["selected"] = engine::Value(_selected);
}

void CVButton::setSelected(bool selected) {
    _selected = selected;
    if (engine::Scale9Sprite* normal = getRendererNormal()) {
        // Schemes 3 and 5 have the same colour for both cases, so selecting such a button does not
        // change its look. The label colour is left alone.
        normal->setColor(selected ? colors().selectedBack : colors().normalBack);
    }
}

// --- states and scale ------------------------------------------------------------------------

float CVButton::normalScale() const {
    CVDevice* device = CVDevice::shared();
    // Worked out at each call, not stored, so the state hooks pick up a new rule or reference.
    switch (_scaleType) {
        case CV_BT_ScaleType_Basic: return device->basicButtonScaledHeight(false);
        case CV_BT_ScaleType_Big: return device->basicButtonScaledHeight(true);
        case CV_BT_ScaleType_Smaller: return device->smallerBasicButtonScale();
        case CV_BT_ScaleType_Ref: return _scaleRef;
        default: return 1.0f;
    }
}

void CVButton::setScaleType(const CV_BT_ScaleType& type) {
    _scaleType = type;
    // Type 4 set this way uses the last scale reference, which is 1.0 until setScaleRef() is
    // called.
    applyNormalState();
}

void CVButton::setScaleRef(float scale) {
    _scaleRef = scale;
    _scaleType = CV_BT_ScaleType_Ref;
    // Sets the scale directly, so unlike setScaleType() it leaves the label colour as it is.
    setScale(scale);
}

void CVButton::setLabelColor(const Color3B& color) {
    // Looks the label up without getLabel(), so a state change does not create one.
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kLabelTag))) {
        label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    }
}

void CVButton::applyNormalState() {
    setLabelColor(colors().label);
    // An absolute scale, so the 0.1 added while pressed is undone and does not add up over several
    // presses.
    setScale(normalScale());
}

void CVButton::onPressStateChangedToNormal() {
    // The engine's own change runs first, so that the label colour and scale set here have the
    // last word.
    engine::ui::Button::onPressStateChangedToNormal();
    applyNormalState();
}

void CVButton::onPressStateChangedToPressed() {
    engine::ui::Button::onPressStateChangedToPressed();
    setLabelColor(colors().pressedLabel);
    // Without a scale rule the pressed button keeps 1.0. With a reference of 0.8 it goes to 0.9
    // and returns to 0.8 on release.
    const bool grows = _scaleType >= CV_BT_ScaleType_Basic && _scaleType <= CV_BT_ScaleType_Ref;
    setScale(normalScale() + (grows ? 0.1f : 0.0f));
}

void CVButton::onPressStateChangedToDisabled() {
    engine::ui::Button::onPressStateChangedToDisabled();
    // Drops the pressed enlargement; the label colour stays as it was.
    setScale(normalScale());
}
