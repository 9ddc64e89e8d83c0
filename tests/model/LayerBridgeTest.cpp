/*
 * Checks how the model drives the tracing layer it holds: replacing it, attaching it to a menu,
 * passing calls on to it and handing out line colours. The fixture starts the model, asks it for a
 * layer and keeps the pointer, so a test can act through the model and then look at the layer
 * itself. ForwardsReachTheLayer walks one layer through its life: menu, letter, reset, activation,
 * inactivation.
 */
#include "letters/CVScalePos.h"
#include "menus/AbstractTracingMenuView.h"
#include "ModelTestSupport.h"
#include "tracing/WordTracingLayer.h"

class LayerBridgeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        startModel();
        model->redoTracingLayer();
        layer = model->getUniqueTracingLayer();
    }
    void TearDown() override {
        // The layer and the menu it was prepared with hold each other until
        // the layer leaves the menu, as it does when the home screen returns.
        if (WordTracingLayer* current = model->getUniqueTracingLayer(); current && current->getParent()) {
            // This has to come before the base TearDown, which resets the model through which the
            // layer is reached. The layer is asked for again because a test may have replaced the
            // one stored in SetUp.
            current->removeFromParent();
        }
        ModelTest::TearDown();
    }
    // Not retained: once the model replaces the layer, this pointer is good only if the test took
    // a reference first.
    WordTracingLayer* layer = nullptr;
};

TEST_F(LayerBridgeTest, RedoReplacesAndReleasesTheLayer) {
    ASSERT_NE(layer, nullptr);
    layer->retain();
    // The count includes the reference just taken, so exactly one, the model's, may go when the
    // layer is replaced.
    const unsigned held = layer->getReferenceCount();
    model->redoTracingLayer();
    EXPECT_NE(model->getUniqueTracingLayer(), layer);
    EXPECT_EQ(layer->getReferenceCount(), held - 1);
    layer->release();
}

TEST_F(LayerBridgeTest, PrepareAttachesTheLayerOnceAndCopiesTheSettings) {
    AbstractTracingMenuView* menu = AbstractTracingMenuView::create(PX_ViewType_Lower);
    // Mode 0 with PX_ViewType_Lower gives a hidden step-by-step layer; further down, mode 1 with
    // PX_ViewType_Words gives a visible one without steps.
    model->setLearningMode(0);
    model->layerPrepareWithMenu(menu);
    model->layerPrepareWithMenu(menu);
    int attached = 0;
    for (engine::Node* child : menu->getChildren()) attached += child->getTag() == 11210001 ? 1 : 0;
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(menu->getChildByTag(11210001), layer);
    EXPECT_EQ(layer->getLocalZOrder(), 1002);
    EXPECT_EQ(layer->getMenu(), menu);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(layer->isStepByStepMode());
    EXPECT_EQ(model->getCurrentViewType(), PX_ViewType_Lower);
    EXPECT_FLOAT_EQ(model->getLayerUserMaxDistance(), model->getModelUserMaxDistance());
    EXPECT_FLOAT_EQ(CVScalePos::shared()->curveScale, model->getModelTracingScale());

    AbstractTracingMenuView* words = AbstractTracingMenuView::create(PX_ViewType_Words);
    model->setLearningMode(1);
    model->setCurrentViewType(PX_ViewType_Words);
    model->layerPrepareWithMenu(words);
    EXPECT_EQ(layer->getParent(), words);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_FALSE(layer->isStepByStepMode());
}

TEST_F(LayerBridgeTest, ForwardsReachTheLayer) {
    AbstractTracingMenuView* menu = AbstractTracingMenuView::create(PX_ViewType_Upper);
    model->layerPrepareWithMenu(menu);
    model->traPrepareAndStartWithSVGFile("svg-cursive-zb/cursive-zb-a-maj.svg", "A");
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->getCurrentLetter(), "A");
    EXPECT_EQ(layer->getModelPath(), "svg-cursive-zb/cursive-zb-a-maj.svg");

    // A reset starts the pipeline; only activation makes the layer take touches.
    model->resetTraCacheAndInit();
    EXPECT_TRUE(model->getInactive());
    EXPECT_TRUE(layer->isScheduled(TracingLayer::kKeyStepTwo));
    layer->activated();
    EXPECT_FALSE(model->getInactive());

    // Applying an option stores the live copy and restarts.
    model->setLayerTracingType(5);
    model->traTypeChanged();
    EXPECT_EQ(model->getModelTracingType(), 5);
    EXPECT_EQ(readPlist("tracingSettings0.plist").at("tracingType").asInt(), 5);
    EXPECT_TRUE(layer->isScheduled(TracingLayer::kKeyStepTwo));
    model->traSizeChanged();
    EXPECT_TRUE(layer->isBusy());

    engine::Node* extra = engine::Node::create();
    model->traAddChild(extra, 7);
    model->traReorderChild(extra, 9);
    EXPECT_EQ(extra->getParent(), layer);
    EXPECT_EQ(extra->getLocalZOrder(), 9);

    model->traWillBeInactivated();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(model->getInactive());
    EXPECT_FLOAT_EQ(model->getLayerLetterTracingSpeed(), model->getModelLetterTracingSpeed());
}

// The turn starts at 1 on a new layer and at 0 once the layer is about to become active.
TEST_F(LayerBridgeTest, LineColoursComeInTurn) {
    model->setLineColorIndex(10);
    const std::vector<engine::Color4F> palette = model->getLineColors();
    ASSERT_FALSE(palette.empty());
    // With three colours 1 % 3 picks the second, with a single one 1 % 1 gives index 0. The call
    // also moves the turn on; willbeActivated sets it back for the rounds below.
    EXPECT_EQ(model->getLineColor(), palette[1 % palette.size()]);
    layer->willbeActivated();
    // The second round shows that the turn wraps after the last colour.
    for (int round = 0; round < 2; ++round) {
        for (const engine::Color4F& color : palette) EXPECT_EQ(model->getLineColor(), color);
    }
}
