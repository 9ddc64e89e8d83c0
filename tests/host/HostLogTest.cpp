// The desktop log: every line in the file, only a user's share on the console.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "host/HostLog.h"

namespace fs = std::filesystem;

// What counts is how a line begins once its leading newlines are passed over: the error lines
// start with a newline and still qualify, while "script:" in the middle of a line does not.
TEST(HostLogTest, OnlyWarningsErrorsAndTheScriptsLinesAreForTheConsole) {
    struct Case {
        const char* line;
        bool console;
    };
    const Case cases[] = {
        {"\n## ERROR::Sprite::create no file x.png", true},
        {"\n## CVERROR::CVSettingsHelper::currentPlistValues: file does not exist **** Fatal error ??", true},
        {"CVError:: cannot read", true},
        {"Warning: no audio device: sound is off", true},
        {"script: opening the modal table", true},
        {"DesktopJavaSide: resumeSystem first start", false},
        {"SplashLayer::dismissByViewNode", false},
        {"a script: inside a line", false},
        {"\n\n", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HostLog::isForTheConsole(c.line), c.console) << c.line;
}

TEST(HostLogTest, TheFileKeepsEveryLineOfThisRunAndTheConsoleItsShare) {
    const fs::path path = fs::temp_directory_path() / ("host-log-" + std::to_string(::getpid()) + ".log");
    // Text from an earlier run is put in the file first, so the exact comparison below also shows
    // that HostLog starts the file afresh instead of appending.
    std::ofstream(path) << "a line of an earlier run\n";
    testing::internal::CaptureStderr();
    {
        // The inner scope destroys the log before the file is read back, so no buffered line can
        // be missed.
        HostLog log(path.string(), false);
        ASSERT_TRUE(log.hasFile());
        engine::log("DesktopJavaSide: resumeSystem first start");
        engine::log("\n## ERROR::Texture2D cannot load");
    }
    const std::string console = testing::internal::GetCapturedStderr();
    std::stringstream file;
    file << std::ifstream(path).rdbuf();
    fs::remove(path);
    // A message keeps its own leading newline and gets one newline at its end, hence the empty
    // line in the middle.
    EXPECT_EQ(file.str(), "DesktopJavaSide: resumeSystem first start\n\n## ERROR::Texture2D cannot load\n");
    EXPECT_EQ(console, "\n## ERROR::Texture2D cannot load\n");
}

TEST(HostLogTest, VerboseSendsEveryLineToTheConsoleAndAnUnwritableFileIsSaidOnce) {
    testing::internal::CaptureStderr();
    {
        // The folder does not exist, so the file cannot be opened; the log then goes on with the
        // console alone.
        HostLog log("/nonexistent-folder/pomaline.log", true);
        EXPECT_FALSE(log.hasFile());
        engine::log("SplashLayer::dismissByViewNode");
    }
    // The previous sink is back once the log goes.
    engine::log("after");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console,
              "Warning: cannot write the log file /nonexistent-folder/pomaline.log\n"
              "SplashLayer::dismissByViewNode\nafter\n");
}
