/*
 * Covers the file side of the app: turning text into file names, finding paths, saving, copying,
 * moving and reading files, one-key files, and bringing a user's settings in line with the
 * defaults. The fixture builds a temporary tree with a "user" and a "res" folder and points the
 * shared FileUtils at it, so the helpers under test work on real files there. Expected files are
 * written and read with plain streams, which keeps most checks independent of the helpers. The
 * settings tests build on the same fixture and add a pair of property lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/base/LogCapture.h"
#include "engine/java/RecordingJavaSide.h"
#include "engine/platform/FileUtils.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::Value;
using engine::ValueMap;

namespace {

// A writable folder and a resource root of its own, and a Java side that
// answers the folder separator.
class FileHelperTest : public ::testing::Test {
protected:
    // The tree must exist before FileUtils is pointed at it, and reset comes first so that paths
    // set by an earlier test do not carry over.
    void SetUp() override {
        root = fs::temp_directory_path() / ("cv-filehelper-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "user");
        fs::create_directories(root / "res/base/settings");
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setWritablePath((root / "user").string());
        FileUtils::getInstance()->setDefaultResourceRootPath((root / "res").string());
        FileUtils::getInstance()->setSearchPaths({"cvbase", "base"});
        // The answer is found by class, method and signature, so all three must match the call
        // that asks for the separator.
        side.setAnswer("org.vexa.cvutil.CVHelp", "fileSep", engine::JavaValue("/"), "()Ljava/lang/String;");
        engine::registerJavaSide(&side);
    }
    void TearDown() override {
        // The side is a member of the fixture. It has to be unregistered before the fixture is
        // destroyed, or the engine would keep a pointer to a dead object.
        engine::registerJavaSide(nullptr);
        FileUtils::getInstance()->reset();
        fs::remove_all(root);
    }
    // An empty name gives the folder with a slash at its end, since appending an empty path adds
    // the separator.
    std::string user(const std::string& name) const { return (root / "user" / name).string(); }
    std::string res(const std::string& name) const { return (root / "res" / name).string(); }
    // Creates the folders above the file too, so a test can name a deep path directly.
    static void write(const std::string& path, const std::string& content) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // Binary mode, here and in write, keeps line ends and zero bytes as they are.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Names of the folder's entries, to see that no temporary file is left.
    static std::vector<std::string> entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // A directory iterator has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    engine::RecordingJavaSide side;
};

// Works on whole characters: one with an entry becomes its ASCII form, and one without stays as it
// is. A capital has the form of its small letter followed by "-maj". The two accent spellings
// differ: the single character É is replaced, but e with a combining accent is not.
TEST(ReplaceAccentsTest, Table) {
    // The first literal is split after \x89 because a hex escape takes in every hex digit that
    // follows, and the c of "cole" is one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"\xc3\x89" "cole", "__eacute__-majcole"},                  // École
        {"\xe3\x81\x82\xe3\x81\x84", "Hir-AHir-I"},                  // あい
        {"\xe3\x81\x97\xe3\x81\xa1\xe3\x81\xa4\xe3\x81\xb5\xe3\x82\x93", "Hir-SIHir-TIHir-TUHir-HUHir-N"},
        {"?", "__qqmark__"},
        {"1+1=2", "1__plus__1__equal__2"},
        {"\xc3\x9f", "__eszett__"},                                  // ß
        {"\xe1\xba\x9e", "\xe1\xba\x9e"},                            // ẞ has no entry
        {"e\xcc\x81", "e\xcc\x81"},                                  // decomposed é stays
        {"\xe3\x82\xa2", "\xe3\x82\xa2"},                            // katakana ア stays
        {"\xc5\x93uf \xc3\x86", "__edanslo__uf __edansla__-maj"},     // œuf Æ
        {"\xc3\xbb\xc3\x9b", "__ucircumflex____ucircumflex__-maj"},  // ûÛ
        {"\xc9\x99\xca\xb3\xc9\xaa", "__eepsilonpsd____ccolouredvowel____vvowelprclsd__"},
        {"word", "word"},
    };
    for (const auto& [text, form] : cases) EXPECT_EQ(CVFileHelper::replaceAccents(text), form) << text;
}

// Separators of either kind become "_", so "../../etc/passwd" turns into one name in which the
// dots are harmless text. Names made only of dots would still mean a folder, so "." and ".." are
// replaced whole, while "a..b" may stay.
TEST(ReplaceAccentsTest, FormsStayOneFileName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"..", "__"},
        {".", "_"},
        {"a\\b/c", "a_b_c"},
        {"a..b", "a..b"},
    };
    for (const auto& [text, form] : cases) {
        const std::string result = CVFileHelper::replaceAccents(text);
        EXPECT_EQ(result, form) << text;
        // A path library that sees just one element in the result confirms that no separator is
        // left.
        EXPECT_EQ(fs::path(result).filename().string(), result) << text;
    }
}

TEST_F(FileHelperTest, PathsInTheUserFolderAndTheResources) {
    write(res("base/settings/CVSettings.plist"), "x");
    write(res("cvbase/logo.png"), "x");
    // The folder was set without a slash at its end, yet the getter returns one, so callers can
    // append a name directly.
    EXPECT_EQ(CVFileHelper::getWritablePath(), user(""));
    EXPECT_EQ(CVFileHelper::userPathForFile("users.xml"), user("users.xml"));
    // With true the path is put together without looking for the file, which does not exist here.
    // With false the resources are searched.
    EXPECT_EQ(CVFileHelper::pathForFileAndInUserDir("users.xml", true), user("users.xml"));
    EXPECT_EQ(CVFileHelper::pathForFileAndInUserDir("logo.png", false), res("cvbase/logo.png"));
    EXPECT_EQ(CVFileHelper::bundlePathForFile("CVSettings.plist", "settings"), res("base/settings/CVSettings.plist"));
    EXPECT_EQ(CVFileHelper::bundlePathForFile("logo.png", ""), res("cvbase/logo.png"));
    // A resource that is not found gives an empty string, which callers have to tell from a path.
    EXPECT_EQ(CVFileHelper::bundlePathForFile("none.png", "settings"), "");
    EXPECT_EQ(CVFileHelper::cleanPathElementName("a/b?c*d"), "a_b_c_d");
    EXPECT_EQ(CVFileHelper::cleanPathElementName(".."), "__");
}

TEST_F(FileHelperTest, SaveWritesEveryByte) {
    // The explicit length is needed because the constructor would otherwise stop at the first zero
    // byte, and the zeros are the point of the test.
    const std::string bytes("PK\x03\x04\x00\x00zero\x00tail", 14);
    ASSERT_TRUE(CVFileHelper::saveFile(user("a.bin"),
                                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(read(user("a.bin")), bytes);
    EXPECT_EQ(CVFileHelper::readFile(user("a.bin")).getSize(), bytes.size());
    ASSERT_TRUE(CVFileHelper::saveStringFile(user("a.txt"), "text"));
    EXPECT_EQ(CVFileHelper::readStringFile(user("a.txt")), "text");
    // A save goes through a temporary file, and the folder must hold nothing but the two targets
    // afterwards.
    EXPECT_EQ(entries(root / "user"), (std::vector<std::string>{"a.bin", "a.txt"}));

    engine::LogCapture log;
    // Missing folders are not created: the save fails, returns false and logs.
    EXPECT_FALSE(CVFileHelper::saveFile(user("no/such/dir/a.bin"), CVFileHelper::readFile(user("a.bin"))));
    EXPECT_TRUE(log.contains("\n## CVERROR::CVFileHelper::saveFile: can not create file \n"));
    EXPECT_FALSE(CVFileHelper::saveStringFile(user("no/such/dir/a.txt"), "x"));
    EXPECT_TRUE(log.contains("\n## CVERROR::CVFileHelper::saveStringFile: can not create file \n"));
    // A missing file reads as an empty string, the same as an empty file would.
    EXPECT_EQ(CVFileHelper::readStringFile(user("missing.txt")), "");
}

TEST_F(FileHelperTest, CopyAndMove) {
    write(user("src.xml"), "<a/>");
    write(user("empty.xml"), "");
    EXPECT_TRUE(CVFileHelper::copyFileAsDataFromFullPath(user("src.xml"), user("copy.xml")));
    EXPECT_EQ(read(user("copy.xml")), "<a/>");
    // An empty source counts as a failure, and no empty copy is left behind.
    EXPECT_FALSE(CVFileHelper::copyFileAsDataFromFullPath(user("empty.xml"), user("copy2.xml")));
    EXPECT_FALSE(fs::exists(user("copy2.xml")));

    EXPECT_TRUE(CVFileHelper::moveFile(user("src.xml"), user("moved.xml")));
    EXPECT_FALSE(fs::exists(user("src.xml")));
    EXPECT_EQ(read(user("moved.xml")), "<a/>");
    // Moving refuses an empty source just as it does a missing one. Neither creates the target,
    // and the empty file stays where it was.
    for (const char* source : {"empty.xml", "missing.xml"}) {
        EXPECT_FALSE(CVFileHelper::moveFile(user(source), user("target.xml"))) << source;
        EXPECT_FALSE(fs::exists(user("target.xml"))) << source;
    }
    EXPECT_TRUE(fs::exists(user("empty.xml")));
    // A failed move keeps the source.
    EXPECT_FALSE(CVFileHelper::moveFile(user("moved.xml"), user("no/dir/x.xml")));
    EXPECT_TRUE(fs::exists(user("moved.xml")));
    // Onto itself, by the same or another spelling of the path: the file stays.
    for (const std::string& same : {user("moved.xml"), user("./moved.xml")}) {
        EXPECT_TRUE(CVFileHelper::moveFile(user("moved.xml"), same)) << same;
        EXPECT_EQ(read(user("moved.xml")), "<a/>") << same;
    }
}

// Both \r and \n end a line and empty lines are dropped, so Windows, old Mac and Unix line ends
// give the same list. An index in the result is therefore no line number of the file.
TEST_F(FileHelperTest, FileLines) {
    write(user("list.txt"), "one\r\n\r\ntwo\r\rthree\n\n\n\nfour\n");
    EXPECT_EQ(CVFileHelper::getFileLinesAsArray(user("list.txt")),
              (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_TRUE(CVFileHelper::getFileLinesAsArray(user("missing.txt")).empty());
}

TEST_F(FileHelperTest, PathFunctionsOfCVHelp) {
    EXPECT_EQ(CVHelp::removeExtension("a.b.png"), "a.b");
    // Only the last dot counts, as in "a.b.png". Without a dot removeExtension returns the whole
    // name, and so does getExtension, so a caller can't take a non-empty extension as proof of a
    // dot.
    EXPECT_EQ(CVHelp::removeExtension("name"), "name");
    EXPECT_EQ(CVHelp::removeExtension(".png"), "");
    EXPECT_EQ(CVHelp::getExtension("a.png"), "png");
    EXPECT_EQ(CVHelp::getExtension("a."), "");
    EXPECT_EQ(CVHelp::getExtension("name"), "name");
    EXPECT_EQ(CVHelp::fileNameFromPath("/a/b/c.xml"), "c.xml");
    EXPECT_EQ(CVHelp::fileNameFromPath("c.xml"), "c.xml");
    // A path that ends in a slash has no file name.
    EXPECT_EQ(CVHelp::fileNameFromPath("/a/b/"), "");
    // The last character before the slash takes two bytes in UTF-8; the check for the slash must
    // neither split it nor add a second slash.
    EXPECT_EQ(CVHelp::addSlashToPath("/d\xc3\xa9j\xc3\xa0/"), "/d\xc3\xa9j\xc3\xa0/");
    EXPECT_EQ(CVHelp::addSlashToPath("/d\xc3\xa9j\xc3\xa0"), "/d\xc3\xa9j\xc3\xa0/");
    EXPECT_EQ(CVHelp::addSlashToPath(""), "/");
}

// Saving a key does not merge: the file is rewritten with that key alone, and "Other" is lost. A
// missing file simply has no key.
TEST_F(FileHelperTest, OneKeyFiles) {
    const std::string path = user("crashstartfile.plist");
    EXPECT_FALSE(CVHelp::hasKeyInFile("CrashAtLoad", path));
    ValueMap other{{"Other", Value(1)}};
    FileUtils::getInstance()->writeToFile(other, path);
    EXPECT_TRUE(CVHelp::saveKeyInFile("CrashAtLoad", path));
    EXPECT_TRUE(CVHelp::hasKeyInFile("CrashAtLoad", path));
    EXPECT_FALSE(CVHelp::hasKeyInFile("Other", path));  // the file holds only the new key
    EXPECT_TRUE(CVHelp::removeFileSafely(path));
    // The second removal finds no file and reports false.
    EXPECT_FALSE(CVHelp::removeFileSafely(path));
}

// valueMapSynchronize: defaults D, user file U.
class SynchronizeTest : public FileHelperTest {
protected:
    // The base set-up has to run first, as user() and FileUtils depend on the folder it creates.
    // The defaults hold one value of each kind, so that conversions can be checked by type.
    void SetUp() override {
        FileHelperTest::SetUp();
        defaults = user("defaults.plist");
        stored = user("stored.plist");
        FileUtils::getInstance()->writeToFile(
            ValueMap{{"size", Value(4)}, {"sound", Value(true)}, {"scale", Value(0.5f)}, {"name", Value("a")}},
            defaults);
    }
    // Reads the file again on each call, so the checks see what was written to disk.
    ValueMap storedMap() const { return FileUtils::getInstance()->getValueMapFromFile(stored); }
    std::string defaults, stored;
};

TEST_F(SynchronizeTest, MissingUserFileGetsTheDefaults) {
    engine::LogCapture log;
    CVFileHelper::valueMapSynchronize(defaults, stored, false);
    // Both sides are read back from files, so any change of type that the file format causes
    // affects them alike.
    EXPECT_EQ(storedMap(), FileUtils::getInstance()->getValueMapFromFile(defaults));
    EXPECT_TRUE(log.contains("\n## CVERROR::CVFileHelper::defaultFromFlatFilePath: file not found !!!"));
}

// The defaults decide which keys exist and of what type, and the user's file decides the values.
// The string "1" becomes the integer 1 and the integer 0 becomes false, neither falling back to
// the default. "old" goes because the defaults lack it, and "name" comes in with its default,
// which makes four keys.
TEST_F(SynchronizeTest, AddsRemovesAndConverts) {
    FileUtils::getInstance()->writeToFile(
        ValueMap{{"size", Value("1")}, {"sound", Value(0)}, {"scale", Value(0.75f)}, {"old", Value(3)}}, stored);
    CVFileHelper::valueMapSynchronize(defaults, stored, false);
    const ValueMap map = storedMap();
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(map.count("old"), 0u);
    EXPECT_EQ(map.at("size").getType(), Value::Type::INTEGER);
    EXPECT_EQ(map.at("size").asInt(), 1);
    EXPECT_EQ(map.at("sound").getType(), Value::Type::BOOLEAN);
    EXPECT_FALSE(map.at("sound").asBool());
    EXPECT_FLOAT_EQ(map.at("scale").asFloat(), 0.75f);  // same kind: kept
    EXPECT_EQ(map.at("name").asString(), "a");          // added

    // With true the user's values are thrown away and the defaults take their place: scale returns
    // from 0.75 to 0.5.
    CVFileHelper::valueMapSynchronize(defaults, stored, true);
    EXPECT_EQ(storedMap(), FileUtils::getInstance()->getValueMapFromFile(defaults));
}

TEST_F(SynchronizeTest, NothingToChangeWritesNothing) {
    CVFileHelper::valueMapSynchronize(defaults, stored, false);
    const auto written = fs::last_write_time(stored);
    // The time is set back an hour so that a rewrite would show, even where the file system's
    // clock is too coarse to tell two quick writes apart.
    fs::last_write_time(stored, written - std::chrono::hours(1));
    CVFileHelper::valueMapSynchronize(defaults, stored, false);
    EXPECT_EQ(fs::last_write_time(stored), written - std::chrono::hours(1));
}

// Empty defaults would mark every key of the user as obsolete and wipe the settings. An unreadable
// or missing defaults file therefore changes nothing, even with the flag that otherwise replaces
// all values.
TEST_F(SynchronizeTest, EmptyDefaultsKeepTheUserFile) {
    const ValueMap mine{{"size", Value(9)}, {"custom", Value("x")}};
    FileUtils::getInstance()->writeToFile(mine, stored);
    const std::string before = read(stored);
    write(user("empty.plist"), "not a plist");
    engine::LogCapture log;
    for (const std::string& path : {user("empty.plist"), user("missing.plist")}) {
        CVFileHelper::valueMapSynchronize(path, stored, false);
        CVFileHelper::valueMapSynchronize(path, stored, true);
    }
    // Comparing the raw text also rules out a rewrite that changes only the layout of the file.
    EXPECT_EQ(read(stored), before);
    EXPECT_TRUE(log.contains("CVFileHelper::valueMapSynchronize"));
}

}  // namespace
