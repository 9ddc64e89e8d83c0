// The success sequence: record, Next pulse after 3 s, "GameTimeLimit" rules,
// the game rotation, the pen success frame, the tilt listener and the touches
// the layer hands to a game.
#include "LayerTestSupport.h"
#include "engine/platform/Device.h"
#include "games/Box2DSuccessGame3.h"
#include "games/SuccessGameFactory.h"
#include "model/CVSettingsHelper.h"

class SuccessTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        registerSuccessGames();  // as the app does at start-up
        openMenu(PX_ViewType_Lower);
    }
    void setGameTimeLimit(int value) {
        engine::ValueMap settings = CVSettingsHelper::currentPlistValues();
        settings["GameTimeLimit"] = engine::Value(value);
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(settings, CVSettingsHelper::currentUserCVSettingsFilePath()));
        ASSERT_EQ(model->getHeavyProcessIntCVSetting("GameTimeLimit"), value);
    }
    void succeedOnce() {
        startLetter("l");
        ASSERT_TRUE(traceAlongTheModel());
        run(3.1);
    }
};

TEST_F(SuccessTest, ASuccessIsStoredAndPulsesNextThreeSecondsLater) {
    startLetter("l");
    ASSERT_TRUE(traceAlongTheModel());
    EXPECT_EQ(tracingRecords(), 1u);
    run(2.9);
    EXPECT_EQ(menu->pulses, 0);
    run(0.2);
    EXPECT_EQ(menu->pulses, 1);
}

TEST_F(SuccessTest, AResetInsideTheThreeSecondsCancelsThePendingInteractions) {
    startLetter("l");
    ASSERT_TRUE(traceAlongTheModel());
    run(1.0);
    layer->resetAndStartTracing();
    run(3.0);
    EXPECT_EQ(menu->pulses, 0);
    EXPECT_EQ(layer->getGameIndex(), -1);
    EXPECT_FALSE(layer->isSuccessState());
}

// The game index advances only where a game is due (a factory without games is guarded).
TEST_F(SuccessTest, GameTimeLimitDecidesWhenAGameIsDue) {
    struct Case {
        int limit;
        std::vector<int> indexAfterEachSuccess;
    };
    const Case cases[] = {{0, {-1, -1}}, {30, {0, 1}}, {-1, {0, 1}}, {-5, {-1, -1, -1, -1, 0, 0, 0, 0, 0, 1}}};
    for (const Case& c : cases) {
        // A new layer, as after a visit of the home screen (which detaches the old one).
        menu->removeAllChildren();
        model->redoTracingLayer();
        layer = model->getUniqueTracingLayer();
        openMenu(PX_ViewType_Lower);
        setGameTimeLimit(c.limit);
        for (size_t i = 0; i < c.indexAfterEachSuccess.size(); ++i) {
            succeedOnce();
            EXPECT_EQ(layer->getGameIndex(), c.indexAfterEachSuccess[i]) << "limit " << c.limit << " success " << i;
            EXPECT_EQ(menu->pulses, static_cast<int>(i) + 1);
        }
    }
}

TEST_F(SuccessTest, TheGamesComeInAFixedRotation) {
    for (int expected : {0, 1, 2, 3, 4, 5, 0}) {
        layer->prePrepareGameSuccess();
        EXPECT_EQ(layer->getGameIndex(), expected);
    }
}

TEST_F(SuccessTest, ThePenSuccessFrameFollowsTheDifficulty) {
    const std::pair<float, const char*> cases[] = {
        {25, "whitecircle-10.png"}, {45, "whitecircle-15.png"}, {60, "whitecircle-20.png"}, {30, "whitecircle-20.png"}};
    for (const auto& [distance, frame] : cases) {
        model->setLayerUserMaxDistance(distance);
        EXPECT_EQ(TracingLayer::successFrameName(), frame);
    }
}

TEST_F(SuccessTest, ThePenSuccessBurstUsesTheSuccessBatchNode) {
    model->setLayerTracingType(3);
    startLetter("l");
    ASSERT_TRUE(traceAlongTheModel());
    engine::Node* batch = layer->getChildByTag(TracingLayer::kTagSuccessBatch);
    ASSERT_NE(batch, nullptr);
    EXPECT_GT(batch->getChildrenCount(), 0u);
    run(3.1);
    EXPECT_EQ(layer->getChildByTag(TracingLayer::kTagSuccessBatch), nullptr);
}

// The accelerometer is on only while its listener is installed, and only one is.
TEST_F(SuccessTest, TheAccelerometerListenerSwitchesTheSensor) {
    const size_t listeners = dispatcher()->getListenerCount();
    layer->addAccelerometerListener();
    layer->addAccelerometerListener();
    EXPECT_TRUE(engine::Device::isAccelerometerEnabled());
    EXPECT_EQ(dispatcher()->getListenerCount(), listeners + 1) << "a second listener";
    layer->removeAccelerometerListener();
    EXPECT_FALSE(engine::Device::isAccelerometerEnabled());
    EXPECT_EQ(dispatcher()->getListenerCount(), listeners);
}

// The layer hands a cancelled touch to the running game as an end: the
// spring game's drag ends and its sprites are free to fly home.
TEST_F(SuccessTest, ACancelledTouchReachesTheGameAsAnEnd) {
    succeedOnce();
    auto* game = dynamic_cast<Box2DSuccessGame3*>(layer->getSuccessGame());
    ASSERT_NE(game, nullptr) << "the first game of the rotation";
    down({500, 300});
    move({540, 300});
    ASSERT_TRUE(game->isDragging());
    ASSERT_FALSE(game->getSpriteBodies().empty());
    ASSERT_EQ(game->getSpriteBodies().front()->GetType(), b2_staticBody);

    dispatcher()->handleTouchesCancel({1}, {540}, {300});
    director()->step(kFrame);
    EXPECT_FALSE(game->isDragging());
    size_t held = 0;
    for (b2Body* body : game->getSpriteBodies()) held += body->GetType() == b2_staticBody ? 1 : 0;
    EXPECT_EQ(held, 0u) << "bodies still held still";
}
