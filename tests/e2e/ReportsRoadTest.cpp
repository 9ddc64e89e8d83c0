// The parents' road through the reports in-process: the whole app on the
// desktop Java side and a headless view, two stored tracings written through
// the app model, the users-and-reports menu opened through the panel seam on
// a home-like host, a replay, a report page sent by e-mail (the PNG lands in
// the outbox mail's attachments) and a worksheet of a word list shared as a zip.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/AppFactory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/EGLHeadlessView.h"
#include "host/HostOptions.h"
#include "host/java/DesktopJavaSide.h"
#include "host/setup/HostServices.h"
#include "model/CVProfilesActivities.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNotification.h"
#include "platform/CVSound.h"
#include "reports/ActivityPathNode.h"
#include "reports/ActivityResult.h"
#include "reports/ActivityResultViewNode.h"
#include "reports/CVExportNode.h"
#include "reports/CVImportNode.h"
#include "reports/CVPathChooser.h"
#include "reports/ProfileActivitiesViewNode.h"
#include "reports/ProfileExportViewNode.h"
#include "reports/ProfileScrollMenu.h"
#include "reports/ProfilesReports.h"
#include "reports/WordListWorksheet.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/PanelFactory.h"

namespace fs = std::filesystem;

namespace {

// One simulated frame. Both stepping helpers below count in it, so the tests advance by frames and
// never sleep.
constexpr double kFrame = 1.0 / 60.0;

// A stored letter: a vertical bar and a cross bar, and its model.
const char* kStoredLetter = "0,0,0,40,0,80;0,40,40,40,||0,0,0,80||100.00,68.00";

// The folder and the view are shared by the whole suite, while the app and its model are built
// anew for each test. A test may therefore rely only on what it has stored itself.
class ReportsRoadTest : public ::testing::Test {
protected:
    // Runs once, before the first test. A failed ASSERT in here leaves only this function, so the
    // steps after it would not be done.
    static void SetUpTestSuite() {
        // Set before anything can open sound, so that the tests need no audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
        // buffer; afterwards pattern holds the name of the folder that was really made.
        std::string pattern = (fs::temp_directory_path() / "cv-reports-road-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The trailing slash is part of the value, because paths are built by plain joining, as in
        // writable + "choose".
        writable = pattern + "/";
        HostOptions options;
        options.writablePath = writable;
        options.resourcePath = CV_RESOURCE_DIR;
        options.locale = "en_US.UTF-8";
        installHostServices(options);
        // The view is a static local: the first call creates it at 1024 by 768 and later launches
        // get the same one back, whatever title or rectangle they ask for.
        engine::GLView::setCreator([](const std::string& title, const engine::Rect&) -> engine::GLView* {
            static EGLHeadlessView* view = EGLHeadlessView::create(title, 1024, 768);
            return view;
        });
    }
    static void TearDownTestSuite() {
        // With an error code remove_all reports a failure instead of throwing, so a leftover file
        // cannot break the end of the suite.
        std::error_code ignored;
        fs::remove_all(writable, ignored);
    }

    // The order matters: the folder is emptied and the singletons are reset first, and only then
    // is the app created, so that its launch reads nothing left by the test before. A fatal
    // failure here skips the test body, but TearDown still runs.
    void SetUp() override {
        // Only the contents go. The folder itself stays, because the host services were given its
        // path once for the whole suite.
        for (const auto& entry : fs::directory_iterator(writable)) fs::remove_all(entry.path());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files->setWritablePath(writable);
        engine::UserDefault::getInstance()->reset();
        engine::Application::setCurrentLanguageFromLocale("en_US");
        engine::EngineQueue::clear();
        // The model must be dropped before the launch below, or the new app would go on with the
        // users and lists of the previous test.
        TracingModel::resetForTests();
        CVSound::shared()->resetMusicState();
        app.reset(cvCreateApplication());
        ASSERT_NE(app, nullptr);
        app->initGLContextAttrs();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_TRUE(director()->getOpenGLView()->isOpenGLReady()) << "no headless EGL context";
        director()->setDrawsEveryFrame(false);  // as the headless host
        run(0.5);
    }

    // Takes things down from the scene outwards: nodes first, then the listener, the model and the
    // app, and the autorelease pool near the end, when these have given up their objects. The log
    // capture is declared first and so lasts through all of it.
    void TearDown() override {
        engine::LogCapture quiet;
        director()->reset();
        // The notification singleton outlives the test, so it must not keep a pointer to a
        // listener from the scene just reset.
        CVNotification::shared()->setNotificationListener(nullptr, "");
        CVNotification::shared()->setAppReady(false);
        TracingModel::resetForTests();
        app.reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Application::resetCurrentLanguage();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Rounds to whole frames: 0.8 s gives 48.5 after adding the half and is cut to 48 steps.
    // Without the half, a quotient just under 48 would lose a frame.
    static void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) director()->step(kFrame);
    }
    // Tests the condition before each step, so nothing runs when it already holds. Reaching the
    // limit is not reported, which is why callers check the condition again afterwards.
    static void runUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds && !done(); t += kFrame) director()->step(kFrame);
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened yields an empty string, so a search in it simply finds
        // nothing.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The desktop Java side's outbox (its folder is the side's, set when it was installed).
    static std::string outbox() {
        auto* side = dynamic_cast<DesktopJavaSide*>(engine::getJavaSide());
        // Used when the installed Java side is not the desktop one and the cast gives null.
        return side ? side->outboxPath() : writable + "outbox/";
    }
    // The mails of the outbox, read whole.
    static std::string outboxMails() {
        std::string all;
        // Iterating over a folder that does not exist would throw; no outbox counts as no mail.
        if (!fs::is_directory(outbox())) return all;
        for (const auto& entry : fs::directory_iterator(outbox())) {
            // Other files in the outbox, such as shared archives, are passed over. The folder is
            // listed in no fixed order, so callers search the joined text and do not depend on
            // positions.
            if (entry.path().extension() == ".eml") all += readFile(entry.path().string());
        }
        return all;
    }

    // The panel of the kind in a modal host on a home-like node of the running scene.
    CVScrollNode* openPanel(PanelKind kind, const PanelArgs& args) {
        // Gives null both when the factory makes nothing and when the panel is not a scroll node;
        // callers assert on the result.
        auto* panel = dynamic_cast<CVScrollNode*>(PanelFactory::make(kind, args));
        if (!panel) return nullptr;
        engine::Node* home = engine::Node::create();
        director()->getRunningScene()->addChild(home, 100);
        CVModalNode* modal = CVModalNode::createModalNode(args.size, args.title, true);
        home->addChild(modal);
        // The panel enters through the modal's controller, whose stack of views is what top()
        // reads later.
        modal->getScrollController()->addMainViewAndSubHide(panel, false);
        run(0.1);
        return panel;
    }
    // The panel opened last. The table must already belong to a controller with at least one view,
    // since back() on an empty list is undefined.
    static CVScrollNode* top(CVScrollNode* table) { return table->getScrollNodeController()->getViews().back(); }

    // Finds the first node of the type under the root.
    template <class T>
    static T* find(engine::Node* root) {
        // Depth first, the root included: a node is tested before its children, and the first
        // match ends the search.
        if (auto* found = dynamic_cast<T*>(root)) return found;
        for (engine::Node* child : root->getChildren()) {
            if (T* found = find<T>(child)) return found;
        }
        return nullptr;
    }

    static inline std::string writable;
    // A member, so virtual time is in force before SetUp launches the app and lasts until after
    // TearDown. Being declared before app, it is also destroyed after it.
    engine::VirtualClockScope clock;
    std::unique_ptr<engine::Application> app;
};

// One parent's visit in a single run: each stage leaves the menu on top again for the next, so the
// stages cannot be reordered freely.
TEST_F(ReportsRoadTest, AParentSeesReplaysSendsAndPrints) {
    // Two traced letters, stored through the app model.
    ProfilesReports* store = TracingModel::shared()->getProfilesReports();
    ASSERT_NE(store, nullptr);
    CVProfilesActivities* tracings = store->getActivities("Tracing");
    for (const char* letter : {"a", "b"}) {
        ActivityResult* record = ActivityResult::create();
        record->name = letter;
        record->mode = "FreeMode";
        record->date = 1766318400;
        record->addResultAndResultAndDetails(letter, kStoredLetter, "Size: big");
        tracings->addActivityResult(record);
    }
    // Stored before the menu is opened, so that the history has both records to show.
    ASSERT_TRUE(store->saveCurrentUserActivitiesToDisk());

    // The users-and-reports menu through the seam, as the home screen opens it.
    PanelArgs args;
    args.size = CVDevice::shared()->getModalTableSize();
    args.title = CVLocalization::getString("Users & Quiz Reports");
    auto* menu = dynamic_cast<ProfileScrollMenu*>(openPanel(PanelKind::ProfilesMenu, args));
    ASSERT_NE(menu, nullptr);

    // History, then one tracing's detail and its replay to the end.
    menu->tagDidClick(nullptr, ProfileScrollMenu::kHistory);
    run(0.8);
    // The cast is also the check that the click opened the right panel: any other type on top
    // gives null.
    auto* history = dynamic_cast<ProfileActivitiesViewNode*>(top(menu));
    ASSERT_NE(history, nullptr);
    // Rows count from 0, so the records take rows 0 and 1 and the footer's index equals their
    // number.
    EXPECT_EQ(history->getFooterRow(), 2) << "two records";
    history->tagDidClick(nullptr, 0);
    run(0.8);
    auto* detail = dynamic_cast<ActivityResultViewNode*>(top(menu));
    ASSERT_NE(detail, nullptr);
    ActivityPathNode* panel = find<ActivityPathNode>(detail);
    ASSERT_NE(panel, nullptr);
    panel->replayHit();
    EXPECT_TRUE(panel->isReplaying());
    // The replay has to stop by itself within 5 simulated seconds; the expectation after the loop
    // tells an ending from a timeout.
    runUntil([&] { return !panel->isReplaying(); }, 5);
    EXPECT_FALSE(panel->isReplaying());
    // Panels are left in the reverse order of opening, detail before history, each with time to
    // slide out, so that the menu is on top when the export is clicked.
    detail->back(false);
    run(0.8);
    history->back(false);
    run(0.8);

    // The report page, sent by e-mail with the PNG attached.
    menu->tagDidClick(nullptr, ProfileScrollMenu::kExport);
    run(0.8);
    auto* pages = dynamic_cast<ProfileExportViewNode*>(top(menu));
    ASSERT_NE(pages, nullptr);
    // The page can only be mailed once it is built, and building is spread over frames.
    runUntil([&] { return !pages->isBuilding(); }, 3);
    ASSERT_FALSE(pages->isBuilding());
    pages->mailCurrentPage();
    run(0.2);
    // Only the file name is kept, because the same picture is looked for in another folder and in
    // the mail's attachment header.
    const std::string fileName = fs::path(pages->getSavedPath()).filename().string();
    // Mailed from the sharable folder; the user folder keeps no second picture.
    EXPECT_FALSE(fs::exists(pages->getSavedPath()));
    EXPECT_TRUE(fs::is_regular_file(CVHelp::addSlashToPath(CVDevice::shared()->getSharableRoot()) + fileName));
    const std::string mails = outboxMails();
    EXPECT_NE(mails.find("Subject: Pomaline Tracings"), std::string::npos);
    EXPECT_NE(mails.find("filename=\"" + fileName + "\""), std::string::npos) << fileName;

    // A worksheet of a list of forty words (pages and more), built and shared.
    WordList* longList = WordList::create();
    longList->setName("Lune");
    // Forty copies of one word: the number of words matters here, being enough to need at least
    // two page files.
    longList->setWords(std::vector<std::string>(40, "lune"));
    // The panel is given only the list's name, so the list must be in the model before the panel
    // is made.
    TracingModel::shared()->getWordLists().pushBack(longList);
    PanelArgs sheetArgs;
    sheetArgs.size = CVDevice::shared()->getModalTableSize();
    sheetArgs.title = CVLocalization::getString("Worksheets");
    sheetArgs.name = longList->getName();
    auto* sheet = dynamic_cast<WordListWorksheet*>(openPanel(PanelKind::WorksheetBuilder, sheetArgs));
    ASSERT_NE(sheet, nullptr);
    // Waits for both conditions, so that sending does not start while the preview is still being
    // built.
    runUntil([&] { return sheet->isPreviewComplete() && !sheet->isBuilding(); }, 30);
    ASSERT_TRUE(sheet->isPreviewComplete());
    EXPECT_GE(sheet->getPreviewPageCount(), 1u);
    sheet->sendAction();
    runUntil([&] { return !sheet->isBuilding(); }, 60);
    EXPECT_FALSE(sheet->isBuilding());
    // Fatal, because the checks below all work from this path.
    ASSERT_FALSE(sheet->getZipPath().empty());
    EXPECT_TRUE(fs::is_regular_file(sheet->getZipPath()));
    EXPECT_TRUE(fs::is_regular_file(outbox() + fs::path(sheet->getZipPath()).filename().string()));
    for (const std::string& page : sheet->getPageFiles()) EXPECT_TRUE(fs::is_regular_file(page)) << page;
    ASSERT_GE(sheet->getPageFiles().size(), 2u);
    // Inside the shared zip: every page once.
    std::set<std::string> expected;
    for (const std::string& page : sheet->getPageFiles()) expected.insert(fs::path(page).filename().string());
    int error = 0;
    // Opened read-only, so looking inside leaves the archive unchanged. On failure the result is
    // null and error holds the library's code.
    zip_t* archive = zip_open(sheet->getZipPath().c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << error;
    std::set<std::string> members;
    // Each name is copied into the set before the archive is closed, since the returned pointer
    // belongs to the archive.
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) members.insert(zip_get_name(archive, i, 0));
    zip_close(archive);
    // Compared as sets of bare file names: the order in the archive is free, but a missing page,
    // an extra member or a folder prefix fails.
    EXPECT_EQ(members, expected);
}

}  // namespace

namespace {

TEST_F(ReportsRoadTest, WordListsGoOutAndComeBackThroughThePanelsAndTheChooser) {
    auto* side = dynamic_cast<DesktopJavaSide*>(engine::getJavaSide());
    ASSERT_NE(side, nullptr);
    PanelArgs args;
    args.size = CVDevice::shared()->getModalTableSize();
    args.title = "Users & Quiz Reports";
    auto* menu = dynamic_cast<ProfileScrollMenu*>(openPanel(PanelKind::ProfilesMenu, args));
    ASSERT_NE(menu, nullptr);
    // Opens a panel the way a submenu does: the father is set first, then the menu's controller
    // takes the panel, and the gate is answered only after the 48 frames of the slide.
    auto push = [&](CVScrollNode* panel) {
        panel->setScrollFather(menu);
        menu->getScrollNodeController()->addSubView(panel);
        run(0.8);
        panel->didParentControlSuccess();  // the parental gate passed
    };

    // Export: the backup and the text land in the outbox.
    PanelArgs exportArgs = args;
    exportArgs.isSubView = true;
    auto* exporter = dynamic_cast<CVExportNode*>(PanelFactory::make(PanelKind::ExportImport, exportArgs));
    ASSERT_NE(exporter, nullptr);
    push(exporter);
    EXPECT_EQ(exporter->getRowCount(), 4);
    exporter->tagDidClick(nullptr, exporter->getZipRow());
    exporter->tagDidClick(nullptr, exporter->getTextRow());
    run(0.2);
    std::set<std::string> shared;
    // Only the extensions are collected, so the test does not depend on how the exported files are
    // named.
    for (const auto& entry : fs::directory_iterator(outbox())) shared.insert(entry.path().extension().string());
    EXPECT_TRUE(shared.count(".pmlists")) << "the backup";
    EXPECT_TRUE(shared.count(".txt")) << "the text";
    exporter->back(false);
    run(0.8);

    // Import: the picked file comes back through the Java side and the panel goes back.
    std::ofstream(side->inboxPath() + "birds.txt") << "kiwi;kea;weka\n";
    PanelArgs importArgs = exportArgs;
    // The kind is the same as for the export; the mode alone makes the factory return the import
    // panel, which the cast confirms.
    importArgs.mode = 1;
    auto* importer = dynamic_cast<CVImportNode*>(PanelFactory::make(PanelKind::ExportImport, importArgs));
    ASSERT_NE(importer, nullptr);
    push(importer);
    importer->tagDidClick(nullptr, CVImportNode::kImportRow);
    run(1.0);
    bool imported = false;
    for (WordList* list : TracingModel::shared()->getWordLists()) {
        // The file's line is "kiwi;kea;weka", so an exact match on "kea" also proves that it was
        // split at the semicolons. The name given to the imported list does not matter.
        for (const std::string& word : list->getWords()) imported = imported || word == "kea";
    }
    EXPECT_TRUE(imported);
    EXPECT_EQ(top(menu), menu) << "IMPORT_READY took the panel back";

    // The chooser over the desktop side's listings of a real folder.
    const std::string root = writable + "choose";
    fs::create_directories(root + "/docs");
    fs::create_directories(root + "/v1.2");
    std::ofstream(root + "/lists.txt") << "a;b\n";
    // Lies one level down, so it must not be counted among the chooser's entries.
    std::ofstream(root + "/docs/inner.zip") << "zip";
    CVPathChooser* chooser =
        CVPathChooser::create(args.size, "Choose", CV_Scroll_View_Type_Title, 0, root, root, CV_Finder_Type_File);
    ASSERT_NE(chooser, nullptr);
    // The two folders and lists.txt make three; inner.zip is left out. No frame is run in between,
    // so the entries must be there as soon as the chooser is created.
    EXPECT_EQ(chooser->getEntries().size(), 3u);
    EXPECT_TRUE(chooser->isFolder("v1.2")) << "a folder with a dot in its name";
    EXPECT_TRUE(chooser->isFolder("docs"));
    EXPECT_FALSE(chooser->isFolder("lists.txt"));
}

}  // namespace
