// Replacing a file survives a power cut: the new content and the folder entry
// that the rename changed both reach the disk; a crash's leftovers go at start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "platform/CVFileHelper.h"
#include "tests/support/SyncRecorder.h"

namespace fs = std::filesystem;

using sync_recorder::wasSynced;

// Each test gets a folder tree of its own under the system's temporary folder. The process id in
// the name keeps test processes that run at the same time apart.
class DurableWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("cv-durable-" + std::to_string(getpid()));
        // A run that was cut short may have left a tree under the same process id.
        fs::remove_all(root);
        fs::create_directories(root / "user" / "sub");
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setWritablePath((root / "user").string() + "/");
        // The recorder is shared by all tests, so earlier syncs are dropped before a test starts
        // counting on it.
        sync_recorder::clear();
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->reset();
        fs::remove_all(root);
    }
    static void write(const fs::path& path) { std::ofstream(path) << "half"; }

    fs::path root;
};

TEST_F(DurableWriteTest, TheFileAndItsFolderAreSyncedWhenAFileIsReplaced) {
    const fs::path target = root / "user" / "sub" / "users.xml";
    ASSERT_TRUE(CVFileHelper::saveStringFile(target.string(), "first"));
    // Only the second save replaces an existing file; both must succeed.
    ASSERT_TRUE(CVFileHelper::saveStringFile(target.string(), "second"));
    // The flag tells a file's sync (false) from a folder's (true).
    EXPECT_TRUE(wasSynced(target, false));
    EXPECT_TRUE(wasSynced(target.parent_path(), true)) << "the rename is made durable";
    EXPECT_FALSE(wasSynced(root / "user", true)) << "only the file's own folder";
}

TEST_F(DurableWriteTest, LeftoverTemporaryFilesOfTheWriterAreRemoved) {
    const fs::path user = root / "user";
    // The archive library writes a ".part" through a temporary of its own.
    const std::vector<fs::path> leftovers = {user / "users.xml.tmpAB12cd", user / "sub" / "CVSettings0.plist.tmp0a9ZzQ",
                                             user / "out" / "Word Lists.pmlists.part.Xy12ab"};
    // A leftover has a name, then ".tmp" or ".part." and exactly six letters or digits. These
    // break the rule in one way each: no suffix, three characters, seven, a hyphen among the six,
    // no temporary ending at all, or nothing before ".part.".
    const std::vector<fs::path> kept = {user / "notes.tmp", user / "a.tmpABC", user / "b.tmpABCDEFG",
                                        user / "c.tmpAB-12C", user / "reports0.xml", user / ".part.abcdef",
                                        user / "d.part.abc", user / "e.part.abc-12"};
    fs::create_directories(user / "out");
    for (const fs::path& path : leftovers) write(path);
    for (const fs::path& path : kept) write(path);

    engine::LogCapture log;
    // The count of three includes files in subfolders, so the search goes down the tree.
    EXPECT_EQ(CVFileHelper::removeLeftoverTemporaryFiles(user.string()), 3);
    for (const fs::path& path : leftovers) {
        EXPECT_FALSE(fs::exists(path)) << path;
        EXPECT_TRUE(log.contains("CVFileHelper::removeLeftoverTemporaryFiles removed " + path.string())) << path;
    }
    for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
    // A missing folder counts as nothing removed and is no error.
    EXPECT_EQ(CVFileHelper::removeLeftoverTemporaryFiles((root / "missing").string()), 0);
}
