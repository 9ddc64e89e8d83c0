// The desktop's notices of shared and mailed files, as the app's entry points
// show them: in the app's language.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/java/NativeBindings.h"
#include "platform/CVLocalization.h"

namespace {

// Gives each test a running scene for the notice to appear on and the app's resource paths for
// loading a language.
class DesktopNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(CV_RESOURCE_DIR);
        files->setSearchPaths({"cvbase", "base"});
        director()->reset();
        director()->runWithScene(engine::Scene::create());
        // A step of no time, so that the new scene is taken up before a test asks for the running
        // one.
        director()->step(0.0);
    }
    // Language, director and file utilities are shared by the whole process, so each is set back
    // for the tests that follow.
    void TearDown() override {
        CVLocalization::shared()->loadLanguage("none");
        director()->reset();
        engine::FileUtils::getInstance()->reset();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // The text of the notice on the running scene ("" without one).
    static std::string shownNotice() {
        // Finds the notice by its node name and returns the text of its first label, passing over
        // other children. Without a notice the result is empty, which matches no expected text.
        engine::Node* notice = director()->getRunningScene()->getChildByName(DesktopNotice::kNodeName);
        if (!notice) return "";
        for (engine::Node* child : notice->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
        }
        return "";
    }
};

TEST_F(DesktopNoticeTest, SharedAndMailedFilesAreToldInTheAppsLanguage) {
    struct Case {
        const char* language;
        const char* format;
        std::string shown;
    };
    // The accented letters are UTF-8 bytes. One literal is cut before "crit" because a hex escape
    // takes in every hex digit that follows, and c is one. The failure notices do not show the
    // path, though it is passed to them as well.
    const Case cases[] = {
        {"fr", DesktopNotice::kShareNotice, "Partag\xC3\xA9 : /u/outbox/Fiches.zip"},
        {"fr", DesktopNotice::kMailNotice, "E-mail \xC3\xA9" "crit dans /u/outbox/Fiches.zip"},
        {"en", DesktopNotice::kShareNotice, "Shared: /u/outbox/Fiches.zip"},
        {"en", DesktopNotice::kMailNotice, "E-mail written to /u/outbox/Fiches.zip"},
        {"fr", DesktopNotice::kShareFailedNotice, "D\xC3\xA9sol\xC3\xA9, le fichier n'a pas pu \xC3\xAAtre partag\xC3\xA9 : voir le journal."},
        {"en", DesktopNotice::kShareFailedNotice, "Sorry, the file could not be shared: see the log."},
    };
    const DesktopNatives natives = appNativeEntryPoints();
    ASSERT_TRUE(natives.showNotice);
    for (const Case& c : cases) {
        // The scene stays the same for all cases, so each notice has to replace the one before, or
        // the lookup by name could return the old text.
        CVLocalization::shared()->loadLanguage(c.language);
        natives.showNotice(c.format, "/u/outbox/Fiches.zip");
        EXPECT_EQ(shownNotice(), c.shown) << c.language;
    }
}

}  // namespace
