/*
 * Scrolls a large inner container behind a clipped view by changing the container's position.
 * Finger drags, jumps, timed scrolls, inertia and the bounce back from an edge all end in
 * moveInnerTo, which updates the scroll bars and sends the events. A touch is undecided until it
 * passes the drag threshold, then belongs either to the view or to the child that received it.
 * Releasing it may start inertia or a bounce, which update advances one step per frame until
 * nothing moves and the update is unscheduled. Children added from outside go into the container,
 * while the container and the bars are children of the view itself.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"

namespace engine::ui {

namespace {

constexpr int kInnerContainerZ = 1;
constexpr int kScrollBarZ = 1000;
// Used both as the width of the zone that counts as being at an edge and as the distance at which
// a bounce snaps home.
constexpr float kEdgeEpsilon = 0.5f;
// Velocity is measured over the last part of the drag.
constexpr double kVelocityWindow = 0.1;
// Inertia: v(t) = v0 * exp(-kFriction t); past an edge it stops much faster.
constexpr float kFriction = 3.0f;
constexpr float kOverscrollFriction = 30.0f;
// A release slower than this starts no inertia, and running inertia ends below it.
constexpr float kStopSpeed = 10.0f;
// Bounce: the overshoot shrinks by exp(-kSpring t).
constexpr float kSpring = 12.0f;
// A drag past an edge moves the container by this share of the finger's move.
constexpr float kOverscrollResistance = 0.5f;

}  // namespace

ScrollView* ScrollView::create() { return createDefault<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    // The container is usually larger than the view, so what lies outside must be cut off.
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::initRenderer() {
    Layout::initRenderer();
    _innerContainer = Layout::create();
    // Node::addChild is named because this class's own addChild would put the node into the inner
    // container.
    Node::addChild(_innerContainer, kInnerContainerZ);
    _verticalBar = LayerColor::create(Color4B(_scrollBarColor, 255), 0, 0);
    _horizontalBar = LayerColor::create(Color4B(_scrollBarColor, 255), 0, 0);
    for (LayerColor* bar : {_verticalBar, _horizontalBar}) {
        bar->setOpacity(_scrollBarOpacity);
        // The bars start hidden and are shown by updateScrollBars once there is something to
        // scroll.
        bar->setVisible(false);
        Node::addChild(bar, kScrollBarZ);
    }
}

void ScrollView::setDirection(Direction direction) {
    _direction = direction;
    updateScrollBars();
}

// --- inner container -------------------------------------------------------------

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The container may not exist yet when the size is first set. Passing its current size keeps
    // it, unless the view has outgrown it, and moves the content back to the top left.
    if (_innerContainer) setInnerContainerSize(_innerContainer->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // The container is at least as large as the view, which keeps the scroll range from turning
    // negative. The new size is a separate value because size may refer to the container's own
    // size, as it does from onSizeChanged.
    Size grown(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    _innerContainer->setContentSize(grown);
    // Aligns the container's top with the view's: a view 300 high and a container 1000 high give y
    // = -700.
    moveInnerTo(Vec2(0, _contentSize.height - grown.height));
}

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }

// The position is not clamped, so a caller may place the container past an edge.
void ScrollView::setInnerContainerPosition(const Vec2& position) { moveInnerTo(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

// Positions run from minX or minY up to 0. At x = 0 the left end shows and at minX the right; at y
// = minY the top shows and at 0 the bottom. Content that fits has a range of just 0.
float ScrollView::minX() const { return std::min(0.0f, _contentSize.width - getInnerContainerSize().width); }
float ScrollView::minY() const { return std::min(0.0f, _contentSize.height - getInnerContainerSize().height); }

Vec2 ScrollView::clampedPosition(const Vec2& p) const {
    // The lower limits are at most 0, as std::clamp requires.
    return Vec2(std::clamp(p.x, minX(), 0.0f), std::clamp(p.y, minY(), 0.0f));
}

bool ScrollView::isOutOfBounds() const {
    const Vec2& p = getInnerContainerPosition();
    // An exact test without tolerance; it works because updateBounce ends by setting the clamped
    // position itself.
    return clampedPosition(p).distance(p) > 0.0f;
}

// The one place the container moves: the bars follow, the events go out.
void ScrollView::moveInnerTo(const Vec2& position) {
    const Vec2 old = _innerContainer->getPosition();
    _innerContainer->setPosition(position);
    // Done even when the position is unchanged, because the container's size may have changed.
    updateScrollBars();
    if (old == position) return;
    // A listener may let go of the view, and the lines below still use its members.
    RefPtr<ScrollView> keep(this);
    dispatchEvent(EventType::SCROLLING);
    const float top = minY(), right = minX();
    // An edge event is sent on entering the zone at the edge, not while staying in it. With top at
    // -700, a move from -690 to -699.8 sends SCROLL_TO_TOP and a further one to -700 does not.
    if (old.y > top + kEdgeEpsilon && position.y <= top + kEdgeEpsilon) dispatchEvent(EventType::SCROLL_TO_TOP);
    if (old.y < -kEdgeEpsilon && position.y >= -kEdgeEpsilon) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    if (old.x < -kEdgeEpsilon && position.x >= -kEdgeEpsilon) dispatchEvent(EventType::SCROLL_TO_LEFT);
    if (old.x > right + kEdgeEpsilon && position.x <= right + kEdgeEpsilon) dispatchEvent(EventType::SCROLL_TO_RIGHT);
}

ScrollView::ListenerId ScrollView::addEventListener(Callback callback) {
    static ListenerId lastId = 0;  // unique across views, so a stale id never names another's listener
    // Ids start at 1, so 0 can stand for "not added".
    if (!callback) return 0;
    _eventListeners.emplace_back(++lastId, std::move(callback));
    return lastId;
}

void ScrollView::removeEventListener(ListenerId id) {
    std::erase_if(_eventListeners, [id](const auto& listener) { return listener.first == id; });
}

void ScrollView::dispatchEvent(EventType type) {
    // A listener may add or remove listeners (or let go of the view): the ones
    // present now are told, unless removed before their turn.
    retain();
    // The copy also keeps a callback alive when it removes itself while running.
    const auto listeners = _eventListeners;
    for (const auto& [id, callback] : listeners) {
        const bool present = std::any_of(_eventListeners.begin(), _eventListeners.end(),
                                         [id = id](const auto& listener) { return listener.first == id; });
        if (present) callback(this, type);
    }
    release();
}

// --- jumps and automatic scrolls ----------------------------------------------------

void ScrollView::jumpToTop() {
    // Without this, a motion in progress would carry the container away again on the next update.
    stopScrolling();
    moveInnerTo(Vec2(getInnerContainerPosition().x, minY()));
}

void ScrollView::jumpToBottom() {
    stopScrolling();
    moveInnerTo(Vec2(getInnerContainerPosition().x, 0));
}

void ScrollView::jumpToLeft() {
    stopScrolling();
    moveInnerTo(Vec2(0, getInnerContainerPosition().y));
}

void ScrollView::jumpToRight() {
    stopScrolling();
    moveInnerTo(Vec2(minX(), getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopScrolling();
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // 0 percent is the top and 100 the bottom, the reverse of how y grows: with minY at -700, 25
    // percent gives -525.
    moveInnerTo(Vec2(getInnerContainerPosition().x, minY() * (1.0f - p)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopScrolling();
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // x falls as the view moves right, so no reversal is needed here: with minX at -400, 25
    // percent gives -100.
    moveInnerTo(Vec2(minX() * p, getInnerContainerPosition().y));
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    startAutoScroll(Vec2(getInnerContainerPosition().x, minY()), time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScroll(Vec2(getInnerContainerPosition().x, 0), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(getInnerContainerPosition().x, minY() * (1.0f - p)), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(minX() * p, getInnerContainerPosition().y), time, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    // A timed scroll replaced here ends without AUTOSCROLL_ENDED, as stopScrolling just clears the
    // flags.
    stopScrolling();
    // Without a duration the jump is made at once, which also keeps updateAutoScroll from dividing
    // by zero. The end is still announced.
    if (time <= 0.0f) {
        moveInnerTo(target);
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
        return;
    }
    _autoScrolling = true;
    // Each step is worked out from this fixed start, not from the last position, so rounding does
    // not add up.
    _autoStart = getInnerContainerPosition();
    _autoTarget = target;
    _autoTime = time;
    _autoElapsed = 0.0f;
    _autoAttenuated = attenuated;
    startMotion();
}

// The update stays scheduled; the next update call sees that nothing moves and unschedules it.
void ScrollView::stopScrolling() {
    _inertia = false;
    _bouncing = false;
    _autoScrolling = false;
    _velocity = Vec2::ZERO;
}

bool ScrollView::isScrolling() const { return _inertia || _bouncing || _autoScrolling; }

void ScrollView::startMotion() {
    // The flag keeps the update from being scheduled twice when one motion replaces another.
    if (_updateScheduled) return;
    _updateScheduled = true;
    scheduleUpdate();
}

void ScrollView::onExit() {
    Layout::onExit();
    stopScrolling();
    if (_updateScheduled) {
        // Cleared together with the unscheduling, or startMotion would believe the update still
        // runs and later motions would stand still.
        _updateScheduled = false;
        unscheduleUpdate();
    }
}

void ScrollView::update(float dt) {
    RefPtr<ScrollView> keep(this);
    // One motion advances per frame. When inertia hands over to a bounce, the bounce begins with
    // the next frame.
    if (_autoScrolling) {
        updateAutoScroll(dt);
    } else if (_inertia) {
        updateInertia(dt);
    } else if (_bouncing) {
        updateBounce(dt);
    }
    // Checked after the step, because the step may have finished the motion or a listener may have
    // started a new one.
    if (!isScrolling() && _updateScheduled) {
        _updateScheduled = false;
        unscheduleUpdate();
    }
}

void ScrollView::updateAutoScroll(float dt) {
    _autoElapsed += dt;
    // Capped so that a long last frame lands on the target and not beyond it.
    const float t = std::min(1.0f, _autoElapsed / _autoTime);
    // Attenuated scrolls start fast and slow down: halfway through the time, 1 - 0.5 cubed = 0.875
    // of the way is done.
    const float f = _autoAttenuated ? 1.0f - std::pow(1.0f - t, 3.0f) : t;
    moveInnerTo(_autoStart.lerp(_autoTarget, f));
    if (t >= 1.0f) {
        // Cleared before the event, so a listener can start the next scroll from it.
        _autoScrolling = false;
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
    }
}

void ScrollView::updateInertia(float dt) {
    const bool outside = isOutOfBounds();
    // The exponential makes the slowdown independent of the frame rate. Over 1/60 of a time unit
    // the speed keeps about 95 percent inside the bounds and about 61 percent outside.
    _velocity = _velocity * std::exp(-(outside ? kOverscrollFriction : kFriction) * dt);
    Vec2 next = getInnerContainerPosition() + _velocity * dt;
    if (!_bounceEnabled) {
        const Vec2 clamped = clampedPosition(next);
        // Without bounce, the axis that hit its edge stops and the other goes on.
        if (clamped.x != next.x) _velocity.x = 0;
        if (clamped.y != next.y) _velocity.y = 0;
        next = clamped;
    }
    moveInnerTo(next);
    if (_velocity.length() < kStopSpeed) {
        _inertia = false;
        _velocity = Vec2::ZERO;
        // With bounce on, inertia may carry the container past an edge. The stronger friction soon
        // ends it there: a speed of 1000 falls below 10 after about 33 units of travel. The bounce
        // then brings the container back.
        _bouncing = _bounceEnabled && isOutOfBounds();
    }
}

void ScrollView::updateBounce(float dt) {
    const Vec2 p = getInnerContainerPosition();
    // The target is the nearest position within bounds, worked out anew for each step, so a change
    // of size during the bounce is followed.
    const Vec2 target = clampedPosition(p);
    // Covers a fixed share of what is left, about 18 percent for a dt of 1/60.
    Vec2 next = p + (target - p) * (1.0f - std::exp(-kSpring * dt));
    // The exponential approach would not arrive by itself, so the last bit is skipped.
    if (next.distance(target) < kEdgeEpsilon) next = target;
    moveInnerTo(next);
    if (next != target) return;
    _bouncing = false;
    // p is the position before this step and still tells which side was overshot; a y below the
    // target means the top was pulled down. Past a corner, one event is sent for each axis.
    if (p.y < target.y) dispatchEvent(EventType::BOUNCE_TOP);
    if (p.y > target.y) dispatchEvent(EventType::BOUNCE_BOTTOM);
    if (p.x > target.x) dispatchEvent(EventType::BOUNCE_LEFT);
    if (p.x < target.x) dispatchEvent(EventType::BOUNCE_RIGHT);
}

// --- dragging ------------------------------------------------------------------------

bool ScrollView::alongScrollAxis(const Vec2& offset) const {
    switch (_direction) {
        case Direction::VERTICAL:
            // An exact diagonal counts as along the axis.
            return std::fabs(offset.y) >= std::fabs(offset.x);
        case Direction::HORIZONTAL:
            return std::fabs(offset.x) >= std::fabs(offset.y);
        case Direction::BOTH:
            return true;
        case Direction::NONE:
            return false;
    }
    return false;
}

// Drops the part of a movement or speed that the direction does not allow; both dragging and the
// release speed pass through here.
Vec2 ScrollView::allowedDelta(const Vec2& delta) const {
    switch (_direction) {
        case Direction::VERTICAL:
            return Vec2(0, delta.y);
        case Direction::HORIZONTAL:
            return Vec2(delta.x, 0);
        case Direction::BOTH:
            return delta;
        case Direction::NONE:
            return Vec2::ZERO;
    }
    return Vec2::ZERO;
}

// The container follows the finger; past an edge it resists with bounce
// on and stops at the edge without.
void ScrollView::dragBy(const Vec2& delta) {
    const Vec2 p = getInnerContainerPosition();
    Vec2 next = p + allowedDelta(delta);
    if (_bounceEnabled) {
        const Vec2 inside = clampedPosition(next);
        // Each axis is treated alone, and the whole step is halved once its end lies outside. From
        // y = -10, a move of 30 would end at 20, so the container goes to 5.
        if (inside.x != next.x) next.x = p.x + (next.x - p.x) * kOverscrollResistance;
        if (inside.y != next.y) next.y = p.y + (next.y - p.y) * kOverscrollResistance;
    } else {
        next = clampedPosition(next);
    }
    moveInnerTo(next);
}

void ScrollView::addSample(const Vec2& location) {
    const double now = Clock::now();
    // At least two samples are kept however old they are; releaseVelocity decides whether they
    // still count.
    _samples.push_back({now, location});
    while (_samples.size() > 2 && now - _samples.front().time > kVelocityWindow) _samples.pop_front();
}

Vec2 ScrollView::releaseVelocity() const {
    if (_samples.size() < 2) return Vec2::ZERO;
    const Sample& last = _samples.back();
    // The finger rested before it was lifted: no throw.
    const Sample* first = nullptr;
    // Finds the oldest sample still inside the window. With samples at 0, 0.05 and 0.12 and y at
    // 0, 20 and 55, the first is too old, so the speed is 35 / 0.07 = 500.
    for (const Sample& s : _samples) {
        if (last.time - s.time <= kVelocityWindow) {
            first = &s;
            break;
        }
    }
    // After a rest, the sample added at lift-off is alone in the window, so there is no speed to
    // measure.
    if (!first || first == &last) return Vec2::ZERO;
    const double dt = last.time - first->time;
    // Samples taken at practically the same moment would give a huge speed or a division by zero.
    if (dt <= 1e-6) return Vec2::ZERO;
    return allowedDelta((last.location - first->location) / static_cast<float>(dt));
}

void ScrollView::startRelease() {
    _velocity = _inertiaEnabled ? releaseVelocity() : Vec2::ZERO;
    // Inertia comes first, and the bounce follows when it runs out. A release too slow for inertia
    // bounces at once if the container is outside.
    _inertia = _velocity.length() >= kStopSpeed;
    _bouncing = !_inertia && _bounceEnabled && isOutOfBounds();
    // With bounce off, the container may still be outside through setInnerContainerPosition, so it
    // is put back in one move.
    if (!_inertia && !_bounceEnabled && isOutOfBounds()) moveInnerTo(clampedPosition(getInnerContainerPosition()));
    if (isScrolling()) startMotion();
}

void ScrollView::handleTouch(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            // A new finger takes over; touching stops the motion.
            _trackedTouch = touch;
            // A disabled view, or one without a direction, leaves the whole touch to the child.
            _dragState = (_enabled && _direction != Direction::NONE) ? DragState::UNDECIDED : DragState::CHILD;
            // A bounce stopped here is taken up again by startRelease when the finger is lifted,
            // even if no drag took place.
            stopScrolling();
            _samples.clear();
            _lastMoveLocation = touch->getLocation();
            addSample(touch->getLocation());
            return;
        case TouchEventType::MOVED: {
            // Moves of a finger that has been replaced by a newer one are ignored.
            if (touch != _trackedTouch) return;
            const Vec2 location = touch->getLocation();
            // Going on would apply the same getDelta to the container a second time.
            if (location == _lastMoveLocation) return;  // heard twice (a child that does not swallow)
            _lastMoveLocation = location;
            if (_dragState == DragState::UNDECIDED) {
                const Vec2 offset = location - touch->getStartLocation();
                // Measured from where the touch began, so small trembling does not add up to a
                // drag.
                if (offset.length() <= _dragThreshold) return;
                // A move across the scroll axis that came through a child stays with that child
                // until the finger is lifted. When the view itself is the sender there is no child
                // to leave it to, so it drags, and dragBy ignores the wrong axis.
                if (!alongScrollAxis(offset) && sender != this) {
                    _dragState = DragState::CHILD;
                    return;
                }
                _dragState = DragState::SCROLLING;
                // The child must give up the touch, or it would also react when the finger is
                // lifted.
                if (sender != this) sender->cancelTouchForAncestor(touch);
            }
            if (_dragState != DragState::SCROLLING) return;
            addSample(location);
            dragBy(touch->getDelta());
            return;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: {
            if (touch != _trackedTouch) return;
            _trackedTouch = nullptr;
            const bool wasDragging = _dragState == DragState::SCROLLING;
            // The drag is over before startRelease runs, as that may move the container and call
            // listeners.
            _dragState = DragState::NONE;
            // Records when the finger was lifted, which is how a rest before it shows. Without a
            // drag there is just the sample from BEGAN, so the release speed is zero.
            if (wasDragging) addSample(touch->getLocation());
            startRelease();
            return;
        }
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Layout::onTouchBegan(touch, event);
    // Only a claimed touch starts tracking. handleTouch is virtual, so a subclass such as ListView
    // sees these touches as well.
    if (claimed) handleTouch(TouchEventType::BEGAN, this, touch);
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleTouch(TouchEventType::MOVED, this, touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleTouch(TouchEventType::ENDED, this, touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleTouch(TouchEventType::CANCELED, this, touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Takes touches that another widget passes on. They run through the same states as the view's
    // own, with that widget as the sender, so it can be cancelled when a drag begins.
    handleTouch(type, sender, touch);
}

// --- scroll bars ---------------------------------------------------------------------

void ScrollView::setScrollBarEnabled(bool enabled) {
    _scrollBarEnabled = enabled;
    updateScrollBars();
}

void ScrollView::setScrollBarWidth(float width) {
    _scrollBarWidth = width;
    updateScrollBars();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& position) {
    _barCornerVertical = position;
    _barCornerHorizontal = position;
    updateScrollBars();
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& position) {
    _barCornerVertical = position;
    updateScrollBars();
}

void ScrollView::setScrollBarPositionFromCornerForHorizontal(const Vec2& position) {
    _barCornerHorizontal = position;
    updateScrollBars();
}

void ScrollView::setScrollBarColor(const Color3B& color) {
    _scrollBarColor = color;
    // The bars may not exist yet; initRenderer then creates them with the stored colour.
    if (_verticalBar) _verticalBar->setColor(color);
    if (_horizontalBar) _horizontalBar->setColor(color);
}

void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    _scrollBarOpacity = opacity;
    if (_verticalBar) _verticalBar->setOpacity(opacity);
    if (_horizontalBar) _horizontalBar->setOpacity(opacity);
}

Rect ScrollView::getVerticalScrollBarRect() const {
    // A hidden bar keeps its last size and place, so an empty rectangle is returned instead.
    if (!_verticalBar || !_verticalBar->isVisible()) return Rect::ZERO;
    return Rect(_verticalBar->getPosition(), _verticalBar->getContentSize());
}

Rect ScrollView::getHorizontalScrollBarRect() const {
    if (!_horizontalBar || !_horizontalBar->isVisible()) return Rect::ZERO;
    return Rect(_horizontalBar->getPosition(), _horizontalBar->getContentSize());
}

// Bar length is the visible share of the track; its place the scroll share.
void ScrollView::updateScrollBars() {
    // Setters and size changes can come before initRenderer has made the parts.
    if (!_verticalBar || !_innerContainer) return;
    const Size& view = _contentSize;
    const Size& inner = getInnerContainerSize();
    const Vec2& p = getInnerContainerPosition();

    const bool vertical = _scrollBarEnabled && inner.height > view.height &&
                          (_direction == Direction::VERTICAL || _direction == Direction::BOTH);
    _verticalBar->setVisible(vertical);
    if (vertical) {
        const float trackTop = view.height - _barCornerVertical.y;
        // The corner distance is left free at both ends of the track.
        const float track = std::max(0.0f, trackTop - _barCornerVertical.y);
        // Long content would make the bar vanishingly short, so it is at least twice its width,
        // but no longer than the track.
        const float length = std::min(track, std::max(2 * _scrollBarWidth, track * view.height / inner.height));
        const float range = -minY();
        // 0 at the top and 1 at the bottom. The clamp holds the bar at the end of its track while
        // the container is past an edge.
        const float share = range > 0 ? std::clamp((p.y - minY()) / range, 0.0f, 1.0f) : 0.0f;
        // The bar travels the track less its own length. For a view of 300, content of 1000 and no
        // corner distance, the bar is 90 long; at y = -525 the share is 0.25 and its top lies at
        // 300 - 0.25 * 210 = 247.5.
        const float top = trackTop - share * (track - length);
        _verticalBar->setContentSize(Size(_scrollBarWidth, length));
        _verticalBar->setPosition(view.width - _barCornerVertical.x - _scrollBarWidth, top - length);
    }

    const bool horizontal = _scrollBarEnabled && inner.width > view.width &&
                            (_direction == Direction::HORIZONTAL || _direction == Direction::BOTH);
    _horizontalBar->setVisible(horizontal);
    if (horizontal) {
        const float trackLeft = _barCornerHorizontal.x;
        const float track = std::max(0.0f, view.width - 2 * _barCornerHorizontal.x);
        const float length = std::min(track, std::max(2 * _scrollBarWidth, track * view.width / inner.width));
        const float range = -minX();
        // x is 0 at the left end and falls to the right, so the sign is turned: at -300 of a range
        // of 600 the bar is halfway.
        const float share = range > 0 ? std::clamp(-p.x / range, 0.0f, 1.0f) : 0.0f;
        _horizontalBar->setContentSize(Size(length, _scrollBarWidth));
        _horizontalBar->setPosition(trackLeft + share * (track - length), _barCornerHorizontal.y);
    }
}

// --- children ------------------------------------------------------------------------

void ScrollView::addChild(Node* child) { _innerContainer->addChild(child); }
// Children go into the container and so move with it.
void ScrollView::addChild(Node* child, int localZOrder) { _innerContainer->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { _innerContainer->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container and the bars hang on the view itself and are removed there; other nodes are
    // looked for in the container.
    if (child && child->getParent() == this) {
        Node::removeChild(child, cleanup);
    } else {
        _innerContainer->removeChild(child, cleanup);
    }
}

void ScrollView::removeChildByTag(int tag, bool cleanup) { _innerContainer->removeChildByTag(tag, cleanup); }
void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
    _innerContainer->removeChildByName(name, cleanup);
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }

Node* ScrollView::getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }
// Lists the container's children, so the container itself and the bars do not appear.
const Vector<Node*>& ScrollView::getChildren() const { return _innerContainer->getChildren(); }
Vector<Node*>& ScrollView::getChildren() { return _innerContainer->getChildren(); }
size_t ScrollView::getChildrenCount() const { return _innerContainer->getChildrenCount(); }

// --- cloning -------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    const auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) return;
    // The order matters: the container's size is raised to at least the view's, so the view's size
    // comes first, and setting the container's size moves it to the top, so the position comes
    // after that.
    setContentSize(view->getCustomSize());
    setInnerContainerSize(view->getInnerContainerSize());
    setInnerContainerPosition(view->getInnerContainerPosition());
    setDirection(view->_direction);
    setBounceEnabled(view->_bounceEnabled);
    setInertiaScrollEnabled(view->_inertiaEnabled);
    setDragThreshold(view->_dragThreshold);
    _barCornerVertical = view->_barCornerVertical;
    _barCornerHorizontal = view->_barCornerHorizontal;
    setScrollBarWidth(view->_scrollBarWidth);
    setScrollBarColor(view->_scrollBarColor);
    setScrollBarOpacity(view->_scrollBarOpacity);
    setScrollBarEnabled(view->_scrollBarEnabled);
    // Copied last, so the moves above are not reported to the model's listeners. The ids are
    // copied too, so an id from the model also names the copy in this view, and each view removes
    // its own.
    _eventListeners = view->_eventListeners;
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    const auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) return;
    for (Node* child : view->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        // Children that are not widgets are not cloned.
        if (!widget) continue;
        // addChild puts the copy into this view's container, with the original's order and tag. A
        // child whose clone is null is left out.
        if (Widget* copy = widget->clone()) addChild(copy, widget->getLocalZOrder(), widget->getTag());
    }
}

}  // namespace engine::ui
