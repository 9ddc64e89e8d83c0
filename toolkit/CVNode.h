#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "toolkit/CVParentNode.h"

namespace engine {
class Label;
class Scale9Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// Base of every titled panel: a root node of the panel's size holding a grey
// title bar with a centred title, a light content area under it, optional
// title-bar buttons (a dismiss cross at the right, a back arrow at the left),
// an optional titled dismiss button, and an optional parental gate over the
// content until it is answered. Subclasses build their content in onCVEnter,
// which runs once the panel is laid out and, with a gate, once it is answered.
class CVNode : public engine::Node, public CVParentNodeDelegate {
public:
    static constexpr int kRootNodeTag = 11010002;
    static constexpr int kContentSpriteTag = 11010003;
    static constexpr int kTitleSpriteTag = 11010004;
    static constexpr int kTitleLabelTag = 11010005;
    static constexpr int kDismissCrossTag = 11010006;
    static constexpr int kBackButtonTag = 11010007;
    static constexpr int kParentalGateTag = 11010008;
    static constexpr int kDismissStringButtonTag = 11010010;
    static constexpr int kGateZOrder = 6100;
    static constexpr int kLongTitleLetters = 30;
    // The key of the gate's title in the string tables.
    static constexpr const char* kGateTitleKey = "Parents Only";
    static constexpr const char* kPanelPicture = "cvui/cv-vuikit-square9.png";

    CVNode();

    bool initCVNode(bool tableMode);

    // Replaces the visible origin; must precede the layout.
    void setDummyOrigin(const engine::Vec2& origin) { _origin = origin; }
    const engine::Vec2& getOrigin() const { return _origin; }

    engine::Node* getRootNode();
    engine::Scale9Sprite* getTitleSprite();
    // The content sprite child of the root node, else a new one (the whole
    // panel or the part below the title bar) that the caller adds.
    engine::Scale9Sprite* getContentSprite(bool fullHeight);
    // The content sprite when the root node holds one, else null.
    engine::Scale9Sprite* findContentSprite() const;

    // Shows the text in the title label; more than 30 letters use 0.8 of the font size.
    void setTitle(const std::string& text);
    void resetTitle() { setTitle(_title); }
    engine::Label* getTitleLabel(const std::string& text);

    void doDismissCrossButton();
    engine::ui::Button* getDismissCrossButton();
    void doBackButton();
    void doDismissStringButton(engine::Node* parent);
    void doParentalControl();
    bool isInParentCheckin() const { return _gateRequested && !_gatePassed; }

    float getWidth() const { return _panelSize.width; }
    const engine::Size& getPanelSize() const { return _panelSize; }
    const std::string& getTitle() const { return _title; }
    const std::string& getDismissString() const { return _dismissString; }
    bool isGateRequested() const { return _gateRequested; }
    bool isGatePassed() const { return _gatePassed; }
    bool isTableMode() const { return _tableMode; }
    static float getAnimateDuration() { return 0.2f; }

    void didParentControlSuccess() override;
    virtual void onCVEnter() {}
    virtual void dismiss() {}
    virtual void back(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void back(bool fromSub);

protected:
    engine::Size _panelSize;
    std::string _title;
    std::string _dismissString;
    bool _gateRequested = true;
    bool _gatePassed = false;
    engine::Vec2 _origin;
    bool _tableMode = false;
};
