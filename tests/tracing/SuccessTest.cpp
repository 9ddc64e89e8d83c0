// The success sequence: record, Next pulse after 3 s, "GameTimeLimit" rules,
// the game rotation, the pen success frame, the tilt listener and the touches
// the layer hands to a game.
#include <set>
#include <tuple>

#include "LayerTestSupport.h"
#include "engine/platform/Device.h"
#include "games/Box2DSuccessGame3.h"
#include "games/SuccessGameFactory.h"
#include "games/TracingLayerSuccess.h"
#include "platform/CVDrawNode.h"
#include "model/CVSettingsHelper.h"
#include "tracing/AnimationPreset.h"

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

// The success burst over the frames of its flight: the area of the sparkles
// lying over the layer's shown buttons, in square units, at its worst frame.
class SuccessBurstTest : public SuccessTest {
protected:
    static engine::Rect worldBox(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 high =
            node->getParent()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
        return {low, engine::Size(high.x - low.x, high.y - low.y)};
    }
    static float overlap(const engine::Rect& a, const engine::Rect& b) {
        const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
        const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
        return w > 0 && h > 0 ? w * h : 0.0f;
    }
    std::vector<engine::Rect> shownButtons() const {
        std::vector<engine::Rect> boxes;
        for (int tag : {TracingLayer::kTagResetButton, TracingLayer::kTagOptionsButton, TracingLayer::kTagNextButton}) {
            engine::Node* button = layer->getChildByTag(tag);
            if (button && button->isVisible()) boxes.push_back(worldBox(button));
        }
        return boxes;
    }
    // Traces the started item and follows the burst frame by frame until it is gone.
    float worstOverlapOfTheBurst() {
        const std::vector<engine::Rect> buttons = shownButtons();
        EXPECT_GE(buttons.size(), 2u) << "Reset and Next shown";
        EXPECT_TRUE(traceAlongTheModel());
        engine::Node* batch = layer->getChildByTag(TracingLayer::kTagSuccessBatch);
        EXPECT_NE(batch, nullptr);
        if (!batch) return 0.0f;
        EXPECT_GT(batch->getChildrenCount(), 50u);
        float worst = 0.0f;
        for (int frame = 0; frame < 180 && layer->getChildByTag(TracingLayer::kTagSuccessBatch); ++frame) {
            float area = 0.0f;
            for (engine::Node* sparkle : batch->getChildren()) {
                for (const engine::Rect& button : buttons) area += overlap(worldBox(sparkle), button);
            }
            worst = std::max(worst, area);
            run(kFrame);
        }
        return worst;
    }
};

TEST_F(SuccessBurstTest, ThePenBurstFliesClearOfTheButtons) {
    model->setLayerTracingType(3);
    for (const char* letter : {"l", "h", "k"}) {
        startLetter(letter);
        EXPECT_EQ(worstOverlapOfTheBurst(), 0.0f) << letter;
        layer->doReset();
        run(1.0);
    }
}

TEST_F(SuccessBurstTest, AWordsPenBurstFliesClearOfTheButtons) {
    model->setLayerTracingType(3);
    openMenu(PX_ViewType_Words);
    for (const char* word : {"fish", "cat"}) {
        startWord(word);
        EXPECT_EQ(worstOverlapOfTheBurst(), 0.0f) << word;
        layer->doReset();
        run(1.0);
    }
}

// Animated sprites (apples, ...) and particles fly the same way.
TEST_F(SuccessBurstTest, TheAnimationsBurstFliesClearOfTheButtons) {
    // The rotation of presets, not the letter's own one.
    engine::ValueMap settings = CVSettingsHelper::currentPlistValues();
    settings["AnimationsMatchLetters"] = engine::Value(false);
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeToFile(settings, CVSettingsHelper::currentUserCVSettingsFilePath()));
    model->setLayerTracingType(5);
    for (int type : {AnimationPreset::TypeParticle, AnimationPreset::TypeAnimatedSprite}) {
        // Each item takes the next preset of the rotation.
        for (int i = 0; i < 200; ++i) {
            startLetter("l");
            if (model->getAnimationType() == type) break;
        }
        ASSERT_EQ(model->getAnimationType(), type);
        EXPECT_EQ(worstOverlapOfTheBurst(), 0.0f) << "animation type " << type;
        layer->doReset();
        run(1.0);
    }
}

// The pen's ink keeps its colour; its sparkles are white and golds.
TEST_F(SuccessBurstTest, ThePenSparklesAreWhiteAndGoldNotTheInk) {
    model->setLayerTracingType(3);
    startLetter("l");
    ASSERT_TRUE(traceAlongTheModel());
    engine::Node* batch = layer->getChildByTag(TracingLayer::kTagSuccessBatch);
    ASSERT_NE(batch, nullptr);
    const engine::Color4F ink = model->getLineColor();
    const engine::Color3B inkBytes(static_cast<uint8_t>(ink.r * 255), static_cast<uint8_t>(ink.g * 255),
                                   static_cast<uint8_t>(ink.b * 255));
    std::set<std::tuple<int, int, int>> colours;
    for (engine::Node* sparkle : batch->getChildren()) {
        const engine::Color3B c = sparkle->getColor();
        EXPECT_NE(c, inkBytes);
        // Bright and warm: full red, much green, blue at most the green.
        EXPECT_EQ(c.r, 255);
        EXPECT_GE(c.g, 170);
        EXPECT_LE(c.b, c.g);
        colours.insert({c.r, c.g, c.b});
    }
    EXPECT_GE(colours.size(), 3u);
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

// A reset quits the running game: its hint goes and it takes no more touches.
TEST_F(SuccessTest, AResetQuitsTheRunningGame) {
    succeedOnce();
    engine::RefPtr<Box2DSuccessGame3> game(dynamic_cast<Box2DSuccessGame3*>(layer->getSuccessGame()));
    ASSERT_NE(game.get(), nullptr);
    run(1.2);
    ASSERT_NE(layer->getChildByTag(AbstractBox2DSuccessGame::kTagHint), nullptr) << "the hand hint after 1 s";
    ASSERT_FALSE(game->hasQuit());
    layer->doReset();
    EXPECT_EQ(layer->getSuccessGame(), nullptr);
    EXPECT_TRUE(game->hasQuit());
    EXPECT_EQ(layer->getChildByTag(AbstractBox2DSuccessGame::kTagHint), nullptr);
}

// A finger put down before the game started is not the game's: its moves
// are not passed on, while a finger put down during the game is.
TEST_F(SuccessTest, OnlyAFingerThatBeganInTheGameMovesIt) {
    startLetter("l");
    ASSERT_TRUE(traceAlongTheModel());
    const engine::Vector<engine::Node*> ink = layer->getUserTracedNodes();
    ASSERT_GT(ink.size(), 4u);
    const auto onInk = [&](size_t i) {
        engine::Node* node = ink.at(i);
        engine::Vec2 p = node->getPosition();
        if (auto* line = dynamic_cast<CVDrawNode*>(node)) p += line->getLastPos();
        return p;
    };
    const auto knocked = [&] {
        size_t n = 0;
        for (engine::Node* node : ink) n += node->getActionByTag(TracingLayerSuccess::kTagKnock) ? 1 : 0;
        return n;
    };
    run(1.0);
    down(onInk(0));
    // Then the free game, the fourth of the rotation, is made.
    for (int i = 0; i < 4; ++i) layer->prePrepareGameSuccess();
    run(2.1);
    ASSERT_NE(dynamic_cast<TracingLayerSuccess*>(layer->getSuccessGame()), nullptr);
    for (size_t i = 1; i < ink.size(); i += ink.size() / 4) {
        move(onInk(i));
        run(kFrame);
    }
    EXPECT_EQ(knocked(), 0u) << "moves of a finger that began before the game";
    up(onInk(ink.size() - 1));
    // Down in the corner, beside the ink, then onto it.
    down({40, 40});
    ASSERT_EQ(knocked(), 0u);
    move(onInk(ink.size() / 2));
    EXPECT_GT(knocked(), 0u) << "moves of a finger that began in the game";
}
