#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "toolkit/CVNode.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// Told once a view panel (or a toast) has closed; a view panel leaves its
// parent 0.1 s later. The panel is a CVViewNode or a CVToastNode: callers
// that need more (CVYesNoNode::hasSuccess) cast it.
class CVViewNodeDelegate {
public:
    virtual void dismissByViewNode(engine::Node* viewNode) = 0;

protected:
    ~CVViewNodeDelegate() = default;
};

// A panel shown over the whole screen: it covers the window, darkens what is
// below, swallows every touch, slides in, and when dismissed slides out,
// tells its delegate and removes itself. A panel is dismissed once: later
// dismiss calls are ignored.
class CVViewNode : public CVNode {
public:
    static constexpr int kBackgroundLayerTag = 11010001;
    static constexpr int kTopSeparatorTag = 11030001;
    // How the panel comes and goes.
    enum : int64_t { kLayoutModal = 0, kLayoutPopupBelow = 1, kLayoutPopupRight = 2 };

    bool init() override;
    virtual bool initWithTitle(const std::string& title, bool gate);
    bool initWithTitleAndDismissString(const std::string& title, const std::string& dismissString, bool gate);

    void prepareLayoutWithSize(const engine::Size& size);
    void prepareTableNodeLayout(const engine::Size& size, bool withViewLayout);
    void prepareBaseLayout();
    void prepareViewLayout();
    void show();
    void showBackgroundLayer();

    void dismiss() override;
    virtual void forceDismiss() { dismiss(); }
    void hide();
    void hideWithoutMovement();
    void showWithoutMovement();
    void afterShow();
    virtual void afterHide();
    void deleteAfterHide();
    void fadeBackgroundLayer(float opacity);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // The creator assigns it; not retained.
    CVViewNodeDelegate* delegate = nullptr;

    void setDismissOnOutsideTouch(bool on) { _dismissOnOutsideTouch = on; }
    bool isDismissOnOutsideTouch() const { return _dismissOnOutsideTouch; }
    void setLayoutKind(int64_t kind) { _layoutKind = kind; }
    int64_t getLayoutKind() const { return _layoutKind; }
    float getPadding() const { return _padding; }
    const engine::Rect& getPanelRect() const { return _panelRect; }
    const engine::Vec2& getShownPosition() const { return _shownPosition; }
    const engine::Vec2& getHiddenPosition() const { return _hiddenPosition; }
    float getBackgroundTargetOpacity() const { return _backgroundTargetOpacity; }
    bool isHiding() const { return _hiding; }

protected:
    engine::Vec2 _shownPosition;
    engine::Vec2 _hiddenPosition;
    bool _dismissOnOutsideTouch = false;
    int64_t _layoutKind = kLayoutModal;
    float _padding = 0.0f;
    engine::Rect _panelRect;
    bool _slides = true;
    float _backgroundTargetOpacity = 0.0f;
    // Set by the first hide: the panel slides out once.
    bool _hiding = false;
};
