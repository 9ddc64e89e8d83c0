// The desktop Java side's folder and file operations refuse paths outside
// the app's own folders, however they are spelt.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFolder.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaCall.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopZip.h"

namespace fs = std::filesystem;
using engine::JavaCall;

namespace {

const char* const kSystemHelp = "org.vexa.tools.CVSystemHelp";
#define A "Lorg/vexa/cpp/CVAppActivity;"
#define S "Ljava/lang/String;"

class PathGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopSettings settings;
        settings.writablePath = folder.file("writable");
        settings.resourcePath = folder.file("res");
        side = std::make_unique<DesktopJavaSide>(settings);
        engine::registerJavaSide(side.get());
        folder.write("outside/precious.txt", "mine");
        folder.write("res/base/sound.wav", "RIFF");
        fs::create_directories(folder.file("writable/inside"));
        fs::create_symlink(folder.file("outside"), folder.file("writable/escape"));
    }
    void TearDown() override { engine::registerJavaSide(nullptr); }

    bool call(const char* method, const std::string& path) {
        if (std::string(method) == "clearDirectory") {
            return JavaCall::callStaticBool(kSystemHelp, method, "(" A S "I)Z", activity, path, 0);
        }
        if (std::string(method) == "createSubFolders") {
            return JavaCall::callStaticBool(kSystemHelp, method, "(" A S S "I)Z", activity, path, "new", 0);
        }
        if (std::string(method) == "unzipFilePaths" || std::string(method) == "zipFilePaths") {
            const std::string source = folder.write("writable/a.txt", "a");
            const std::string zip = folder.file("writable/a.zip");
            JavaCall::callStaticBool(kSystemHelp, "zipFilePaths", "(" A S S ")Z", activity, source, zip);
            const std::string from = std::string(method) == "unzipFilePaths" ? zip : source;
            return JavaCall::callStaticBool(kSystemHelp, method, "(" A S S ")Z", activity, from, path);
        }
        if (std::string(method) == "exportFile") {
            return JavaCall::callStaticBool(kSystemHelp, method, "(" A S S ")Z", activity, path, "audio/wav");
        }
        if (std::string(method) == "importFile") {
            side->setImportFile(folder.write("picked.txt", "picked"));
            return JavaCall::callStaticBool(kSystemHelp, method, "(" A S ")Z", activity, path);
        }
        return JavaCall::callStaticBool(kSystemHelp, method, "(" A S ")Z", activity, path);
    }

    TestFolder folder;
    std::unique_ptr<DesktopJavaSide> side;
    const engine::JavaObject activity{&folder};
};

}  // namespace

TEST_F(PathGuardTest, OperationsOutsideTheAppsFoldersAreRefusedAndLogged) {
    const std::string outside = folder.file("outside");
    const std::string sneaky = folder.file("writable/inside/../../outside");
    const std::string linked = folder.file("writable/escape");
    const struct {
        const char* method;
        std::string path;
    } cases[] = {
        {"clearDirectory", outside},  {"clearDirectory", sneaky},        {"clearDirectory", linked},
        {"deleteFile", outside + "/precious.txt"}, {"deleteFile", linked + "/precious.txt"},
        {"deleteFile", folder.file("res/base/sound.wav")},  // resources are for reading only
        {"createSubFolders", sneaky}, {"unzipFilePaths", linked}, {"zipFilePaths", outside + "/new.zip"},
        {"importFile", linked},       {"exportFile", outside + "/precious.txt"}, {"deleteFile", ""},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(call(c.method, c.path)) << c.method << " " << c.path;
        EXPECT_TRUE(log.contains(std::string("DesktopJavaSide::") + c.method + " refused")) << c.method << " " << c.path;
    }
    EXPECT_EQ(TestFolder::read(outside + "/precious.txt"), "mine");
    EXPECT_EQ(TestFolder::read(folder.file("res/base/sound.wav")), "RIFF");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

TEST_F(PathGuardTest, TheAppsOwnFoldersStillWork) {
    EXPECT_TRUE(call("createSubFolders", folder.file("writable/inside/.")));
    EXPECT_TRUE(fs::is_directory(folder.file("writable/inside/new")));
    EXPECT_TRUE(call("clearDirectory", folder.file("writable/inside")));
    EXPECT_TRUE(fs::is_empty(folder.file("writable/inside")));
    EXPECT_TRUE(call("unzipFilePaths", side->sharablePath() + "unzipped"));
    EXPECT_EQ(TestFolder::read(side->sharablePath() + "unzipped/a.txt"), "a");
    EXPECT_TRUE(call("exportFile", folder.file("res/base/sound.wav"))) << "resources may be read";
    EXPECT_TRUE(call("importFile", folder.file("writable/inside")));
    EXPECT_TRUE(call("deleteFile", folder.file("writable/inside/picked.txt")));
    // ".." after a link leaves the link's target: here back into the app's folder.
    EXPECT_TRUE(call("deleteFile", folder.file("writable/escape/../writable/a.txt")));
    EXPECT_FALSE(fs::exists(folder.file("writable/a.txt")));
}

// Every element of a path is checked, not only the root: a link inside the
// app's folders that points outside is never followed, whatever operation
// meets it.
TEST_F(PathGuardTest, LinksOnTheWayAreNeverFollowed) {
    const std::string outside = folder.file("outside");
    const std::string writable = folder.file("writable");
    engine::LogCapture log;

    // createSubFolders(root, "escape/made"): only the root was checked.
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "createSubFolders", "(" A S S "I)Z", activity, writable,
                                          "escape/made", 0));
    EXPECT_FALSE(fs::exists(outside + "/made"));

    // unzip of "escape/sub/x.txt" into a folder where "escape" is that link.
    const std::string source = folder.write("writable/stage/x.txt", "x");
    const std::string zip = folder.file("writable/nested.zip");
    ASSERT_TRUE(DesktopZip::zipFiles({source}, zip));
    fs::create_directories(folder.file("writable/unzipped"));
    fs::create_symlink(outside, folder.file("writable/unzipped/x.txt"));
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "unzipFilePaths", "(" A S S ")Z", activity, zip,
                                          folder.file("writable/unzipped")));
    EXPECT_TRUE(fs::is_symlink(folder.file("writable/unzipped/x.txt")));
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "unzipFilePaths", "(" A S S ")Z", activity, zip,
                                          folder.file("writable/escape/sub")));
    EXPECT_FALSE(fs::exists(outside + "/sub"));

    // A "<file>.part" planted as a link to an outside file.
    fs::create_directories(folder.file("writable/import"));
    fs::create_symlink(outside + "/precious.txt", folder.file("writable/import/picked.txt.part"));
    side->setImportFile(folder.write("picked.txt", "picked"));
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "importFile", "(" A S ")Z", activity,
                                          folder.file("writable/import")));
    EXPECT_FALSE(fs::exists(folder.file("writable/import/picked.txt")));
    EXPECT_EQ(TestFolder::read(outside + "/precious.txt"), "mine");
    EXPECT_TRUE(log.contains("no regular file"));
}

TEST_F(PathGuardTest, ReadsAndListingsAnswerOnlyForTheAppsFolders) {
    const std::string outside = folder.file("outside");
    const std::string zip = folder.file("writable/mine.zip");
    const std::string list = folder.write("writable/a.txt", "a") + "<||>" + outside + "/precious.txt";
    const std::string sig = "(" A S S ")Z";
    engine::LogCapture log;
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "zipFilePaths", sig, activity, list, zip));
    EXPECT_TRUE(log.contains("zipFilePaths refused " + outside));
    EXPECT_FALSE(fs::exists(zip));

    const std::string outsideZip = folder.file("outside.zip");
    ASSERT_TRUE(DesktopZip::zipFiles({folder.file("writable/a.txt")}, outsideZip));
    EXPECT_FALSE(JavaCall::callStaticBool(kSystemHelp, "unzipFilePaths", sig, activity, outsideZip,
                                          folder.file("writable/out")));
    EXPECT_TRUE(log.contains("unzipFilePaths refused " + outsideZip));
    side->setImportFile(outsideZip);  // the file the user picked may come from anywhere
    EXPECT_TRUE(JavaCall::callStaticBool(kSystemHelp, "unzipFilePaths", sig, activity, outsideZip,
                                         folder.file("writable/out")));
    EXPECT_EQ(TestFolder::read(folder.file("writable/out/a.txt")), "a");

    const char* fileHelper = "org.vexa.cvutil.CVFileHelper";
    EXPECT_FALSE(JavaCall::callStaticBool(fileHelper, "fileExists", "(" S ")Z", outside + "/precious.txt"));
    EXPECT_FALSE(JavaCall::callStaticBool(fileHelper, "fileExists", "(" S ")Z", folder.file("writable/escape/precious.txt")));
    EXPECT_TRUE(JavaCall::callStaticBool(fileHelper, "fileExists", "(" S ")Z", folder.file("writable/a.txt")));
    for (const char* method : {"listFiles", "listDirectory", "listFileAndDirectory"}) {
        EXPECT_EQ(JavaCall::callStaticString(fileHelper, method, "(" S ")" S, outside), "") << method;
        EXPECT_TRUE(log.contains(std::string(method) + " refused")) << method;
    }
    EXPECT_EQ(JavaCall::callStaticString(fileHelper, "listFiles", "(" S ")" S, folder.file("writable/out")), "a.txt");
}
