// The item menus on the build's models: the grid, the item buttons' touch
// rule, the choice and Next, the permission before a list, the way home,
// the paged menus and the idle animations.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "letters/CVSvgHelp.h"
#include "menus/FormMenus.h"
#include "menus/KanaMenus.h"
#include "menus/KeptPictures.h"
#include "menus/LetterMenus.h"
#include "menus/MainLayer.h"
#include "menus/WordsMenuView.h"
#include "model/CVProfilesActivities.h"
#include "model/WordList.h"
#include "platform/AppMapper.h"
#include "platform/CVDrawNode.h"
#include "platform/CVHelp.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"
#include "tests/menus/MenusFixture.h"
#include "toolkit/CVScrollNode.h"
#include "toolkit/PanelFactory.h"
#include "tracing/WordTracingLayer.h"

namespace {

// Lets a test take the button of an item away, as when it cannot be made.
class CapitalsWithAGap : public UppercaseMenuView {
public:
    // The inherited create() would build a plain UppercaseMenuView without dropButton(), so the
    // derived class needs its own.
    static CapitalsWithAGap* create() { return engine::createDefault<CapitalsWithAGap>(); }
    // The button leaves the screen first, then the reference held for its slot is released. The
    // slot is set to null and not erased, so the indexes of the other items stay the same and
    // still match their tags.
    void dropButton(int index) {
        ButtonMenu* button = _buttons.at(index);
        button->removeFromParentAndCleanup(true);
        button->release();
        _buttons[index] = nullptr;
    }
};

// Shared ground for the item menu tests. open() gives a menu that is already built, layer() gives
// the tracing layer that the menu hands its chosen item to, and rowsOf() reads the grid back from
// the button positions.
class ItemMenuTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The tracing layer belongs to the shared model and not to a menu, so it is made anew
        // here. Otherwise a letter left by the test before could satisfy a check.
        TracingModel::shared()->redoTracingLayer();
    }
    void TearDown() override {
        // The random source and the panel maker are static and would carry over into the next
        // test. One maker also refers to a local variable of its test, so it must be gone before
        // anything could call it again.
        AbstractTracingMenuView::setRandomSource({});
        PanelFactory::setMaker(PanelKind::LetterSounds, {});
        MenusTest::TearDown();
    }
    // The menu in a shell scene, built.
    template <class Menu>
    Menu* open(Menu* menu) {
        return openMenu(menu);
    }
    // Asked for afresh at each use, so no test holds on to a layer that the model has replaced.
    static WordTracingLayer* layer() { return TracingModel::shared()->getUniqueTracingLayer(); }
    // Items per row, a new row starting where x goes back to the left.
    static std::vector<int> rowsOf(const AbstractTracingMenuView* menu) {
        std::vector<int> rows;
        // Larger than any x on the screen, so the first button opens the first row.
        float lastX = 1e9f;
        for (ButtonMenu* button : menu->getButtons()) {
            if (!button) continue;
            // With x = 100, 300, 500, 100, 300 the result is {3, 2}. This relies on the buttons
            // being in reading order from left to right; two buttons at the same x count as one
            // row.
            if (button->getPosition().x < lastX) rows.push_back(0);
            ++rows.back();
            lastX = button->getPosition().x;
        }
        return rows;
    }
};

TEST_F(ItemMenuTest, TheCapitalsAndDigitsGridsInLandscapeAndPortrait) {
    UppercaseMenuView* capitals = open(UppercaseMenuView::create());
    ASSERT_EQ(capitals->buttonCount(), 26);
    // Rows of five would leave "Z" alone on a sixth row, so the last row takes it in: 4 * 5 + 6 =
    // 26. In portrait the rows of four end the same way, 5 * 4 + 6 = 26.
    EXPECT_EQ(rowsOf(capitals), (std::vector<int>{5, 5, 5, 5, 6}));
    // The tag of an item button is its index plus 20. Other tests depend on this when they pass
    // both numbers to buttonChoiceDone(), such as 2 and 22.
    for (int i = 0; i < 26; ++i) EXPECT_EQ(capitals->getChildByTag(20 + i), capitals->buttonAt(i)) << i;
    EXPECT_EQ(capitals->buttonAt(0)->getName(), "A");
    EXPECT_TRUE(capitals->buttonAt(0)->isVisible());
    EXPECT_EQ(CVSound::shared()->getMusicName(), "letterchoice");
    EXPECT_EQ(capitals->getChildByTag(AbstractTracingMenuView::kTagLoading), nullptr);

    director()->reset();
    NumbersMenuView* digits = open(NumbersMenuView::create());
    EXPECT_EQ(rowsOf(digits), (std::vector<int>{5, 5}));

    director()->reset();
    setFrame(768, 1024);
    UppercaseMenuView* portrait = open(UppercaseMenuView::create());
    EXPECT_EQ(rowsOf(portrait), (std::vector<int>{4, 4, 4, 4, 4, 6}));
}

TEST_F(ItemMenuTest, ThePicturesOfAMenuStayDecodedForTheNextMenuAndOthersGo) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    ASSERT_NE(cache->addImage("ui/star_rate.png"), nullptr);  // used by no menu
    open(UppercaseMenuView::create());
    ASSERT_NE(cache->getTextureForKey(AppMapper::getBackgroundBase()), nullptr);
    ASSERT_NE(cache->getTextureForKey("ui/backButton.png"), nullptr);
    // The shell goes when another scene has replaced it.
    director()->replaceScene(engine::Scene::create());
    // The replaced shell is only let go while frames run, and the cache is cleared of other
    // pictures along with it.
    advance(0.1);
    EXPECT_NE(cache->getTextureForKey(AppMapper::getBackgroundBase()), nullptr);
    EXPECT_NE(cache->getTextureForKey("ui/backButton.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("ui/tracing-next-button.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("ui/star_rate.png"), nullptr);
    // The kept pictures are bounded in number, so keeping them for the next menu cannot fill the
    // memory menu after menu.
    EXPECT_LE(KeptPictures::size(), KeptPictures::kCapacity);
}

TEST_F(ItemMenuTest, AButtonChoosesOnATapAndNotOnASwipeOrWhenDisabled) {
    UppercaseMenuView* menu = open(UppercaseMenuView::create());
    ButtonMenu* a = menu->buttonAt(0);
    ButtonMenu* b = menu->buttonAt(1);
    const engine::Vec2 at = world(a);
    // Twice the allowed distance. On a width of 1000 the limit is 50, this move is 100, and the
    // accepted one further down is 20.
    const float far = 0.1f * device()->sizeWidth();
    // Out and back: the finger went farther than 5 % of the width.
    engine::EventDispatcher* events = director()->getEventDispatcher();
    events->handleTouchesBegin({1}, {at.x}, {at.y});
    events->handleTouchesMove({1}, {at.x + far}, {at.y});
    // The finger is lifted exactly where it came down. Comparing only the two ends would take this
    // for a tap, so the button has to remember how far the finger went.
    events->handleTouchesEnd({1}, {at.x}, {at.y});
    EXPECT_FALSE(menu->isInTracing());
    b->setEnabled(false);
    tap(world(b));
    EXPECT_FALSE(menu->isInTracing());
    // A small slip of 2 % of the width is still a tap, since a finger rarely stays quite still.
    touch(at, at + engine::Vec2(0.02f * device()->sizeWidth(), 0));
    EXPECT_TRUE(menu->isInTracing());
    EXPECT_EQ(menu->getSelectedIndex(), 0);
    EXPECT_EQ(layer()->getCurrentLetter(), "A");
}

// A node's content rectangle in world space (axis-aligned: no rotation here).
engine::Rect worldRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Both corners are converted, so the scales of the node and its parents are included. The
    // content size alone would be right only at scale 1.
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

TEST_F(ItemMenuTest, AButtonsRectangleIsCentredOnItsPictureAndTakesTheTapAtItsCentre) {
    UppercaseMenuView* menu = open(UppercaseMenuView::create());
    for (ButtonMenu* button : menu->getButtons()) {
        const engine::Rect box = worldRect(button);
        const engine::Rect picture = worldRect(button->getChildByTag(ButtonMenu::kContentTag));
        EXPECT_NEAR(box.getMidX(), picture.getMidX(), 0.01f) << button->getName();
        EXPECT_NEAR(box.getMidY(), picture.getMidY(), 0.01f) << button->getName();
        // The rectangle may be wider than the picture but not narrower, while the height has to
        // match. The small margin allows for rounding.
        EXPECT_GE(box.size.width, picture.size.width - 0.01f) << button->getName();
        EXPECT_NEAR(box.size.height, picture.size.height, 0.01f) << button->getName();
        // Ties the rectangle to the point that the other tests tap: world() must land on the
        // middle of the box, not on a corner.
        EXPECT_EQ(engine::Vec2(box.getMidX(), box.getMidY()).distance(world(button)) < 0.01f, true)
            << button->getName() << ": the position is the centre";
    }
    ButtonMenu* a = menu->buttonAt(0);
    const engine::Rect box = worldRect(a);
    tap(engine::Vec2(box.getMidX(), box.getMidY()));
    EXPECT_TRUE(menu->isInTracing());
    EXPECT_EQ(layer()->getCurrentLetter(), "A");
}

TEST_F(ItemMenuTest, TracingStartsAfterTheFlightAndNextSkipsItemsWithoutAButton) {
    CapitalsWithAGap* menu = open(CapitalsWithAGap::create());
    menu->dropButton(25);
    // Item 24 is "Y", with tag 20 + 24 = 44. The call stands in for a tap, so the time counts from
    // this line.
    menu->buttonChoiceDone(24, 44);
    EXPECT_TRUE(layer()->getInactive());
    // Tracing starts 0.2 s after the flight is over. The two waits below look 0.05 s before and
    // 0.05 s after that moment, at 2.85 s and 2.95 s.
    const float start = menu->getSelectedAnimationDuration() + 0.2f;
    EXPECT_FLOAT_EQ(start, 2.9f);  // no name sound: o = 1.5
    advance(start - 0.05);
    EXPECT_TRUE(layer()->getInactive());
    advance(0.1);
    EXPECT_FALSE(layer()->getInactive());
    EXPECT_FALSE(menu->isSelectionFlying());

    menu->nextCallback();  // "Z" has no button: on to "A"
    EXPECT_EQ(menu->getSelectedIndex(), 0);
    EXPECT_EQ(layer()->getCurrentLetter(), "A");
}

TEST_F(ItemMenuTest, ALongerNameSoundDelaysTheStartOfTracing) {
    // The answer is in milliseconds and has to be set before the item is chosen, because the
    // choice works out its times from it.
    side.setAnswer("org.vexa.tools.CVAudio", "durationForFile", engine::JavaValue(3000));  // 3 s
    UppercaseMenuView* menu = open(UppercaseMenuView::create());
    menu->buttonChoiceDone(0, 20);
    // The sound's length takes the place of the 1.5 s used without a sound: 1.5 + 1.4 = 2.9
    // before, 3.0 + 1.4 = 4.4 here.
    EXPECT_FLOAT_EQ(menu->getSelectedAnimationDuration() + 0.2f, 4.4f);
    advance(4.35);
    EXPECT_TRUE(layer()->getInactive());
    advance(0.1);
    EXPECT_FALSE(layer()->getInactive());
}

TEST_F(ItemMenuTest, APermissionAnswerOpensOnlyTheListThatWasAskedFor) {
    int opened = 0;
    // Counts the panels made. It refers to the local counter, which is why TearDown() has to
    // remove it.
    PanelFactory::setMaker(PanelKind::LetterSounds, [&opened](const PanelArgs& args) -> engine::Node* {
        ++opened;
        return CVScrollNode::createMainViewWithType(args.size, CV_Scroll_View_Type_Title, args.title, false);
    });
    UppercaseMenuView* menu = open(UppercaseMenuView::create());
    EXPECT_EQ(menu->getPendingList(), -1);
    // Nobody has asked for a list yet, so this answer must open nothing, even after the wait that
    // is long enough for a list that was asked for.
    CVNotification::shared()->notify(CV_NOTIFICATION_PERM_RECORD_AUDIO_GRANTED);
    advance(0.6);
    EXPECT_EQ(opened, 0);

    TracingModel::shared()->setTracingSettingBool("educateuserrecordaudio", false);
    AppMapper::setOkToRecord(0);
    // The list does not open yet: its number, 0, is kept as pending until the permission is
    // answered, and -1 means that none is waiting.
    menu->doAudioList();
    EXPECT_EQ(menu->getPendingList(), 0);
    // Refusing still opens the list, as the answer only ends the wait.
    CVNotification::shared()->notify(CV_NOTIFICATION_PERM_RECORD_AUDIO_REFUSED);
    advance(0.6);
    EXPECT_EQ(opened, 1);
    EXPECT_NE(menu->getChildByTag(AbstractTracingMenuView::kTagLetterSoundModal), nullptr);
    EXPECT_EQ(menu->getPendingList(), -1);
    // The pending number was used up by the first answer, so a second one finds nothing to open
    // and the count stays at 1.
    CVNotification::shared()->notify(CV_NOTIFICATION_PERM_RECORD_AUDIO_GRANTED);
    advance(0.6);
    EXPECT_EQ(opened, 1);
}

TEST_F(ItemMenuTest, LeavingDisablesTheButtonsAtOnceAndBackOnTheLoadingLabelStays) {
    UppercaseMenuView* menu = open(UppercaseMenuView::create());
    menu->menuBackAction();
    // Read straight after the call with no frame in between, so a quick second tap cannot choose
    // an item while the menu is leaving.
    for (ButtonMenu* button : menu->getButtons()) EXPECT_FALSE(button->getEnabled());
    EXPECT_EQ(menu->getChildByTag(AbstractTracingMenuView::kTagTracingLayer), nullptr);
}

TEST_F(ItemMenuTest, BackOnTheLoadingLabelOnlyRemovesIt) {
    // The scene is put together by hand because open() returns a menu that is already built, and
    // the loading label would then be gone.
    UppercaseMenuView* menu = UppercaseMenuView::create();
    engine::Scene* scene = MainLayer::createScene();
    scene->getChildByTag(MainLayer::kLayerTag)->addChild(menu, 0, MainLayer::kMenuTag);
    director()->runWithScene(scene);
    // One frame of no length: the menu enters the scene and shows its label, but the delay before
    // the build has not begun to run out.
    director()->step(0.0);
    ASSERT_NE(menu->getChildByTag(AbstractTracingMenuView::kTagLoading), nullptr);
    menu->menuBackAction();
    EXPECT_EQ(menu->getChildByTag(AbstractTracingMenuView::kTagLoading), nullptr);
    // Long enough for the build to finish. The same scene is still running and all 26 buttons are
    // there, so back on the label neither leaves the menu nor stops the build.
    advance(1.0);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(menu->buttonCount(), 26);
}

TEST_F(ItemMenuTest, ANewWindowSizeWhileTracingKeepsTheItem) {
    UppercaseMenuView* menu = open(UppercaseMenuView::create());
    menu->buttonChoiceDone(2, 22);
    // Past the 2.9 s that flight and start take without a name sound, so the new size arrives
    // while the letter is being traced.
    advance(3.0);
    ASSERT_FALSE(layer()->getInactive());
    setFrame(1200, 800);
    CVNotification::shared()->notify(CV_NOTIFICATION_FRAMESIZE);
    advance(0.3);
    EXPECT_TRUE(menu->isInTracing());
    EXPECT_EQ(menu->getSelectedIndex(), 2);
    EXPECT_EQ(layer()->getCurrentLetter(), "C");
    // The buttons are all there after the new size, but only that of the item being traced may
    // show. A visible "D" would lie over the tracing.
    ASSERT_EQ(menu->buttonCount(), 26);
    EXPECT_TRUE(menu->buttonAt(2)->isVisible());
    EXPECT_FALSE(menu->buttonAt(3)->isVisible());
}

TEST_F(ItemMenuTest, ShapesStartTracingAtOnceWithoutGuideLinesAndTurnPagesBySwipes) {
    FormsMenuView* shapes = open(FormsMenuView::create());
    // Many more shapes than fit on one page, which the swipes below need.
    ASSERT_EQ(shapes->buttonCount(), 49);
    ASSERT_GT(shapes->pageCount(), 1);
    EXPECT_TRUE(shapes->hasSwipeListener());
    EXPECT_EQ(shapes->getVisibleIndexes().front(), 0);
    EXPECT_TRUE(shapes->getChildByTag(AbstractTracingMenuView::kTagMenuNextButton)->isVisible());
    EXPECT_FALSE(shapes->getChildByTag(AbstractTracingMenuView::kTagPreviousButton)->isVisible());

    // Exactly 5 % of the width turns nothing; a little more turns one page 0.15 s later.
    const float W = device()->sizeWidth();
    const float threshold = PaginationView::kSwipeThreshold * W;
    const engine::Vec2 from(2 * threshold, 20);  // so that the move is exactly the threshold
    touch(from, from - engine::Vec2(threshold, 0));
    // Twice the 0.15 s that a page turn waits, so a turn started by mistake would show here.
    advance(0.3);
    EXPECT_EQ(shapes->getCurrentPage(), 0);
    touch(from, from - engine::Vec2(0.06f * W, 0));
    // The page number changes only after the wait: still 0 after 0.1 s, 1 after 0.2 s.
    advance(0.1);
    EXPECT_EQ(shapes->getCurrentPage(), 0);
    advance(0.1);
    EXPECT_EQ(shapes->getCurrentPage(), 1);
    EXPECT_TRUE(shapes->getChildByTag(AbstractTracingMenuView::kTagPreviousButton)->isVisible());
    // Lets the slide finish. The incoming buttons take taps only when they have arrived.
    advance(0.6);

    // The incoming page's buttons answer a tap once the page has come in.
    const int first = shapes->getPageStarts().at(1);
    tapSeen(shapes->buttonAt(first));
    ASSERT_TRUE(shapes->isInTracing());
    EXPECT_EQ(shapes->getSelectedIndex(), first);
    EXPECT_EQ(layer()->getCurrentLetter(), shapes->getLetterAtIndex(first));
    // While a shape is traced the finger draws long strokes, which would turn pages if the swipe
    // listener were still there. Going back puts it in again.
    EXPECT_FALSE(shapes->hasSwipeListener());
    EXPECT_FALSE(layer()->isGuidingLineShown());
    // Unlike a capital, a chosen shape does not fly: its button shrinks to nothing at once, and
    // tracing opens after a quarter of a second instead of 2.9 s.
    EXPECT_FLOAT_EQ(shapes->buttonAt(first)->getScale(), 0.0f);
    advance(0.25);
    EXPECT_FALSE(layer()->getInactive());

    // Back: the page shown before comes back.
    shapes->menuBackAction();
    EXPECT_EQ(shapes->getCurrentPage(), 1);
    EXPECT_TRUE(shapes->hasSwipeListener());
    EXPECT_TRUE(shapes->buttonAt(first)->isVisible());
}

TEST_F(ItemMenuTest, ASecondNextDuringAPageSlideEndsTheFirstSlideAndOnlyTheNewPageIsSeen) {
    FormsMenuView* shapes = open(FormsMenuView::create());
    ASSERT_GE(shapes->pageCount(), 3);
    engine::Node* next = shapes->getChildByTag(AbstractTracingMenuView::kTagMenuNextButton);
    tapSeen(next);
    // Well inside the first slide, so the second tap has to end that slide before it can start its
    // own.
    advance(0.15);
    tapSeen(next);
    EXPECT_EQ(shapes->getCurrentPage(), 2);
    const std::vector<int> page0 = shapes->indexesOfPage(0);
    const std::vector<int> page2 = shapes->indexesOfPage(2);
    auto onPage = [](const std::vector<int>& page, int i) { return std::find(page.begin(), page.end(), i) != page.end(); };
    // Mid-slide page 1 leaves and page 2 comes; page 0 is gone. After it only page 2 is there.
    for (double wait : {0.2, 0.5}) {
        advance(wait);
        for (int i = 0; i < static_cast<int>(shapes->getButtons().size()); ++i) {
            ButtonMenu* button = shapes->buttonAt(i);
            // The waits add up to 0.2 s and 0.7 s. At the first look page 1 may still be on its
            // way out, so only page 0 must be gone; at the second everything outside page 2 must
            // be.
            const bool gone = wait < 0.5 ? onPage(page0, i) : !onPage(page2, i);
            if (!button || !gone) continue;
            EXPECT_FALSE(button->isVisible()) << shapes->getLetterAtIndex(i) << " after " << wait;
            // A hidden button that still answered would catch taps meant for the button of the new
            // page at the same place.
            EXPECT_FALSE(button->getEnabled()) << shapes->getLetterAtIndex(i) << " after " << wait;
        }
    }
    for (int i : page2) {
        ASSERT_NE(shapes->buttonAt(i), nullptr);
        EXPECT_TRUE(shapes->buttonAt(i)->isVisible()) << i;
        EXPECT_TRUE(shapes->buttonAt(i)->getEnabled()) << i;
        // Compared exactly, so a slide that was cut short must still leave its buttons on their
        // home positions and not a little beside them.
        EXPECT_EQ(shapes->buttonAt(i)->getPosition(), shapes->getHomePositions()[i]) << i;
    }
    ButtonMenu* last = shapes->buttonAt(page2.back());
    tapSeen(last);
    ASSERT_TRUE(shapes->isInTracing());
    EXPECT_EQ(shapes->getSelectedIndex(), page2.back());
    EXPECT_EQ(layer()->getCurrentLetter(), shapes->getLetterAtIndex(page2.back()));
}

TEST_F(ItemMenuTest, OnePageOfRobotsHidesNextAndPrevious) {
    AndroidMenuView* robots = open(AndroidMenuView::create());
    ASSERT_EQ(robots->buttonCount(), 12);
    EXPECT_EQ(robots->getLetters().back(), "android12");
    // How many robots fit depends on their drawings and the screen, so with more pages the rest of
    // the test has nothing to say.
    if (robots->pageCount() > 1) GTEST_SKIP() << "the robot drawings do not fit on one page on this screen";
    EXPECT_FALSE(robots->hasSwipeListener());
    EXPECT_FALSE(robots->getChildByTag(AbstractTracingMenuView::kTagMenuNextButton)->isVisible());
    EXPECT_FALSE(robots->getChildByTag(AbstractTracingMenuView::kTagPreviousButton)->isVisible());
    // Asking for the next page when there is none keeps page 0 and does not run past the end.
    robots->moveToPage(true);
    EXPECT_EQ(robots->getCurrentPage(), 0);
}

TEST_F(ItemMenuTest, WordsAreLaidOutInLinesAndTracedFromTheTop) {
    WordsMenuView* words = open(WordsMenuView::create());
    const int count = words->itemCount();
    ASSERT_GT(count, 0);
    // A words menu keeps its items as words and leaves the letters empty, so the item count has to
    // come from itemCount().
    EXPECT_EQ(words->getLetters().size(), 0u);
    ASSERT_NE(words->buttonAt(0), nullptr);
    // The button carries the word without the blanks around it, whereas the tracing layer further
    // down gets the word just as it stands in the list.
    EXPECT_EQ(words->buttonAt(0)->getWord(), CVHelp::trim(words->getWords()[0]));
    EXPECT_EQ(words->getVisibleIndexes().front(), 0);
    const engine::Vec2 home = words->getHomePositions()[0];
    EXPECT_LT(home.x, device()->sizeWidth() / 2);  // the first word starts the first line
    words->buttonChoiceDone(0, 20);
    advance(0.25);
    EXPECT_FALSE(layer()->getInactive());
    EXPECT_EQ(layer()->getCurrentWord(), words->getWords()[0]);
    // 0.65 s after the choice the word has reached the top middle, in the upper quarter of the
    // screen. Tracing was already open at 0.25 s, so it does not wait for this move.
    advance(0.4);
    const engine::Vec2 top = words->buttonAt(0)->getPosition();
    EXPECT_NEAR(top.x, device()->sizeWidth() / 2, 1.0);
    EXPECT_GT(top.y, device()->sizeHeight() * 0.75f);
}

TEST_F(ItemMenuTest, InTheFiveStarModeEachItemShowsItsBestStarsOneSecondApart) {
    TracingModel* model = TracingModel::shared();
    model->setLearningMode(0);
    ActivityResult* record = ActivityResult::create();
    record->name = "B";
    // The record counts for "B" only if its name is the item and its mode is the current font
    // style; otherwise the menu would find no stars for it.
    record->mode = model->getFontStyleString();
    record->addResultAndResultAndDetails("step", "5", "");
    model->getProfilesReports()->getActivities("TracingStars")->addActivityResult(record);

    UppercaseMenuView* menu = UppercaseMenuView::create();
    engine::Scene* scene = MainLayer::createScene();
    scene->getChildByTag(MainLayer::kLayerTag)->addChild(menu, 0, MainLayer::kMenuTag);
    director()->runWithScene(scene);
    director()->step(0.0);
    // Stops one frame after the build, so that the waits for the stars below count from a known
    // moment.
    advance(AbstractTracingMenuView::kBuildDelay + 1.0 / 60);
    ButtonMenu* b = menu->buttonAt(1);
    std::vector<engine::Node*> stars;
    for (engine::Node* child : b->getChildren()) {
        if (child->getTag() == AbstractTracingMenuView::kTagStar) stars.push_back(child);
    }
    ASSERT_EQ(stars.size(), 5u);
    for (engine::Node* child : menu->buttonAt(0)->getChildren()) EXPECT_NE(child->getTag(), 12376);
    // The fifth star is the last to come, four gaps of one second after the first. At 4.05 s it is
    // still at scale 0 while the fourth is full; 0.1 s later it is full too.
    advance(4.05);
    EXPECT_FLOAT_EQ(stars[4]->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(stars[3]->getScale(), 1.0f);
    advance(0.1);
    EXPECT_FLOAT_EQ(stars[4]->getScale(), 1.0f);
    // The orbit: radius at least 40 around the button's centre.
    advance(1.0);
    // A height of 100 gives 26.3, so the minimum of 40 counts; a height of 190 gives 50. The
    // margin of 15 leaves room for an orbit that is not a perfect circle.
    EXPECT_NEAR(stars[0]->getPosition().length(), std::max(b->getContentSize().height / 3.8f, 40.0f), 15.0f);
}

TEST_F(ItemMenuTest, ANewCurrentWordListIsLaidOutAgainAfterTheLoadingDelay) {
    WordsMenuView* words = open(WordsMenuView::create());
    ASSERT_GT(words->buttonCount(), 0);
    WordList* list = WordList::create();
    list->setName("two");
    list->addWord("sun");
    list->addWord("moon");
    TracingModel::shared()->setCurrentWordList(list);  // model event 3
    // The old buttons go at once, together with the change of the list, so no word of the old list
    // can be chosen while the loading label is up.
    EXPECT_EQ(words->buttonCount(), 0);
    EXPECT_NE(words->getChildByTag(AbstractTracingMenuView::kTagLoading), nullptr);
    advance(AbstractTracingMenuView::kBuildDelay + 0.05);
    ASSERT_EQ(words->buttonCount(), 2);
    EXPECT_EQ(words->buttonAt(1)->getWord(), "moon");
    EXPECT_EQ(words->getCurrentPage(), 0);
    EXPECT_EQ(words->getChildByTag(AbstractTracingMenuView::kTagLoading), nullptr);
}

TEST_F(ItemMenuTest, IdleAnimationsStartSevenSecondsAfterTheBuild) {
    // Without a fixed number the animation would differ from run to run; 0 picks the one that
    // moves the button up and back.
    AbstractTracingMenuView::setRandomSource([] { return 0.0f; });  // the bounce
    UppercaseMenuView* menu = open(UppercaseMenuView::create());
    ButtonMenu* a = menu->buttonAt(0);
    const engine::Vec2 home = a->getPosition();
    // Still at home at 7.2 s, above it at 7.45 s, and back by 7.95 s. The button must return to
    // its place, as taps and the grid go by it.
    advance(7.0 + 0.2);
    EXPECT_EQ(a->getPosition(), home);
    advance(0.25);
    EXPECT_GT(a->getPosition().y, home.y);
    advance(0.5);
    EXPECT_NEAR(a->getPosition().y, home.y, 0.01);
}

}  // namespace

namespace {

// A letter menu and the end of each item's model file name.
struct HandOver {
    // Only used to print the case, so that a failure names the menu.
    const char* menu;
    std::function<AbstractTracingMenuView*()> create;
    // Gives the expected end of the model path for one item, as each menu has its own rule for
    // file names.
    std::function<std::string(const std::string& item)> fileEnd;
};

// The test framework finds this operator by the type of its argument. Without it a failing case
// would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const HandOver& c) { return out << c.menu; }

class HandOverTest : public ItemMenuTest, public ::testing::WithParamInterface<HandOver> {};

// Goes through the whole menu in one scene, choosing an item and coming back each time, so a
// choice that leaves something behind shows up at the next item.
TEST_P(HandOverTest, ATapOnEachItemTracesThatItemsOwnModel) {
    AbstractTracingMenuView* menu = open(GetParam().create());
    ASSERT_GT(menu->buttonCount(), 0);
    for (int i = 0; i < static_cast<int>(menu->getButtons().size()); ++i) {
        ButtonMenu* button = menu->buttonAt(i);
        ASSERT_NE(button, nullptr) << i;
        const std::string item = menu->getLetterAtIndex(i);
        tapSeen(button);
        ASSERT_TRUE(menu->isInTracing()) << item;
        EXPECT_EQ(menu->getSelectedIndex(), i);
        EXPECT_EQ(layer()->getCurrentLetter(), item);
        const std::string path = layer()->getModelPath();
        // "A" gives "-a-maj.svg" among the capitals and "a" gives "-a.svg" among the small
        // letters. The hyphen in front makes the whole item name count, not just its last sign.
        const std::string end = GetParam().fileEnd(item);
        // The lengths are compared first: with a path shorter than the expected end, the
        // subtraction would wrap around to a huge position.
        EXPECT_TRUE(path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
            << item << ": " << path;
        menu->menuBackAction();
        // The next tap needs its button back in place, so the way home has to be over before the
        // loop goes on.
        advance(0.6);  // the chosen button is home again
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, HandOverTest,
    ::testing::Values(
        HandOver{"capitals", [] { return UppercaseMenuView::create(); },
                 [](const std::string& item) { return "-" + CVHelp::toLower(item) + "-maj.svg"; }},
        HandOver{"small letters", [] { return LowercaseMenuView::create(); },
                 [](const std::string& item) { return "-" + item + ".svg"; }},
        HandOver{"digits", [] { return NumbersMenuView::create(); },
                 [](const std::string& item) { return "-" + item + ".svg"; }}));

}  // namespace

namespace {

TEST_F(ItemMenuTest, NextGoesToTheFollowingItemWithAButtonAndWrapsAfterTheLast) {
    struct Case {
        int missing;  // the item without a button, or -1
        int chosen;
        int next;
    };
    // Indexes run from 0 for "A" to 25 for "Z". The third case needs both rules at once: 24 + 1 =
    // 25 has no button, and one further wraps to 0.
    const Case cases[] = {
        {-1, 12, 13},  // the following item
        {-1, 25, 0},   // past "Z": wraps to "A"
        {25, 24, 0},   // "Z" has no button: skipped, then wraps
        {24, 23, 25},  // "Y" has no button: skipped to "Z", no wrap
    };
    for (const Case& c : cases) {
        director()->reset();
        CapitalsWithAGap* menu = open(CapitalsWithAGap::create());
        if (c.missing >= 0) menu->dropButton(c.missing);
        // Tapped before any Next and never on the missing item, so the chosen button exists in all
        // four cases.
        tapSeen(menu->buttonAt(c.chosen));
        ASSERT_EQ(menu->getSelectedIndex(), c.chosen);
        // Longer than the 2.9 s of the flight, so Next is pressed while the letter is being traced
        // and not while it is still on its way.
        advance(3.0);
        menu->nextCallback();
        EXPECT_EQ(menu->getSelectedIndex(), c.next) << "after " << c.chosen;
        EXPECT_EQ(layer()->getCurrentLetter(), menu->getLetterAtIndex(c.next)) << "after " << c.chosen;
        EXPECT_TRUE(menu->isInTracing());
    }
}

TEST_F(ItemMenuTest, NextWalksEveryShapeWithItsOwnModelAndWrapsAfterTheLast) {
    FormsMenuView* shapes = open(FormsMenuView::create());
    ASSERT_EQ(shapes->buttonCount(), 49);
    tapSeen(shapes->buttonAt(0));
    ASSERT_TRUE(shapes->isInTracing());
    // One step more than there are shapes left after the first: steps 1 to 48 reach indexes 1 to
    // 48, and step 49 gives 49 % 49 = 0, back at the start.
    for (int step = 1; step <= 49; ++step) {
        advance(0.3);
        shapes->nextCallback();
        const int expected = step % 49;
        EXPECT_EQ(shapes->getSelectedIndex(), expected);
        // Checked against the name at the expected index, so a menu that moved its index but kept
        // the old model would fail.
        const std::string end = "-" + FormsMenuView::shapeNames()[expected] + ".svg";
        const std::string path = layer()->getModelPath();
        EXPECT_TRUE(path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
            << step << ": " << path;
    }
    EXPECT_EQ(shapes->getCurrentPage(), 0);  // Next while tracing turns no page
}

}  // namespace

namespace {

CVDrawNode* gridOf(engine::Node* menu) {
    // Looks at the direct children only and returns the first drawing node, or null when the menu
    // has none.
    for (engine::Node* child : menu->getChildren()) {
        if (auto* grid = dynamic_cast<CVDrawNode*>(child)) return grid;
    }
    return nullptr;
}

TEST_F(ItemMenuTest, TheKanaSitInTheCellsOfTheSyllabaryOverItsGrid) {
    using Kana = JapanStandardKataganaMenuView;
    Kana* menu = open(Kana::create());
    ASSERT_EQ(menu->buttonCount(), 46);
    const std::vector<std::string> items = Kana::kana();
    const Kana::Lines table = Kana::syllabaryTable();
    const float W = device()->sizeWidth();
    const engine::Vec2 O = device()->getOrigin();
    std::vector<float> lineY(table.size(), 0.0f);
    for (size_t i = 0; i < table.size(); ++i) {
        int cells = 0;
        for (size_t j = 0; j < table[i].size(); ++j) {
            if (table[i][j] == " ") continue;
            // The table is ordered by lines and the buttons by item, so the index of the button is
            // looked up from its sign.
            const int k = static_cast<int>(std::find(items.begin(), items.end(), table[i][j]) - items.begin());
            ButtonMenu* button = menu->buttonAt(k);
            ASSERT_NE(button, nullptr) << table[i][j];
            EXPECT_EQ(menu->getChildByTag(k + 20), button) << table[i][j];
            EXPECT_EQ(button->getName(), table[i][j]);
            EXPECT_TRUE(button->isVisible()) << table[i][j];
            // Ten columns share the width and a sign stands in the middle of its own: column 0 at
            // 0.05 of the width, column 9 at 0.95. Empty cells keep their column, so signs after a
            // gap do not move up.
            EXPECT_NEAR(button->getPosition().x, O.x + (j + 0.5f) * W / 10, 0.01) << table[i][j];
            lineY[i] += button->getPosition().y;
            ++cells;
        }
        // Buttons of one line may differ a little in height, so lines are compared by their
        // average. That needs at least one sign in a line, or the division would be by zero.
        lineY[i] /= static_cast<float>(cells);
        if (i > 0) {
            EXPECT_LT(lineY[i], lineY[i - 1]) << "line " << i;
        }
    }
    // The grid: a line above, one under each line of cells and nine between the columns.
    CVDrawNode* grid = gridOf(menu);
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->getVertexCount(), 0u);
    EXPECT_TRUE(grid->isVisible());
    tapSeen(menu->buttonAt(0));
    ASSERT_TRUE(menu->isInTracing());
    EXPECT_EQ(layer()->getCurrentLetter(), "あ");
    // The grid is a separate node beside the buttons, so it must be hidden on its own when tracing
    // starts and shown again on the way back.
    EXPECT_FALSE(grid->isVisible());
    menu->menuBackAction();
    EXPECT_TRUE(grid->isVisible());
}

TEST_F(ItemMenuTest, TheKanaDigitsPutZeroAtTheRightOfTheFirstLineAndOneUnderItWithoutGrid) {
    JapanNumbersMenuView* menu = open(JapanNumbersMenuView::create());
    ASSERT_EQ(menu->buttonCount(), 10);
    ButtonMenu* zero = menu->buttonAt(0);
    ButtonMenu* one = menu->buttonAt(1);
    const float W = device()->sizeWidth();
    // Five columns here: the middle of the last one is at 4.5 / 5, or 0.9 of the width. "1" shares
    // that column, so the digits run down from the right-hand side.
    EXPECT_NEAR(zero->getPosition().x, device()->getOrigin().x + 4.5f * W / 5, 0.01);
    EXPECT_NEAR(one->getPosition().x, zero->getPosition().x, 0.01);
    EXPECT_LT(one->getPosition().y, zero->getPosition().y);
    CVDrawNode* grid = gridOf(menu);
    ASSERT_NE(grid, nullptr);
    // The drawing node is there but empty: this menu shares the grid code and simply draws no
    // lines.
    EXPECT_EQ(grid->getVertexCount(), 0u);
}

}  // namespace

namespace {

// The widest run of opaque pixels across the middle row of a thumbnail.
int strokeWidthAcrossTheMiddle(const std::vector<unsigned char>& rgba, int width, int height) {
    int best = 0, run = 0;
    const int y = height / 2;
    for (int x = 0; x < width; ++x) {
        // Four bytes a pixel, the fourth being its opacity. With a width of 10, x = 3 and y = 2
        // the byte is (20 + 3) * 4 + 3 = 95. Faint edge pixels of 128 or less end the run, so the
        // soft border does not add to the width.
        run = rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] > 128 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

}  // namespace

// A child looks at the menus from arm's length: the thumbnails of the capitals and the digits are
// drawn with a pen of a good share of their height (the stems of I and 1 across their middle).
TEST_F(ItemMenuTest, ThumbnailsAreDrawnWithAPenAChildCanSee) {
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing. They name the
        // base class as their result, since a pointer to a function returning a derived class
        // would not convert.
        AbstractTracingMenuView* (*make)();
        // The index in the menu: 8 is "I" counted from "A" = 0, and 1 is the digit "1", as the
        // digits begin with "0".
        int item;
    } cases[] = {{[]() -> AbstractTracingMenuView* { return UppercaseMenuView::create(); }, 8},
                 {[]() -> AbstractTracingMenuView* { return NumbersMenuView::create(); }, 1}};
    for (const Case& c : cases) {
        director()->reset();
        open(c.make());
        CVSvgHelp* svg = CVSvgHelp::shared();
        // Asked for after the menu is open, so the index refers to the models of that menu.
        CVSvg* model = svg->svgForIndex(c.item);
        ASSERT_NE(model, nullptr);
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(svg->renderThumbnail(model, rgba, width, height));
        // At least a twentieth of the height: a thumbnail 200 pixels high needs a stem 10 pixels
        // wide. A share of the height holds for a thumbnail of any size.
        EXPECT_GE(strokeWidthAcrossTheMiddle(rgba, width, height), 0.05 * height)
            << "item " << c.item << ", " << width << " x " << height;
    }
}
