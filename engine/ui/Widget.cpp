/*
 * Gives scene nodes press states, touch handling, two size modes and cloning. Touches enter
 * through a listener that exists while touch is enabled; each phase updates the highlight, is
 * offered to ancestor widgets and then reaches the widget's own callbacks, unless an ancestor has
 * claimed the touch with cancelTouchForAncestor. Size changes go through Node::setContentSize and
 * then onSizeChanged, where subclasses arrange their content. clone asks createCloneInstance for a
 * new object and copies properties first, then widget children.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine::ui {

// --- LayoutParameter ---------------------------------------------------------

LayoutParameter* LayoutParameter::create() {
    return createWith<LayoutParameter>([](LayoutParameter*) { return true; });
}

LayoutParameter* LayoutParameter::clone() const {
    LayoutParameter* copy = create();
    copy->_margin = _margin;
    return copy;
}

// --- Widget ------------------------------------------------------------------

Widget::Widget() = default;

Widget::~Widget() {
    if (_touchListener) {
        // The listener's lambdas hold a plain pointer to this widget, so it must leave the
        // dispatcher before the widget is gone.
        if (_eventDispatcher) _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
    }
    if (_layoutParameter) _layoutParameter->release();
}

Widget* Widget::create() { return createDefault<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Comes before setBright, which calls the press-state hooks; they then find the renderer in
    // place.
    initRenderer();
    setBright(true);
    return true;
}

// --- state -------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    // Overwrites a brightness set separately, so a caller wanting an enabled but dark widget must
    // call setBright afterwards.
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    _bright = bright;
    if (_bright) {
        // Resetting to NONE gets past the equality check in setBrightStyle, so the hook runs even
        // if the style is the same as before.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(_highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (_brightStyle == style) return;
    _brightStyle = style;
    switch (style) {
        case BrightStyle::NORMAL:
            onPressStateChangedToNormal();
            break;
        case BrightStyle::HIGHLIGHT:
            onPressStateChangedToPressed();
            break;
        case BrightStyle::NONE:
            break;
    }
}

void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    if (_bright) {
        setBrightStyle(highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        // A widget that is not bright keeps its disabled look whether pressed or not.
        onPressStateChangedToDisabled();
    }
}

// --- touches -----------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    // Without this check a repeated call would register a second listener and lose track of the
    // first.
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        // The widget's own reference, released when touch is disabled or in the destructor.
        _touchListener->retain();
        _touchListener->setSwallowTouches(_swallowTouches);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the node's own space takes position, scale and rotation into account.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isAncestorsVisible() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        // A point outside a clipping ancestor hits a part of the widget that is not drawn, so it
        // must not count.
        if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    // Plain nodes in between are skipped, such as the page node that holds WebView's links.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    _hitted = false;
    _touchTakenByAncestor = false;
    const Vec2 location = touch->getLocation();
    if (isVisible() && isEnabled() && isAncestorsVisible()) {
        _hitted = hitTest(location) && isClippingParentContainsPoint(location);
    }
    // Returning false declines the touch, so its later phases do not come here.
    if (!_hitted) return false;
    _touchBeganPosition = location;
    setHighlighted(true);
    // Ancestors hear of the press before the widget's own callback does.
    propagateTouch(TouchEventType::BEGAN, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _touchMovePosition = touch->getLocation();
    // Once an ancestor has claimed the touch, the widget only passes it on, with no highlight or
    // callback of its own.
    if (_touchTakenByAncestor) {
        propagateTouch(TouchEventType::MOVED, touch);
        return;
    }
    if (!keepsPressOutside()) {
        setHighlighted(hitTest(_touchMovePosition) && isClippingParentContainsPoint(_touchMovePosition));
    }
    propagateTouch(TouchEventType::MOVED, touch);
    // Checked again because an ancestor may have claimed the touch during the call above, which
    // already sent CANCELED.
    if (_touchTakenByAncestor) return;
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    if (_touchTakenByAncestor) {
        _touchTakenByAncestor = false;
        propagateTouch(TouchEventType::ENDED, touch);
        return;
    }
    propagateTouch(TouchEventType::ENDED, touch);
    // A widget disabled during the press does not fire.
    const bool released = _highlighted && _enabled;
    // The highlight is cleared only after released has read it. A finger that slid off lost the
    // highlight in onTouchMoved, so lifting it there leads to cancelUpEvent and no click.
    setHighlighted(false);
    if (released) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (_touchTakenByAncestor) {
        _touchTakenByAncestor = false;
        propagateTouch(TouchEventType::CANCELED, touch);
        return;
    }
    setHighlighted(false);
    propagateTouch(TouchEventType::CANCELED, touch);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!_propagateTouchEvents) return;
    // sender stays the widget that was touched, however far up the call goes. Each level can stop
    // it with its own _propagateTouchEvents.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::cancelTouchForAncestor(Touch*) {
    // Repeated claims during one touch send CANCELED only once.
    if (_touchTakenByAncestor) return;
    _touchTakenByAncestor = true;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::propagateTouch(TouchEventType type, Touch* touch) {
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

// Callbacks are copied before the call: a callback may replace itself.
void Widget::pushDownEvent() {
    if (auto callback = _touchCallback) callback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (auto callback = _touchCallback) callback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    // The ENDED callback may remove the widget; this reference keeps it alive for the click that
    // follows.
    RefPtr<Widget> keep(this);
    if (auto callback = _touchCallback) callback(this, TouchEventType::ENDED);
    if (auto click = _clickCallback) click(this);
}

void Widget::cancelUpEvent() {
    if (auto callback = _touchCallback) callback(this, TouchEventType::CANCELED);
}

// --- size --------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // Remembered even while the size is ignored, so that ignoreContentAdaptWithSize(false) can
    // bring it back.
    _customSize = size;
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    // If no custom size was ever given, the current size is adopted, so the widget does not
    // collapse to zero.
    if (!ignore && _customSize.width <= 0 && _customSize.height <= 0) _customSize = _contentSize;
    _ignoreSize = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
}

void Widget::updateContentSizeWithTextureSize(const Size& textureSize) {
    // With a custom size of 120 x 30 and content of 80 x 20, the widget becomes 80 x 20 when
    // ignoring the custom size and stays 120 x 30 otherwise. onSizeChanged runs either way, as the
    // content may need centring again.
    Node::setContentSize(_ignoreSize ? textureSize : _customSize);
    onSizeChanged();
}

Vec2 Widget::getWorldPosition() const { return convertToWorldSpace(_anchorPointInPoints); }

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    if (parameter == _layoutParameter) return;
    // The new parameter is retained before the old one is released, in case the old one holds the
    // only other reference to it.
    if (parameter) parameter->retain();
    if (_layoutParameter) _layoutParameter->release();
    _layoutParameter = parameter;
}

// --- cloning -----------------------------------------------------------------

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    // A class refuses cloning by returning null from createCloneInstance, as WebView does.
    if (!copy) {
        log("\n## ERROR::Widget::clone this kind of widget cannot be cloned");
        return nullptr;
    }
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        // Plain nodes are not copied; Text's label, for one, is already made by the copy's own
        // initRenderer.
        if (!widget) continue;
        // A child that cannot be cloned is left out and the rest are still copied.
        if (Widget* copy = widget->clone()) addChild(copy, widget->getLocalZOrder(), widget->getTag());
    }
}

void Widget::copyProperties(const Widget* model) {
    // Set first, because copySpecialProperties and setContentSize choose the size by this flag.
    _ignoreSize = model->_ignoreSize;
    copySpecialProperties(model);
    // Passes on the custom size, not the current one, so the copy can switch size modes just like
    // the model.
    setContentSize(model->_customSize);
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setLocalZOrder(model->getLocalZOrder());
    setGlobalZOrder(model->getGlobalZOrder());
    setTag(model->getTag());
    setName(model->getName());
    setVisible(model->isVisible());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setEnabled(model->isEnabled());
    // Must follow setEnabled, which sets the brightness to the enabled state.
    setBright(model->isBright());
    setSwallowTouches(model->isSwallowTouches());
    setPropagateTouchEvents(model->isPropagateTouchEvents());
    setTouchEnabled(model->isTouchEnabled());
    // The copy gets its own parameter, so a later margin change on one widget does not move the
    // other.
    if (model->_layoutParameter) setLayoutParameter(model->_layoutParameter->clone());
    // Copied callbacks keep what they captured: a lambda holding a pointer still refers to the
    // same object as the model's.
    _touchCallback = model->_touchCallback;
    _clickCallback = model->_clickCallback;
}

}  // namespace engine::ui
