/*
 * Checks the toolkit's buttons, its number parser and its colour palette against literal values.
 * Button tests build a control through its factory, read back colours, sizes, positions or
 * pictures, and add it to the scene before tapping it. A multi button passes its taps on to a
 * delegate, so that test reads what a recorder collected. The palette tests walk one shared table,
 * by name and then by position, so a renamed, moved or recoloured entry shows up.
 */
#include <set>

#include "PanelFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVMultiButton.h"
#include "toolkit/CVTwoStateButton.h"

namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

class ButtonRulesTest : public PanelTest {
protected:
    static engine::Color4B labelColor(CVButton* b) { return b->getLabel()->getTextColor(); }
};

// Both backgrounds can be read as soon as the button is built, because each state has its own
// renderer. The label is one object for both states, so its colour is read once before and once
// during a press.
TEST_F(ButtonRulesTest, EverySchemePaintsItsColours) {
    struct Case {
        int scheme;
        // Where both labels look white, the pressed one has green 254 instead of 255. That single
        // step lets the comparison tell whether the press repainted the label.
        Color3B normal, pressed, label, pressedLabel;
    };
    const Case cases[] = {
        {0, {0, 183, 211}, {204, 230, 234}, {255, 255, 255}, {255, 254, 255}},
        {1, {255, 255, 255}, {180, 180, 180}, {0, 183, 211}, {0, 183, 211}},
        {2, {222, 0, 49}, {204, 204, 204}, {255, 255, 255}, {45, 189, 216}},
        {3, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 254, 255}},
        {4, {0, 183, 211}, {204, 230, 234}, {255, 255, 255}, {255, 254, 255}},
        {6, {180, 180, 180}, {90, 90, 90}, {255, 255, 255}, {255, 254, 255}},
        {7, {180, 180, 180}, {90, 90, 90}, {255, 255, 255}, {255, 254, 255}},
        {12, {0, 183, 211}, {204, 230, 234}, {255, 255, 255}, {255, 254, 255}},
    };
    for (const Case& c : cases) {
        CVButton* button = CVButton::buttonWithTitle("Go", c.scheme);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getRendererNormal()->getColor(), c.normal) << c.scheme;
        EXPECT_EQ(button->getRendererClicked()->getColor(), c.pressed) << c.scheme;
        EXPECT_EQ(labelColor(button), engine::Color4B(c.label, 255)) << c.scheme;
        button->setPosition(500, 400);
        scene->addChild(button);
        press(Vec2(500, 400));
        EXPECT_EQ(labelColor(button), engine::Color4B(c.pressedLabel, 255)) << c.scheme;
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << c.scheme;  // scale type 0 never grows
        release(Vec2(500, 400));
        // The next scheme's button goes to the same point, so this one leaves the scene first;
        // otherwise two buttons would lie under the next press.
        button->removeFromParent();
    }
}

TEST_F(ButtonRulesTest, SizeRules) {
    // The side margin is 0.8 times 24, or 19.2, so both sides together add 38.4 to the width of a
    // label.
    const float m = 0.8f * 24;
    CVButton* longTitle = CVButton::buttonWithTitleAndSize(std::string(30, 'W'), Size(100, 40), CV_BT_Type_Default);
    const Size label = longTitle->getLabel()->getContentSize();
    EXPECT_NEAR(longTitle->getContentSize().width, label.width + 2 * m, 0.01);
    EXPECT_NEAR(longTitle->getContentSize().height, label.height + 12, 0.01);

    // Changing the font size measures the label again and resizes the button around it. The width
    // keeps its margins, but the height now adds 24 where the factory added 12, so one formula
    // can't serve both paths.
    longTitle->setFontSize(14);
    const Size smaller = longTitle->getLabel()->getContentSize();
    EXPECT_NEAR(longTitle->getContentSize().width, smaller.width + 2 * m, 0.01);
    EXPECT_NEAR(longTitle->getContentSize().height, smaller.height + 24, 0.01);

    // Picture left of the label: 3 margins, picture and label; picture at the left.
    CVButton* left = CVButton::createWithTitleAndImage("Play", "cvui/playIcon.png", Size(0, 40), CV_BT_Type_DefaultImageLeft);
    engine::Sprite* picture = left->getImage();
    ASSERT_NE(picture, nullptr);
    const Size leftLabel = left->getLabel()->getContentSize();
    // With a picture 34 wide this is 57.6 + 34 = 91.6 plus the label. The requested height of 40
    // is below the 46 that picture and padding need, so it gives way.
    EXPECT_NEAR(left->getContentSize().width, 3 * m + 34 + leftLabel.width, 0.01);
    EXPECT_NEAR(left->getContentSize().height, 34 + 12, 0.01);
    // The picture's centre is 12 from the left edge plus half its width, 29; half of the height 46
    // gives 23.
    EXPECT_VEC_NEAR(picture->getPosition(), Vec2(12 + 17, 23));
    EXPECT_VEC_NEAR(left->getLabel()->getPosition(), Vec2(left->getContentSize().width / 2 + 0.3f * 34, 23));

    // A picture that cannot be loaded: sized as a button without one.
    engine::LogCapture quiet;
    // The factory still returns a button when the picture fails to load, so a non-null result is
    // no proof that getImage() is set.
    CVButton* missing = CVButton::createWithImage("cvui/none.png", Size(80, 40), CV_BT_Type_Default);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getImage(), nullptr);
    missing->colorImage(Color3B::RED);  // nothing to tint
}

TEST_F(ButtonRulesTest, MultiButtonRowIsCentredAndReportsEveryTouch) {
    // The rows are given a pointer to this local object, so it has to outlive the taps. It serves
    // both rows, and its lists grow in tap order: index 1 from the first row, then 0 from the
    // second.
    struct Recorder : CVMultiButtonDelegate {
        void multiButtonAndDidIndex(engine::Ref* sender, int index) override {
            senders.push_back(sender);
            indexes.push_back(index);
        }
        std::vector<engine::Ref*> senders;
        std::vector<int> indexes;
    } recorder;

    CVMultiButton* row = CVMultiButton::createWithText({"Easy", "Medium", "Hard"}, Size(220, 34), false, 1.0f);
    ASSERT_NE(row, nullptr);
    row->delegate = &recorder;
    row->setPosition(512, 300);
    scene->addChild(row);
    ASSERT_EQ(row->getChildrenCount(), 3u);
    float total = 0;
    // Segments are tagged with their index, from 0 at the left. The widths summed are content
    // sizes, which leave out the 0.9 scale checked below. Three segments have two gaps of 8, hence
    // 2 * 8.
    for (int i = 0; i < 3; ++i) total += row->getChildByTag(i)->getContentSize().width;
    EXPECT_NEAR(row->getRowSize().width, total + 2 * 8, 0.01);
    engine::Node* first = row->getChildByTag(0);
    engine::Node* last = row->getChildByTag(2);
    // Segments are laid out around the row's own origin, from minus half the row width to plus
    // half, so setPosition() places the middle of the row.
    EXPECT_NEAR(first->getPositionX() - first->getContentSize().width / 2, -row->getRowSize().width / 2, 0.01);
    EXPECT_NEAR(last->getPositionX() + last->getContentSize().width / 2, row->getRowSize().width / 2, 0.01);
    EXPECT_FLOAT_EQ(first->getScale(), 0.9f);

    tapCentre(row->getChildByTag(1));
    // A mismatch has to stop the test here, because the next check reads senders[0], which doesn't
    // exist if no tap was reported.
    ASSERT_EQ(recorder.indexes, std::vector<int>{1});
    EXPECT_EQ(recorder.senders[0], row);
    // Not sticky: no segment is ever painted selected.
    EXPECT_EQ(static_cast<CVButton*>(row->getChildByTag(1))->getRendererNormal()->getColor(), CV_SECOND_UI_COLOR);

    CVMultiButton* sticky = CVMultiButton::createWithText({"A", "B"}, Size(220, 34), true, 1.0f);
    sticky->delegate = &recorder;
    sticky->setPosition(512, 500);
    scene->addChild(sticky);
    // Kept as an address for comparison only. After the tap another segment has tag 0, so nothing
    // should be read through this pointer any more.
    engine::Node* old = sticky->getChildByTag(0);
    tapCentre(old);  // the touch rebuilds the row, its own segment included
    EXPECT_EQ(recorder.indexes.back(), 0);
    EXPECT_NE(sticky->getChildByTag(0), old);
    EXPECT_EQ(static_cast<CVButton*>(sticky->getChildByTag(0))->getRendererNormal()->getColor(), CV_MAIN_UI_COLOR);
    EXPECT_EQ(static_cast<CVButton*>(sticky->getChildByTag(1))->getRendererNormal()->getColor(), CV_SECOND_UI_COLOR);
}

TEST_F(ButtonRulesTest, MultiButtonSegmentKinds) {
    CVMultiButton* pictures =
        CVMultiButton::createWithImage({"cvui/playIcon.png", "cvui/stopIcon.png"}, Size(220, 34), Size(60, 0), true);
    auto* segment = static_cast<CVButton*>(pictures->getChildByTag(0));
    EXPECT_EQ(segment->getScheme(), CV_BT_Type_Grey);
    EXPECT_NE(segment->getImage(), nullptr);
    CVMultiButton* both = CVMultiButton::createWithBoth({"Play", "Stop"}, {"cvui/playIcon.png", "cvui/stopIcon.png"},
                                                        Size(220, 40), false);
    auto* mixed = static_cast<CVButton*>(both->getChildByTag(1));
    EXPECT_EQ(mixed->getScheme(), CV_BT_Type_GreyImageLeft);
    EXPECT_EQ(mixed->getLabel()->getString(), "Stop");
    EXPECT_EQ(both->getItemCount(), 2u);
}

TEST_F(ButtonRulesTest, TwoStateButtonSwapsItsPicture) {
    CVTwoStateButton* toggle = CVTwoStateButton::create("cvui/playIcon.png", "cvui/stopIcon.png");
    ASSERT_NE(toggle, nullptr);
    // An image-alone button has its picture as background, so getImage() stays null until the
    // first real change to the selected state.
    EXPECT_EQ(toggle->getScheme(), CV_BT_Type_ImageAlone);
    EXPECT_FALSE(toggle->isTwoStateSelected());
    toggle->setSelected(false);  // unchanged: nothing happens
    EXPECT_EQ(toggle->getImage(), nullptr);
    toggle->setSelected(true);
    EXPECT_TRUE(toggle->isTwoStateSelected());
    EXPECT_NE(toggle->getImage(), nullptr);
}

// Parsing skips leading blanks, reads a number and ignores the rest: "  -1.5e2x" gives -1.5 times
// 100 and stops at the x. Text without a number gives 0, so the result can't tell a real zero from
// a failed read.
TEST(FromStringTest, ReadsALeadingNumberLikeAStream) {
    const std::pair<const char*, float> cases[] = {{"2.5,3", 2.5f}, {"", 0.0f},      {"abc", 0.0f}, {"  -1.5e2x", -150.0f},
                                                   {"7", 7.0f},      {".25;1", 0.25f}, {"+3", 3.0f}};
    for (const auto& [text, value] : cases) EXPECT_FLOAT_EQ(FromString<float>(text), value) << text;
}

TEST(PaletteTest, FortyOneNamesWithTheirValues) {
    // A set drops duplicates, so this counts distinct names. Together with the length check in the
    // next test it means that no name occurs twice.
    std::set<std::string_view> names;
    for (const CVNamedColor& entry : CV_NAMED_COLORS) names.insert(entry.name);
    EXPECT_EQ(names.size(), 41u);
    auto value = [](std::string_view name) {
        for (const CVNamedColor& entry : CV_NAMED_COLORS) {
            if (entry.name == name) return entry.color;
        }
        // A marker for an unknown name. No palette entry has this value, so a misspelled name
        // fails against a real colour instead of matching by accident.
        return engine::Color4B(1, 2, 3, 4);
    };
    EXPECT_EQ(value("CV_MAIN_UI_COLOR"), engine::Color4B(0, 183, 211, 255));
    EXPECT_EQ(value("CVBT_WARNING_DEF_BACK_COLOR"), engine::Color4B(222, 0, 49, 255));
    EXPECT_EQ(value("CV_VIEW_BACK_ROOTNODE_COLOR"), engine::Color4B(30, 30, 30, 0));
    EXPECT_EQ(value("CV_ALMOSTWHITE_COLOR"), engine::Color4B(90, 90, 90, 255));  // a dark grey
    EXPECT_EQ(value("CVBT_HIT_STRING_COLOR"), engine::Color4B(255, 254, 255, 255));
    // Names that share one value show one swatch.
    for (auto group : {std::vector<std::string_view>{"CV_MAIN_UI_COLOR", "CV_CLOSE_UIBT_COLOR", "CVBT_DEF_BACK_COLOR",
                                                     "CV_BLUE_COLOR"},
                       std::vector<std::string_view>{"CV_ALMOSTDARK_COLOR", "CVBT_SELECTED_BACK_COLOR",
                                                     "CV_PURPLE_COLOR"},
                       std::vector<std::string_view>{"CVBT_WARNING_DEF_BACK_COLOR", "CV_RED_COLOR"}}) {
        // Each name is compared with the first of its group, so changing one of these colours
        // alone fails here; they have to change together.
        for (std::string_view name : group) EXPECT_EQ(value(name), value(group.front())) << name;
    }
}

TEST(PaletteTest, EveryNameHasItsValueInListOrder) {
    struct Expected {
        std::string_view name;
        engine::Color4B color;
    };
    // Alpha 255 for the RGB names.
    const Expected expected[] = {
        {"CV_MAIN_UI_COLOR", {0, 183, 211, 255}},
        {"CV_SECOND_UI_COLOR", {180, 180, 180, 255}},
        {"CV_TITLE_UI_COLOR", {30, 30, 30, 255}},
        {"CV_TITLE_BACK_COLOR", {230, 230, 230, 255}},
        {"CV_CONTENT_BACK_COLOR", {242, 242, 242, 255}},
        {"CV_VIEW_TINY_BORDER_COLOR", {190, 190, 190, 255}},
        {"CV_VIEW_BACK_ROOTNODE_COLOR", {30, 30, 30, 0}},
        {"CV_CELLVIEW_BACK_COLOR", {255, 255, 255, 255}},
        {"CV_CELLVIEW_HIT_COLOR", {204, 204, 204, 255}},
        {"CV_CELL_TITLE_COLOR", {30, 30, 30, 255}},
        {"CV_CLOSE_UIBT_COLOR", {0, 183, 211, 255}},
        {"CV_ALMOSTWHITE_COLOR", {90, 90, 90, 255}},
        {"CV_ALMOSTDARK_COLOR", {90, 85, 165, 255}},
        {"CVBT_DEF_BORDER_COLOR", {204, 204, 204, 255}},
        {"CVBT_DEF_BACK_COLOR", {0, 183, 211, 255}},
        {"CVBT_DEF_STRING_COLOR", {255, 255, 255, 255}},
        {"CVBT_HIT_BORDER_COLOR", {128, 128, 128, 255}},
        {"CVBT_HIT_BACK_COLOR", {204, 230, 234, 255}},
        {"CVBT_HIT_STRING_COLOR", {255, 254, 255, 255}},
        {"CVBT_SELECTED_BORDER_COLOR", {204, 204, 204, 255}},
        {"CVBT_SELECTED_BACK_COLOR", {90, 85, 165, 255}},
        {"CVBT_IMAGE_BACK_COLOR", {102, 102, 102, 255}},
        {"CVBT_WARNING_DEF_BORDER_COLOR", {204, 204, 204, 255}},
        {"CVBT_WARNING_DEF_BACK_COLOR", {222, 0, 49, 255}},
        {"CVBT_WARNING_DEF_STRING_COLOR", {255, 255, 255, 255}},
        {"CVBT_WARNING_HIT_BORDER_COLOR", {128, 128, 128, 255}},
        {"CVBT_WARNING_HIT_BACK_COLOR", {204, 204, 204, 255}},
        {"CVBT_WARNING_HIT_STRING_COLOR", {45, 189, 216, 255}},
        {"CV_RECORD_BT_UI_COLOR", {211, 31, 59, 255}},
        {"CV_PLAY_BT_UI_COLOR", {166, 203, 12, 255}},
        {"CV_STOP_BT_UI_COLOR", {91, 83, 163, 255}},
        {"CV_LIGHTGRAY_COLOR", {179, 179, 179, 255}},
        {"CV_VERY_LIGHT_COLOR", {242, 242, 242, 255}},
        {"CV_GRAY_COLOR", {101, 101, 101, 255}},
        {"CV_DARK_COLOR", {30, 30, 30, 255}},
        {"CV_RED_COLOR", {222, 0, 49, 255}},
        {"CV_ORANGE_COLOR", {222, 149, 0, 255}},
        {"CV_GREEN_COLOR", {10, 222, 29, 255}},
        {"CV_BLUE_COLOR", {0, 183, 211, 255}},
        {"CV_PURPLE_COLOR", {90, 85, 165, 255}},
        {"CV_BLUE2_COLOR", {110, 150, 223, 255}},
    };
    // The loop indexes both tables with one counter, so a length mismatch has to end the test
    // before it reads past the end of the shorter one.
    ASSERT_EQ(std::size(expected), CV_NAMED_COLORS.size());
    for (size_t i = 0; i < CV_NAMED_COLORS.size(); ++i) {
        EXPECT_EQ(CV_NAMED_COLORS[i].name, expected[i].name) << i;
        EXPECT_EQ(CV_NAMED_COLORS[i].color, expected[i].color) << expected[i].name;
    }
}

}  // namespace
