/*
 * Checks check boxes and sliders through simulated touches and direct calls, along with the
 * pictures each state shows. Both fixtures put a widget into the scene with a listener that adds
 * to the fixture's events list. That lets a test tell changes made by touch, which are reported,
 * from changes made through setters, which are not. The slider's bar is 100 wide, so with a
 * maximum of 100 a distance along it equals the percent.
 */
#include "UITestSupport.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;

namespace {

class CheckBoxTest : public UITest {
protected:
    CheckBox* addBox() {
        // Some pictures serve two roles, so the tests tell states apart by which renderer is
        // visible, not by file name.
        CheckBox* box = CheckBox::create("box.png", "box_pressed.png", "cross.png", "box_pressed.png", "cross.png");
        box->setPosition(100, 100);
        scene->addChild(box);
        box->addEventListener([this](Ref*, CheckBox::EventType type) { events.push_back(type); });
        return box;
    }
    std::vector<CheckBox::EventType> events;
};

TEST_F(CheckBoxTest, TapsToggleAndReportTheNewState) {
    CheckBox* box = addBox();
    EXPECT_EQ(box->getContentSize(), Size(20, 20));
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    tap(Vec2(100, 100));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    tap(Vec2(100, 100));
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED,
                                                        CheckBox::EventType::UNSELECTED}));

    box->setSelected(true);
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    EXPECT_EQ(events.size(), 2u) << "setting the state reports nothing";

    // A press only changes the background. The state flips when the finger lifts on the box, and
    // (300, 300) is far outside its 20 x 20 area.
    down(100, 100);
    EXPECT_TRUE(box->getRendererBackgroundSelected()->isVisible()) << "pressed";
    EXPECT_FALSE(box->getRendererBackground()->isVisible());
    move(300, 300);
    up(300, 300);
    EXPECT_TRUE(box->isSelected()) << "released outside: no change";
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CheckBoxTest, DisabledBoxShowsItsDisabledPicturesAndIgnoresTaps) {
    CheckBox* box = addBox();
    // Selected before it is disabled, so that the disabled cross has to show as well as the
    // disabled background.
    box->setSelected(true);
    box->setEnabled(false);
    EXPECT_TRUE(box->getRendererBackgroundDisabled()->isVisible());
    EXPECT_TRUE(box->getRendererFrontCrossDisabled()->isVisible());
    EXPECT_FALSE(box->getRendererBackground()->isVisible());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    tap(Vec2(100, 100));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(events.empty());
}

TEST_F(CheckBoxTest, CloneKeepsPicturesStateAndListener) {
    CheckBox* box = addBox();
    box->setSelected(true);
    auto* copy = dynamic_cast<CheckBox*>(box->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isSelected());
    EXPECT_EQ(copy->getContentSize(), Size(20, 20));
    copy->setPosition(300, 100);
    scene->addChild(copy);
    tap(Vec2(300, 100));
    // The copy starts out selected, so one tap clears it. The single event also shows that the
    // copied listener reports to the same list, and that copying the state reported nothing.
    EXPECT_FALSE(copy->isSelected());
    EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::UNSELECTED}));
}

class SliderTest : public UITest {
protected:
    // A 100 x 10 bar centred at (200, 100): x 150 to 250.
    Slider* addSlider() {
        Slider* slider = Slider::create("bar.png", "ball.png", "progress.png");
        slider->loadSlidBallTexturePressed("cross.png");
        slider->setPosition(200, 100);
        scene->addChild(slider);
        slider->addEventListener([this](Ref*, Slider::EventType type) { events.push_back(type); });
        return slider;
    }
    int count(Slider::EventType type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }
    std::vector<Slider::EventType> events;
};

TEST_F(SliderTest, ADragSetsThePercentAndLiftingReportsTheBallUp) {
    Slider* slider = addSlider();
    EXPECT_EQ(slider->getPercent(), 0);
    // The last argument leaves the finger down, so the moves below continue this drag. The bar
    // starts at x 150, so x 200 is 50 along it, or 50 percent.
    drag(Vec2(160, 100), Vec2(200, 100), 4, false);
    EXPECT_EQ(slider->getPercent(), 50);
    EXPECT_TRUE(slider->getSlidBallPressedRenderer()->isVisible());
    EXPECT_FLOAT_EQ(slider->getSlidBallRenderer()->getPositionX(), 50);
    EXPECT_FLOAT_EQ(slider->getProgressBarRenderer()->getContentSize().width, 50);
    // The finger may leave the thin bar: the ball still follows and is let go.
    move(240, 160);
    // 240 - 150 = 90; the height of the finger no longer matters once the ball is held.
    EXPECT_EQ(slider->getPercent(), 90);
    // This is 250 along a bar of 100, so the result has to be limited to the maximum.
    move(400, 160);
    EXPECT_EQ(slider->getPercent(), 100) << "clamped";
    EXPECT_EQ(count(Slider::EventType::ON_SLIDEBALL_UP), 0);
    up(400, 160);
    EXPECT_EQ(count(Slider::EventType::ON_SLIDEBALL_UP), 1);
    EXPECT_EQ(count(Slider::EventType::ON_SLIDEBALL_DOWN), 1);
    EXPECT_EQ(count(Slider::EventType::ON_SLIDEBALL_CANCEL), 0);
    // The changes to 50, 90 and 100 are the least to expect; the single steps of the drag may
    // report more.
    EXPECT_GE(count(Slider::EventType::ON_PERCENTAGE_CHANGED), 3);
    EXPECT_EQ(events.back(), Slider::EventType::ON_SLIDEBALL_UP);
    EXPECT_FALSE(slider->getSlidBallPressedRenderer()->isVisible());
}

TEST_F(SliderTest, PercentScalesWithTheMaximumAndIsClamped) {
    Slider* slider = addSlider();
    struct Case {
        int maxPercent;
        float x;
        int expected;
    };
    // The x values are measured from the bar's left end. The percent is x / 100 times the maximum,
    // so 33.33 with a maximum of 10000 gives 3333. Points beyond either end give 0 or the maximum.
    const Case cases[] = {{100, 0, 0}, {100, 25, 25}, {100, 100, 100}, {100, -5, 0}, {100, 130, 100},
                          {10000, 33.33f, 3333}, {10000, 100, 10000}};
    for (const Case& c : cases) {
        slider->setMaxPercent(c.maxPercent);
        EXPECT_EQ(slider->percentForPosition(Vec2(c.x, 5)), c.expected) << c.maxPercent << " at " << c.x;
    }
    slider->setMaxPercent(100);
    slider->setPercent(140);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
    slider->setMaxPercent(10000);
    slider->setPercent(5000);
    // The percent is cut down, not rescaled: 5000 of 10000 becomes 100 of 100, not 50.
    slider->setMaxPercent(100);
    EXPECT_EQ(slider->getPercent(), 100) << "a smaller maximum clamps the percent";
    EXPECT_TRUE(events.empty()) << "setting the percent reports nothing";
}

TEST_F(SliderTest, NineSliceBarTakesTheGivenSize) {
    Slider* slider = addSlider();
    slider->setScale9Enabled(true);
    slider->setCapInsets(Rect::ZERO);
    slider->setContentSize(Size(234.66667f, 19));
    EXPECT_EQ(slider->getContentSize(), Size(234.66667f, 19));
    EXPECT_EQ(slider->getBarRenderer()->getContentSize(), Size(234.66667f, 19));
    slider->setPercent(50);
    // Half of 234.66667 is about 117.33; the tolerance covers float rounding.
    EXPECT_NEAR(slider->getSlidBallRenderer()->getPositionX(), 117.33f, 0.01f);
}

}  // namespace
