#include "menus/HomeLayer.h"
#include "tests/e2e/AppRunFixture.h"

namespace {

using e2e::AppRunTest;
using e2e::kFrame;
using e2e::kHeight;
using e2e::kWidth;
using e2e::EventRecorder;

TEST_F(AppRunTest, StartsOnAnEmptyFolderAndAsksForTheStyleAfterTheSplash) {
    const double start = engine::Clock::now();
    director()->step(kFrame);  // the splash enters
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getTitle(), "Rozezer Pomaline");

    // The model started on the empty folder and wrote its files.
    for (const char* name : {"users.xml", "reports0.xml", "CVSettings0.plist", "CVSettingsCurrent.plist",
                             "tracingSettings0.plist", "WordLists.xml"}) {
        EXPECT_TRUE(written(name)) << name;
    }
    EXPECT_NE(readFile("users.xml").find("User 1"), std::string::npos);
    EXPECT_TRUE(CVHelp::hasKeyInFile("CrashAtLoad", writable + "crashstartfile.plist"));

    // The first resume reached the Java side and made the app ready; the
    // sound preload was asked for and "ALL_SOUNDS_LOAD" reached the splash.
    const auto resumes = observed->argsOf("resumeSystem");
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0].at(1).asInt(), 1);
    EXPECT_TRUE(CVNotification::shared()->getAppReady());
    EXPECT_EQ(observed->argsOf("loadPoolSound").size(), SplashLayer::preloadedEffects().size());
    EXPECT_TRUE(splash()->isLeaveScheduled());

    // A frame with the splash picture up.
    run(1.0);
    const std::string shot = writable + "splash.png";
    bool saved = false;
    requestScreenshot(shot, [&](bool ok) { saved = ok; });
    director()->step(kFrame);
    ASSERT_TRUE(saved);
    engine::Image* image = engine::Image::createWithFile(shot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), kWidth);
    EXPECT_EQ(image->getHeight(), kHeight);
    std::set<uint32_t> colours;
    for (int y = 0; y < kHeight; y += 16) {
        for (int x = 0; x < kWidth; x += 16) {
            unsigned char p[4];
            image->getPixel(x, y, p);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    }
    EXPECT_GT(colours.size(), 1u);

    // The picture stays fully up for the minimum time, then fades out.
    engine::Node* picture = splash()->getChildByTag(SplashLayer::kPictureTag);
    ASSERT_NE(picture, nullptr);
    while (engine::Clock::now() - start < SplashLayer::kMinimumDisplayTime - 2 * kFrame) director()->step(kFrame);
    EXPECT_EQ(splash()->getChildByTag(SplashLayer::kPictureTag), picture);
    EXPECT_EQ(picture->getOpacity(), 255);
    run(SplashLayer::kFadeDuration + 0.2);
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(splash()->getChildByTag(SplashLayer::kPictureTag), nullptr);

    // Neither French nor Swiss: the first launch asks for the handwriting style.
    EXPECT_TRUE(splash()->isChooserOpen());
    EXPECT_NE(splash()->getChildByTag(SplashLayer::kChooserTag), nullptr);
}

TEST_F(AppRunTest, ALaterLaunchGoesStraightToTheHomeScreen) {
    engine::UserDefault::getInstance()->setBoolForKey("HasLaunchedOnce", true);
    run(SplashLayer::kMinimumDisplayTime + SplashLayer::kFadeDuration + 0.2);
    engine::Scene* scene = director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<HomeLayer*>(scene->getChildByTag(HomeLayer::kLayerTag)), nullptr);
    // The start survived: the next one preloads its effects again.
    EXPECT_FALSE(written("crashstartfile.plist"));
}

TEST_F(AppRunTest, PausesResumesImportsAndRestartsOnTheSameFolder) {
    run(0.5);
    ASSERT_NE(splash(), nullptr);

    // Music as a screen starts it; then the app goes to the background and back.
    CVSound::shared()->preloadAndPlayBackgroundMusic("homepage", 0.5f);
    ASSERT_TRUE(CVSound::shared()->isMusicPlaying());
    const uint64_t frames = director()->getTotalFrames();
    observed->calls.clear();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(CVNotification::shared()->getAppReady());
    EXPECT_FALSE(CVSound::shared()->isMusicPlaying());
    EXPECT_EQ(observed->argsOf("stopMusic").size(), 1u);
    run(0.5);
    EXPECT_EQ(director()->getTotalFrames(), frames);  // nothing drawn in the background

    app->applicationWillEnterForeground();
    EXPECT_TRUE(CVNotification::shared()->getAppReady());
    EXPECT_TRUE(CVSound::shared()->isMusicPlaying());
    EXPECT_EQ(observed->argsOf("resumeMusic").size(), 1u);
    const auto resumes = observed->argsOf("resumeSystem");
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0].at(1).asInt(), 0);
    run(0.1);
    EXPECT_GT(director()->getTotalFrames(), frames);

    // A text word list in the desktop's inbox, picked through the Java side.
    fs::create_directories(writable + "inbox");
    std::ofstream(writable + "inbox/animals.txt") << "quokka;wombat;numbat\n";
    TracingModel* model = TracingModel::shared();
    EventRecorder* recorder = EventRecorder::create();
    model->addModelListener(recorder);
    AppMapper::doImportAction();
    run(0.1);  // the Java side's answer arrives on the engine thread
    EXPECT_EQ(recorder->events, std::vector<int>{ModelEvent_ImportSucceeded});
    EXPECT_NE(readFile("WordLists.xml").find("quokka"), std::string::npos);

    AppMapper::addUserAndIsCurrentUser("Mia", false);
    const std::vector<std::string> users = AppMapper::getUsers();
    ASSERT_EQ(users.size(), 2u);
    const size_t lists = model->getWordLists().size();

    // The model starts again on the same folder: users, current user and lists are kept.
    TracingModel::resetForTests();
    engine::UserDefault::getInstance()->reset();
    model = TracingModel::shared();
    model->initFirstPart();
    model->initSecondPart();
    EXPECT_EQ(AppMapper::getUsers(), users);
    EXPECT_EQ(model->getProfilesReports()->getCurrentUser(), "Mia");
    EXPECT_EQ(model->getWordLists().size(), lists);
    bool found = false;
    for (WordList* list : model->getWordLists()) {
        for (const std::string& word : list->getWords()) found = found || word == "wombat";
    }
    EXPECT_TRUE(found);
}

}  // namespace
