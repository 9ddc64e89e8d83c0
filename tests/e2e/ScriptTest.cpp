// The real binaries driven headless by scripts: toolkit_demo (buttons, a
// scrolling table) and the app (its splash screen); bad scripts; determinism.
#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRoadFixture.h"

namespace fs = std::filesystem;

namespace {

// The splash test looks its layer up by this tag, so the number has to match the one the app gives
// that node; otherwise findByTag returns nullptr and the test stops.
constexpr int kSplashLayerTag = 19950001;
// Looked up in two dumps of one run, so that the same scroll view is compared before and after the
// drag.
constexpr int kScrollViewTag = 12500001;

// Each run gets a working folder of its own, but the runs within one test share writable(), so a
// later run starts on whatever an earlier one left there.
class ScriptTest : public ScriptRoadFixture {
protected:
    // The script is fixed and only the arguments vary, which lets the tests below tie a difference
    // between two runs to the argument they add. The returned ScriptRun owns the folder with
    // opened.json and scrolled.png, so keep it alive while reading them.
    ScriptRun runDemo(const std::vector<std::string>& extra = {}) const {
        return runScriptWith(toolkitDemoPath(), scriptPath("toolkit_demo_table.script"), writable(), extra);
    }
};

// Writes a JSON value as compact text, so a whole array is compared in one go. Number types show
// in the text: integers give "[1024,768]", doubles give "[0.0,0.0,1024.0,768.0]", and an expected
// string must use the right form.
std::string text(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// A box is x, y, width, height, with y growing upwards, so this is the bottom edge.
double boxY(const rapidjson::Value& node) { return node["box"][1].GetDouble(); }

}  // namespace

TEST_F(ScriptTest, TheDemoTableOpensByItsButtonAndScrollsByADrag) {
    ScriptRun run = runDemo();
    // The checks that later lines depend on are ASSERTs: RapidJSON's operator[] needs an object
    // that has the member, and going on with a null dump would break that.
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("script: opening the modal table"), std::string::npos) << run.stderrText;

    // The script writes opened.json partway, while run.dump is written after the last frame; the
    // two are the before and after of the drag.
    const rapidjson::Document opened = run.readJson("opened.json");
    ASSERT_TRUE(opened.IsObject());
    EXPECT_EQ(text(opened["frame"]), "[1024,768]");
    ASSERT_NE(findByText(opened, "Showing: modal"), nullptr) << "the tap reached the button";
    ASSERT_NE(findByType(opened, "CVModalNode"), nullptr);

    ASSERT_TRUE(run.dump.IsObject());
    EXPECT_GT(run.dump["time"].GetDouble(), opened["time"].GetDouble());
    // Both pointers lead into their documents, so opened and run.dump must outlive them.
    const rapidjson::Value* before = findByTag(opened, kScrollViewTag);
    const rapidjson::Value* after = findByTag(run.dump, kScrollViewTag);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // The scrolling is measured on the view's first child, the content that moves inside it.
    const rapidjson::Value& innerBefore = (*before)["children"][0];
    const rapidjson::Value& innerAfter = (*after)["children"][0];
    // Up means a larger y: from -300, for example, the content would have to end above -200. The
    // margin of 100 units keeps a tiny shift from passing as a scroll.
    EXPECT_GT(boxY(innerAfter), boxY(innerBefore) + 100) << "the list moved up with the finger";
    EXPECT_FALSE(run.fileText("scrolled.png").empty()) << "the script's screenshot";

    const auto buttons = findAllByType(run.dump, "CVButton");
    ASSERT_GE(buttons.size(), 7u) << "the demo's buttons and the table's";
    for (const rapidjson::Value* button : buttons) {
        ASSERT_TRUE(button->HasMember("enabled"));
        EXPECT_TRUE((*button)["enabled"].GetBool());
    }
    // The search by text finds the label that carries the words, not the CVButton around it, hence
    // the type expected below. The visible and opacity values are the label's own and say nothing
    // of its ancestors.
    const rapidjson::Value* modalButton = findByText(run.dump, "Modal table");
    ASSERT_NE(modalButton, nullptr);
    EXPECT_EQ((*modalButton)["type"].GetString(), std::string("Label"));
    EXPECT_TRUE((*modalButton)["visible"].GetBool());
    EXPECT_EQ((*modalButton)["opacity"].GetInt(), 255);
}

// Script positions are in 1024 x 768 design units whatever the frame size. At 512x384 the scale is
// 0.5, so x 512 in the script falls on pixel column 256 and must still hit the button.
TEST_F(ScriptTest, ScriptPositionsFollowAnotherFrameSizeAsTheMouseDoes) {
    ScriptRun run = runDemo({"--size", "512x384"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_TRUE(run.dump.IsObject());
    EXPECT_EQ(text(run.dump["frame"]), "[512,384]");
    EXPECT_NE(findByText(run.dump, "Showing: modal"), nullptr) << "the same tap hits the same button";
}

// Compares the complete text of both dumps, so a difference in any dumped time, position or state
// fails the test. The second run also starts on the folder the first has used.
TEST_F(ScriptTest, TwoRunsOfAScriptGiveTheSameDumps) {
    ScriptRun first = runDemo();
    ScriptRun second = runDemo();
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_EQ(first.fileText("dump.json"), second.fileText("dump.json"));
    EXPECT_EQ(first.fileText("opened.json"), second.fileText("opened.json"));
}

// The modal button held down, a screenshot, then at once the lift that opens
// the table: the picture is the one of the screenshot's own line, the same as
// in a run where the finger stays down.
TEST_F(ScriptTest, AScreenshotShowsTheSceneAtItsLineNotAfterTheNextInput) {
    // Both scripts share this beginning, so they can differ only after the screenshot line, which
    // comes 0.6 s into the script with the finger still down.
    const std::string held = "wait 0.5\ndown 512 628\nwait 0.1\nscreenshot shot.png\n";
    ScriptRun lifted = runScriptWith(toolkitDemoPath(), writeScript("lifted.script", held + "up 512 628\ndump lifted.json\n"),
                                     writable());
    ScriptRun staying = runScriptWith(toolkitDemoPath(), writeScript("staying.script", held + "wait 0.5\n"), writable());
    ASSERT_EQ(lifted.exitCode, 0) << lifted.stderrText;
    ASSERT_EQ(staying.exitCode, 0) << staying.stderrText;
    // Without this check the comparison would prove little: if the lift opened nothing, the two
    // pictures would match anyway.
    ASSERT_NE(findByType(lifted.readJson("lifted.json"), "CVModalNode"), nullptr) << "the lift opened the table";
    const std::string shot = lifted.fileText("shot.png");
    // fileText gives "" for a file that is not there, and two missing pictures would compare
    // equal.
    ASSERT_FALSE(shot.empty());
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the PNG bytes on a failure.
    EXPECT_TRUE(shot == staying.fileText("shot.png")) << "the screenshot shows the frame after the lift";
}

TEST_F(ScriptTest, TheDemoOpensTheGateOnTheUsersSettings) {
    // The panel is opened by the argument, so the script has nothing to tap and only gives it a
    // second before the final dump.
    ScriptRun run = runScriptWith(toolkitDemoPath(), writeScript("gate.script", "wait 1\n"), writable(),
                                  {"--open", "gate"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("Fatal error"), std::string::npos) << run.stderrText;
    ASSERT_TRUE(run.dump.IsObject());
    EXPECT_NE(findByType(run.dump, "CVAlertParentNode"), nullptr);
    EXPECT_NE(findByText(run.dump, "Showing: gate"), nullptr);
}

TEST_F(ScriptTest, TheDemoRefusesAPanelItDoesNotKnowNamingTheKnownOnes) {
    ScriptRun run = runScriptWith(toolkitDemoPath(), writeScript("bogus.script", "wait 1\n"), writable(),
                                  {"--open", "bogus"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("unknown panel \"bogus\""), std::string::npos) << run.stderrText;
    // Each of these names must appear in the message; a panel added to the demo does not fail the
    // test until it is listed here.
    for (const char* known : {"modal", "popup", "alert", "yesno", "gate", "web", "toast"}) {
        EXPECT_NE(run.stderrText.find(known), std::string::npos) << known << " in " << run.stderrText;
    }
    // The dump stays null when no file was written, so IsObject() tells a refused start from a
    // run.
    EXPECT_FALSE(run.dump.IsObject()) << "nothing ran";
}

TEST_F(ScriptTest, TheAppShowsItsSplashScreen) {
    ScriptRun run = runScript(scriptPath("pomaline_splash.script"), writable());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_TRUE(run.dump.IsObject());
    const rapidjson::Value& scene = run.dump["scene"];
    ASSERT_TRUE(scene.IsObject());
    EXPECT_EQ(scene["type"].GetString(), std::string("Scene"));
    EXPECT_EQ(text(scene["box"]), "[0.0,0.0,1024.0,768.0]");
    const rapidjson::Value* splash = findByTag(run.dump, kSplashLayerTag);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ((*splash)["type"].GetString(), std::string("SplashLayer"));
    // Searched from the splash node, so sprites elsewhere in the scene do not count.
    EXPECT_FALSE(findAllByType(*splash, "Sprite").empty());
    // Headless the clock is virtual: 1 s of script plus the frames around it.
    EXPECT_NEAR(run.dump["time"].GetDouble(), 1.05, 0.05);
}

TEST_F(ScriptTest, WithoutASoundDeviceTheAppSaysSoOnceAndStaysQuiet) {
    ScriptRun run = runScript(scriptPath("pomaline_splash.script"), writable());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The ALSA library prints its own errors to stderr with this prefix; they must not reach the
    // user.
    EXPECT_EQ(run.stderrText.find("ALSA lib"), std::string::npos) << run.stderrText;
    size_t said = 0;
    // Counts the occurrences by searching again from one past the last match: after a hit at 40
    // the next search starts at 41, until npos ends the loop.
    for (size_t at = run.stderrText.find("no audio device: sound is off"); at != std::string::npos;
         at = run.stderrText.find("no audio device: sound is off", at + 1)) {
        ++said;
    }
    EXPECT_LE(said, 1u);
    // Once at most holds on every machine, but exactly once can be asked only where there is no
    // /dev/snd; elsewhere a device may open and the message stay away.
    if (!fs::exists("/dev/snd")) {
        EXPECT_EQ(said, 1u) << run.stderrText;
    }
}

TEST_F(ScriptTest, ANormalRunPrintsOnlyWhatAUserNeedsAndLogsTheRestToItsFile) {
    // Two starts on the same folder: the first finds it new, the second finds the files of the
    // first, and both must keep stderr quiet.
    for (int start = 0; start < 2; ++start) {
        ScriptRun run = runScript(scriptPath("pomaline_splash.script"), writable());
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(run.stderrText.find("resumeSystem"), std::string::npos) << run.stderrText;
        std::stringstream log;
        // When the log does not exist, nothing is inserted and the text stays empty, so the check
        // below fails rather than the read.
        log << std::ifstream(fs::path(writable()) / "pomaline.log").rdbuf();
        EXPECT_NE(log.str().find("DesktopJavaSide: resumeSystem first start"), std::string::npos) << log.str();
    }
    ScriptRun verbose = runScript(scriptPath("pomaline_splash.script"), writable(), {"--verbose"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.stderrText;
    EXPECT_NE(verbose.stderrText.find("DesktopJavaSide: resumeSystem first start"), std::string::npos);
}

TEST_F(ScriptTest, ABadScriptStopsTheAppBeforeTheFirstFrameNamingItsLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"wait 1\njump 3 4\n", ":2: unknown command \"jump\""},
        {"# comment\n\ntap 10 ten\n", ":3: not a number: \"ten\""},
        {"drag 1 2 3 4\n", ":1: missing argument for drag"},
        {"wait 0\ndump /nonexistent-folder/d.json\n", ":2: cannot write /nonexistent-folder/d.json"},
        {"key home\n", ":1: unknown key \"home\""},
    };
    for (const Case& c : cases) {
        const std::string path = writeScript("bad.script", c.text);
        ScriptRun run = runScript(path, writable());
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_NE(run.stderrText.find(path + c.expected), std::string::npos) << run.stderrText;
        EXPECT_FALSE(run.dump.IsObject()) << "nothing ran: " << c.text;
        // A normal start creates this log, so its absence shows that the script was refused
        // earlier. The cases share the folder, so one start would fail the later cases too.
        EXPECT_FALSE(fs::exists(fs::path(writable()) / "pomaline.log")) << "the app did not start";
    }
}

TEST_F(ScriptTest, AScriptThatCannotBeReadIsTheSameError) {
    const std::string missing = (_root / "missing.script").string();
    ScriptRun run = runScript(missing, writable());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find(missing + ":0: cannot read the script"), std::string::npos) << run.stderrText;
}

TEST_F(ScriptTest, ADumpFileThatCannotBeWrittenIsRefusedAtOnce) {
    // This --dump comes on top of the one each run is given for its own folder, and the unwritable
    // one must be noticed.
    ScriptRun run = runScript(scriptPath("pomaline_splash.script"), writable(), {"--dump", "/nonexistent-folder/d.json"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("--dump /nonexistent-folder/d.json: cannot write the file"), std::string::npos)
        << run.stderrText;
}

// A screenshot that cannot be written is refused as the dump is, before the
// app starts, whether it is asked by the command line or by a script.
TEST_F(ScriptTest, AScreenshotFileThatCannotBeWrittenIsRefusedAtOnce) {
    fs::create_directories(_root / "a-folder");
    const std::string folder = (_root / "a-folder").string();
    // A path below a regular file: its parent exists but is no folder, unlike the missing parent
    // and the folder given as target in the other cases.
    const std::string underAFile = writeScript("a-file", "") + "/s.png";
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"--screenshot", folder}, "--screenshot " + folder + ": cannot write the file"},
        {{"--screenshot", "/nonexistent-folder/s.png"}, "--screenshot /nonexistent-folder/s.png: cannot write the file"},
        {{"--screenshot", underAFile}, "--screenshot " + underAFile + ": cannot write the file"},
    };
    for (const Case& c : cases) {
        ScriptRun run = runScript(scriptPath("pomaline_splash.script"), writable(), c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args[1];
        EXPECT_NE(run.stderrText.find(c.expected), std::string::npos) << run.stderrText;
        EXPECT_FALSE(run.dump.IsObject()) << "nothing ran: " << c.args[1];
        EXPECT_FALSE(fs::exists(fs::path(writable()) / "pomaline.log")) << "the app did not start";
    }
    // Asked by the script, the same refusal takes the script's form, with the line number in place
    // of the option's name.
    ScriptRun scripted = runScript(writeScript("shot.script", "wait 0\nscreenshot " + folder + "\n"), writable());
    EXPECT_EQ(scripted.exitCode, 2);
    EXPECT_NE(scripted.stderrText.find(":2: cannot write " + folder), std::string::npos) << scripted.stderrText;
}

// --frames does not cut a script short: the script runs to its last line,
// then the frames asked run after it.
TEST_F(ScriptTest, FramesCountAfterTheScriptsLastCommand) {
    const std::string path = writeScript("long.script", "wait 1\nlog the end of the script\n");
    ScriptRun plain = runScript(path, writable());
    ASSERT_EQ(plain.exitCode, 0) << plain.stderrText;
    ASSERT_TRUE(plain.dump.IsObject());
    // The time of a run without --frames is the base from which the extra frames are measured.
    const double end = plain.dump["time"].GetDouble();
    EXPECT_GT(end, 1.0);
    for (int frames : {3, 30}) {
        ScriptRun run = runScript(path, writable(), {"--frames", std::to_string(frames), "--verbose"});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_NE(run.stderrText.find("script: the end of the script"), std::string::npos) << frames;
        ASSERT_TRUE(run.dump.IsObject());
        // 3 frames must add 0.05 s and 30 must add 0.5 s. The tolerance is half a frame, about
        // 0.008 s, so a single frame too many or too few fails.
        EXPECT_NEAR(run.dump["time"].GetDouble() - end, frames / 60.0, 0.5 / 60) << frames;
    }
}
