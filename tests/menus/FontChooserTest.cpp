// The style chooser and the first launch of the splash around it.
#include <ostream>
#include <string>

#include "engine/platform/Application.h"
#include "menus/HomeLayer.h"
#include "menus/SplashLayer.h"
#include "model/CVSettingsHelper.h"
#include "parents/FontChooser.h"
#include "platform/CVHelp.h"
#include "tests/menus/MenusFixture.h"
#include "toolkit/CVModalNode.h"

namespace {

// Drives the real splash with simulated time. Tests start it, let its time pass with advance, then
// look either at the chooser hanging on the splash or at the home layer of the running scene.
class FontChooserTest : public MenusTest {
protected:
    // The returned pointer is good while the splash's scene runs. Tests in which the splash goes
    // home at once ignore it.
    SplashLayer* startSplash() {
        SplashLayer* splash = SplashLayer::create();
        return show(splash, SplashLayer::kLayerTag);
    }
    // Waits past the minimum time and the fade.
    void leaveSplash() { advance(SplashLayer::kMinimumDisplayTime + SplashLayer::kFadeDuration + 0.1); }
    // Null when no scene runs or when the scene holds no HomeLayer under its tag, so a test can
    // use it both to prove and to rule out the arrival at home.
    static HomeLayer* runningHome() {
        engine::Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<HomeLayer*>(scene->getChildByTag(HomeLayer::kLayerTag)) : nullptr;
    }
    // The chooser is not a direct child of the modal: it is one of the views of the modal's scroll
    // controller. A null or different node gives null, since dynamic_cast passes null through.
    static FontChooser* chooserOf(engine::Node* modal) {
        auto* host = dynamic_cast<CVModalNode*>(modal);
        if (!host) return nullptr;
        for (CVScrollNode* view : host->getScrollController()->getViews()) {
            if (auto* chooser = dynamic_cast<FontChooser*>(view)) return chooser;
        }
        return nullptr;
    }
    // Counts by the sound's name in the second argument of playSound, so other sounds played
    // meanwhile do not disturb the number.
    size_t chooseFontSounds() const {
        size_t count = 0;
        for (const auto& call : side.callsTo("org.vexa.tools.CVAudio", "playSound")) {
            count += call.args.at(1).asString().find("choose-font") != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

// Header and footer take one row each, so four rows leave two for the six buttons. A seventh tag
// makes five rows, which fits three buttons to a row: 6 fill two rows and 7 need a third.
TEST_F(FontChooserTest, SixStylesMakeTwoButtonRowsBetweenHeaderAndFooter) {
    FontChooser* chooser =
        FontChooser::createView(device()->getModalTableSize(), false, CV_Scroll_View_Type_Title, "", false);
    ASSERT_NE(chooser, nullptr);
    chooser->rebuildScrollView();
    EXPECT_EQ(chooser->getRowCount(), 4);
    EXPECT_TRUE(chooser->isHeaderAtIndex(0));
    EXPECT_TRUE(chooser->isFooterAtIndex(3));
    EXPECT_FLOAT_EQ(chooser->heightForRowAtIndex(0), 120);
    EXPECT_FLOAT_EQ(chooser->heightForRowAtIndex(1), 132);
    EXPECT_FLOAT_EQ(chooser->heightForRowAtIndex(3), 188);
    // The new tags are counted after another rebuild, like the first set.
    chooser->setButtonTags({200, 201, 202, 203, 204, 205, 100});
    chooser->rebuildScrollView();
    EXPECT_EQ(chooser->getRowCount(), 5);
}

// The tag of a picture is not the style's number: 205 gives Jarman and 201 gives DN. Tag 100, a
// print style, ends as the French cursive.
TEST_F(FontChooserTest, APictureSetsItsStyleAndAPrintStyleFallsBackToTheFirstCursive) {
    struct Case {
        int tag;
        int style;
    };
    for (const Case& c : {Case{205, PX_FontStyle_CursiveJarman}, Case{201, PX_FontStyle_CursiveDN},
                          Case{100, PX_FontStyle_CursiveFR}}) {
        // The model is shared and keeps the flag from the previous round, so without this reset
        // the last check of the loop could pass on an old value.
        TracingModel::shared()->fontStyleChosen = false;
        FontChooser* chooser =
            FontChooser::createView(device()->getModalTableSize(), false, CV_Scroll_View_Type_Title, "", false);
        ASSERT_NE(chooser, nullptr);
        chooser->fontSelected(c.tag);
        EXPECT_EQ(TracingModel::shared()->getFontStyle(), c.style) << c.tag;
        EXPECT_TRUE(chooser->isStyleChosen());
        EXPECT_TRUE(TracingModel::shared()->fontStyleChosen);
    }
}

// Follows the whole first launch: the splash waits, the chooser opens with its sound, and a choice
// stores the style, marks the launch and leads home.
TEST_F(FontChooserTest, TheFirstLaunchAsksAndTheChosenStyleLeadsHome) {
    SplashLayer* splash = startSplash();
    leaveSplash();
    ASSERT_TRUE(splash->isChooserOpen());
    engine::Node* modal = splash->getChildByTag(SplashLayer::kChooserTag);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->getLocalZOrder(), SplashLayer::kChooserZOrder);
    advance(1.0);
    EXPECT_EQ(chooseFontSounds(), 1u);
    FontChooser* chooser = chooserOf(modal);
    ASSERT_NE(chooser, nullptr);
    // Selects the style directly, without a touch. The checks after the next advance go through
    // the model and the director, because the splash leaves together with its scene.
    chooser->fontSelected(205);
    advance(1.0);
    EXPECT_EQ(TracingModel::shared()->getFontStyle(), PX_FontStyle_CursiveJarman);
    EXPECT_NE(runningHome(), nullptr);
    // The default is false, so a key that was not written fails the check.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("HasLaunchedOnce", false));
    // The start survived its preload: the guard is gone.
    EXPECT_FALSE(CVHelp::hasKeyInFile("CrashAtLoad", userFolder() + "crashstartfile.plist"));
    EXPECT_EQ(chooseFontSounds(), 1u);
}

// Dismissing the modal without selecting a picture must not strand the user on the splash: a style
// is set for them and the start goes on.
TEST_F(FontChooserTest, ClosingWithoutAChoiceGivesZBCursive) {
    SplashLayer* splash = startSplash();
    leaveSplash();
    auto* modal = dynamic_cast<CVModalNode*>(splash->getChildByTag(SplashLayer::kChooserTag));
    ASSERT_NE(modal, nullptr);
    modal->dismiss();
    advance(1.0);
    EXPECT_EQ(TracingModel::shared()->getFontStyle(), PX_FontStyle_CursiveZB);
    EXPECT_NE(runningHome(), nullptr);
}

// A rebuild takes the old modal away, which must not count as closing without a choice. That would
// set ZB cursive and go home, so the test checks that neither happened.
TEST_F(FontChooserTest, AResizeRebuildsTheChooserAndKeepsWaiting) {
    SplashLayer* splash = startSplash();
    leaveSplash();
    const PX_FontStyle before = TracingModel::shared()->getFontStyle();
    // Holding a reference keeps the first modal's memory in use. Otherwise the new node could get
    // the same address and the comparison of the two pointers below would mean nothing.
    engine::RefPtr<engine::Node> first(splash->getChildByTag(SplashLayer::kChooserTag));
    ASSERT_NE(first.get(), nullptr);
    setFrame(900, 700);
    CVNotification::shared()->notify(CV_NOTIFICATION_FRAMESIZE);
    advance(1.5);
    EXPECT_TRUE(splash->isChooserOpen());
    engine::Node* rebuilt = splash->getChildByTag(SplashLayer::kChooserTag);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, first.get());
    EXPECT_EQ(runningHome(), nullptr);
    EXPECT_EQ(TracingModel::shared()->getFontStyle(), before);
}

TEST_F(FontChooserTest, LanguageOrCountrySettleTheStyleWithoutTheChooser) {
    setCountry("CH");  // the Java side's answer is lower-cased
    startSplash();
    leaveSplash();  // the splash is gone with its scene: no chooser was waited for
    advance(0.1);
    EXPECT_EQ(TracingModel::shared()->getFontStyle(), PX_FontStyle_CursiveSwiss);
    EXPECT_NE(runningHome(), nullptr);
}

// Prepares what a start that died in its preload leaves behind: the guard key is still in its
// file. The next start then loads no pool sounds, keeps the minimum time all the same and removes
// the key.
TEST_F(FontChooserTest, ALaterStartAfterACrashedPreloadSkipsItAndCountsFromThePicture) {
    ASSERT_TRUE(CVHelp::saveKeyInFile("CrashAtLoad", userFolder() + "crashstartfile.plist"));
    engine::UserDefault::getInstance()->setBoolForKey("HasLaunchedOnce", true);
    startSplash();
    EXPECT_EQ(side.callCount("org.vexa.tools.CVAudio", "loadPoolSound"), 0u);
    // Stops 0.1 before the minimum time, when home must not show yet. The next advance ends 0.2
    // past the minimum time plus the fade.
    advance(SplashLayer::kMinimumDisplayTime - 0.1);
    EXPECT_EQ(runningHome(), nullptr);
    advance(SplashLayer::kFadeDuration + 0.3);
    EXPECT_NE(runningHome(), nullptr);
    EXPECT_FALSE(CVHelp::hasKeyInFile("CrashAtLoad", userFolder() + "crashstartfile.plist"));
}

}  // namespace

namespace {

// Calls the splash's steps directly, without waiting for its timers, to separate the launch test
// from the timing.
TEST_F(FontChooserTest, TheLaunchTestAsksOnlyOnTheFirstLaunchAndLoadNextGoesHomeAtOnce) {
    SplashLayer* first = startSplash();
    first->loadFontChooser();
    EXPECT_TRUE(first->isChooserOpen());
    EXPECT_NE(first->getChildByTag(SplashLayer::kChooserTag), nullptr);

    // Drops the running scene so the next splash starts afresh; the pointer to the first one is
    // not used after this.
    director()->reset();
    engine::UserDefault::getInstance()->setBoolForKey("HasLaunchedOnce", true);
    SplashLayer* later = startSplash();
    later->loadFontChooser();
    EXPECT_FALSE(later->isChooserOpen());
    // A step of zero seconds lets the director carry out the scene change while no time passes,
    // which shows that the way home needs no wait.
    director()->step(0.0);
    EXPECT_NE(runningHome(), nullptr);

    director()->reset();
    const PX_FontStyle style = TracingModel::shared()->getFontStyle();
    startSplash()->loadNext();
    director()->step(0.0);
    EXPECT_NE(runningHome(), nullptr);
    EXPECT_EQ(TracingModel::shared()->getFontStyle(), style);
}

// The first start of the app on a device of that language and country.
struct FirstStart {
    const char* locale;
    const char* country;
    int style;  // -1: the chooser asks
};

// GoogleTest prints a parameter with this operator when a case fails. It must stay in the
// namespace of FirstStart to be found; otherwise the raw bytes are shown.
std::ostream& operator<<(std::ostream& out, const FirstStart& c) {
    return out << c.locale << " in \"" << c.country << "\"";
}

class FirstStartTest : public FontChooserTest, public ::testing::WithParamInterface<FirstStart> {
protected:
    // The language is set before the base class sets up, so that everything prepared there already
    // runs in it. The test asserts that the model took it.
    void SetUp() override {
        engine::Application::setCurrentLanguageFromLocale(GetParam().locale);
        FontChooserTest::SetUp();
        setCountry(GetParam().country);
    }
    // The language is process-wide, so it is reset last, after the base class is done, and does
    // not leak into later tests.
    void TearDown() override {
        FontChooserTest::TearDown();
        engine::Application::resetCurrentLanguage();
    }
};

TEST_P(FirstStartTest, FrenchGivesFrenchCursiveWithoutLoopsWhateverTheCountry) {
    const FirstStart& c = GetParam();
    const bool french = std::string(c.locale).rfind("fr", 0) == 0;
    ASSERT_EQ(TracingModel::shared()->getLanguage() == PX_Language_French, french);
    SplashLayer* splash = startSplash();
    leaveSplash();
    // A negative style means that neither language nor country decided: the chooser must be open,
    // and there is no style to compare, hence the early return.
    if (c.style < 0) {
        EXPECT_TRUE(splash->isChooserOpen());
        EXPECT_EQ(runningHome(), nullptr);
        return;
    }
    advance(0.1);
    EXPECT_EQ(TracingModel::shared()->getFontStyle(), c.style);
    EXPECT_NE(runningHome(), nullptr);
    // The style must also be in the saved settings and not just in memory. The default of -1
    // matches none of the styles expected here, so a missing key fails.
    EXPECT_EQ(CVHelp::intFromValueMap(CVSettingsHelper::currentPlistValues(), "FontStyle", -1), c.style);
}

// The second row is the telling one: French in Switzerland gives the French style, so language
// goes before country, while English in the same country gives the Swiss one. An empty country
// does not matter to French.
INSTANTIATE_TEST_SUITE_P(Splash, FirstStartTest,
                         ::testing::Values(FirstStart{"fr_FR.UTF-8", "us", PX_FontStyle_CursiveFRNoLoop},
                                           FirstStart{"fr_CH.UTF-8", "ch", PX_FontStyle_CursiveFRNoLoop},
                                           FirstStart{"en_US.UTF-8", "ch", PX_FontStyle_CursiveSwiss},
                                           FirstStart{"en_US.UTF-8", "us", -1},
                                           FirstStart{"fr_FR.UTF-8", "", PX_FontStyle_CursiveFRNoLoop}));

}  // namespace
