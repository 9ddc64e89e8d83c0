/*
 * Checks how a CVCellLayout row looks and reacts for the kind passed to updateCell. The fixture
 * builds a bare row on the scene and each test then draws it, often several times, since a redraw
 * has to replace what the former kind left behind. Results are read back from the row's children
 * by tag and from its label. Clicks travel from a simulated tap through the row button to the
 * recorder in the fixture, which is set as delegate before the first updateCell because the button
 * is made during that call.
 */
#include "PanelFixture.h"
#include "engine/scene/Sprite.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVColors.h"

namespace {

using engine::Size;
using engine::Vec2;

// Keeps the clicks in the order they arrive as pairs of row pointer and id, so a test can check
// both who reported and which updateCell id was sent. The pointers are plain and do not keep the
// rows alive.
struct ClickRecorder : CVCellProtocol {
    void tagDidClick(CVCellLayout* row, int tag) override { clicks.emplace_back(row, tag); }
    std::vector<std::pair<CVCellLayout*, int>> clicks;
};

class RowTest : public PanelTest {
protected:
    // The row comes back without any kind, so the caller must call updateCell before asking for a
    // background or label. The default 600 by 60 is what the expected numbers in the tests are
    // worked out from.
    CVCellLayout* row(bool withDelegate = false, const Size& size = Size(600, 60)) {
        CVCellLayout* cell = CVCellLayout::create(size);
        if (withDelegate) cell->setDelegate(&recorder);
        cell->setPosition(100, 300);
        scene->addChild(cell);
        return cell;
    }
    static engine::Node* background(CVCellLayout* cell) { return cell->getChildByTag(CVCellLayout::kBackgroundTag); }
    // The paint is not on the background node itself but on its square child, so two lookups by
    // tag are needed. Both children must exist, as neither result is tested for null.
    static engine::Color3B backgroundColor(CVCellLayout* cell) {
        return background(cell)->getChildByTag(CVLayerColor::kSquareTag)->getColor();
    }
    static bool has(CVCellLayout* cell, int tag) { return cell->getChildByTag(tag) != nullptr; }
    ClickRecorder recorder;
};

// With a row of 600 by 60, the background is 590 wide for each kind tried here. Its height is the
// full 60 for header and small grey, but 58 for plain rows, which leaves 2 units between
// neighbours.
TEST_F(RowTest, KindsPaintTheirBackgroundAndTitle) {
    struct Case {
        int kind;
        engine::Color3B back;
        float backHeight;
        engine::Color4B text;
        float scale;
    };
    const Case cases[] = {
        {CV_CellLayout_Type_Header, CV_CONTENT_BACK_COLOR, 60, engine::Color4B(90, 85, 165, 255), 0.9f},
        {CV_CellLayout_Type_Plain, CV_CELLVIEW_BACK_COLOR, 58, engine::Color4B(0, 0, 0, 255), 1.0f},
        {CV_CellLayout_Type_SmallGrey, CV_CONTENT_BACK_COLOR, 60, engine::Color4B(0, 0, 0, 255), 0.8f},
        {42, CV_CELLVIEW_BACK_COLOR, 58, engine::Color4B(0, 0, 0, 255), 1.0f},  // unknown: as kind 1
    };
    // A new row for each case keeps the kinds independent: a colour or scale left by the previous
    // kind cannot make a later case pass.
    for (const Case& c : cases) {
        CVCellLayout* cell = row();
        cell->updateCell(3, "Title", c.kind);
        EXPECT_EQ(backgroundColor(cell), c.back) << c.kind;
        EXPECT_EQ(background(cell)->getContentSize(), Size(590, c.backHeight)) << c.kind;
        // 64 / 15 is about 4.267, a fraction that floats cannot hold exactly, hence the tolerance
        // instead of an exact comparison.
        EXPECT_NEAR(background(cell)->getPositionX(), 64.0f / 15.0f, 1e-4);
        EXPECT_EQ(cell->getLabel()->getTextColor(), c.text) << c.kind;
        EXPECT_FLOAT_EQ(cell->getLabel()->getScale(), c.scale) << c.kind;
        EXPECT_EQ(cell->getLabel()->getLocalZOrder(), CVCellLayout::kFrontZOrder);
    }
}

// The anchor decides which point of the label the position means, so header and small grey titles
// are checked by anchor and position together. The plain title is checked by its left edge
// instead, which holds whatever width the font gives the text.
TEST_F(RowTest, TitlesArePlacedByKind) {
    const float p = 24;
    CVCellLayout* header = row();
    header->updateCell(0, "Header", CV_CellLayout_Type_Header);
    EXPECT_EQ(header->getLabel()->getAnchorPoint(), Vec2(0, 0));
    // The header title hangs from its bottom left corner at (24, 12).
    EXPECT_EQ(header->getLabel()->getPosition(), Vec2(p, p / 2));

    CVCellLayout* grey = row();
    grey->updateCell(0, "Small", CV_CellLayout_Type_SmallGrey);
    EXPECT_EQ(grey->getLabel()->getAnchorPoint(), Vec2(0, 1));
    // The small grey title hangs from its top left corner, so y is measured down from the row's
    // top: 60 - 12 = 48.
    EXPECT_EQ(grey->getLabel()->getPosition(), Vec2(p, 60 - p / 2));

    CVCellLayout* plain = row();
    plain->updateCell(0, "Plain", CV_CellLayout_Type_Plain);
    engine::Label* label = plain->getLabel();
    // The plain label is placed by its centre; taking off half its width gives the left edge,
    // which must lie at the padding of 24. Its y of 30 is the middle of the 60 high row.
    EXPECT_NEAR(label->getPositionX() - label->getContentSize().width / 2, p, 0.01);
    EXPECT_NEAR(label->getPositionY(), 30, 0.01);
    plain->changeLabelPosition(Vec2(34, 0));
    // The move adds the padding once more to the given offset: the left edge goes from 24 to 2 *
    // 24 + 34 = 82, not to 58.
    EXPECT_NEAR(label->getPositionX() - label->getContentSize().width / 2, 2 * p + 34, 0.01);

    CVCellLayout* untitled = row();
    // For this kind the text handed over is dropped: no label is made and getTitle gives an empty
    // string rather than "Shown?".
    untitled->updateCell(0, "Shown?", CV_CellLayout_Type_NoTitle);
    EXPECT_FALSE(has(untitled, CVCellLayout::kTitleLabelTag));
    EXPECT_EQ(untitled->getTitle(), "");
}

// The cases sit on both sides of each limit. Plain titles shrink from 41 letters and also wrap
// from 81, at 0.8 * 600 = 480. Selector titles shrink from 31 and wrap at 420 even when short, as
// the case of 30 letters shows.
TEST_F(RowTest, LongTitlesShrinkAndWrapByTheirLetterCount) {
    struct Case {
        std::string title;
        int kind;
        float fontFactor;
        float maxLine;  // fraction of the row width, 0 for none
    };
    const std::string accented = "\xC3\xA9";  // one letter, two bytes
    std::string thirtyOneAccented;
    // Gives 31 letters in 62 bytes. A count of bytes would put the plain title past its limit of
    // 40 and shrink it, while a count of letters leaves it at full size; the selector title passes
    // its limit of 30 either way.
    for (int i = 0; i < 31; ++i) thirtyOneAccented += accented;
    const Case cases[] = {
        {std::string(81, 'a'), CV_CellLayout_Type_Plain, 0.8f, 0.8f},
        {std::string(80, 'a'), CV_CellLayout_Type_Plain, 0.8f, 0.0f},
        {std::string(41, 'a'), CV_CellLayout_Type_Plain, 0.8f, 0.0f},
        {std::string(40, 'a'), CV_CellLayout_Type_Plain, 1.0f, 0.0f},
        {std::string(31, 'a'), CV_CellLayout_Type_Selector, 0.8f, 0.7f},
        {std::string(30, 'a'), CV_CellLayout_Type_Selector, 1.0f, 0.7f},
        {std::string(81, 'a'), CV_CellLayout_Type_Header, 0.8f, 1.0f},
        {std::string(10, 'a'), CV_CellLayout_Type_Button, 1.0f, 0.8f},
        {thirtyOneAccented, CV_CellLayout_Type_Selector, 0.8f, 0.7f},
        {thirtyOneAccented, CV_CellLayout_Type_Plain, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        CVCellLayout* cell = row();
        cell->updateCell(1, c.title, c.kind);
        // The full font size is 28, so a shrunk title has 0.8 * 28 = 22.4.
        EXPECT_FLOAT_EQ(cell->getLabel()->getSystemFontSize(), c.fontFactor * 28) << c.title.size() << " " << c.kind;
        EXPECT_FLOAT_EQ(cell->getLabel()->getMaxLineWidth(), c.maxLine * 600) << c.title.size() << " " << c.kind;
    }
    // Drawing the row again does not shrink the title again.
    CVCellLayout* cell = row();
    // Both titles have 50 letters, over the plain limit of 40. If the second call started from the
    // size already shrunk, the result would be 0.64 * 28 = 17.92 instead of 22.4.
    cell->updateCell(1, std::string(50, 'a'), CV_CellLayout_Type_Plain);
    cell->updateCell(1, std::string(50, 'b'), CV_CellLayout_Type_Plain);
    EXPECT_FLOAT_EQ(cell->getLabel()->getSystemFontSize(), 0.8f * 28);
    // A short title on the same row must get the full size back, so the size has to be set on each
    // draw and not just when a title is long.
    cell->updateCell(1, "short", CV_CellLayout_Type_Plain);
    EXPECT_FLOAT_EQ(cell->getLabel()->getSystemFontSize(), 28);
}

// One row goes through several kinds in turn. Each change has to take away the mark of the kind
// before it, or two marks would lie on top of each other.
TEST_F(RowTest, ChoiceDecoratorsFollowTheKind) {
    CVCellLayout* cell = row(true);
    cell->updateCell(0, "Choice", CV_CellLayout_Type_Choice);
    EXPECT_TRUE(has(cell, CVCellLayout::kEmptyCircleTag));
    EXPECT_FALSE(has(cell, CVCellLayout::kCheckMarkTag));
    // x is 600 - 17 - 24 = 559, counted from the right edge of the row; y is 29, half of the 58
    // high background.
    EXPECT_EQ(cell->getChildByTag(CVCellLayout::kEmptyCircleTag)->getPosition(), Vec2(600 - 17 - 24, 29));

    cell->updateCell(0, "Choice", CV_CellLayout_Type_Chosen);
    EXPECT_FALSE(has(cell, CVCellLayout::kEmptyCircleTag));
    ASSERT_TRUE(has(cell, CVCellLayout::kCheckMarkTag));
    EXPECT_EQ(cell->getChildByTag(CVCellLayout::kCheckMarkTag)->getColor(), CV_MAIN_UI_COLOR);

    cell->updateCell(0, "Choice", CV_CellLayout_Type_Choice);
    EXPECT_TRUE(has(cell, CVCellLayout::kEmptyCircleTag));
    EXPECT_FALSE(has(cell, CVCellLayout::kCheckMarkTag));

    cell->updateCell(0, "Go", CV_CellLayout_Type_Selector);
    EXPECT_TRUE(has(cell, CVCellLayout::kSelectorTag));
    cell->updateCell(0, "Info", CV_CellLayout_Type_Info);
    EXPECT_FALSE(has(cell, CVCellLayout::kSelectorTag));
    ASSERT_TRUE(has(cell, CVCellLayout::kInfoTag));
    EXPECT_EQ(cell->getChildByTag(CVCellLayout::kInfoTag)->getColor(), CV_MAIN_UI_COLOR);
    cell->updateCell(0, "Head", CV_CellLayout_Type_Header);
    EXPECT_FALSE(has(cell, CVCellLayout::kInfoTag));
    EXPECT_FALSE(has(cell, CVCellLayout::kEmptyCircleTag));
}

// A row button needs both a delegate and a clickable kind at the time of updateCell. Once made, it
// stays through a later change to the chosen kind and keeps the id it was made with.
TEST_F(RowTest, OnlyClickableKindsWithADelegateGetARowButton) {
    CVCellLayout* chosenFirst = row(true);
    chosenFirst->updateCell(5, "Chosen", CV_CellLayout_Type_Chosen);
    EXPECT_FALSE(has(chosenFirst, CVCellLayout::kRowButtonTag));
    EXPECT_FALSE(chosenFirst->isButton());
    tapCentre(chosenFirst);
    EXPECT_TRUE(recorder.clicks.empty());

    CVCellLayout* noDelegate = row(false);
    noDelegate->updateCell(6, "Button", CV_CellLayout_Type_Button);
    EXPECT_FALSE(has(noDelegate, CVCellLayout::kRowButtonTag));

    CVCellLayout* choice = row(true);
    choice->updateCell(7, "Choice", CV_CellLayout_Type_Choice);
    // Redraws the row with another id and a kind that would not make a button by itself. The
    // button from the first call must survive this, and the tap below must still report 7, not 8.
    choice->updateCell(8, "Choice", CV_CellLayout_Type_Chosen);
    ASSERT_TRUE(has(choice, CVCellLayout::kRowButtonTag));
    EXPECT_EQ(choice->getChildByTag(CVCellLayout::kRowButtonTag)->getContentSize(), Size(590, 58));
    tapCentre(choice);
    ASSERT_EQ(recorder.clicks.size(), 1u);
    EXPECT_EQ(recorder.clicks[0].first, choice);
    EXPECT_EQ(recorder.clicks[0].second, 7);  // the id of the call that made the button
}

}  // namespace
