// Life cycle of the layer: the timed three-step reset, activation and
// deactivation, the sound players, a new item, and the scene dump entry.
#include "LayerTestSupport.h"
#include "platform/RoSoundPlayer.h"

// Drives the layer on simulated time and reads its state from outside: the keys of the scheduled
// reset steps, the busy flag and the tagged demonstration action. The fixture loads the letter "a"
// in the lower-case menu but does not activate the layer, so a test that needs an active layer has
// to call activate() first. Scheduled steps run as the test steps the director, which lets a test
// stop between two steps and look at the state there.
class TracingLayerLifeTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        openMenu(PX_ViewType_Lower);
        loadLetter("a");
    }
    bool scheduled(const char* key) const { return layer->isScheduled(key); }
    bool demonstrating() const { return layer->getActionByTag(TracingLayer::kActionDemo) != nullptr; }
    // Runs in steps of 10 ms.
    void runMs(int ms) {
        // The division drops any remainder: runMs(25) makes two steps, and a value below 10 makes
        // none.
        for (int i = 0; i < ms / 10; ++i) director()->step(0.01);
    }
};

TEST_F(TracingLayerLifeTest, ResetDrawRunsOneStepTwoAndOneStepThreeAndThenDemonstrates) {
    layer->resetDraw();
    EXPECT_TRUE(scheduled(TracingLayer::kKeyStepOne));
    // Step one is only scheduled at this point. The busy flag goes up when it runs, so right after
    // the call the layer is not yet busy.
    EXPECT_FALSE(layer->isBusy());
    runMs(20);  // step one
    EXPECT_TRUE(layer->isBusy());
    EXPECT_TRUE(scheduled(TracingLayer::kKeyStepTwo));
    runMs(20);  // step two, with the full reset inside it
    EXPECT_FALSE(scheduled(TracingLayer::kKeyStepTwo));
    EXPECT_TRUE(scheduled(TracingLayer::kKeyStepThree));
    // The full reset has already happened, but the demonstration has to wait for step three.
    EXPECT_FALSE(demonstrating());
    runMs(10);  // step three
    EXPECT_FALSE(layer->isBusy());
    EXPECT_FALSE(scheduled(TracingLayer::kKeyStepThree));
    EXPECT_TRUE(demonstrating());
    // Ten more frames give a step that scheduled itself again time to show; both keys have to stay
    // clear.
    runMs(100);
    EXPECT_FALSE(scheduled(TracingLayer::kKeyStepTwo));
    EXPECT_FALSE(scheduled(TracingLayer::kKeyStepThree));
}

TEST_F(TracingLayerLifeTest, ResetAndStartTracingClearsAtOnceThenStepsTwoAndThree) {
    layer->resetAndStartTracing();
    // There is no step one here: the layer is busy as soon as the call returns and step two is
    // already pending, so 20 + 10 ms reach the demonstration instead of 20 + 20 + 10.
    EXPECT_TRUE(layer->isBusy());
    EXPECT_TRUE(scheduled(TracingLayer::kKeyStepTwo));
    runMs(20);
    EXPECT_TRUE(scheduled(TracingLayer::kKeyStepThree));
    runMs(10);
    EXPECT_FALSE(layer->isBusy());
    EXPECT_TRUE(demonstrating());
    // Only activation makes the layer take touches.
    EXPECT_TRUE(layer->getInactive());
    layer->activated();
    EXPECT_FALSE(layer->getInactive());
}

TEST_F(TracingLayerLifeTest, ResetDrawClosesTheOptionsPopup) {
    // An empty node with the popup's tag is enough, because the popup is found by its tag, as a
    // child of the menu and not of the layer.
    menu->addChild(engine::Node::create(), 6000, TracingLayer::kTagOptionsPopup);
    layer->resetDraw();
    EXPECT_EQ(menu->getChildByTag(TracingLayer::kTagOptionsPopup), nullptr);
}

// The pending reset steps would re-enable the buttons and start a demonstration on the hidden layer.
TEST_F(TracingLayerLifeTest, DeactivationCancelsThePendingResetSteps) {
    activate();
    layer->resetDraw();
    runMs(20);
    // Step one has run by now, so the layer is busy and step two is pending. Deactivation has to
    // lower the busy flag itself, since step three, which would do it, no longer runs.
    model->traWillBeInactivated();
    EXPECT_FALSE(scheduled(TracingLayer::kKeyStepTwo));
    EXPECT_FALSE(scheduled(TracingLayer::kKeyStepThree));
    // The two remaining steps would need about 30 ms, so a step that survived would have run well
    // within this second.
    run(1.0);
    EXPECT_TRUE(layer->getInactive());
    EXPECT_FALSE(layer->isBusy());
    EXPECT_FALSE(demonstrating());
    for (int tag : {TracingLayer::kTagResetButton, TracingLayer::kTagOptionsButton, TracingLayer::kTagNextButton}) {
        // The cast gives null both for a missing child and for one that is not a widget, so the
        // assertion covers both.
        auto* button = dynamic_cast<engine::ui::Widget*>(layer->getChildByTag(tag));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isVisible()) << tag;
        EXPECT_FALSE(button->isEnabled()) << tag;
    }
    // Touches are ignored.
    down(layer->getCurrentPath()->userTracingPoints().front());
    EXPECT_FALSE(layer->isTracing());
}

TEST_F(TracingLayerLifeTest, TheTickIsSofterInTheWordsMenu) {
    // These are the values of the lower-case menu opened in SetUp; the words menu below halves the
    // tick's volume from 0.4 to 0.2.
    EXPECT_DOUBLE_EQ(layer->getTickPlayer()->volume, 0.4);
    EXPECT_DOUBLE_EQ(layer->getChimePlayer()->volume, 0.09);
    EXPECT_DOUBLE_EQ(layer->getChimePlayer()->minInterval, 0.15);
    openMenu(PX_ViewType_Words);
    EXPECT_DOUBLE_EQ(layer->getTickPlayer()->volume, 0.2);
    EXPECT_DOUBLE_EQ(layer->getTickPlayer()->minInterval, 0.07);
}

// A word of blanks is traced as "-", one letter of its own: nothing of the
// previous item stays to be traced. (WordTracingTest has a word without strokes.)
TEST_F(TracingLayerLifeTest, AWordOfBlanksIsTracedAsAHyphenAndKeepsNoLetterOfThePreviousItem) {
    TracingObject* letterObject = layer->getTracingObject();
    ASSERT_NE(letterObject, nullptr);
    openMenu(PX_ViewType_Words);
    layer->startWithWord("   ");
    EXPECT_EQ(layer->getCurrentWord(), "-");
    EXPECT_EQ(model->wordLetterCount, 1);
    ASSERT_EQ(layer->getTracingObjectList().size(), 1u);
    EXPECT_TRUE(layer->getTracingObjectList().at(0)->hasStrokes());
    EXPECT_NE(layer->getTracingObject(), letterObject);
    // The current object has to be the list's own entry, so that tracing and the word's list work
    // on the same strokes.
    EXPECT_EQ(layer->getTracingObject(), layer->getTracingObjectList().at(0));
}

TEST_F(TracingLayerLifeTest, TheDumpEntryHoldsTheItemItsStrokesAndProgress) {
    activate();
    engine::ValueMap fields;
    layer->addDumpFields(fields);
    ASSERT_TRUE(fields.count("tracing"));
    const engine::ValueMap& tracing = fields.at("tracing").asValueMap();
    EXPECT_EQ(tracing.at("item").asString(), "a");
    EXPECT_TRUE(tracing.at("active").asBool());
    EXPECT_EQ(tracing.at("current").asInt(), 0);
    EXPECT_FALSE(tracing.at("completed").asBool());
    const engine::ValueVector& strokes = tracing.at("strokes").asValueVector();
    ASSERT_EQ(strokes.size(), layer->getTracingObject()->paths().size());
    // The entry nests three levels: strokes, the points of a stroke, then x and y of a point. The
    // checks below read point 0 of stroke 0.
    const engine::ValueVector& first = strokes.at(0).asValueVector();
    const engine::Vec2 p = layer->getTracingObject()->paths().at(0)->userTracingPoints().front();
    EXPECT_FLOAT_EQ(first.at(0).asValueVector().at(0).asFloat(), p.x);
    EXPECT_FLOAT_EQ(first.at(0).asValueVector().at(1).asFloat(), p.y);
}
