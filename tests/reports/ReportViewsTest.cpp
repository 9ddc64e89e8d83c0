// The users-and-reports menu, the paged activity list, the detail with its
// replay, the export and import panels and the file chooser.
#include <algorithm>
#include <map>

#include "ReportsFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/scene/Label.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "reports/ActivityCellNode.h"
#include "reports/ActivityPathNode.h"
#include "reports/ActivityResultViewNode.h"
#include "reports/CVExportNode.h"
#include "reports/CVImportNode.h"
#include "reports/CVPathChooser.h"
#include "reports/DrawTracingReportsHelper.h"
#include "reports/ProfileActivitiesViewNode.h"
#include "reports/ProfileExportViewNode.h"
#include "reports/ProfileScrollMenu.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/PanelFactory.h"

namespace {

const engine::Size kTable(800, 600);

class ReportViewsTest : public ReportsTest {
protected:
    // A modal host whose navigation stack shows the table.
    template <class Table>
    Table* host(Table* table) {
        // EXPECT_NE only records a null table and goes on, so a test that needs the table to exist
        // asserts it itself or fails further down.
        EXPECT_NE(table, nullptr);
        CVModalNode* modal = CVModalNode::createModalNode(kTable, "Users & Quiz Reports", true);
        scene->addChild(modal);
        modal->getScrollController()->addMainViewAndSubHide(table, false);
        return table;
    }
    CVScrollController* controller(CVScrollNode* table) { return table->getScrollNodeController(); }
    // The last entry of the navigation stack is the view on top. With nothing opened over it, that
    // is the table itself.
    CVScrollNode* topView(CVScrollNode* table) { return controller(table)->getViews().back(); }
};

// --- the paged list -------------------------------------------------------------

TEST_F(ReportViewsTest, TwentyFiveRecordsMakeTwoPagesBehindThePageBar) {
    // Each record gets its own time, one second after the one before.
    for (int i = 0; i < 25; ++i) addRecord("a", "FreeMode", {storedLetter()}, 1766318400 + i);
    auto* list = ProfileActivitiesViewNode::createWithProfileActivities(kTable, true, CV_Scroll_View_Type_Title,
                                                                        "Report", false, tracings());
    ASSERT_NE(list, nullptr);
    // Row 0 is the page bar and rows 1 to 20 hold the first twenty records, so the footer is row
    // 21. On page 1 the five left over take rows 1 to 5 and the footer moves up to 6.
    EXPECT_EQ(list->getPageBarRow(), 0);
    EXPECT_EQ(list->getFooterRow(), 21);
    list->updatePage(1);
    EXPECT_EQ(list->getFooterRow(), 6) << "the bar and 5 records";

    // The fixture is taken down and set up again to start from an empty list inside the same test.
    // Nodes and records made before this point must not be used after it.
    ReportsTest::TearDown();
    ReportsTest::SetUp();
    for (int i = 0; i < 20; ++i) addRecord("a", "FreeMode", {storedLetter()});
    auto* one = ProfileActivitiesViewNode::createWithProfileActivities(kTable, true, CV_Scroll_View_Type_Title,
                                                                       "Report", false, tracings());
    // Exactly twenty records still fit one page. Without a bar row the records start at row 0,
    // which puts the footer at 20 and not at 21.
    EXPECT_EQ(one->getPageBarRow(), ProfileActivitiesViewNode::kNoRow) << "the bar goes into the footer";
    EXPECT_EQ(one->getFooterRow(), 20);
}

// Every label text under a node.
void collectTexts(engine::Node* node, std::vector<std::string>& texts) {
    // A label can have children of its own, so the walk goes on below it after taking its text.
    if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
    for (engine::Node* child : node->getChildren()) collectTexts(child, texts);
}

TEST_F(ReportViewsTest, PageTwoShowsTheRecordsAfterTheFirstTwenty) {
    // The names differ from record to record, so a text found in a cell tells which record the row
    // shows.
    for (int i = 0; i < 25; ++i) addRecord("r" + std::to_string(i), "FreeMode", {storedLetter()}, 1766318400 + i);
    auto* list = host(ProfileActivitiesViewNode::createWithProfileActivities(kTable, true, CV_Scroll_View_Type_Title,
                                                                             "Report", false, tracings()));
    ASSERT_NE(list, nullptr);
    const engine::Vector<ActivityResult*> records = tracings()->getResults();
    ASSERT_EQ(records.size(), 25u);
    // Page 1 comes first and page 0 second, so the way back to the first page is tested too, with
    // cells left from another page.
    for (int page : {1, 0}) {
        list->updatePage(page);
        const int shown = page == 1 ? 5 : 20;
        for (int row = 1; row <= shown; ++row) {
            list->scrollToRow(row);  // rows further down are built as they come into view
            auto* cell = dynamic_cast<CVCellLayout*>(list->findScrollView()->getChildByTag(row));
            ASSERT_NE(cell, nullptr) << "page " << page << " row " << row;
            std::vector<std::string> texts;
            collectTexts(cell, texts);
            // Rows count from 1 behind the bar: row 1 of page 1 is record 20 x 1 + 1 - 1 = 20, the
            // first after the twenty of page 0.
            const std::string expected = records.at(static_cast<size_t>(20 * page + row - 1))->name;
            EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end())
                << "page " << page << " row " << row << " shows " << expected;
        }
    }
}

TEST_F(ReportViewsTest, AUserWithoutTracingsSeesOneEmptyRow) {
    auto* list = ProfileActivitiesViewNode::createWithProfileActivities(kTable, true, CV_Scroll_View_Type_Title,
                                                                        "Report", false, tracings());
    // With no records the list still has two rows, and the first of them is the empty row. A click
    // on it must not look up a record, since there is none at index 0.
    EXPECT_EQ(list->getEmptyRow(), 0);
    EXPECT_EQ(list->getRowCount(), 2);
    list->tagDidClick(nullptr, 0);  // nothing to open
}

TEST_F(ReportViewsTest, ARowOpensTheRecordsDetail) {
    addRecord("b", "FreeMode", {storedLetter()});
    auto* list = host(ProfileActivitiesViewNode::createWithProfileActivities(kTable, true, CV_Scroll_View_Type_Title,
                                                                             "Report", false, tracings()));
    list->tagDidClick(nullptr, 0);
    EXPECT_NE(dynamic_cast<ActivityResultViewNode*>(topView(list)), nullptr);
}

TEST_F(ReportViewsTest, CellTexts) {
    EXPECT_EQ(ActivityCellNode::getTextForMode("Other"), "Unknow Mode");
    EXPECT_EQ(ActivityCellNode::getTextForMode("FreeMode"), "Free Mode");
    const std::string fifty(50, 'a');
    // The limit counts the kept letters only; the three dots come on top, so 40 gives a text of
    // 43. A text within the limit gets no dots.
    EXPECT_EQ(ActivityCellNode::shortOverview(fifty, 40), std::string(40, 'a') + "...");
    EXPECT_EQ(ActivityCellNode::shortOverview(fifty, 80), fifty);
    // Each é takes two bytes in UTF-8. A cut after two bytes would leave one letter, and an odd
    // count would split one in half.
    EXPECT_EQ(ActivityCellNode::shortOverview("ééé", 2), "éé...") << "letters, not bytes";
}

// --- the detail and the replay ---------------------------------------------------------

TEST_F(ReportViewsTest, RowsOfAFreeTracingWithHistoryAndOfFiveSteps) {
    for (int i = 0; i < 3; ++i) addRecord("a", "FreeMode", {storedLetter()}, 1000 + i);
    ActivityResult* latest = addRecord("a", "FreeMode", {storedLetter()}, 2000);
    auto* free = ActivityResultViewNode::create(kTable, true, CV_Scroll_View_Type_Title, "T", false, latest);
    // The three earlier records with the same name count as history; the record shown does not
    // count itself.
    EXPECT_EQ(free->getHistoryCount(), 3u);
    // A single free tracing without history has 5 rows, as the last test here expects, so the
    // three earlier records add four.
    EXPECT_EQ(free->getRowCount(), 9);

    ActivityResult* five = addRecord("b", "StepbyStepMode", std::vector<std::string>(5, storedLetter()));
    auto* steps = ActivityResultViewNode::create(kTable, true, CV_Scroll_View_Type_Title, "T", false, five);
    // Five steps against one make four more rows than the 5 of a single tracing.
    EXPECT_EQ(steps->getRowCount(), 9);
    // The step number in the title is the last argument and counts from 1, while results counts
    // from 0: index 2 is Step 3.
    ActivityPathNode* third = ActivityPathNode::create(five->results.at(2), engine::Size(700, 300), true, 3);
    EXPECT_NE(third->getTitle().rfind(" - Step 3"), std::string::npos) << third->getTitle();

    ActivityResult* none = addRecord("c", "StepbyStepMode", {});
    auto* empty = ActivityResultViewNode::create(kTable, true, CV_Scroll_View_Type_Title, "T", false, none);
    // A record without results still has 5 rows, as many as one with a single step.
    EXPECT_TRUE(empty->isTableEmpty());
    EXPECT_EQ(empty->getRowCount(), 5);
}

// One point of the slider scale: the stored speed, the slider position it stands for and how far a
// replay grows per tick. A smaller speed value means a faster replay.
struct SliderCase {
    float speed;
    int percent;
    float growth;
};

TEST_F(ReportViewsTest, SliderConversionsAndReplayGrowth) {
    // The values fit percent = (0.005 - speed) / 0.005 x 100 and growth = 15 x percent / 100, but
    // at least 1. For 0.001 that is 80 percent and 12; for 0.005 it is 0 percent, where the lower
    // limit keeps the replay moving.
    for (const SliderCase& c : {SliderCase{0.005f, 0, 1.0f}, SliderCase{0.0025f, 50, 7.5f},
                                SliderCase{0.001f, 80, 12.0f}}) {
        EXPECT_EQ(ActivityResultViewNode::percentForSpeed(c.speed), c.percent) << c.speed;
        EXPECT_NEAR(ActivityPathNode::replayGrowthForSpeed(c.speed), c.growth, 1e-4) << c.speed;
    }
    // At 100 percent the straight conversion would give a speed of 0; the limit holds it at 0.001.
    // So the way back from that speed gives 80 percent and not 100.
    EXPECT_FLOAT_EQ(ActivityResultViewNode::speedForPercent(100), 0.001f) << "at least the minimum";
    EXPECT_FLOAT_EQ(ActivityResultViewNode::speedForPercent(50), 0.0025f);
    // A speed of 1.0 lies far outside the slider's range and would give a negative growth without
    // the lower limit of 1.
    EXPECT_FLOAT_EQ(ActivityPathNode::replayGrowthForSpeed(1.0f), 1.0f) << "a missing key reads 1.0";
}

TEST_F(ReportViewsTest, AReplayEndsEvenAtTheSlowestSpeed) {
    // 0.005 is the slow end of the slider, where a replay grows by 1 a tick. It is stored before
    // the node is made and before the replay starts.
    model()->setTracingSettingFloat("ProfileRedrawSpeed", 0.005f);
    ActivityResult* record = addRecord("a", "FreeMode", {storedLetter()});
    ActivityPathNode* path = ActivityPathNode::create(record->results.at(0), engine::Size(700, 300), false, 0);
    scene->addChild(path);
    path->replayHit();
    EXPECT_TRUE(path->isReplaying());
    advance(1);
    EXPECT_FALSE(path->isReplaying()) << "5 points at one a tick";
    // Five points have four gaps between them, so a progress of 4 has reached the last point.
    EXPECT_GE(path->getReplayProgress(), 4);
}

TEST_F(ReportViewsTest, TheSceneDumpTellsWhetherAReplayRuns) {
    ActivityResult* record = addRecord("a", "FreeMode", {storedLetter()});
    ActivityPathNode* path = ActivityPathNode::create(record->results.at(0), engine::Size(700, 300), false, 0);
    scene->addChild(path);
    // Each stage gets a map of its own, so a value left from an earlier stage cannot pass for a
    // new one.
    engine::ValueMap before;
    path->addDumpFields(before);
    EXPECT_FALSE(before.at("replaying").asBool());
    path->replayHit();
    engine::ValueMap during;
    path->addDumpFields(during);
    EXPECT_TRUE(during.at("replaying").asBool());
    advance(1);
    engine::ValueMap after;
    path->addDumpFields(after);
    EXPECT_FALSE(after.at("replaying").asBool());
    // The dump must report the same progress as the getter once the replay has ended.
    EXPECT_FLOAT_EQ(after.at("replayProgress").asFloat(), path->getReplayProgress());
}

TEST_F(ReportViewsTest, AStrokeOfZeroWidthIsScaledByItsHeight) {
    // The three points share x = 0, so the drawing is 0 wide and 100 high. Only the height can
    // give a scale here; dividing by the width would fail.
    ActivityResult* record = addRecord("l", "FreeMode", {"0,0,0,50,0,100,||0,0,0,100||0,0"});
    // The capture starts before either node is created, because the message under test is logged
    // during create.
    engine::LogCapture log;
    ActivityPathNode* path = ActivityPathNode::create(record->results.at(0), engine::Size(700, 300), false, 0);
    EXPECT_FALSE(log.contains("one dim is 0"));
    EXPECT_GT(path->getDrawScale(), 0);
    // The stored y axis points down: the top of the stroke is drawn higher.
    EXPECT_GT(path->placeOf({0, 0}).y, path->placeOf({0, 100}).y);
    // Fifty stored units move the point down by fifty times the draw scale, so the vertical
    // placing is linear as well as turned over.
    EXPECT_FLOAT_EQ(path->placeOf({0, 50}).y, path->placeOf({0, 0}).y - 50 * path->getDrawScale());

    // Without a stroke the width and the height are both 0. No scale can be derived from that, and
    // the error is logged.
    ActivityResult* empty = addRecord("x", "FreeMode", {"||0,0||0,0"});
    ActivityPathNode::create(empty->results.at(0), engine::Size(700, 300), false, 0);
    EXPECT_TRUE(log.contains("CVError::ActivityPathNode::build:: !!!! one dim is 0 !"));
}

// --- the menu ---------------------------------------------------------------------------

TEST_F(ReportViewsTest, TheMenuLeadsToTheUsersListThroughThePanelSeamAndLocksItself) {
    int asked = 0;
    // The maker takes the place of the real users list, counts its calls and returns a plain
    // table, so the test sees that the menu asks for the panel and shows what it gets.
    PanelFactory::setMaker(PanelKind::UsersList, [&](const PanelArgs& args) -> engine::Node* {
        ++asked;
        EXPECT_TRUE(args.isSubView);
        return CVScrollNode::createSubViewWithType(args.size, CV_Scroll_View_Type_Title, args.title, false);
    });
    auto* menu = host(ProfileScrollMenu::create(kTable, false, CV_Scroll_View_Type_Title, "Users", false));
    EXPECT_EQ(menu->getRowCount(), 8);
    menu->tagDidClick(nullptr, ProfileScrollMenu::kChangeUser);
    EXPECT_EQ(asked, 1);
    // The stack holds the menu and the panel opened over it.
    EXPECT_EQ(controller(menu)->getViews().size(), 2u);
    // The maker refers to the local counter and is kept by the factory beyond this test. It has to
    // be removed before the counter goes out of scope.
    PanelFactory::setMaker(PanelKind::UsersList, nullptr);

    // The setting is read first and compared with its opposite, so the test does not depend on how
    // the lock starts.
    const bool locked = model()->getBoolInternalTracingSetting("LockProfiles");
    engine::Node* row = menu->findScrollView()->getChildByTag(ProfileScrollMenu::kLock);
    ASSERT_NE(row, nullptr);
    menu->tagDidClick(static_cast<CVCellLayout*>(row), ProfileScrollMenu::kLock);
    EXPECT_EQ(model()->getBoolInternalTracingSetting("LockProfiles"), !locked);
}

// The lock's switch is seen (nothing of its row is drawn over it) and a tap
// at its centre flips it once and stores the setting.
TEST_F(ReportViewsTest, TheLockSwitchIsDrawnOnTopAndATapOnItStoresTheSetting) {
    auto* menu = host(ProfileScrollMenu::create(kTable, false, CV_Scroll_View_Type_Title, "Users", false));
    engine::Node* row = menu->findScrollView()->getChildByTag(ProfileScrollMenu::kLock);
    ASSERT_NE(row, nullptr);
    // The check box carries the same tag as its row, so it is looked up among the row's children
    // and not in the scroll view.
    auto* box = dynamic_cast<engine::ui::CheckBox*>(row->getChildByTag(ProfileScrollMenu::kLock));
    ASSERT_NE(box, nullptr);
    // The bounding box is in the row's coordinates, the same as those of the box's siblings. Only
    // the touch further down needs the point in world space.
    const engine::Rect seen = box->getBoundingBox();
    const engine::Vec2 centre(seen.getMidX(), seen.getMidY());
    for (engine::Node* other : row->getChildren()) {
        // A sibling with an equal z-order stays in the check, because the order among equals could
        // still draw it above the box. The box itself, hidden children and those with a lower
        // z-order cannot cover it.
        if (other == box || !other->isVisible() || other->getLocalZOrder() < box->getLocalZOrder()) continue;
        EXPECT_FALSE(other->getBoundingBox().containsPoint(centre)) << "covered by the child tagged " << other->getTag();
    }
    // Two taps cover both directions, from locked to open and back, whichever state comes first. A
    // tap handled twice would end where it began and fail the comparison.
    for (int tap = 0; tap < 2; ++tap) {
        const bool locked = model()->getBoolInternalTracingSetting("LockProfiles");
        const engine::Vec2 at = row->convertToWorldSpace(centre);
        engine::Director::getInstance()->getEventDispatcher()->handleTouchesBegin({1}, {at.x}, {at.y});
        engine::Director::getInstance()->getEventDispatcher()->handleTouchesEnd({1}, {at.x}, {at.y});
        EXPECT_EQ(box->isSelected(), !locked);
        EXPECT_EQ(model()->getBoolInternalTracingSetting("LockProfiles"), !locked);
    }
}

TEST_F(ReportViewsTest, TheMenuOpensTheHistoryAndThePages) {
    addRecord("a", "FreeMode", {storedLetter()});
    auto* menu = host(ProfileScrollMenu::create(kTable, false, CV_Scroll_View_Type_Title, "Users", false));
    menu->loadProfileActivities();
    EXPECT_NE(dynamic_cast<ProfileActivitiesViewNode*>(topView(menu)), nullptr);
    // The history is closed first, so that the pages are opened from the menu and not on top of
    // the list.
    menu->back(true);
    menu->loadExportView();
    EXPECT_NE(dynamic_cast<ProfileExportViewNode*>(topView(menu)), nullptr);
}

// --- export and import -----------------------------------------------------------------------

TEST_F(ReportViewsTest, ExportRowsFollowTheKeysInAFixedOrder) {
    // Gives the row count followed by the rows for zip, text and mail, where -1 stands for a row
    // that is absent.
    auto rows = [](const std::vector<std::string>& keys) {
        CVExportNode* node = CVExportNode::create(kTable, "Export", CV_Scroll_View_Type_Title, 0, keys, "");
        node->rebuildIndex();
        return std::vector<int>{node->getRowCount(), node->getZipRow(), node->getTextRow(), node->getMailRow()};
    };
    // Mail comes first in the keys but zip still gets row 1 and mail row 2. Row 0 is there even
    // without keys, so the numbers start at 1.
    EXPECT_EQ(rows({"cvexport_mail", "cvexport_zip"}), (std::vector<int>{3, 1, -1, 2}));
    EXPECT_EQ(rows({}), (std::vector<int>{1, -1, -1, -1}));
    // An unknown key gets no row and leaves no gap: text moves up to row 1.
    EXPECT_EQ(rows({"cvexport_other", "cvexport_txt"}), (std::vector<int>{2, -1, 1, -1}));
    EXPECT_EQ(rows({"cvexport_zip", "cvexport_txt", "cvexport_mail"}), (std::vector<int>{4, 1, 2, 3}));
}

TEST_F(ReportViewsTest, TheImportPanelOpensThePickerAndGoesBackWhenReady) {
    auto* father = host(ProfileScrollMenu::create(kTable, false, CV_Scroll_View_Type_Title, "Users", false));
    CVImportNode* import = CVImportNode::create(kTable, "Import", CV_Scroll_View_Type_Title, 0, "/start", "/imports");
    import->setScrollFather(father);
    // The panel is put on the father's stack, and the clock is advanced so that the move is over
    // before the panel is entered.
    controller(father)->addSubView(import);
    advance(1);
    import->onCVEnter();
    // Entering the panel makes it the one listener for notifications, which is how the end of an
    // import reaches it.
    EXPECT_EQ(CVNotification::shared()->getNotificationListener(), import);
    import->tagDidClick(nullptr, CVImportNode::kImportRow);
    auto picks = side.callsTo("org.vexa.tools.CVSystemHelp", "importFile");
    ASSERT_EQ(picks.size(), 1u);
    // The last argument handed to the picker is the folder for imports, not the start folder.
    EXPECT_EQ(picks[0].args.back().asString(), "/imports");
    engine::LogCapture log;
    import->newNotification("SOMETHING");
    // A notification the panel does not know is only logged; the panel stays open until the ready
    // message comes.
    EXPECT_TRUE(log.contains("  > CVImportNode Case not handled !!! "));
    import->newNotification("IMPORT_READY");
    advance(1);
    EXPECT_EQ(topView(father), father) << "back to the father";
}

// Opened on its own (the developer catalogue's popup), the panel has no table to go back to:
// once the import is done it closes its host.
TEST_F(ReportViewsTest, TheImportPanelOnItsOwnClosesItsHostWhenReady) {
    CVImportNode* import = host(CVImportNode::create(kTable, "Import", CV_Scroll_View_Type_Title, 0, "/in", "/in"));
    // host has just added the modal to the scene, so it is the last child.
    auto* modal = dynamic_cast<CVModalNode*>(scene->getChildren().back());
    ASSERT_NE(modal, nullptr);
    // Closing takes the modal out of the scene, which could free it. The additional reference
    // keeps the pointer valid for the check of its parent, and the release below gives it back.
    modal->retain();
    advance(1);
    import->onCVEnter();
    import->newNotification("IMPORT_READY");
    advance(1);
    EXPECT_EQ(modal->getParent(), nullptr) << "the host closed";
    modal->release();
}

// --- the chooser ------------------------------------------------------------------------------

class ChooserTest : public ReportViewsTest {
protected:
    void SetUp() override {
        ReportViewsTest::SetUp();
        // Builds a handler that looks up the asked folder in one of the two tables. It keeps a
        // pointer to the table and not a copy, so entries added after setHandler, as below, are
        // found too.
        auto answer = [this](std::map<std::string, std::string>* table) {
            return [table](const std::vector<engine::JavaValue>& args) {
                // The folder is the last argument. One without an entry gives an empty text, which
                // the chooser shows as an empty folder.
                auto found = table->find(args.empty() ? "" : args.back().asString());
                return engine::JavaValue(found == table->end() ? std::string() : found->second);
            };
        };
        side.setHandler("org.vexa.cvutil.CVFileHelper", "listFileAndDirectory", answer(&all));
        side.setHandler("org.vexa.cvutil.CVFileHelper", "listDirectory", answer(&folders));
        // The names are joined by "<||>". The second table lists the folders alone, which is the
        // only way to tell that "v1.2" is a folder and "README" a file.
        all["/root"] = "docs<||>lists.txt<||>LISTS.TXT<||>README<||>v1.2";
        folders["/root"] = "docs<||>v1.2";
        all["/root/docs"] = "inner.zip";
    }
    // Keeps the chosen paths in order, so a test sees the value and also that it was reported
    // exactly once.
    struct Picked : CVPathChooserDelegate {
        void pathChooserDidSelect(unsigned long, const std::string& path) override { paths.push_back(path); }
        std::vector<std::string> paths;
    } picked;
    // Opens the chooser at its root, over a menu that serves as the table to go back to.
    CVPathChooser* open(CV_Finder_Type type) {
        auto* father = host(ProfileScrollMenu::create(kTable, false, CV_Scroll_View_Type_Title, "Users", false));
        CVPathChooser* chooser = CVPathChooser::create(kTable, "Choose", CV_Scroll_View_Type_Title, 0, "/root", "/root", type);
        chooser->setPathChooserDelegate(&picked);
        chooser->setScrollFather(father);
        controller(father)->addSubView(chooser);
        return chooser;
    }
    // The row's Select or Back button, if any.
    static engine::Node* button(CVPathChooser* chooser, int row, bool right) {
        engine::Node* cell = chooser->findScrollView()->getChildByTag(row);
        for (engine::Node* child : cell->getChildren()) {
            // A button has the same tag as its row, so Back and Select can be told apart only by
            // the side they stand on: Back in the left half, Select in the right.
            if (child->getTag() == row && dynamic_cast<CVButton*>(child) &&
                (child->getPositionX() > cell->getContentSize().width / 2) == right) {
                return child;
            }
        }
        return nullptr;
    }
    std::map<std::string, std::string> all, folders;
};

TEST_F(ChooserTest, FilesGetSelectByTheirExtensionFoldersByTheListing) {
    CVPathChooser* chooser = open(CV_Finder_Type_File);
    // A header, five entries and a footer. The entries take rows 1 to 5 in the order of the
    // listing.
    EXPECT_EQ(chooser->getRowCount(), 7);
    EXPECT_FALSE(chooser->showsBack());
    EXPECT_EQ(button(chooser, 0, false), nullptr) << "no Back at the root";
    EXPECT_EQ(button(chooser, 0, true), nullptr) << "no Select of a folder in file mode";
    EXPECT_EQ(button(chooser, 1, true), nullptr) << "docs is a folder";
    EXPECT_NE(button(chooser, 2, true), nullptr) << "lists.txt";
    EXPECT_EQ(button(chooser, 3, true), nullptr) << "capitals: case-sensitive";
    EXPECT_EQ(button(chooser, 4, true), nullptr) << "README";
    EXPECT_TRUE(chooser->isFolder("v1.2")) << "a folder with a dot";
    EXPECT_FALSE(chooser->isFolder("README")) << "a file without a dot";

    chooser->tagDidClick(nullptr, 4);
    EXPECT_EQ(chooser->getCurrentFolder(), "/root") << "a file is not entered";
    // Row 5 is "v1.2". It is entered despite its dot, because the folder listing decides and not
    // the look of the name. It has no listing of its own, so it shows as empty.
    chooser->tagDidClick(nullptr, 5);
    EXPECT_EQ(chooser->getCurrentFolder(), "/root/v1.2");
    EXPECT_EQ(chooser->getRowCount(), 3) << "empty: header, empty row, footer";
    EXPECT_NE(button(chooser, 0, false), nullptr) << "Back away from the root";
    chooser->didBackFolderButton();
    EXPECT_EQ(chooser->getCurrentFolder(), "/root");
    chooser->tagDidClick(nullptr, 1);
    chooser->didSelectCurrentFile("inner.zip");
    // The reported path is the current folder, a slash and the file name.
    EXPECT_EQ(picked.paths, (std::vector<std::string>{"/root/docs/inner.zip"}));
}

TEST_F(ChooserTest, FolderModeSelectsTheCurrentFolder) {
    CVPathChooser* chooser = open(CV_Finder_Type_Folder);
    // In folder mode Select stands in the header and means the folder now open, so a folder is
    // entered first and chosen afterwards.
    EXPECT_NE(button(chooser, 0, true), nullptr);
    EXPECT_EQ(button(chooser, 2, true), nullptr) << "no Select on entries";
    chooser->tagDidClick(nullptr, 1);
    chooser->didSelectCurrentPath();
    EXPECT_EQ(picked.paths, (std::vector<std::string>{"/root/docs"}));
}

}  // namespace

namespace {

TEST_F(ReportViewsTest, TheDetailKeepsTheRecordItShowsAlive) {
    // Only the autorelease pool owns the record, so clearing the pool frees it unless the view
    // holds a reference of its own.
    ActivityResult* record = ActivityResult::create();  // held by nothing but the pool
    record->name = "a";
    record->mode = "FreeMode";
    record->addResultAndResultAndDetails("a", storedLetter(), "");
    auto* view = ActivityResultViewNode::create(kTable, true, CV_Scroll_View_Type_Title, "T", false, record);
    ASSERT_NE(view, nullptr);
    // The view comes from create as well and needs its own reference to outlive the clearing; the
    // release at the end gives it back.
    view->retain();
    engine::AutoreleasePool::getInstance()->clear();
    // The rebuild reads the record again. With a freed record this would touch dead memory, while
    // a kept one gives the 5 rows of a single tracing.
    view->rebuildScrollView();
    EXPECT_EQ(view->getRowCount(), 5);
    view->release();
}

}  // namespace
