#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

// Margins a container may read when it places a widget.
class LayoutParameter : public Ref {
public:
    struct Margin {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Margin& o) const {
            return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
        }
    };
    static LayoutParameter* create();
    LayoutParameter* clone() const;

    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }

private:
    Margin _margin;
};

// Base of the UI widgets: a node with an enabled / bright / highlighted
// state, its own swallowing one-by-one touch listener and a touch-event
// callback (BEGAN, MOVED, ENDED, CANCELED).
//
// A touch is taken when it starts inside the widget (its content rectangle
// in world space) while the widget is enabled and it and all its ancestors
// are visible, and inside every clipping container above it. Each phase is
// also handed to the nearest widget ancestor (interceptTouchEvent), so that
// a scroll view can turn a drag into a scroll: the widget then gets
// CANCELED and hears nothing more of that touch.
//
// Size: a widget that shows a picture follows the picture's size while it
// ignores the content adapt (the default for pictures); otherwise the size
// given to setContentSize is kept and the pictures are stretched to it.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };

    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    Widget();
    ~Widget() override;
    static Widget* create();
    bool init() override;

    // --- state -------------------------------------------------------------
    // Disabling also darkens (bright off) and ends a press.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    // --- touches -----------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Whether the phases go on to the ancestors (scroll views); on by default.
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    // Called after ENDED when the touch ended inside the widget.
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // The world point lies in the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // The widget and every ancestor are visible.
    bool isAncestorsVisible() const;
    // Every clipping container above the widget contains the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Whether the widget clips what it draws to its rectangle (layouts).
    virtual bool clipsChildren() const { return false; }

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // The listener's callbacks; subclasses extend them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A descendant's touch phase; passed on to the nearest widget ancestor.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // An ancestor took the touch over (a scroll): the press ends with
    // CANCELED and the rest of this touch is only passed on to the ancestors.
    void cancelTouchForAncestor(Touch* touch);

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // --- size ----------------------------------------------------------------
    void setContentSize(const Size& size) override;
    // Ignoring: the content size follows the picture (getVirtualRendererSize).
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }
    // The natural size of what the widget shows.
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    virtual Node* getVirtualRenderer() { return this; }
    Vec2 getWorldPosition() const;

    // --- layout --------------------------------------------------------------
    void setLayoutParameter(LayoutParameter* parameter);
    virtual LayoutParameter* getLayoutParameter() const { return _layoutParameter; }

    // --- cloning -------------------------------------------------------------
    // A copy with the same properties, callbacks and cloned widget children;
    // null (logged) for a kind that cannot be cloned.
    Widget* clone() const;

protected:
    // Makes the renderers (pictures, labels); called once by init().
    virtual void initRenderer() {}
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The content size changed: lay the renderers out again.
    virtual void onSizeChanged() {}
    // Applies the size rule after the picture's size changed.
    void updateContentSizeWithTextureSize(const Size& textureSize);

    // The four touch outcomes; they run the callbacks.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    // While pressed, a widget that keeps its press when the finger leaves it
    // (a slider) stays highlighted and ends with ENDED.
    virtual bool keepsPressOutside() const { return false; }

    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);

    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    BrightStyle _brightStyle = BrightStyle::NONE;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = false;
    Size _customSize;

    bool _hitted = false;
    // The touch was taken over by an ancestor (a scroll view).
    bool _touchTakenByAncestor = false;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;

    TouchCallback _touchCallback;
    ClickCallback _clickCallback;

private:
    void propagateTouch(TouchEventType type, Touch* touch);

    EventListenerTouchOneByOne* _touchListener = nullptr;
    LayoutParameter* _layoutParameter = nullptr;
};

}  // namespace engine::ui
