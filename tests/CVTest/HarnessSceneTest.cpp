/*
 * Runs CVTestLayer as a real scene and checks its labels, its one open panel at a time, its
 * rebuild on a frame size change and the way back to the home scene. start() runs the scene,
 * press() triggers a menu button and steps a frame, and openPanels() counts the result. A panel
 * has the same tag as the button that opens it, but panels are children of the layer while buttons
 * sit in a menu under the background, so the counts don't mix.
 */
#include "CVTest/CVTestLayer.h"
#include "HarnessFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "platform/CVNotification.h"

namespace {

class HarnessSceneTest : public HarnessTest {
protected:
    // One frame is stepped so that the scene is running before a test looks at it. The layer is
    // taken to be the scene's first child; another type there gives null.
    CVTestLayer* start() {
        engine::Scene* scene = CVTestLayer::createScene();
        EXPECT_NE(scene, nullptr);
        director()->runWithScene(scene);
        director()->step(1.0 / 60);
        return dynamic_cast<CVTestLayer*>(scene->getChildren().at(0));
    }

    // The menu button of a tag, pressed as a finger would.
    void press(CVTestLayer* layer, int tag) {
        engine::LogCapture quiet;
        // Calls the handler directly with the button as sender, so no touch passes through the
        // menu, and a tag without a button would send null.
        layer->buttonAction(menuButton(layer, tag));
        director()->step(1.0 / 60);
    }

    // The first menu found decides: a tag it lacks gives null, even if another menu followed.
    static engine::Node* menuButton(CVTestLayer* layer, int tag) {
        engine::Node* background = layer->getChildByTag(CVTestLayer::kBackgroundTag);
        for (engine::Node* child : background->getChildren()) {
            if (auto* menu = dynamic_cast<engine::ui::Menu*>(child)) return menu->getChildByTag(tag);
        }
        return nullptr;
    }

    static int openPanels(CVTestLayer* layer) {
        int open = 0;
        // Both ends of the tag range are included.
        for (int tag = CVTestLayer::kFirstButtonTag; tag <= CVTestLayer::kLastButtonTag; ++tag) {
            open += countTagged(layer, tag);
        }
        return open;
    }
};

TEST_F(HarnessSceneTest, FirstDrawShowsTheSizeWithTwoBlanksAndOpensNothing) {
    CVTestLayer* layer = start();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(labelText(layer, CVTestLayer::kSizeLabelTag), "size: 1024 x  768");
    EXPECT_EQ(labelText(layer, CVTestLayer::kMessageLabelTag), "");
    EXPECT_EQ(openPanels(layer), 0);
    engine::Node* background = layer->getChildByTag(CVTestLayer::kBackgroundTag);
    EXPECT_EQ(countTagged(background, CVTestLayer::kCornerTag), 4);
    // The frame size test depends on this registration, since it reaches the layer through
    // CVNotification.
    EXPECT_EQ(CVNotification::shared()->getListenerName(), "CVTestLayer");
    for (int tag = CVTestLayer::kFirstButtonTag; tag <= CVTestLayer::kLastButtonTag; ++tag) {
        EXPECT_NE(menuButton(layer, tag), nullptr) << tag;
    }
}

TEST_F(HarnessSceneTest, EachButtonOpensItsOnePanelWithItsMessage) {
    struct Case {
        int tag;
        const char* message;
        bool panel;
    };
    const Case cases[] = {
        {13010011, "Cleaned", false},
        {13010012, "CVTestUi: some UI tests", true},
        {13010013, "CVTestButton: some button 1 tests", true},
        {13010014, "CVTestButton: some button 2 tests", true},
        {13010015, "CVTestButton: some button 3 tests", true},
        {13010016, "CVTestDevice: some device tests", true},
        {13010017, "CVTestCpp: some code tests (value map)", true},
        {13010018, "UI Color tests", true},
        {13010019, "App Color tests", true},
    };
    CVTestLayer* layer = start();
    // The cases share one layer, so from the third one on a total of 1 also proves that the
    // previous panel was closed.
    for (const Case& c : cases) {
        press(layer, c.tag);
        EXPECT_EQ(labelText(layer, CVTestLayer::kMessageLabelTag), c.message) << c.tag;
        EXPECT_EQ(countTagged(layer, c.tag), c.panel ? 1 : 0) << c.tag;
        EXPECT_EQ(openPanels(layer), c.panel ? 1 : 0) << c.tag;
    }
    // The same button again re-creates its panel: still one.
    press(layer, 13010013);
    // The name marks the old node. An empty name after the second press shows that the panel is a
    // new node and not the old one kept.
    layer->getChildByTag(13010013)->setName("first");
    press(layer, 13010013);
    EXPECT_EQ(openPanels(layer), 1);
    EXPECT_EQ(layer->getChildByTag(13010013)->getName(), "");
}

TEST_F(HarnessSceneTest, FrameSizeChangeRebuildsAtTheNewSizeWithAFreshCatalogue) {
    CVTestLayer* layer = start();
    press(layer, 13010012);
    layer->getChildByTag(13010012)->setName("before");
    setFrame(768, 1024);
    {
        // The inner block ends this capture before the second one below starts.
        engine::LogCapture log;
        CVNotification::shared()->notify("FRAMESIZE");
        EXPECT_TRUE(log.contains("  > framesize change"));
    }
    // The height stays 768 and the width follows the frame's shape: 768 * 768 / 1024 = 576.
    EXPECT_EQ(labelText(layer, CVTestLayer::kSizeLabelTag), "size: 576 x  768");
    ASSERT_NE(layer->getChildByTag(13010012), nullptr);
    // The open catalogue comes back after the rebuild, but as a new node without the mark.
    EXPECT_EQ(layer->getChildByTag(13010012)->getName(), "");
    EXPECT_EQ(openPanels(layer), 1);
    // Other notifications are ignored.
    engine::LogCapture log;
    CVNotification::shared()->notify("SOMETHING");
    EXPECT_FALSE(log.contains("framesize"));
}

TEST_F(HarnessSceneTest, BackInTheGameReplacesTheSceneWithTheHomeScene) {
    engine::Scene* home = nullptr;
    // The factory writes to the local `home` by reference, so it is valid only while this test
    // runs.
    CVTestLayer::setHomeSceneFactory([&] {
        home = engine::Scene::create();
        return home;
    });
    CVTestLayer* layer = start();
    engine::Node* background = layer->getChildByTag(CVTestLayer::kBackgroundTag);
    CVButton* back = nullptr;
    for (engine::Node* child : background->getChildren()) {
        // Menu buttons lie one level deeper, inside the menu, so this finds a CVButton placed
        // directly on the background; with several, the last would win.
        if (auto* button = dynamic_cast<CVButton*>(child)) back = button;
    }
    ASSERT_NE(back, nullptr);
    const engine::Vec2 at = back->convertToWorldSpace(
        engine::Vec2(back->getContentSize().width / 2, back->getContentSize().height / 2));
    tap(at);
    // Gives the director a few frames to make the new scene the running one.
    for (int i = 0; i < 3; ++i) director()->step(1.0 / 60);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(director()->getRunningScene(), home);
    // The setter is static, so a factory left in place would refer to a local that no longer
    // exists.
    CVTestLayer::setHomeSceneFactory({});
}

}  // namespace
