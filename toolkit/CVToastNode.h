#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "toolkit/CVComplexButton.h"
#include "toolkit/CVParentNode.h"

namespace engine {
class Event;
class Label;
class Touch;
}  // namespace engine
class CVViewNodeDelegate;
class CVVisitNode;

// A full-window modal panel that slides up over a darkened background: a
// rounded panel of a title strip over a content area, a round close button
// on its top-right corner and, when asked, a parental gate over the content
// or an "Internet required" notice while offline. Subclasses choose the
// proportions, pictures and colours and fill the content in resetDraw
// (after the base) or in onCVEnter (once the gate is passed). It swallows
// every touch while on screen and leaves once, delegate or not.
class CVToastNode : public engine::Node, public CVParentNodeDelegate, public CVCpButtonDelegate {
public:
    static constexpr int kBackgroundTag = 11040001;
    static constexpr int kTitleStripTag = 11040002;
    static constexpr int kContentAreaTag = 11040003;
    static constexpr int kGateTag = 11040004;
    static constexpr int kCloseButtonTag = 11040005;
    static constexpr int kTitleLabelTag = 11040007;
    static constexpr int kContainerTag = 11040008;
    static constexpr int kExtraGraphicsTag = 11040009;
    static constexpr int kFrontLayerTag = 11040010;
    static constexpr const char* kFont = "main_ui_font.fnt";

    bool initCVToastNode(float ratio, float sizeFraction, bool withGate, bool needsInternet, const std::string& title,
                         const std::string& titlePicture, const std::string& contentPicture,
                         const engine::Color3B& titleColor, const engine::Color3B& contentColor,
                         const engine::Color3B& accentColor);

    virtual void resetDraw();
    void selfShow();
    void selfRemove();
    void resetTitle(const std::string& text);
    float getHeightSepar() const { return _panelSize.height * _contentRatio; }
    engine::Size getInnerSize() const { return _panelSize; }
    bool isInParentCheckin() const { return _withGate && !_gatePassed; }
    bool isInternetCheckin() const;
    void showMoreGraphics();
    void afterShow();
    void beforeRemove();

    void didParentControlSuccess() override;
    void clicByCVCpButton(engine::Node* button) override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onCVEnter() {}
    virtual void onDismissNode();

    // Assigned by the creator; not retained.
    CVViewNodeDelegate* delegate = nullptr;

    CVVisitNode* getContainer() const;
    engine::Node* getFrontLayer() const { return getChildByTag(kFrontLayerTag); }
    float getContentRatio() const { return _contentRatio; }
    float getGateRatio() const { return _gateRatio; }
    float getEffectiveSizeFraction() const { return _effectiveSizeFraction; }
    const std::string& getShownTitle() const { return _shownTitle; }
    bool isClosing() const { return _closing; }
    void setExtraAnimationTime(float seconds) { _extraTime = seconds; }

protected:
    void doParentalControl();
    void afterParentalControl();
    void afterhideOldTitle();
    void drawOfflineNotice(CVVisitNode* container);
    void fadeBackground(float opacity, float duration);
    // A bitmap-font label of main_ui_font.fnt (a system-font one when the font is missing).
    static engine::Label* fontLabel(const std::string& text);

    bool _withGate = false;
    bool _gatePassed = false;
    bool _needsInternet = false;
    bool _closing = false;
    bool _removing = false;
    float _contentRatio = 0.0f;
    float _baseRatio = 0.0f;
    float _gateRatio = 0.7f;
    float _sizeFraction = 1.0f;
    float _effectiveSizeFraction = 1.0f;
    float _extraTime = 0.0f;
    engine::Size _panelSize;
    std::string _title;
    std::string _shownTitle;
    std::string _titlePicture;
    std::string _contentPicture;
    engine::Color3B _titleColor = engine::Color3B::WHITE;
    engine::Color3B _contentColor = engine::Color3B::WHITE;
    engine::Color3B _accentColor = engine::Color3B::WHITE;
    // Set by subclasses while their resetDraw runs.
    bool _redrawGuard = false;
};
