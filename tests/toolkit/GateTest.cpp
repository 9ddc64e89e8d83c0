/*
 * Tests a gate that shows a multiplication and is solved by typing the product. Digits arrive
 * through didAddFigure(), called directly or by tapping a key. Once there are as many as the
 * answer has, the gate judges them and either reports success to its delegate or clears the field
 * and draws a new question. The difficulty comes from a source set by a static call, so tests that
 * depend on it set it before making a gate. The layout tests find areas, labels and keys by tag.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "PanelFixture.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVParentNode.h"

namespace {

using engine::Size;
using engine::Vec2;

struct CountingGateDelegate : CVParentNodeDelegate {
    void didParentControlSuccess() override { ++successes; }
    int successes = 0;
};

class GateTest : public PanelTest {
protected:
    CVParentNode* makeGate(const Size& size) {
        return CVParentNode::create(&delegate, size, CV_MAIN_UI_COLOR, CVBT_HIT_BACK_COLOR, false);
    }
    // The pad is recognised by its z-order of 400 within the keypad area, so a change of that
    // value in the gate makes this return null, as does an absent area.
    static engine::Node* keypad(CVParentNode* gate) {
        engine::Node* area = gate->getChildByTag(CVParentNode::kKeypadAreaTag);
        if (!area) return nullptr;
        for (engine::Node* child : area->getChildren()) {
            if (child->getLocalZOrder() == 400) return child;
        }
        return nullptr;
    }
    // Reads what the player sees, which differs from getTyped(): an empty field is "?" here and an
    // empty string there.
    static std::string answerText(CVParentNode* gate) {
        engine::Node* panel = gate->getChildByTag(CVParentNode::kTextAreaTag)->getChildByTag(CVParentNode::kQuestionPanelTag);
        return static_cast<engine::Label*>(panel->getChildByTag(CVParentNode::kAnswerLabelTag))->getString();
    }
    // Sends the digits from the left, 24 as 2 and then 4. The gate judges a full answer within the
    // last call, so a getAnswer() read after a wrong one belongs to a new question. Negative
    // values don't work, as the minus sign would become the figure -3.
    static void type(CVParentNode* gate, int value) {
        for (char c : std::to_string(value)) gate->didAddFigure(c - '0');
    }

    CountingGateDelegate delegate;
};

TEST_F(GateTest, FactorsStayInTheirRangesForEveryRandomValue) {
    struct Case {
        int64_t r;
        bool hard;
        int factor;
    };
    // The easy values fit a range up to 2147483647 split into thirds for 3, 4 and 5: the first
    // third ends near 715827882, so 700000000 gives 3 and 750000000 gives 4. In hard mode half of
    // the range gives 11, the middle one of the nine factors 6 to 9 and 11 to 15. Values outside
    // the range end up at the nearest factor, -5 at 3.
    const Case cases[] = {
        {0, false, 3},          {700000000, false, 3}, {750000000, false, 4}, {2147483647, false, 5},
        {0, true, 6},           {2147483647, true, 15}, {1073741824, true, 11},
        {int64_t(1) << 40, true, 15},  // a generator with a wider range still gives a factor in range
        {-5, false, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CVParentNode::factorForRandom(c.r, c.hard), c.factor) << c.r << (c.hard ? " hard" : " easy");
    }
}

TEST_F(GateTest, QuestionsFollowTheDifficulty) {
    std::set<int> easy;
    CVParentNode::setHardCheckSource([] { return false; });
    for (int i = 0; i < 50; ++i) {
        CVParentNode* gate = makeGate(Size(700, 400));
        easy.insert(gate->getFirstFactor());
        easy.insert(gate->getSecondFactor());
        EXPECT_EQ(gate->getAnswer(), gate->getFirstFactor() * gate->getSecondFactor());
    }
    // Equality works in both directions: no other factor may appear, and each of the three has to
    // turn up at least once in 100 draws.
    EXPECT_EQ(easy, (std::set<int>{3, 4, 5}));

    CVParentNode::setHardCheckSource([] { return true; });
    for (int i = 0; i < 50; ++i) {
        CVParentNode* gate = makeGate(Size(700, 400));
        for (int factor : {gate->getFirstFactor(), gate->getSecondFactor()}) {
            EXPECT_GE(factor, 6);
            EXPECT_LE(factor, 15);
            EXPECT_NE(factor, 10);
        }
    }
}

TEST_F(GateTest, TheAnswerIsJudgedOnceItsDigitsAreTyped) {
    CVParentNode* gate = makeGate(Size(700, 400));
    scene->addChild(gate);
    const int answer = gate->getAnswer();
    const std::string digits = std::to_string(answer);
    EXPECT_EQ(answerText(gate), "?");
    gate->didErase();  // nothing to erase
    EXPECT_EQ(answerText(gate), "?");

    for (size_t i = 0; i + 1 < digits.size(); ++i) gate->didAddFigure(digits[i] - '0');
    EXPECT_EQ(delegate.successes, 0);
    EXPECT_EQ(answerText(gate), digits.substr(0, digits.size() - 1));
    // Judging happens inside this call, with no confirm step, so the delegate's counter has
    // already changed when it returns.
    gate->didAddFigure(digits.back() - '0');
    EXPECT_EQ(delegate.successes, 1);
    EXPECT_TRUE(gate->isSolved());
    gate->didAddFigure(1);  // a solved gate takes no more digits
    gate->didErase();
    EXPECT_EQ(gate->getTyped(), digits);
    EXPECT_EQ(delegate.successes, 1);
}

TEST_F(GateTest, AWrongFullAnswerClearsTheFieldAndAsksANewQuestion) {
    CVParentNode* gate = makeGate(Size(700, 400));
    scene->addChild(gate);
    const int answer = gate->getAnswer();
    const int wrong = answer == 99 ? 98 : (answer < 100 ? answer + 1 : answer - 1);
    type(gate, wrong);
    EXPECT_EQ(delegate.successes, 0);
    EXPECT_EQ(gate->getTyped(), "");
    EXPECT_EQ(answerText(gate), "?");
    engine::Node* panel = gate->getChildByTag(CVParentNode::kTextAreaTag)->getChildByTag(CVParentNode::kQuestionPanelTag);
    auto* question = static_cast<engine::Label*>(panel->getChildByTag(CVParentNode::kQuestionLabelTag));
    // The factors are read after the wrong answer, so this shows that the label was rewritten for
    // the new question.
    EXPECT_EQ(question->getString(), engine::format("%i x %i", gate->getFirstFactor(), gate->getSecondFactor()));

    type(gate, gate->getAnswer());
    EXPECT_EQ(delegate.successes, 1);
}

// With the random source seeded, every wrong full answer draws factors other
// than those of the question it answered.
TEST_F(GateTest, AWrongFullAnswerDrawsOtherFactors) {
    CVParentNode::setHardCheckSource([] { return true; });
    engine::setRandomSeed(7);
    CVParentNode* gate = makeGate(Size(700, 400));
    scene->addChild(gate);
    for (int round = 0; round < 3; ++round) {
        const std::pair<int, int> asked{gate->getFirstFactor(), gate->getSecondFactor()};
        // Hard factors run from 6 to 15 without 10, so products lie between 36 and 225 and are
        // never 100. One less therefore has the same number of digits, 35 for 36 or 224 for 225,
        // and counts as exactly one full wrong answer.
        type(gate, gate->getAnswer() - 1);  // as many digits as the answer
        EXPECT_NE(std::make_pair(gate->getFirstFactor(), gate->getSecondFactor()), asked) << round;
        EXPECT_EQ(gate->getAnswer(), gate->getFirstFactor() * gate->getSecondFactor());
    }
    EXPECT_EQ(delegate.successes, 0);
}

TEST_F(GateTest, TheFieldNeverHoldsMoreDigitsThanTheAnswer) {
    CVParentNode* gate = makeGate(Size(700, 400));
    scene->addChild(gate);
    // Zeros never make a product of two factors of 3 or more: every full
    // answer is wrong, is cleared and brings a new question.
    for (int i = 0; i < 30; ++i) {
        // With the answer 24 the first 0 leaves one digit, fewer than two, and the second is
        // judged and clears the field. Answers have at most three digits, so 30 zeros make at
        // least ten wrong answers.
        gate->didAddFigure(0);
        EXPECT_LT(gate->getTyped().size(), std::to_string(gate->getAnswer()).size()) << i;
    }
    EXPECT_EQ(delegate.successes, 0);
    EXPECT_FALSE(gate->isSolved());
}

TEST_F(GateTest, EraseRemovesTheLastDigit) {
    // Hard answers are at least 36, so a single digit is never a full answer and is still there to
    // be erased. An easy 3 x 3 would be solved by its one digit.
    CVParentNode::setHardCheckSource([] { return true; });
    CVParentNode* gate = makeGate(Size(700, 400));
    scene->addChild(gate);
    const std::string digits = std::to_string(gate->getAnswer());
    gate->didAddFigure(digits[0] - '0');
    gate->didErase();
    EXPECT_EQ(answerText(gate), "?");
    gate->didAddFigure(digits[0] - '0');
    EXPECT_EQ(answerText(gate), digits.substr(0, 1));
}

TEST_F(GateTest, KeysAreTappableAndTheGateSurvivesItsDelegateRemovingIt) {
    // A delegate that removes the gate from inside the key's callback.
    struct RemovingDelegate : CVParentNodeDelegate {
        void didParentControlSuccess() override {
            ++successes;
            // This takes the gate out of the scene while the key's touch is still being handled,
            // so the gate has to stay usable until those calls return.
            gate->removeFromParentAndCleanup(true);
        }
        CVParentNode* gate = nullptr;
        int successes = 0;
    } removing;
    CVParentNode* gate =
        CVParentNode::create(&removing, Size(700, 400), CV_MAIN_UI_COLOR, CVBT_HIT_BACK_COLOR, false);
    // The gate needs its delegate at creation, so the pointer back can only be filled in
    // afterwards, before the first key is tapped.
    removing.gate = gate;
    scene->addChild(gate);
    engine::Node* pad = keypad(gate);
    ASSERT_NE(pad, nullptr);
    // Keys are tagged with their digit. The answer is turned into text once, before the first tap,
    // and pad is not used after the last one, when the gate has been removed.
    for (char c : std::to_string(gate->getAnswer())) tapCentre(pad->getChildByTag(c - '0'));
    EXPECT_EQ(removing.successes, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    advance(0.1);
}

TEST_F(GateTest, KeypadLayouts) {
    struct Case {
        Size frame;
        Size gate;
        int columns;
    };
    // A landscape gate on a window with one side below half of the other: 4 x 3.
    const Case cases[] = {{Size(1024, 768), Size(700, 400), 3}, {Size(1024, 768), Size(400, 700), 3},
                          {Size(1600, 700), Size(700, 400), 4}};
    for (const Case& c : cases) {
        // The window size is set first because the gate picks its keypad layout when it is made.
        // On 1600 x 700 the short side is below 800, which gives four columns; on 1024 x 768 it is
        // above 512, which gives three.
        setFrame(c.frame.width, c.frame.height);
        CVParentNode* gate = makeGate(c.gate);
        EXPECT_EQ(gate->isPortrait(), c.gate.width < c.gate.height);
        EXPECT_EQ(gate->isWideKeypad(), c.columns == 4);
        engine::Node* pad = keypad(gate);
        ASSERT_NE(pad, nullptr);
        const float v = pad->getChildByTag(7)->getContentSize().width;
        const float g = 14;
        const int rows = c.columns == 4 ? 3 : 4;
        // Keys are square and 14 apart, with one gap fewer than keys in each direction. Three
        // columns give 28 + 3v by 42 + 4v; with four columns the two sums swap.
        EXPECT_NEAR(pad->getContentSize().width, (c.columns - 1) * g + c.columns * v, 0.01);
        EXPECT_NEAR(pad->getContentSize().height, (rows - 1) * g + rows * v, 0.01);
        // Top row starts with 7 (3 x 4) or 6 (4 x 3); 0 sits at the bottom left.
        const int topLeft = c.columns == 4 ? 6 : 7;
        EXPECT_NEAR(pad->getChildByTag(topLeft)->getPositionX(), v / 2, 0.01);
        EXPECT_NEAR(pad->getChildByTag(topLeft)->getPositionY(), pad->getContentSize().height - v / 2, 0.01);
        EXPECT_NEAR(pad->getChildByTag(0)->getPosition().x, v / 2, 0.01);
        EXPECT_NEAR(pad->getChildByTag(0)->getPosition().y, v / 2, 0.01);
        // The erase key reaches a quarter spacing beyond the right edge.
        engine::Node* erase = pad->getChildByTag(CVParentNode::kEraseKeyTag);
        ASSERT_NE(erase, nullptr);
        // The erase key is as wide as two keys and the gap between them, and lies 3.5 further
        // right than the two columns it covers.
        EXPECT_NEAR(erase->getContentSize().width, g + 2 * v, 0.01);
        EXPECT_NEAR(erase->getPositionX() + erase->getContentSize().width / 2, pad->getContentSize().width + g / 4,
                    0.01);
        for (int digit = 0; digit <= 9; ++digit) EXPECT_NE(pad->getChildByTag(digit), nullptr) << digit;
        if (c.columns == 4) {  // 1 sits next to 0 on the bottom row
            EXPECT_NEAR(pad->getChildByTag(1)->getPositionX(), v / 2 + g + v, 0.01);
            EXPECT_NEAR(pad->getChildByTag(1)->getPositionY(), v / 2, 0.01);
        }
        // The question is drawn smaller on a stretched window.
        engine::Node* panel =
            gate->getChildByTag(CVParentNode::kTextAreaTag)->getChildByTag(CVParentNode::kQuestionPanelTag);
        auto* question = static_cast<engine::Label*>(panel->getChildByTag(CVParentNode::kQuestionLabelTag));
        const float f = device()->getFontSize() * (c.columns == 4 ? 0.8f : 1.0f);
        EXPECT_NEAR(question->getSystemFontSize(), 3.1f * f, 0.01);
    }
}

TEST_F(GateTest, AreasStackInPortraitAndSitSideBySideInLandscape) {
    CVParentNode* flat = makeGate(Size(700, 400));
    // Heights count from the bottom. In landscape the title area starts at 360 of 400, and the
    // space below it is halved: keypad on the left, text on the right.
    EXPECT_EQ(flat->getChildByTag(CVParentNode::kTitleAreaTag)->getPosition(), Vec2(0, 360));
    EXPECT_EQ(flat->getChildByTag(CVParentNode::kKeypadAreaTag)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(flat->getChildByTag(CVParentNode::kKeypadAreaTag)->getContentSize(), Size(350, 360));
    EXPECT_EQ(flat->getChildByTag(CVParentNode::kTextAreaTag)->getPosition(), Vec2(350, 0));

    CVParentNode* tall = makeGate(Size(400, 700));
    // In portrait the title takes 17 percent, 119 of 700. The remaining 581 is halved, so the
    // keypad is 290.5 high and the text area starts at that height.
    const float part = (1 - 0.17f) * 700 / 2;
    EXPECT_NEAR(tall->getChildByTag(CVParentNode::kTitleAreaTag)->getPositionY(), 700 - 0.17f * 700, 0.01);
    EXPECT_NEAR(tall->getChildByTag(CVParentNode::kKeypadAreaTag)->getContentSize().height, part, 0.01);
    EXPECT_NEAR(tall->getChildByTag(CVParentNode::kTextAreaTag)->getPositionY(), part, 0.01);
}

TEST_F(GateTest, TheQuestionTheEqualsSignAndTheAnswerNeverTouch) {
    // The play-mode popup of a tablet is 500 x 720: its text area is low.
    for (const Size& size : {Size(700, 400), Size(400, 700), Size(500, 720), Size(500, 400)}) {
        CVParentNode* gate = makeGate(size);
        engine::Node* area = gate->getChildByTag(CVParentNode::kTextAreaTag);
        engine::Node* panel = area->getChildByTag(CVParentNode::kQuestionPanelTag);
        ASSERT_NE(panel, nullptr);
        std::vector<engine::Node*> lines;
        for (engine::Node* child : panel->getChildren()) {
            if (dynamic_cast<engine::Label*>(child)) lines.push_back(child);
        }
        ASSERT_EQ(lines.size(), 3u);
        // Sorted from top to bottom, so each line needs comparing only with the one directly above
        // it. The middle one, whose tag isn't checked, is the equals sign.
        std::sort(lines.begin(), lines.end(), [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
        EXPECT_EQ(lines[0]->getTag(), CVParentNode::kQuestionLabelTag);
        EXPECT_EQ(lines[2]->getTag(), CVParentNode::kAnswerLabelTag);
        for (size_t i = 0; i < lines.size(); ++i) {
            const engine::Rect box = lines[i]->getBoundingBox();
            EXPECT_GE(box.getMinY(), 0) << size.width << "x" << size.height << " line " << i;
            EXPECT_LE(box.getMaxY(), area->getContentSize().height) << size.width << "x" << size.height << " line " << i;
            // The y axis points up, so the lower edge of the line above has to be strictly greater
            // than the upper edge of this one; edges that just meet fail.
            if (i > 0) {
                EXPECT_GT(lines[i - 1]->getBoundingBox().getMinY(), box.getMaxY())
                    << size.width << "x" << size.height << ": line " << i << " touches the one above";
            }
        }
    }
}

TEST_F(GateTest, OwnColoursPaintTheKeysAndTheAnswer) {
    const engine::Color3B red(200, 10, 10);
    CVParentNode* gate = CVParentNode::create(&delegate, Size(700, 400), red, CVBT_HIT_BACK_COLOR, true);
    auto* key = dynamic_cast<CVButton*>(keypad(gate)->getChildByTag(5));
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->hasCustomColors());
    EXPECT_EQ(key->getRendererNormal()->getColor(), red);
    engine::Node* panel = gate->getChildByTag(CVParentNode::kTextAreaTag)->getChildByTag(CVParentNode::kQuestionPanelTag);
    auto* answer = static_cast<engine::Label*>(panel->getChildByTag(CVParentNode::kAnswerLabelTag));
    EXPECT_EQ(answer->getTextColor(), engine::Color4B(red, 255));

    // This gate is also given two colours, but with false as the last argument its keys don't
    // count them as custom. The flag decides, not the colours.
    auto* plain = dynamic_cast<CVButton*>(keypad(makeGate(Size(700, 400)))->getChildByTag(5));
    EXPECT_FALSE(plain->hasCustomColors());
}

}  // namespace
