/*
 * Checks the script language, from text to a list of commands, and the command line options of the
 * host. parseScript() gives the commands in the order of the lines or an error that starts with
 * the file name and the line; loadScript() does this for a file on disk and also refuses a script
 * whose output files cannot be written. The helpers parsed() and problem() stand for the two
 * outcomes and use the fixed name s.txt. Tests that need real files use a fixture that creates a
 * folder and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/HostOptions.h"
#include "host/ScriptParser.h"

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

namespace {

// A failed parse is reported with its message but does not end the test, so callers that index the
// commands assert their number first.
Script parsed(const std::string& text) {
    Script script;
    std::string error;
    EXPECT_TRUE(parseScript(text, "s.txt", script, error)) << error;
    return script;
}

// Returns the message for an exact comparison; a text that is accepted by mistake already fails
// here.
std::string problem(const std::string& text) {
    Script script;
    std::string error;
    EXPECT_FALSE(parseScript(text, "s.txt", script, error)) << text;
    return error;
}

}  // namespace

TEST(ScriptParserTest, EveryCommandWithItsArguments) {
    const Script script = parsed(
        "# a comment line\n"
        "\n"
        "wait 0.5\n"
        "down 10 20\n"
        "move 11.5 -2 3   # second finger\n"
        "up 12 22 3\n"
        "cancel\n"
        "cancel 2\n"
        "tap 512 384\n"
        "drag 1 2 3 4 0.25\n"
        "path 1.5 0 0 10 0 10 10\n"
        "key back\n"
        "key Return\n"
        "tilt 0.1 -0.2 -1\n"
        "screenshot out/shot one.png\n"
        "dump d.json\n"
        "log  the child starts tracing \n");
    ASSERT_EQ(script.commands.size(), 15u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Down);
    EXPECT_EQ(c[1].points.front(), engine::Vec2(10, 20));
    // The touch id is optional and is 0 when left out, for a cancel as well.
    EXPECT_EQ(c[1].touchId, 0);
    EXPECT_EQ(c[2].kind, Kind::Move);
    EXPECT_EQ(c[2].points.front(), engine::Vec2(11.5f, -2));
    EXPECT_EQ(c[2].touchId, 3);
    EXPECT_EQ(c[3].touchId, 3);
    EXPECT_EQ(c[4].kind, Kind::Cancel);
    EXPECT_EQ(c[4].touchId, 0);
    EXPECT_EQ(c[5].touchId, 2);
    EXPECT_EQ(c[6].kind, Kind::Tap);
    EXPECT_EQ(c[7].kind, Kind::Path) << "a drag is a straight path";
    // A drag has its duration last and a path has it first; both end up as points and seconds.
    EXPECT_EQ(c[7].points, (std::vector<engine::Vec2>{{1, 2}, {3, 4}}));
    EXPECT_DOUBLE_EQ(c[7].seconds, 0.25);
    EXPECT_EQ(c[8].points, (std::vector<engine::Vec2>{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_DOUBLE_EQ(c[8].seconds, 1.5);
    EXPECT_EQ(c[9].key, HostKey::Back);
    EXPECT_EQ(c[10].kind, Kind::Key);
    EXPECT_DOUBLE_EQ(c[11].tilt[1], -0.2);
    // The rest of the line is the file name, so a space in it needs no quotes.
    EXPECT_EQ(c[12].text, "out/shot one.png");
    EXPECT_EQ(c[13].kind, Kind::Dump);
    EXPECT_EQ(c[14].text, "the child starts tracing");
    EXPECT_EQ(c[14].line, 17);
}

TEST(ScriptParserTest, AMalformedLineIsNamedWithWhatIsWrong) {
    // Each pair is a script and its exact message. Numbers must be finite and written with a
    // point: "nan" and "1,5" are both refused as a whole. "path 1 2 3 4 5 6" has a duration and
    // five coordinates, so the last x lacks its y. Command names are case-sensitive, as "Wait"
    // shows.
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\nfly 2\n", "s.txt:2: unknown command \"fly\""},
        {"wait\n", "s.txt:1: missing argument for wait"},
        {"wait 1 2\n", "s.txt:1: too many arguments for wait"},
        {"wait soon\n", "s.txt:1: not a number: \"soon\""},
        {"wait -1\n", "s.txt:1: negative duration: \"-1\""},
        {"wait nan\n", "s.txt:1: not a number: \"nan\""},
        {"tap 1\n", "s.txt:1: missing argument for tap"},
        {"tap 1 2 3\n", "s.txt:1: too many arguments for tap"},
        {"down 1 2 x\n", "s.txt:1: bad touch id: \"x\""},
        {"up 1 2 -1\n", "s.txt:1: bad touch id: \"-1\""},
        {"move 1,5 2\n", "s.txt:1: not a number: \"1,5\""},
        {"drag 1 2 3 4\n", "s.txt:1: missing argument for drag"},
        {"path 1 2 3\n", "s.txt:1: path needs a duration and at least two points (S X1 Y1 X2 Y2 ...)"},
        {"path 1 2 3 4 5 6\n", "s.txt:1: path needs a duration and at least two points (S X1 Y1 X2 Y2 ...)"},
        {"key\n", "s.txt:1: missing argument for key"},
        {"key f1\n", "s.txt:1: unknown key \"f1\""},
        {"tilt 0 0\n", "s.txt:1: missing argument for tilt"},
        {"dump\n", "s.txt:1: dump needs a file"},
        {"log # nothing\n", "s.txt:1: log needs a text"},
        {"Wait 1\n", "s.txt:1: unknown command \"Wait\""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(problem(text), expected) << text;
}

TEST(ScriptParserTest, ATapNamesAPointOrANodeByItsTag) {
    const Script script = parsed("tap tag 11110006\ntap tag -4 3\ntap 5 6\n");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].kind, Kind::Tap);
    EXPECT_EQ(script.commands[0].nodeTag, 11110006);
    // Node numbers count from 1, which is also the default, and 0 marks a tap on a point. The
    // number therefore tells the two forms apart, not the tag, which may be negative; it is also
    // why "tap tag 5 0" is refused.
    EXPECT_EQ(script.commands[0].nodeIndex, 1) << "the first shown node of the tag";
    EXPECT_TRUE(script.commands[0].points.empty());
    EXPECT_EQ(script.commands[1].nodeTag, -4);
    EXPECT_EQ(script.commands[1].nodeIndex, 3);
    EXPECT_EQ(script.commands[2].nodeIndex, 0) << "a point, not a node";
    EXPECT_EQ(problem("tap tag\n"), "s.txt:1: missing argument for tap");
    EXPECT_EQ(problem("tap tag x\n"), "s.txt:1: bad tag: \"x\"");
    EXPECT_EQ(problem("tap tag 5 0\n"), "s.txt:1: bad node number: \"0\"");
    EXPECT_EQ(problem("tap tag 5 1 2\n"), "s.txt:1: too many arguments for tap");
}

TEST(ScriptParserTest, TypeTakesTheRestOfTheLineAsUtf8Text) {
    // A # starts a comment even inside a text, so the second line types only "lion".
    const Script script = parsed("type  Zoé et Léa \ntype lion # the first word\n");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, Kind::Type);
    EXPECT_EQ(script.commands[0].text, "Zoé et Léa") << "inner spaces kept, the ends trimmed";
    EXPECT_EQ(script.commands[1].text, "lion");
    EXPECT_EQ(problem("type\n"), "s.txt:1: type needs a text");
    // Without the comment and the blanks nothing is left, so the line is refused like a bare
    // "type".
    EXPECT_EQ(problem("type   # only a comment\n"), "s.txt:1: type needs a text");
}

TEST(ScriptParserTest, AnEmptyScriptHasNoCommands) {
    EXPECT_TRUE(parsed("").commands.empty());
    // Lines of blanks, a tab before the # and a carriage return at the end of a comment are all
    // accepted.
    EXPECT_TRUE(parsed("# only\n   \n\t# comments\r\n").commands.empty());
}

class ScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("cv-script-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Each call overwrites the same file. The stream is a temporary and closes at the end of its
    // statement, so the file is complete when the path is returned.
    std::string write(const std::string& text) const {
        const std::string path = (folder / "s.script").string();
        std::ofstream(path) << text;
        return path;
    }
    fs::path folder;
};

TEST_F(ScriptFileTest, FilesTheScriptWritesMustBeWritable) {
    Script script;
    std::string error;
    const std::string ok = write("dump " + (folder / "d.json").string() + "\nscreenshot " +
                                 (folder / "s.png").string() + "\n");
    EXPECT_TRUE(loadScript(ok, script, error)) << error;
    EXPECT_EQ(script.file, ok);
    EXPECT_EQ(script.commands.size(), 2u);

    const std::string intoMissingFolder = write("wait 1\ndump " + (folder / "no/d.json").string() + "\n");
    EXPECT_FALSE(loadScript(intoMissingFolder, script, error));
    EXPECT_EQ(error, intoMissingFolder + ":2: cannot write " + (folder / "no/d.json").string());
    // The path exists but is a folder, which cannot be opened for writing as a file.
    const std::string ontoAFolder = write("screenshot " + folder.string() + "\n");
    EXPECT_FALSE(loadScript(ontoAFolder, script, error));
    EXPECT_NE(error.find(":1: cannot write"), std::string::npos);
}

TEST_F(ScriptFileTest, AScriptThatCannotBeReadIsAnError) {
    Script script;
    std::string error;
    EXPECT_FALSE(loadScript((folder / "missing").string(), script, error));
    EXPECT_EQ(error, (folder / "missing").string() + ":0: cannot read the script");
    EXPECT_FALSE(loadScript(folder.string(), script, error)) << "a folder";
}

TEST(HostOptionsTest, ScriptAndDumpAreReadWithTheOtherOptions) {
    // The program name comes first, as in main(), and is included in the count of 8.
    const char* argv[] = {"pomaline", "--headless", "--script", "s.txt", "--dump", "d.json", "--frames", "3"};
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions(8, argv, options, error)) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.dump, "d.json");
    EXPECT_EQ(options.frames, 3);

    // An option at the end without its value and an option with an empty value give two different
    // messages.
    const char* missing[] = {"pomaline", "--script"};
    EXPECT_FALSE(parseHostOptions(2, missing, options, error));
    EXPECT_EQ(error, "--script needs a value");
    const char* empty[] = {"pomaline", "--dump", ""};
    EXPECT_FALSE(parseHostOptions(3, empty, options, error));
    EXPECT_EQ(error, "bad value for --dump: ");
    EXPECT_NE(hostUsage("pomaline").find("--script FILE"), std::string::npos);
}

TEST(HostOptionsTest, ASeedIsANumberFromZero) {
    HostOptions options;
    std::string error;
    // -1 means that no seed was given; it cannot clash with a given one because negative seeds are
    // refused below.
    EXPECT_EQ(options.seed, -1) << "the system's seed unless asked";
    const char* seeded[] = {"pomaline", "--seed", "42"};
    ASSERT_TRUE(parseHostOptions(3, seeded, options, error)) << error;
    EXPECT_EQ(options.seed, 42);
    const char* negative[] = {"pomaline", "--seed", "-3"};
    EXPECT_FALSE(parseHostOptions(3, negative, options, error));
    EXPECT_EQ(error, "bad value for --seed: -3");
    EXPECT_NE(hostUsage("pomaline").find("--seed N"), std::string::npos);
}
