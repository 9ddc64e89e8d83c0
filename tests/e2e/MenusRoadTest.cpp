// The app's main road, in-process: a first launch on an empty folder, the
// splash, the style chooser, the home screen, the capitals menu, "A" chosen
// and traced, Next to "B", Back to the menu, Back to home, Back quits.
#include <box2d/box2d.h>

#include "games/Box2DSuccessGame1.h"
#include "games/Box2DSuccessGame3.h"
#include "letters/CVSvgHelp.h"
#include "menus/AbstractTracingMenuView.h"
#include "menus/HomeLayer.h"
#include "menus/LetterMenus.h"
#include "menus/MainLayer.h"
#include "tests/e2e/AppRunFixture.h"
#include "tracing/WordTracingLayer.h"

namespace {

using e2e::kFrame;

class MenusRoadTest : public e2e::AppRunTest {
protected:
    static HomeLayer* home() { return dynamic_cast<HomeLayer*>(findByTag(HomeLayer::kLayerTag)); }
    static AbstractTracingMenuView* menu() {
        return dynamic_cast<AbstractTracingMenuView*>(findByTag(MainLayer::kMenuTag));
    }
    static WordTracingLayer* layer() { return TracingModel::shared()->getUniqueTracingLayer(); }
    // Once the demonstration is over, follows each stroke of the layer's dump
    // entry as a child's finger does.
    static void traceAlongTheDumpedStrokes() {
        runUntil([] { return !layer()->isBusy(); }, 10.0);
        engine::ValueMap fields;
        layer()->addDumpFields(fields);
        ASSERT_TRUE(fields.count("tracing"));
        const engine::ValueVector strokes = fields.at("tracing").asValueMap().at("strokes").asValueVector();
        ASSERT_FALSE(strokes.empty());
        for (const engine::Value& stroke : strokes) {
            std::vector<engine::Vec2> points;
            for (const engine::Value& point : stroke.asValueVector()) {
                const engine::ValueVector xy = point.asValueVector();
                points.emplace_back(xy.at(0).asFloat(), xy.at(1).asFloat());
            }
            drag(childFinger(points));
            run(0.5);
        }
    }
    static void runUntil(const std::function<bool()>& done, double limit) {
        for (double t = 0; t < limit && !done(); t += kFrame) director()->step(kFrame);
    }

    // Splash, chooser (Jarman cursive), home; the intro has ended.
    void reachHome() {
        runUntil([] { return findByTag(SplashLayer::kChooserTag) != nullptr; }, 5.0);
        ASSERT_NE(findByTag(SplashLayer::kChooserTag), nullptr) << "the chooser did not open";
        run(1.0);  // the modal slides in
        engine::Node* jarman = findByTag(205);
        ASSERT_NE(jarman, nullptr);
        tap(worldCentre(jarman));
        runUntil([] { return home() != nullptr; }, 3.0);
        ASSERT_NE(home(), nullptr) << "no home screen after the choice";
        EXPECT_EQ(TracingModel::shared()->getFontStyle(), PX_FontStyle_CursiveJarman);
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("HasLaunchedOnce", false));
        EXPECT_FALSE(CVHelp::hasKeyInFile("CrashAtLoad", writable + "crashstartfile.plist"));
        run(home()->getIntroEnd() + 0.3);
        EXPECT_TRUE(home()->isPostIntro());
        EXPECT_EQ(CVSound::shared()->getMusicName(), "homepage");
    }

    // Home to the capitals menu, built.
    void openCapitals() {
        engine::Node* capitals = home()->getChildByTag(HomeLayer::kCapitalsTag);
        ASSERT_NE(capitals, nullptr);
        tap(worldCentre(capitals));
        run(0.7);
        ASSERT_NE(findByTag(MainLayer::kLayerTag), nullptr);
        ASSERT_NE(dynamic_cast<UppercaseMenuView*>(menu()), nullptr);
        EXPECT_EQ(TracingModel::shared()->getModelListener(), menu());
        EXPECT_EQ(CVNotification::shared()->getNotificationListener(), menu());
        run(AbstractTracingMenuView::kBuildDelay + 0.2);
        ASSERT_EQ(menu()->buttonCount(), 26);
        for (int tag = 20; tag <= 45; ++tag) ASSERT_NE(menu()->getChildByTag(tag), nullptr) << tag;
        EXPECT_EQ(menu()->getChildByTag(AbstractTracingMenuView::kTagTracingLayer), layer());
        EXPECT_EQ(CVSound::shared()->getMusicName(), "letterchoice");
    }

    // Touches "A" and waits for the hand-over.
    void chooseA() {
        ButtonMenu* a = menu()->buttonAt(0);
        ASSERT_NE(a, nullptr);
        tap(worldCentre(a));
        EXPECT_TRUE(menu()->isInTracing());
        EXPECT_EQ(layer()->getCurrentLetter(), "A");
        EXPECT_EQ(layer()->getModelPath(), CVSvgHelp::shared()->fileNameForIndex(0));
        const float start = menu()->getSelectedAnimationDuration() + 0.2f;
        EXPECT_GE(start, 2.9f - 1e-4f);
        run(2.8 - 2 * kFrame);
        EXPECT_TRUE(layer()->getInactive());
        run(start - 2.8 + 3 * kFrame);
        EXPECT_FALSE(layer()->getInactive());
    }
};

TEST_F(MenusRoadTest, FromTheFirstLaunchToATracedLetterAndBack) {
    reachHome();
    openCapitals();
    chooseA();

    // Next goes on to "B" (the layer's Next button when it has one).
    if (engine::Node* next = layer()->getChildByTag(AbstractTracingMenuView::kTagNextButton)) {
        tap(worldCentre(next));
    } else {
        menu()->nextCallback();
    }
    EXPECT_EQ(layer()->getCurrentLetter(), "B");
    EXPECT_EQ(menu()->getSelectedIndex(), 1);
    run(menu()->getSelectedAnimationDuration() + 0.3);
    EXPECT_FALSE(layer()->getInactive());

    // Back: tracing ends, every button home within 0.5 s.
    backKey();
    EXPECT_FALSE(menu()->isInTracing());
    EXPECT_TRUE(layer()->getInactive());
    EXPECT_FALSE(layer()->isVisible());
    run(0.5);
    for (int i = 0; i < 26; ++i) {
        ButtonMenu* button = menu()->buttonAt(i);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << i;
        EXPECT_LT(button->getPosition().distance(menu()->getHomePositions()[i]), 0.5f) << i;
    }
    EXPECT_EQ(CVSound::shared()->getMusicName(), "letterchoice");

    // Back again: a new home screen without the intro.
    engine::RefPtr<WordTracingLayer> oldLayer(layer());  // kept so that its address is not reused
    backKey();
    run(1.1);
    ASSERT_NE(home(), nullptr);
    EXPECT_FALSE(home()->isIntroDue());
    run(0.25);
    EXPECT_TRUE(home()->getChildByTag(HomeLayer::kCapitalsTag)->isVisible());
    EXPECT_NE(layer(), oldLayer.get());
    EXPECT_EQ(layer()->getParent(), nullptr);
    EXPECT_EQ(layer()->getMenu(), nullptr);

    // Back on home quits.
    backKey();
    EXPECT_TRUE(director()->isEnded());
}

// Traces "A" along the model points the layer exposes in its dump fields.
TEST_F(MenusRoadTest, ALetterTracedAlongItsModelEndsInSuccessAndAReport) {
    reachHome();
    openCapitals();
    chooseA();
    traceAlongTheDumpedStrokes();
    run(1.0);
    engine::ValueMap after;
    layer()->addDumpFields(after);
    EXPECT_TRUE(after.at("tracing").asValueMap().at("completed").asBool());
    EXPECT_NE(readFile("reports0.xml").find("\"A\""), std::string::npos);
}

// Each success starts the next game of the rotation: first the springs, which
// the time limit ends with a reset; then the tilt game, whose ink bodies fall
// with the tilt, until Reset ends it.
TEST_F(MenusRoadTest, SuccessesStartTheGamesOfTheRotationWhichTheTimeLimitOrResetEnd) {
    reachHome();
    openCapitals();
    chooseA();
    traceAlongTheDumpedStrokes();
    ASSERT_TRUE(layer()->isSuccessState());
    EXPECT_EQ(layer()->getSuccessGame(), nullptr);
    run(3.1);
    EXPECT_NE(dynamic_cast<Box2DSuccessGame3*>(layer()->getSuccessGame()), nullptr);
    run(30.0);  // the "GameTimeLimit" default
    EXPECT_EQ(layer()->getSuccessGame(), nullptr);
    EXPECT_FALSE(layer()->isSuccessState());

    traceAlongTheDumpedStrokes();
    run(3.1);
    auto* game = dynamic_cast<Box2DSuccessGame1*>(layer()->getSuccessGame());
    ASSERT_NE(game, nullptr);
    std::vector<std::pair<b2Body*, b2Vec2>> before;
    for (b2Body* body = game->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) before.emplace_back(body, body->GetPosition());
    }
    ASSERT_FALSE(before.empty());
    director()->getEventDispatcher()->dispatchAcceleration(1.0, 0.0, 0.0, 0.0);
    run(0.5);
    float moved = 0;
    for (const auto& [body, at] : before) moved = std::max(moved, (body->GetPosition() - at).Length());
    EXPECT_GT(moved, 0.1f);

    engine::Node* reset = layer()->getChildByTag(TracingLayer::kTagResetButton);
    ASSERT_NE(reset, nullptr);
    tap(worldCentre(reset));
    run(0.1);
    EXPECT_EQ(layer()->getSuccessGame(), nullptr);
    EXPECT_FALSE(layer()->isSuccessState());
}

}  // namespace
