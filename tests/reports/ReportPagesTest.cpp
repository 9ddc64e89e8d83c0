// The report pages drawn into images: page flow, Previous and Next, export
// to a real PNG that is decoded again, and the e-mail hand-over.
#include <ctime>
#include <memory>

#include "PngProbe.h"
#include "ReportsFixture.h"
#include "engine/base/Log.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "reports/ReportPageFlow.h"
#include "reports/ProfileExportViewNode.h"

namespace {

class ReportPagesTest : public ReportsTest {
protected:
    // The view needs time to build its page after onCVEnter, so the clock is advanced before it is
    // handed back. The default list is read anew at each call, which matters because the fixture's
    // current user can change between calls.
    ProfileExportViewNode* openPages(CVProfilesActivities* list = tracings()) {
        ProfileExportViewNode* view = ProfileExportViewNode::create(engine::Size(600, 700), true,
                                                                    CV_Scroll_View_Type_Title, "Pages", false, list);
        EXPECT_NE(view, nullptr);
        scene->addChild(view);
        view->onCVEnter();
        advance(1.5);
        return view;
    }
    std::vector<engine::RecordingJavaSide::Call> mails() const {
        return side.callsTo("org.vexa.cvutil.CVServices", "sendReports");
    }
};

TEST_F(ReportPagesTest, AnExportedPageIsARealPngWithInkWhereTheStrokesLie) {
    addRecord("a", "FreeMode", {storedLetter(100)});
    addRecord("b", "FreeMode", {storedLetter(100)});
    ProfileExportViewNode* view = openPages();
    ASSERT_FALSE(view->isBuilding());
    ASSERT_NE(view->getPageImage(), nullptr);
    EXPECT_EQ(view->getKnownPageCount(), 1) << "everything fits the first page: no Next";

    // The export is finished only after time advances: the saved path, the file and the mail call
    // are looked at after that.
    view->mailCurrentPage();
    advance(0.1);
    const std::string user = tracings()->getUserName();
    const std::string name = user + "-tracings-" + CVHelp::shortDateWithTimeStamp(std::time(nullptr)) + "-p1.png";
    EXPECT_EQ(view->getSavedPath(), userDir + name);
    DecodedPng png = decodePng(view->getSavedPath());
    ASSERT_TRUE(png.valid());
    EXPECT_EQ(png.width, 600);
    // The geometry gives a height of 776.47 for a width of 600; the image has whole pixels, so 776
    // remain.
    EXPECT_EQ(png.height, 776);

    // Print colours: white paper, the child's first stroke in the first colour.
    // Step 1 sits at x = 21 (margin), its row at y = 42 (title band), 30 px high at scale 0.3.
    const unsigned char* paper = png.at(400, 600);
    EXPECT_GT(paper[0], 250);
    EXPECT_GT(paper[2], 250);
    // y = 50 lies 8 px below the row's top, inside the 30 px that the letter of 100 stored units
    // takes. The tolerance of 12 leaves room for blended edges.
    const unsigned char* ink = png.at(21, 50);
    EXPECT_NEAR(ink[0], 91, 12);
    EXPECT_NEAR(ink[1], 83, 12);
    EXPECT_NEAR(ink[2], 163, 12);
    // Counts pixels with a red value below 80 inside the title band. The first ink colour has a
    // red of 91, so strokes in that colour would not be taken for the title.
    int dark = 0;  // the title line in black
    for (int x = 21; x < 300; ++x) {
        for (int y = 10; y < 32; ++y) dark += png.at(x, y)[0] < 80 ? 1 : 0;
    }
    EXPECT_GT(dark, 50);

    // Of the mail call's arguments, index 1 is the attached file, 2 the subject and 3 the body.
    ASSERT_EQ(mails().size(), 1u);
    EXPECT_EQ(mails()[0].args.at(2).asString(), "Pomaline Tracings");
    EXPECT_EQ(mails()[0].args.at(3).asString(), "Please find attached Pomaline Tracings for " + user + ".");
    EXPECT_TRUE(std::filesystem::exists(mails()[0].args.at(1).asString()));
}

TEST_F(ReportPagesTest, ASecondExportRemovesTheFirstFile) {
    addRecord("a", "FreeMode", {storedLetter()});
    ProfileExportViewNode* view = openPages();
    view->mailCurrentPage();
    advance(0.1);
    const std::string first = view->getSavedPath();
    ASSERT_TRUE(std::filesystem::exists(first));
    view->mailCurrentPage();
    // No time has passed since the second request, so the old file must be removed inside the call
    // itself and not when the new page is drawn.
    EXPECT_FALSE(std::filesystem::exists(first)) << "removed before the new one is drawn";
    advance(0.1);
    EXPECT_TRUE(std::filesystem::exists(view->getSavedPath()));
}

// With a sharable folder apart (the phone's, the desktop's "sharable/"), the
// page goes there and is mailed from there; the user folder keeps no copy.
TEST_F(ReportPagesTest, AnExportSharedFromItsOwnFolderLeavesNoPictureInTheUserFolder) {
    const std::string sharable = userDir + "sharable/";
    std::filesystem::create_directories(sharable);
    // The answer is in place before prepareVersion runs and before the view exists, so a request
    // for the sharable path from here on gets this folder.
    side.setAnswer("org.vexa.cvutil.CVPathHelp", "getSharablePath", engine::JavaValue(sharable));
    CVDevice::shared()->prepareVersion();
    addRecord("a", "FreeMode", {storedLetter()});
    ProfileExportViewNode* view = openPages();
    // directory_iterator does not go down into subfolders. The count for the user folder therefore
    // leaves out the pictures in "sharable/", although that folder lies inside it.
    auto picturesIn = [](const std::string& folder) {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.path().extension() == ".png";
        return count;
    };
    // The second round shows that an export replaces the one before: the mails grow to two while
    // the sharable folder still holds a single picture.
    for (int exportNumber = 0; exportNumber < 2; ++exportNumber) {
        view->mailCurrentPage();
        advance(0.1);
        EXPECT_EQ(picturesIn(userDir), 0) << "export " << exportNumber;
        EXPECT_EQ(picturesIn(sharable), 1) << "export " << exportNumber;
        ASSERT_EQ(mails().size(), static_cast<size_t>(exportNumber + 1));
        const std::string attached = mails().back().args.at(1).asString();
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // attached path begins with the sharable folder.
        EXPECT_EQ(attached.rfind(sharable, 0), 0u) << attached;
        EXPECT_TRUE(decodePng(attached).valid());
    }
}

TEST_F(ReportPagesTest, ManyTracingsGoOnOverPagesAndNextFollowsTheKnownPages) {
    for (int i = 0; i < 60; ++i) addRecord("w", "FreeMode", {storedLetter(400)});
    ProfileExportViewNode* view = openPages();
    EXPECT_EQ(view->getKnownPageCount(), 2) << "the first page found that the list goes on";
    view->nextClicked();
    advance(1.5);
    EXPECT_EQ(view->getPage(), 1);
    EXPECT_FALSE(view->isBuilding());
    view->previousClicked();
    advance(1.5);
    EXPECT_EQ(view->getPage(), 0);
    // Previous on the first page must leave the page at 0 and not go to -1.
    view->previousClicked();
    EXPECT_EQ(view->getPage(), 0);
}

TEST_F(ReportPagesTest, NoTracingsGiveOnePageWithItsTitle) {
    ProfileExportViewNode* view = openPages();
    EXPECT_EQ(view->getStepCount(), 0u);
    EXPECT_EQ(view->pageTitle(0), "No Tracing Available");
    EXPECT_EQ(view->getKnownPageCount(), 1);
    EXPECT_NE(view->getPageImage(), nullptr);
}

TEST_F(ReportPagesTest, TheFrenchTitleFitsInsideThePage) {
    CVLocalization::shared()->loadLanguage("fr");
    // The language is shared by the whole process. The destructor sets English again even when a
    // failed ASSERT leaves the test early, so later tests do not run in French.
    struct BackToEnglish {
        ~BackToEnglish() { CVLocalization::shared()->loadLanguage("en"); }
    } restore;
    // The first user's name as a French first start gives it.
    ProfilesReports* store = model()->getProfilesReports();
    store->updateUserName(store->getCurrentUser(), "Utilisateur 1");
    addRecord("a", "FreeMode", {storedLetter(100)});
    ProfileExportViewNode* view = openPages();
    ASSERT_NE(view->pageTitle(0).find("trait)"), std::string::npos) << view->pageTitle(0);
    view->mailCurrentPage();
    advance(0.1);
    DecodedPng png = decodePng(view->getSavedPath());
    ASSERT_TRUE(png.valid());
    const ReportPageGeometry g = ReportPageGeometry::forWidth(static_cast<float>(png.width));
    // Counts dark pixels in the title band for the columns from x0 up to but not including x1.
    auto darkIn = [&](int x0, int x1) {
        int dark = 0;
        for (int x = x0; x < x1; ++x) {
            for (int y = 0; y < static_cast<int>(g.title); ++y) dark += png.at(x, y)[0] < 128 ? 1 : 0;
        }
        return dark;
    };
    // For a width of 600 and a margin of 21 the text area ends at 579. Columns 581 to 599 must be
    // blank, and columns 559 to 580 must hold some ink, which a title cut short or shrunk too far
    // would miss.
    const int right = png.width - static_cast<int>(g.margin);
    EXPECT_EQ(darkIn(right + 2, png.width), 0) << "nothing in the right margin";
    EXPECT_GT(darkIn(right - 20, right + 2), 0) << "the title reaches its end, \")\" included";
}

TEST_F(ReportPagesTest, AUserNameReachesTheFileNameOnlyAsOnePathElement) {
    // The name holds both a parent step and a separator. Used as it is, it would move the file to
    // another folder.
    model()->getProfilesReports()->updateUserName(model()->getProfilesReports()->getCurrentUser(), "../x/y");
    addRecord("a", "FreeMode", {storedLetter()});
    ProfileExportViewNode* view = openPages();
    const std::string name = view->exportFileName(0);
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_NE(name.rfind("-p1.png"), std::string::npos);
}

}  // namespace

namespace {

// Both views ask for their page before any time passes, so the two drawings fall into the same
// advance. If one request displaced the other, a page would be missing or without its ink. The
// user name is part of the file name, which keeps the two exports apart.
TEST_F(ReportPagesTest, TwoPageRequestsInOneFrameAreBothDrawn) {
    addRecord("a", "FreeMode", {storedLetter(100)});
    ProfilesReports* store = model()->getProfilesReports();
    store->addUserAndIsCurrentUser("Anna", false);
    CVProfilesActivities* annas = store->getActivitiesAndUserName("Tracing", "Anna");
    ASSERT_NE(annas, nullptr);
    ActivityResult* record = ActivityResult::create();
    record->name = "b";
    record->mode = "FreeMode";
    record->addResultAndResultAndDetails("b", storedLetter(100), "");
    // The record goes straight into Anna's list, the one the second view is opened with.
    annas->addActivityResult(record);
    ProfileExportViewNode* first = openPages();
    ProfileExportViewNode* second = openPages(annas);
    first->mailCurrentPage();
    second->mailCurrentPage();
    advance(0.1);
    ASSERT_NE(first->getSavedPath(), second->getSavedPath());
    for (ProfileExportViewNode* view : {first, second}) {
        DecodedPng png = decodePng(view->getSavedPath());
        ASSERT_TRUE(png.valid());
        EXPECT_GT(png.at(400, 600)[0], 250) << "white paper";
        EXPECT_LT(png.at(21, 50)[0], 200) << "ink";
    }
}

}  // namespace

namespace {

TEST_F(ReportPagesTest, TheChildsStrokesTakeTheThreeColoursInTurn) {
    // Five horizontal strokes 100 stored units apart (an empty one between the
    // first two), drawn at scale 0.3 from the page's first row at y = 42.
    std::string child;
    for (int i = 0; i < 4; ++i) {
        const std::string y = std::to_string(i * 100);
        child += "0," + y + ",150," + y + ",300," + y + ";";
        // The additional separator makes an empty stroke. It must not use up a colour: otherwise
        // the second visible stroke would take the third colour.
        if (i == 0) child += ";";
    }
    addRecord("e", "FreeMode", {child + "||0,0||0,0"});
    ProfileExportViewNode* view = openPages();
    view->mailCurrentPage();
    advance(0.1);
    DecodedPng png = decodePng(view->getSavedPath());
    ASSERT_TRUE(png.valid());
    // The fourth stroke is back at the first colour.
    const int expected[4][3] = {{91, 83, 163}, {148, 69, 30}, {213, 183, 0}, {91, 83, 163}};
    for (int i = 0; i < 4; ++i) {
        // Each stroke runs from stored x = 0 to 300. Its middle point at 150 lands on 21 + 150 x
        // 0.3 = 66, and 100 stored units between strokes become 30 px.
        const unsigned char* p = png.at(66, 42 + 30 * i);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], expected[i][c], 12) << "stroke " << i + 1 << " channel " << c;
    }
}

}  // namespace

namespace {

TEST_F(ReportPagesTest, ThePrintedModelIsGreyBesideTheChildsInk) {
    // The child's strokes at stored y = 0 and y = 300, the model's stroke
    // between them at y = 150: at scale 0.3 from the first row at y = 42.
    addRecord("m", "FreeMode", {"0,0,150,0,300,0;0,300,150,300,300,300||0,150,150,150,300,150||0,0"});
    ProfileExportViewNode* view = openPages();
    view->mailCurrentPage();
    advance(0.1);
    DecodedPng png = decodePng(view->getSavedPath());
    ASSERT_TRUE(png.valid());
    const unsigned char* ink = png.at(66, 42);
    EXPECT_NEAR(ink[0], 91, 12);
    EXPECT_NEAR(ink[2], 163, 12);
    // The model's stored y = 150 becomes 45 px, which puts its stroke at y = 87, halfway between
    // the child's strokes at 42 and 132.
    const unsigned char* model = png.at(66, 42 + 45);
    EXPECT_NEAR(model[0], 128, 24) << "grey";
    // Grey is tested as three nearly equal channels, which no child colour satisfies, and not by
    // the brightness alone.
    EXPECT_NEAR(model[1], model[0], 6);
    EXPECT_NEAR(model[2], model[0], 6);
    // y = 64 is about halfway between the first stroke at 42 and the model at 87, so neither
    // line's width should reach it.
    const unsigned char* paper = png.at(66, 42 + 22);
    EXPECT_GT(paper[0], 240) << "white between them";
}

}  // namespace
