/*
 * Checks how ScrollView moves its inner container by jumps, drags, throws and timed scrolls, and
 * what it tells its listeners. With y pointing up, the 400 high container in the 100 high view
 * sits at y = -300 when its top is shown and at 0 when its bottom is. Most tests move it and then
 * read innerY() and the recorded events. Throws, springing back and timed scrolls advance only as
 * frames run, so those tests step a chosen number of frames before looking.
 */
#include "UITestSupport.h"

#include <algorithm>

#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;
using Type = Widget::TouchEventType;
using ScrollEvent = ScrollView::EventType;

namespace {

// A 200 x 100 view at (100, 100) onto a 200 x 400 container.
class ScrollViewTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        view = ScrollView::create();
        view->setContentSize(Size(200, 100));
        view->setInnerContainerSize(Size(200, 400));
        view->setPosition(100, 100);
        scene->addChild(view);
        // Added last, so what the set-up itself causes is not recorded, and it is the first
        // listener of every test.
        view->addEventListener([this](Ref*, ScrollEvent type) { events.push_back(type); });
    }
    // The container's lower edge relative to the view's: 100 - 400 = -300 at the top, 0 at the
    // bottom.
    float innerY() const { return view->getInnerContainerPosition().y; }
    int count(ScrollEvent type) const { return static_cast<int>(std::count(events.begin(), events.end(), type)); }

    ScrollView* view = nullptr;
    std::vector<ScrollEvent> events;
};

TEST_F(ScrollViewTest, ContainerStartsAtTheTopAndJumps) {
    EXPECT_FLOAT_EQ(innerY(), -300) << "top shown: container top at the view's top";
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_BOTTOM), 1);
    view->jumpToTop();
    EXPECT_FLOAT_EQ(innerY(), -300);
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_TOP), 1);
    // Percent counts from the top, so 50 gives half of the 300 range: -150.
    view->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(innerY(), -150);

    // Both sides are raised to the view's 200 x 100. With nothing left to scroll, top and bottom
    // fall together at y = 0.
    view->setInnerContainerSize(Size(50, 20));
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 100)) << "never smaller than the view";
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, EveryListenerHearsEveryEventUntilRemoved) {
    std::vector<ScrollEvent> second;
    const ScrollView::ListenerId id = view->addEventListener([&](Ref*, ScrollEvent type) { second.push_back(type); });
    ASSERT_NE(id, 0u);
    view->jumpToBottom();
    // Comparing the whole lists checks the order of events as well; both start out empty.
    EXPECT_EQ(second, events) << "both listeners got the same events";
    EXPECT_FALSE(second.empty());

    view->removeEventListener(id);
    view->jumpToTop();
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_TOP), 1) << "the first listener still hears";
    // The list still holds events from before the removal, so only the kind raised afterwards is
    // counted.
    EXPECT_EQ(std::count(second.begin(), second.end(), ScrollEvent::SCROLL_TO_TOP), 0);
}

// Three listeners stand in line: the fixture's, one that removes itself and the next, and that
// next one. The list changes while it is being walked, and the walk must neither call a removed
// listener nor skip the one that stays.
TEST_F(ScrollViewTest, AListenerMayRemoveItselfOrAnotherWhileBeingTold) {
    int selfCalls = 0, laterCalls = 0;
    // Declared ahead and captured by reference, because an id is known only after addEventListener
    // returns.
    ScrollView::ListenerId self = 0, later = 0;
    self = view->addEventListener([&](Ref*, ScrollEvent) {
        ++selfCalls;
        view->removeEventListener(self);
        view->removeEventListener(later);
    });
    later = view->addEventListener([&](Ref*, ScrollEvent) { ++laterCalls; });
    view->jumpToBottom();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 0) << "removed before its turn";
    EXPECT_FALSE(events.empty()) << "the listener added first is told throughout";
}

// The view passes child calls on to its inner container, so counts and tag lookups see the rows
// and not the container.
TEST_F(ScrollViewTest, ChildrenGoToTheInnerContainer) {
    LayerColor* row = LayerColor::create(Color4B::RED, 200, 50);
    view->addChild(row, 5, 77);
    EXPECT_EQ(row->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(77), row);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    view->removeChildByTag(77);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    view->addChild(LayerColor::create(Color4B::RED, 10, 10));
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    // Removing all children empties the container but must not remove it, or the view would have
    // nothing to scroll.
    EXPECT_NE(view->getInnerContainer()->getParent(), nullptr) << "the container itself stays";
}

// The button gets the touch first and keeps it while the finger stays within the drag threshold.
// Past that the view takes over, and the button is told CANCELED once and never ENDED, so no click
// follows.
TEST_F(ScrollViewTest, TapOnAChildButtonClicksAndADragScrollsInstead) {
    Button* button = Button::create("button_normal.png");
    button->setPosition(100, 350);  // inside the container, shown at y 150 on screen
    view->addChild(button);
    TouchLog log;
    recordTouches(button, &log);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });

    const Vec2 onButton = centreOf(button);
    // View at 100, container at -300 and button at 350 add up to 150.
    ASSERT_FLOAT_EQ(onButton.y, 150);
    tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(innerY(), -300);

    log.clear();
    // Without inertia the container rests where the finger left it, so its position can be
    // compared.
    view->setInertiaScrollEnabled(false);
    drag(onButton, onButton + Vec2(0, 40), 8);
    // Moves within the threshold reach the button; then the drag takes the touch.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), Type::BEGAN);
    EXPECT_EQ(log.back(), Type::CANCELED);
    EXPECT_EQ(std::count(log.begin(), log.end(), Type::ENDED), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), Type::CANCELED), 1);
    EXPECT_EQ(clicks, 1);
    // The container follows the finger once the drag passed the threshold.
    EXPECT_GT(innerY(), -300 + 40 - ScrollView::kDefaultDragThreshold - 1);
    EXPECT_LT(innerY(), -300 + 40 + 0.01f);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ScrollViewTest, SmallMovesStayATap) {
    Button* button = Button::create("button_normal.png");
    button->setPosition(100, 350);
    view->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    const Vec2 p = centreOf(button);
    // Six units in all stay below the threshold, so the touch remains a tap.
    drag(p, p + Vec2(0, 6), 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(innerY(), -300);
}

// The view scrolls vertically, so a mostly sideways drag (80 across, 3 up) is left to the slider
// even though it is longer than the drag threshold.
TEST_F(ScrollViewTest, ASideDragOnASliderStaysWithTheSlider) {
    Slider* slider = Slider::create("bar.png", "ball.png", "progress.png");
    slider->setPosition(100, 350);
    view->addChild(slider);
    // The conversion takes in the container's offset, so the touch starts at the bar's left end as
    // shown on screen.
    const Vec2 left = slider->convertToWorldSpace(Vec2(0, 5));
    drag(left, left + Vec2(80, 3), 8);
    EXPECT_EQ(slider->getPercent(), 80);
    EXPECT_FLOAT_EQ(innerY(), -300) << "no scroll";
}

TEST_F(ScrollViewTest, DragOnTheViewScrollsWithoutBounceStopsAtTheEdges) {
    view->setInertiaScrollEnabled(false);
    // Six moves of 10: the first decides the drag and the other five move the container by 50, to
    // -250.
    drag(Vec2(200, 120), Vec2(200, 180), 6);
    EXPECT_NEAR(innerY(), -300 + 50, 0.01f) << "60 moved, the first 10 decide the drag";
    // 70 down less the deciding 10 would move it 60, but only 50 are left before the top, so it
    // stops at -300.
    drag(Vec2(200, 190), Vec2(200, 120), 7);
    EXPECT_FLOAT_EQ(innerY(), -300) << "not past the top";
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_TOP), 1);
    EXPECT_GT(count(ScrollEvent::SCROLLING), 0);
}

// After the lift the container keeps its speed and loses some of it each frame. The second frame's
// step must be shorter than the first one's, and the movement must end inside the range.
TEST_F(ScrollViewTest, AThrowKeepsMovingAndSlowsDown) {
    drag(Vec2(200, 110), Vec2(200, 190), 4);  // 20 units a frame: 1200 units/s
    const float atRelease = innerY();
    frames(1);
    const float afterOne = innerY();
    EXPECT_GT(afterOne, atRelease);
    frames(1);
    const float step2 = innerY() - afterOne;
    EXPECT_GT(step2, 0);
    EXPECT_LT(step2, afterOne - atRelease) << "slowing down";
    // Four seconds at 60 frames a second, time for the throw to die out or reach an edge.
    frames(240);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_LE(innerY(), 0) << "stopped within the container";
    EXPECT_GE(innerY(), -300);

    // Same drag from the same start with inertia off: now the container must stay put after the
    // lift.
    view->jumpToTop();
    view->setInertiaScrollEnabled(false);
    drag(Vec2(200, 110), Vec2(200, 190), 4);
    const float stopped = innerY();
    frames(10);
    EXPECT_FLOAT_EQ(innerY(), stopped);
}

// The container is 600 wide in a 200 wide view, so x runs from 0 (left) to -400 (right). The 100
// unit drag loses its first 10 to the decision and gives -90.
TEST_F(ScrollViewTest, AHorizontalViewMovesSideways) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize(Size(600, 100));
    view->setInertiaScrollEnabled(false);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0) << "left shown first";
    drag(Vec2(280, 150), Vec2(180, 150), 10);
    EXPECT_NEAR(view->getInnerContainerPosition().x, -90, 0.01f);
    EXPECT_FLOAT_EQ(innerY(), 0);
    view->jumpToRight();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_RIGHT), 1);
}

TEST_F(ScrollViewTest, ARestingFingerThrowsNothing) {
    // The last argument leaves the finger down after the moves. With a lift at once, this same
    // drag would throw the container.
    drag(Vec2(200, 110), Vec2(200, 190), 4, false);
    frames(30);  // half a second still
    // The speed of the earlier moves must be forgotten by now, so inertia has nothing to carry on.
    up(200, 190);
    const float atRelease = innerY();
    frames(10);
    EXPECT_FLOAT_EQ(innerY(), atRelease);
}

// Starting at the top, a pull down by 80 goes past the edge but by less than 80. Once released,
// the container returns to exactly -300 and reports the bounce once.
TEST_F(ScrollViewTest, BouncePullsPastTheEdgeAndSpringsBack) {
    view->setBounceEnabled(true);
    view->setInertiaScrollEnabled(false);
    drag(Vec2(200, 190), Vec2(200, 110), 8);  // down past the top
    EXPECT_LT(innerY(), -300);
    EXPECT_GT(innerY(), -300 - 80) << "resisting the pull";
    frames(120);
    EXPECT_FLOAT_EQ(innerY(), -300);
    EXPECT_EQ(count(ScrollEvent::BOUNCE_TOP), 1);
}

TEST_F(ScrollViewTest, ScrollToTopTakesItsTime) {
    view->jumpToBottom();
    // The jump has raised events of its own, which would mix with those counted below.
    events.clear();
    view->scrollToTop(0.5f);
    // Half of the 30 frames that 0.5 s takes. Only a place between the ends is asked for, which
    // leaves the pace of the scroll open.
    frames(15);
    EXPECT_LT(innerY(), 0);
    EXPECT_GT(innerY(), -300);
    // Makes 31 frames, one more than the scroll needs.
    frames(16);
    EXPECT_FLOAT_EQ(innerY(), -300);
    EXPECT_EQ(count(ScrollEvent::AUTOSCROLL_ENDED), 1);
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_TOP), 1);
    frames(5);
    // A finished scroll must not report its end again on later frames.
    EXPECT_EQ(count(ScrollEvent::AUTOSCROLL_ENDED), 1);
}

// A child scrolled out of view must not take touches, and the touch must go on to what lies
// beneath the view in the scene.
TEST_F(ScrollViewTest, ChildrenOutsideTheViewCannotBeTouched) {
    Button* hidden = Button::create("button_normal.png");
    hidden->setPosition(100, 30);  // container bottom: below the view while the top is shown
    view->addChild(hidden);
    Button* underneath = Button::create("button_normal.png");
    // 100 - 300 + 30 = -170 on screen, below the view's lower edge at 100.
    const Vec2 where = centreOf(hidden);
    ASSERT_LT(where.y, 100);
    underneath->setPosition(where);
    scene->addChild(underneath, -1);
    int hiddenClicks = 0, underneathClicks = 0;
    hidden->addClickEventListener([&](Ref*) { ++hiddenClicks; });
    underneath->addClickEventListener([&](Ref*) { ++underneathClicks; });
    tap(where);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(underneathClicks, 1);
    view->jumpToBottom();
    // The centre is asked for again, since the jump has moved the button to y = 130, inside the
    // view.
    tap(centreOf(hidden));
    EXPECT_EQ(hiddenClicks, 1);
}

TEST_F(ScrollViewTest, ScrollBarShowsTheVisibleShare) {
    view->setScrollBarWidth(4);
    view->setScrollBarPositionFromCorner(Vec2(2, 2));
    view->setScrollBarColor(Color3B::WHITE);
    Rect bar = view->getVerticalScrollBarRect();
    EXPECT_FLOAT_EQ(bar.size.width, 4);
    EXPECT_FLOAT_EQ(bar.getMaxX(), 198);
    // The track is the view's 100 less 2 at each end, so 96. The view shows 100 of 400, a quarter,
    // which makes the bar 24 high.
    EXPECT_NEAR(bar.size.height, 96.0f / 4, 0.01f) << "a quarter of the track";
    EXPECT_FLOAT_EQ(bar.getMaxY(), 98) << "at the top";
    view->jumpToBottom();
    // At the bottom the bar rests on the lower margin of 2, as it touched 98 at the top.
    EXPECT_FLOAT_EQ(view->getVerticalScrollBarRect().getMinY(), 2);
    view->setScrollBarEnabled(false);
    EXPECT_EQ(view->getVerticalScrollBarRect(), Rect::ZERO);
    view->setScrollBarEnabled(true);
    view->setInnerContainerSize(Size(200, 100));
    EXPECT_EQ(view->getVerticalScrollBarRect(), Rect::ZERO) << "nothing to scroll";
}

// The view cancels the button's touch when the drag takes over, and the button's callback then
// removes the button itself. The drag must go on without relying on the row it began on.
TEST_F(ScrollViewTest, ACallbackRebuildingTheRowsDuringADragIsSafe) {
    Button* button = Button::create("button_normal.png");
    button->setPosition(100, 350);
    view->addChild(button);
    button->addTouchEventListener([this](Ref*, Type type) {
        if (type == Type::CANCELED) view->removeAllChildren();  // the rows are rebuilt
    });
    // Taken before the drag, because the button may no longer exist after it.
    const Vec2 p = centreOf(button);
    drag(p, p + Vec2(0, 60), 6);
    frames(5);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    drag(Vec2(200, 120), Vec2(200, 170), 5);  // the view still scrolls
    EXPECT_GT(innerY(), -300);
}

}  // namespace

// Leaving the scene ends a running scroll together with its scheduled update. A later scroll must
// schedule itself anew, or the view would stand still after being added back.
TEST_F(ScrollViewTest, AViewRemovedWhileMovingScrollsAgainWhenAddedBack) {
    view->scrollToBottom(1.0f, false);
    // Ten of about 60 frames, so the scroll is still under way when the view is removed.
    frames(10);
    ASSERT_TRUE(view->isScrolling());
    // The scene's hold ends with removeFromParent, so this reference keeps the view alive until it
    // is added back.
    RefPtr<ScrollView> keep(view);
    view->removeFromParent();  // the clean-up drops its scheduled update
    EXPECT_FALSE(view->isScrolling()) << "a view off the stage stops";
    scene->addChild(view);
    const float before = innerY();
    view->scrollToTop(0.5f, false);
    // Half a second takes 30 frames, so 40 leave some to spare.
    frames(40);
    EXPECT_FLOAT_EQ(innerY(), -300) << "from " << before;
    EXPECT_FALSE(view->isScrolling());
}
