#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

// A clipping window onto a larger inner container. Children added to the
// scroll view go into the inner container (anchored at its bottom left);
// the inner container is at least as large as the view.
//
// Positions: the inner container's y runs from (view height - inner height)
// when its top is shown ("top") to 0 when its bottom is shown ("bottom");
// its x from 0 (left) to (view width - inner width) (right).
//
// A drag moves the container with the finger. A touch that starts on a
// child widget stays the child's until it moves more than the drag
// threshold: moving mostly along a scroll axis turns it into a scroll (the
// child gets CANCELED), moving across leaves it to the child (a slider in a
// vertical list). After release the container keeps moving and slows down
// (inertia), and springs back when it was pulled past an edge (bounce).
// Motion runs on the frame updates, so on the virtual clock in tests.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        AUTOSCROLL_ENDED,
    };
    using Callback = std::function<void(Ref* sender, EventType type)>;
    // Names a listener for removeEventListener; 0 names none.
    using ListenerId = unsigned;

    static constexpr float kDefaultDragThreshold = 10.0f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _innerContainer; }
    // Grown to the view's size where smaller; the container is then put at
    // the top left.
    virtual void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Sets the position as given (no clamping); fires the scroll events.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);

    // Moves there over the time; attenuated slows down towards the end.
    void scrollToTop(float time, bool attenuated = true);
    void scrollToBottom(float time, bool attenuated = true);
    void scrollToPercentVertical(float percent, float time, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated = true);
    // Ends inertia, bounce and automatic scrolling where they are.
    void stopScrolling();
    // Inertia, bounce or an automatic scroll is under way.
    bool isScrolling() const;
    // The finger is dragging the container.
    bool isDragging() const { return _dragState == DragState::SCROLLING; }

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setDragThreshold(float distance) { _dragThreshold = distance; }
    float getDragThreshold() const { return _dragThreshold; }

    // The bars: a vertical one at the right edge, a horizontal one at the
    // bottom, shown while the content is larger than the view.
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setScrollBarWidth(float width);
    float getScrollBarWidth() const { return _scrollBarWidth; }
    // Distance of the bar from the view's edge (x) and from the corners (y).
    void setScrollBarPositionFromCorner(const Vec2& position);
    void setScrollBarPositionFromCornerForVertical(const Vec2& position);
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& position);
    const Vec2& getScrollBarPositionFromCornerForVertical() const { return _barCornerVertical; }
    const Vec2& getScrollBarPositionFromCornerForHorizontal() const { return _barCornerHorizontal; }
    void setScrollBarColor(const Color3B& color);
    const Color3B& getScrollBarColor() const { return _scrollBarColor; }
    void setScrollBarOpacity(uint8_t opacity);
    uint8_t getScrollBarOpacity() const { return _scrollBarOpacity; }
    // The bars' rectangles in the view's space (empty when hidden).
    Rect getVerticalScrollBarRect() const;
    Rect getHorizontalScrollBarRect() const;

    // Every listener gets every event, in the order they were added.
    ListenerId addEventListener(Callback callback);
    void removeEventListener(ListenerId id);

    // Children go to (and come from) the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeChildByName(const std::string& name, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const Vector<Node*>& getChildren() const;
    Vector<Node*>& getChildren();
    size_t getChildrenCount() const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    // Leaving the stage stops the motion and drops its update, so that the
    // view scrolls again once it is added back.
    void onExit() override;

protected:
    enum class DragState { NONE, UNDECIDED, SCROLLING, CHILD };

    void initRenderer() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

    // Scroll-state hook for the touches that reach the view.
    virtual void handleTouch(TouchEventType type, Widget* sender, Touch* touch);
    void dispatchEvent(EventType type);

    float minX() const;
    float minY() const;
    bool isOutOfBounds() const;
    Vec2 clampedPosition(const Vec2& position) const;

    DragState _dragState = DragState::NONE;

private:
    struct Sample {
        double time;
        Vec2 location;
    };

    bool alongScrollAxis(const Vec2& offset) const;
    Vec2 allowedDelta(const Vec2& delta) const;
    void dragBy(const Vec2& delta);
    void moveInnerTo(const Vec2& position);
    void addSample(const Vec2& location);
    Vec2 releaseVelocity() const;
    void startRelease();
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void startMotion();
    void updateInertia(float dt);
    void updateBounce(float dt);
    void updateAutoScroll(float dt);
    void updateScrollBars();

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    float _dragThreshold = kDefaultDragThreshold;

    Touch* _trackedTouch = nullptr;  // identity only
    Vec2 _lastMoveLocation;
    std::deque<Sample> _samples;

    bool _inertia = false;
    Vec2 _velocity;
    bool _bouncing = false;
    bool _autoScrolling = false;
    Vec2 _autoStart;
    Vec2 _autoTarget;
    float _autoTime = 0.0f;
    float _autoElapsed = 0.0f;
    bool _autoAttenuated = true;
    bool _updateScheduled = false;

    bool _scrollBarEnabled = true;
    float _scrollBarWidth = 4.0f;
    Vec2 _barCornerVertical{4.0f, 4.0f};
    Vec2 _barCornerHorizontal{4.0f, 4.0f};
    Color3B _scrollBarColor{52, 65, 87};
    uint8_t _scrollBarOpacity = 100;
    LayerColor* _verticalBar = nullptr;
    LayerColor* _horizontalBar = nullptr;

    std::vector<std::pair<ListenerId, Callback>> _eventListeners;
};

}  // namespace engine::ui
