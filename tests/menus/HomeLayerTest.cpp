// The home screen: button places, the intro and later visits, and how its
// panels are opened and closed.
#include <typeindex>
#include <vector>

#include "menus/FormMenus.h"
#include "menus/HomeLayer.h"
#include "menus/LetterMenus.h"
#include "menus/MainLayer.h"
#include "menus/SplashLayer.h"
#include "menus/WordsMenuView.h"
#include "platform/CVAppHelper.h"
#include "tests/menus/MenusFixture.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVScrollNode.h"
#include "toolkit/PanelFactory.h"

namespace {

// Tests call start() to put a fresh home screen on show, move time on with advance(), and then
// look the nodes up by tag. Panels are checked through the arguments that recordPanel() collects,
// so no real word list or profiles panel has to be built.
class HomeLayerTest : public MenusTest {
protected:
    // Returns a value, so it can only use EXPECT; the ASSERT macros need a function that returns
    // void. It may be called again within one test after director()->reset(), which gives a later
    // visit of the same run.
    HomeLayer* start() {
        HomeLayer* home = HomeLayer::create();
        EXPECT_NE(home, nullptr);
        return show(home, HomeLayer::kLayerTag);
    }
    // A maker that records the arguments and answers an empty table.
    void recordPanel(PanelKind kind) {
        // The maker keeps a pointer to this fixture, so it must not outlive the test; TearDown()
        // takes it out again.
        PanelFactory::setMaker(kind, [this](const PanelArgs& args) -> engine::Node* {
            made.push_back(args);
            // A real node is returned, so the home screen has something to add and the tests can
            // find the panel by its tag.
            return CVScrollNode::createMainViewWithType(args.size, CV_Scroll_View_Type_Title, args.title, false);
        });
    }
    void TearDown() override {
        // Both kinds are emptied whichever test has run. A test that records another kind must add
        // that kind here, or its maker would keep pointing at a fixture that is gone.
        for (PanelKind kind : {PanelKind::WorksheetWordLists, PanelKind::ProfilesMenu})
            PanelFactory::setMaker(kind, {});
        MenusTest::TearDown();
    }
    // One entry per panel made, in order of opening. The framework builds a new fixture for each
    // test, so the list starts empty.
    std::vector<PanelArgs> made;
};

TEST_F(HomeLayerTest, TheItemButtonsStandAtTheirPlacesInLandscapeAndPortrait) {
    struct Case {
        int tag;
        engine::Vec2 landscape;
    };
    // Places on a 1024 x 768 screen. The upper three stand 327 apart around the middle: 512 - 327
    // = 185 and 512 + 327 = 839. Their height 508 is 768 - 260, and the portrait formula below
    // uses that 260 again.
    const Case cases[] = {{HomeLayer::kShapesTag, {185, 508}},
                          {HomeLayer::kCapitalsTag, {512, 508}},
                          {HomeLayer::kSmallLettersTag, {839, 508}},
                          {HomeLayer::kDigitsTag, {342, 203.5f}},
                          {HomeLayer::kWordsTag, {679, 203.5f}}};
    HomeLayer* home = start();
    for (const Case& c : cases) {
        ASSERT_NE(home->getChildByTag(c.tag), nullptr) << c.tag;
        const engine::Vec2 at = home->positionToShowButton(c.tag);
        EXPECT_NEAR(at.x, c.landscape.x, 0.01) << c.tag;
        EXPECT_NEAR(at.y, c.landscape.y, 0.01) << c.tag;
        // For these five buttons the hidden place equals the shown place, so they are hidden where
        // they stand and do not slide away.
        EXPECT_EQ(home->positionToHideButton(c.tag), at);
    }
    engine::Node* settings = home->getChildByTag(HomeLayer::kSettingsTag);
    ASSERT_NE(settings, nullptr);
    EXPECT_NEAR(home->positionToShowButton(HomeLayer::kSettingsTag).y, 0.43f * 768, 0.01);
    EXPECT_EQ(home->positionToShowButton(12345), engine::Vec2::ZERO);  // no such node

    // Portrait: rows and columns swap, the settings button sits at 53 % of the height.
    director()->reset();
    // The frame changes between two screens, so the second home screen is built in portrait from
    // the start and does not have to adapt.
    setFrame(768, 1024);
    home = start();
    const float W = device()->sizeWidth(), H = device()->sizeHeight();
    const engine::Vec2 O = device()->getOrigin();
    ASSERT_LT(W, H);
    // The landscape distance from the top, 260, becomes the distance from the left, stretched by
    // 4/3. With W = 768 and the origin at 0 this gives (346.67 - 40) * 0.75 = 230.
    EXPECT_NEAR(home->positionToShowButton(HomeLayer::kCapitalsTag).x, O.x + (4.0f / 3 * 260 - 40) * W / 1024, 0.01);
    // The landscape x of 512 becomes the distance from the top, shrunk by 0.75. With H = 1024 and
    // the origin at 0 this gives 1024 - 394 * 1024 / 768 = 498.67.
    EXPECT_NEAR(home->positionToShowButton(HomeLayer::kCapitalsTag).y, O.y + H - (0.75f * 512 + 10) * H / 768, 0.01);
    EXPECT_NEAR(home->positionToShowButton(HomeLayer::kSettingsTag).y, O.y + 0.53f * H, 0.01);
}

TEST_F(HomeLayerTest, TheFirstVisitPlaysTheIntroAndLaterVisitsShowTheButtonsAtOnce) {
    HomeLayer* home = start();
    EXPECT_TRUE(home->isIntroDue());
    engine::Node* capitals = home->getChildByTag(HomeLayer::kCapitalsTag);
    ASSERT_NE(capitals, nullptr);
    advance(0.5 + 0.3 - 0.05);  // the title, then the capitals' own wait
    EXPECT_FLOAT_EQ(capitals->getScale(), 0.0f);
    // Now 1.05 s into the intro. The scale read next is compared again after the end of the intro,
    // which shows that the button had already reached its final size here.
    advance(0.3);
    const float scale = capitals->getScale();
    EXPECT_GT(scale, 0.0f);
    EXPECT_NE(CVSound::shared()->getMusicName(), "homepage");
    // The 1.05 s already spent are taken off, so this lands 0.1 s after the end of the intro. The
    // music must start by then, and not while the buttons are still coming in.
    advance(home->getIntroEnd() - 1.05 + 0.1);
    EXPECT_FLOAT_EQ(capitals->getScale(), scale);
    EXPECT_EQ(CVSound::shared()->getMusicName(), "homepage");
    EXPECT_TRUE(home->isPostIntro());

    director()->reset();
    // Without this the name "homepage" would still be there from the first visit, and the check
    // below would pass even if the later visit started no music.
    CVSound::shared()->resetMusicState();
    HomeLayer* later = start();
    later->activatedSoon();
    // That the intro has been played is remembered across director()->reset(), so the second
    // screen of the same run goes without it.
    EXPECT_FALSE(later->isIntroDue());
    advance(0.1);
    EXPECT_EQ(CVSound::shared()->getMusicName(), "homepage");
    EXPECT_FALSE(later->getChildByTag(HomeLayer::kCapitalsTag)->isVisible());
    // 0.25 s after the start in all. The buttons are still hidden at 0.1 s and must be there now,
    // while the music is already playing at 0.1 s.
    advance(0.15);
    EXPECT_TRUE(later->getChildByTag(HomeLayer::kCapitalsTag)->isVisible());
    // The robot moves once its button is shown.
    engine::Node* robot = later->getChildByTag(HomeLayer::kRobotTag);
    ASSERT_NE(robot, nullptr);
    EXPECT_GT(robot->getNumberOfRunningActions(), 0u);
}

TEST_F(HomeLayerTest, WorksheetsWaitForThePermissionAnswerAndTheHintIsShownOnce) {
    recordPanel(PanelKind::WorksheetWordLists);
    HomeLayer* home = start();
    advance(home->getIntroEnd() + 0.5);
    home->removeChildByTag(HomeLayer::kRecordHintTag);  // the hint of the intro
    // The setting is switched on again, so the hint is due once more and the one found below can
    // only come from doWorksheet().
    TracingModel::shared()->setTracingSettingBool("educateuserrecordaudio", true);
    home->doWorksheet();
    EXPECT_TRUE(home->isWorksheetPending());
    EXPECT_NE(home->getChildByTag(HomeLayer::kRecordHintTag), nullptr);
    const engine::Value& shown = TracingModel::shared()->getTracingSettings().at("educateuserrecordaudio");
    // The type is checked as well as the value, so the setting must be stored as a real boolean
    // and not merely read as false.
    EXPECT_EQ(shown.getType(), engine::Value::Type::BOOLEAN);
    EXPECT_FALSE(shown.asBool());
    EXPECT_TRUE(made.empty());

    // A refusal opens the panel too. The worksheet waits for an answer, not for a yes.
    CVNotification::shared()->notify(CV_NOTIFICATION_PERM_RECORD_AUDIO_REFUSED);
    advance(0.5);
    EXPECT_TRUE(made.empty());
    // The panel opens between 0.5 s and 0.7 s after the answer. The size must be asserted before
    // made[0] is read.
    advance(0.2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].mode, 4);
    EXPECT_NE(home->getChildByTag(HomeLayer::kWorksheetPanelTag), nullptr);
    EXPECT_FALSE(home->isWorksheetPending());
}

TEST_F(HomeLayerTest, TheBackKeyClosesPanelsTheirOwnWayAndQuitsOnlyWithoutOne) {
    recordPanel(PanelKind::ProfilesMenu);
    HomeLayer* home = start();
    advance(home->getIntroEnd() + 0.5);
    home->removeChildByTag(HomeLayer::kRecordHintTag);
    // The listener is cleared first, so finding the home screen there at the end proves that
    // closing the panel put it back.
    CVNotification::shared()->setNotificationListener(nullptr, "");
    // Opens the import alert. With the profiles panel on top of that, two panels are open at once,
    // and a single back key has to close both.
    home->modelChanged(ModelEvent_ImportSucceeded);
    home->doProfiles();
    ASSERT_NE(home->getChildByTag(HomeLayer::kImportAlertTag), nullptr);
    ASSERT_NE(home->getChildByTag(HomeLayer::kProfilesPanelTag), nullptr);

    engine::EventKeyboard back(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    director()->getEventDispatcher()->dispatchEvent(&back);
    advance(1.0);
    EXPECT_FALSE(director()->isEnded());
    EXPECT_EQ(home->getChildByTag(HomeLayer::kImportAlertTag), nullptr);
    EXPECT_EQ(home->getChildByTag(HomeLayer::kProfilesPanelTag), nullptr);
    // The after-close code ran: the home screen listens again.
    EXPECT_EQ(CVNotification::shared()->getNotificationListener(), home);

    // The same key again, now with no panel left: this time it ends the app. The step of zero
    // length gives the director one frame to do so.
    director()->getEventDispatcher()->dispatchEvent(&back);
    director()->step(0.0);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(HomeLayerTest, ARefusedRatingRemovesTheStarForGood) {
    HomeLayer* home = start();
    advance(home->getIntroEnd() + 0.5);
    home->doRateAppView();
    auto* alert = dynamic_cast<CVYesNoNode*>(home->getChildByTag(HomeLayer::kRateAlertTag));
    ASSERT_NE(alert, nullptr);
    // Closing the question this way counts as a refusal. It stores false under the rating key and
    // takes the star away at once, with no frame in between.
    home->dismissByViewNode(alert);
    const engine::Value& rated = TracingModel::shared()->getTracingSettings().at("gotRateAlertOneTime");
    EXPECT_EQ(rated.getType(), engine::Value::Type::BOOLEAN);
    EXPECT_FALSE(rated.asBool());
    EXPECT_EQ(home->getChildByTag(HomeLayer::kRateStarTag), nullptr);
}

}  // namespace

namespace {

TEST_F(HomeLayerTest, ANewFrameSizeClosesThePanelsAndRebuildsTheButtonsWithTheMessageWhenTooFlat) {
    HomeLayer* home = start();
    advance(home->getIntroEnd() + 0.5);
    home->doRateAppView();
    engine::RefPtr<engine::Node> capitals(home->getChildByTag(HomeLayer::kCapitalsTag));  // its address stays taken
    setFrame(1024, 200);
    // Guards the test itself: 1024 x 200 has to count as too flat, or the message looked for below
    // would have no reason to appear.
    ASSERT_TRUE(device()->isTooStretched(false));
    CVNotification::shared()->notify(CV_NOTIFICATION_FRAMESIZE);
    // The rebuild waits between 0.35 s and 0.45 s after the notification. Until then the old
    // button is still in place.
    advance(0.35);
    EXPECT_EQ(home->getChildByTag(HomeLayer::kCapitalsTag), capitals.get());
    advance(0.1);
    EXPECT_NE(home->getChildByTag(HomeLayer::kCapitalsTag), capitals.get());
    EXPECT_EQ(home->getChildByTag(HomeLayer::kRateAlertTag), nullptr);
    EXPECT_NE(home->getChildByTag(HomeLayer::kTooStretchedTag), nullptr);
    // The new buttons start hidden like those of a later visit, so they need this further wait
    // before they can be seen.
    advance(0.25);
    EXPECT_TRUE(home->getChildByTag(HomeLayer::kCapitalsTag)->isVisible());
}

}  // namespace

namespace {

TEST_F(HomeLayerTest, PictureNamesIgnoreTheLoopsExceptForTheSmallLetters) {
    // The picture functions take no style and read it from the shared model, so it has to be set
    // before they are called.
    TracingModel::shared()->setFontStyle(PX_FontStyle_CursiveFRNoLoop);
    EXPECT_EQ(HomeLayer::addFontStyleExtension("numbersButton"), "ui/numbersButton-FRENCH-CURSIVE.png");
    EXPECT_EQ(HomeLayer::getWordButtonName(), "ui/wordsButton-FRENCH-CURSIVE.png");
    EXPECT_EQ(HomeLayer::getLowerLetterButtonName(), "ui/lettersSmallButton-FRENCH-CURSIVE-SANS-BOUCLE.png");
    EXPECT_EQ(HomeLayer::getTitleFilename(), "ui/mainMenuTitle-cursive.png");
    // The buttons are made of these pictures.
    HomeLayer* home = start();
    ASSERT_NE(home->getChildByTag(HomeLayer::kSmallLettersTag), nullptr);
    ASSERT_NE(home->getChildByTag(HomeLayer::kWordsTag), nullptr);

    CVButton* button = HomeLayer::fastButtonWithImage("ui/star_rate.png");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
}

TEST_F(HomeLayerTest, HidingAllAtOnceAndStartingTheShowAgain) {
    // Uses up the intro, so the next screen shows its buttons at once and 0.3 s is enough to have
    // them in place.
    start();
    director()->reset();
    HomeLayer* home = start();  // a later visit: no intro
    advance(0.3);
    home->hideAllImmediatly();
    for (int tag : HomeLayer::uiTags()) {
        engine::Node* node = home->getChildByTag(tag);
        // Not every tag in the list needs a node on the screen, so those without one are passed
        // over.
        if (!node) continue;
        EXPECT_FALSE(node->isVisible()) << tag;
        EXPECT_LT(node->getPosition().distance(home->positionToHideButton(tag)), 0.01f) << tag;
    }
    home->startShow();  // shown again 0.2 s later
    advance(0.25);
    for (int tag : HomeLayer::uiTags()) {
        engine::Node* node = home->getChildByTag(tag);
        if (!node) continue;
        EXPECT_TRUE(node->isVisible()) << tag;
        EXPECT_LT(node->getPosition().distance(home->positionToShowButton(tag)), 0.01f) << tag;
    }
}

TEST_F(HomeLayerTest, TheLastStepOfTheIntroStartsTheIdleAnimationsUnlessAMenuOpens) {
    HomeLayer* home = start();
    ASSERT_FALSE(home->isPostIntro());
    // Called directly instead of waiting for the intro to run out. It has to work from the tags
    // alone, whatever step the intro has reached.
    home->startPostIntroAnim();
    EXPECT_TRUE(home->isPostIntro());
    EXPECT_NE(home->getChildByTag(HomeLayer::kParentsArrowTag), nullptr);
    engine::Node* robot = home->getChildByTag(HomeLayer::kRobotTag);
    ASSERT_NE(robot, nullptr);
    EXPECT_GT(robot->getNumberOfRunningActions(), 0u);

    director()->reset();
    HomeLayer* leaving = start();
    leaving->doUppercase();  // leaving for the capitals menu
    ASSERT_TRUE(leaving->isLeaving());
    // A late call from the intro must do nothing once a menu is opening, or the idle animations
    // would start on a screen that is going away.
    leaving->startPostIntroAnim();
    EXPECT_FALSE(leaving->isPostIntro());
}

TEST_F(HomeLayerTest, TheSoundCheckPlaysEveryLongSoundThenEachEffectTwice) {
    HomeLayer* home = start();
    // The home screen may already have made sounds through the same two calls, so only the calls
    // after these counts belong to the check.
    const size_t longBefore = side.callCount("org.vexa.tools.CVAudio", "playSound");
    const size_t poolBefore = side.callCount("org.vexa.tools.CVAudio", "playPool");
    home->testSound();
    const auto longs = side.callsTo("org.vexa.tools.CVAudio", "playSound");
    ASSERT_EQ(longs.size() - longBefore, HomeLayer::longSounds().size());
    EXPECT_EQ(longs[longBefore].args.at(1).asString(), "base/sound/ting-long.3gp");
    const auto effects = side.callsTo("org.vexa.tools.CVAudio", "playPool");
    const std::vector<std::string>& preloaded = SplashLayer::preloadedEffects();
    ASSERT_EQ(effects.size() - poolBefore, 2 * preloaded.size());
    for (size_t i = 0; i < preloaded.size(); ++i) {
        // The two plays of one effect follow each other: effect 3 is found at calls 6 and 7 after
        // poolBefore. The size asserted above keeps these indexes in range.
        EXPECT_EQ(effects[poolBefore + 2 * i].args.at(2).asString(), preloaded[i]);
        EXPECT_EQ(effects[poolBefore + 2 * i + 1].args.at(2).asString(), preloaded[i]);
    }
}

}  // namespace

namespace {

TEST_F(HomeLayerTest, EachItemButtonOpensItsOwnMenuInAShellScene) {
    struct Case {
        int tag;
        std::type_index menu;
    };
    // A type_index can be copied into a table, which a type_info cannot.
    const Case cases[] = {{HomeLayer::kCapitalsTag, typeid(UppercaseMenuView)},
                          {HomeLayer::kSmallLettersTag, typeid(LowercaseMenuView)},
                          {HomeLayer::kDigitsTag, typeid(NumbersMenuView)},
                          {HomeLayer::kWordsTag, typeid(WordsMenuView)},
                          {HomeLayer::kShapesTag, typeid(FormsMenuView)},
                          {HomeLayer::kRobotTag, typeid(AndroidMenuView)}};
    start();  // the first visit of the run plays the intro; the others show the buttons at once
    for (const Case& c : cases) {
        director()->reset();
        HomeLayer* home = start();
        advance(0.3);
        engine::Node* button = home->getChildByTag(c.tag);
        ASSERT_NE(button, nullptr) << c.tag;
        ASSERT_TRUE(button->isVisible()) << c.tag;
        tapSeen(button);
        advance(0.7);  // the slide from the right
        engine::Scene* scene = director()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        engine::Node* shell = scene->getChildByTag(MainLayer::kLayerTag);
        ASSERT_NE(shell, nullptr) << c.tag;
        engine::Node* menu = shell->getChildByTag(MainLayer::kMenuTag);
        ASSERT_NE(menu, nullptr) << c.tag;
        // typeid on the object gives its exact class, so a class derived from the expected menu,
        // or another menu sharing its base, would not pass.
        EXPECT_EQ(std::type_index(typeid(*menu)), c.menu) << c.tag;
    }
}

}  // namespace
