/*
 * Checks how the shared FileUtils turns names into full paths and how it reads, writes, lists and
 * removes files on a real disk. Each test gets two fresh folders: root plays the packaged
 * resources and is filled through putFile, while writable receives what FileUtils writes. Relative
 * names go through the search paths, then the root, and successful lookups are cached. Since
 * FileUtils is one shared object, its settings are reset before and after each test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"

using engine::Data;
using engine::FileUtils;

namespace {

// Writes test input through the standard library, so lookups are checked against files that
// FileUtils did not make. The parent folders come first because ofstream does not create them. The
// stream is a temporary and closes at the end of its statement, so the content is on disk when the
// function returns.
void putFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The folders are members, so they are removed after TearDown has run: FileUtils has dropped its
// paths by the time the directories vanish. SetUp resets first, so that its two paths land on
// default settings.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->reset();
        files->setDefaultResourceRootPath(root.path());
        files->setWritablePath(writable.path());
    }
    void TearDown() override { files->reset(); }

    FileUtils* files = FileUtils::getInstance();
    TempDir root;
    TempDir writable;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    putFile(root.file("base/a.txt"), "base");
    putFile(root.file("res/ipad/a.txt"), "ipad");
    putFile(root.file("res/ipad/b.txt"), "ipad-b");
    putFile(root.file("base/version.txt"), "1.0");

    files->setSearchPaths({"res/ipad", "base"});
    // Both folders hold a.txt; the first one listed wins. Only res/ipad has b.txt.
    EXPECT_EQ(files->fullPathForFilename("a.txt"), root.file("res/ipad/a.txt"));
    EXPECT_EQ(files->getStringFromFile("b.txt"), "ipad-b");
    // Not inside a search path, but under the root.
    EXPECT_EQ(files->fullPathForFilename("base/version.txt"), root.file("base/version.txt"));
    EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");

    // With true the path goes to the front, and the "base" already in the list stays, so it
    // appears twice below. The name a.txt was resolved to res/ipad a moment ago; the new answer
    // shows that changing the search paths also discards cached results.
    files->addSearchPath("base", true);
    EXPECT_EQ(files->fullPathForFilename("a.txt"), root.file("base/a.txt"));
    files->addSearchPath("extra");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"base", "res/ipad", "base", "extra"}));

    // Replacing the list replaces it whole.
    files->setSearchPaths({"base"});
    files->setSearchPaths({"base"});
    EXPECT_EQ(files->getSearchPaths().size(), 1u);
}

TEST_F(FileUtilsTest, CachedPathsLastUntilPurged) {
    files->setSearchPaths({"hd", "sd"});
    putFile(root.file("sd/pic.png"), "sd");
    EXPECT_EQ(files->fullPathForFilename("pic.png"), root.file("sd/pic.png"));

    // The folder hd is searched before sd, so a fresh lookup would pick this new file. Getting the
    // sd path again proves that the answer came from the cache.
    putFile(root.file("hd/pic.png"), "hd");
    EXPECT_EQ(files->fullPathForFilename("pic.png"), root.file("sd/pic.png"));
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("pic.png"), root.file("hd/pic.png"));

    // A miss is not cached: a file that appears later is found.
    EXPECT_EQ(files->fullPathForFilename("late.png"), "");
    putFile(root.file("sd/late.png"), "x");
    EXPECT_EQ(files->fullPathForFilename("late.png"), root.file("sd/late.png"));
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough) {
    TempDir other;
    putFile(other.file("abs.txt"), "absolute");
    // Search paths may mix absolute and relative entries. An absolute one is used as it stands and
    // is not joined to the resource root.
    files->setSearchPaths({other.path(), "base"});
    putFile(other.file("in-abs-search-path.txt"), "found");

    EXPECT_EQ(files->fullPathForFilename(other.file("abs.txt")), other.file("abs.txt"));
    // An absolute path comes back unchanged even when nothing is there, while a missing relative
    // name gives an empty string. A non-empty result is therefore no proof that the file exists.
    EXPECT_EQ(files->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_EQ(files->getStringFromFile(other.file("abs.txt")), "absolute");
    EXPECT_EQ(files->fullPathForFilename("in-abs-search-path.txt"), other.file("in-abs-search-path.txt"));
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndExists) {
    TempDir parent;
    // Neither "deep" nor "user" exists yet, so setting the writable path has to create both
    // levels.
    const std::string folder = parent.file("deep/user");
    files->setWritablePath(folder);
    EXPECT_EQ(files->getWritablePath(), folder + "/");
    EXPECT_TRUE(files->isDirectoryExist(folder));

    files->setWritablePath(writable.path());
    // TempDir paths already end with a slash, and no second one is added.
    EXPECT_EQ(files->getWritablePath(), writable.path());
}

TEST_F(FileUtilsTest, TextAndBytesRoundTrip) {
    const std::string textPath = writable.file("note.txt");
    ASSERT_TRUE(files->writeStringToFile("line 1\nligne é\n", textPath));
    EXPECT_EQ(files->getStringFromFile(textPath), "line 1\nligne é\n");

    // Zero bytes in the middle and at the end would be lost if the content were handled as a C
    // string. The size checks below expect the full 10 bytes, for text reads too.
    const std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0, 0, 0, 0x0d, 0xff, 0};
    const std::string dataPath = writable.file("blob.bin");
    ASSERT_TRUE(files->writeDataToFile(Data(bytes), dataPath));
    EXPECT_EQ(files->getDataFromFile(dataPath).getVector(), bytes);
    EXPECT_EQ(files->getFileSize(dataPath), static_cast<long long>(bytes.size()));
    EXPECT_EQ(files->getStringFromFile(dataPath).size(), bytes.size());

    // An empty file is written and read as empty.
    ASSERT_TRUE(files->writeStringToFile("", writable.file("empty.txt")));
    EXPECT_TRUE(files->isFileExist(writable.file("empty.txt")));
    // An empty file has size 0, which keeps it distinct from the -1 given for a missing one.
    EXPECT_EQ(files->getFileSize(writable.file("empty.txt")), 0);
}

TEST_F(FileUtilsTest, MissingFilesReadEmptyAndLog) {
    engine::LogCapture capture;
    EXPECT_EQ(files->getStringFromFile("nowhere.txt"), "");
    EXPECT_TRUE(files->getDataFromFile(writable.file("nowhere.bin")).isNull());
    EXPECT_TRUE(capture.contains("## CVERROR::FileUtils::getDataFromFile"));
    EXPECT_EQ(files->getFileSize("nowhere.txt"), -1);
    // A folder is not a file.
    EXPECT_FALSE(files->isFileExist(writable.path()));
    EXPECT_EQ(files->getStringFromFile(writable.path()), "");
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFile) {
    const std::string path = writable.file("settings.plist");
    ASSERT_TRUE(files->writeStringToFile("old content", path));

    // A file-size limit makes the write fail half way.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the limit raises SIGXFSZ, whose default action ends the process. Once it is ignored,
    // the write call returns an error instead, which is the path under test.
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays as saved, so an ordinary process may
    // raise the soft one again. The 4096-byte text cannot fit in 64 bytes.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    bool written = true;
    {
        engine::LogCapture capture;
        written = files->writeStringToFile(std::string(4096, 'x'), path);
        EXPECT_TRUE(capture.contains("## CVERROR::FileUtils::writeDataToFile"));
    }
    // Limit and signal handler apply to the whole process, so they are put back before the
    // remaining checks and the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(files->getStringFromFile(path), "old content");
    // No temporary file is left behind.
    EXPECT_EQ(files->listFiles(writable.path()), std::vector<std::string>{"settings.plist"});
}

TEST_F(FileUtilsTest, WriteIntoMissingFolderFails) {
    engine::LogCapture capture;
    // Writing does not create missing parent folders; callers need createDirectory first.
    EXPECT_FALSE(files->writeStringToFile("x", writable.file("no/such/folder/file.txt")));
    EXPECT_FALSE(files->writeStringToFile("x", ""));
    EXPECT_TRUE(capture.contains("## CVERROR::FileUtils::writeDataToFile"));
}

TEST_F(FileUtilsTest, FoldersRenameRemoveAndList) {
    const std::string folder = writable.file("export/pdf/pages");
    EXPECT_TRUE(files->createDirectory(folder));
    EXPECT_TRUE(files->createDirectory(folder));  // already there
    EXPECT_TRUE(files->isDirectoryExist(folder));

    ASSERT_TRUE(files->writeStringToFile("1", writable.file("export/b.txt")));
    ASSERT_TRUE(files->writeStringToFile("2", writable.file("export/a.txt")));
    // The list is sorted by name, not by creation: b.txt was written first. Folders carry a
    // trailing slash, and the content of pdf is not listed.
    EXPECT_EQ(files->listFiles(writable.file("export")), (std::vector<std::string>{"a.txt", "b.txt", "pdf/"}));

    EXPECT_TRUE(files->renameFile(writable.file("export/a.txt"), writable.file("export/c.txt")));
    EXPECT_FALSE(files->isFileExist(writable.file("export/a.txt")));
    // The text "2" was written to a.txt, so the content moved with the name.
    EXPECT_EQ(files->getStringFromFile(writable.file("export/c.txt")), "2");

    EXPECT_TRUE(files->removeFile(writable.file("export/c.txt")));
    engine::LogCapture capture;
    // The first removal succeeded, so the second finds nothing and reports failure instead of
    // counting absence as success.
    EXPECT_FALSE(files->removeFile(writable.file("export/c.txt")));
    EXPECT_FALSE(files->renameFile(writable.file("export/none"), writable.file("export/x")));
    EXPECT_TRUE(files->listFiles(writable.file("missing")).empty());

    // Relative folders are looked up along the search paths.
    putFile(root.file("base/svg/shape.svg"), "<svg/>");
    files->setSearchPaths({"base"});
    EXPECT_TRUE(files->isDirectoryExist("svg"));
    EXPECT_EQ(files->listFiles("svg"), std::vector<std::string>{"shape.svg"});
}

}  // namespace
