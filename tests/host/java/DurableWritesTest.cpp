// The desktop Java side writes beside the target (".part") and renames: the
// content is synced before the rename, so a power cut cannot leave an empty
// or half file under the target's name.
#include <gtest/gtest.h>

#include "TestFolder.h"
#include "host/java/DesktopFiles.h"
#include "host/java/DesktopZip.h"
#include "tests/support/SyncRecorder.h"

namespace {

TEST(DesktopDurableWritesTest, EveryRenamedFileWasSyncedFirst) {
    TestFolder folder;
    const std::string source = folder.write("words.txt", "cat;dog");
    sync_recorder::clear();

    ASSERT_TRUE(DesktopFiles::copyFile(source, folder.file("copy.txt")));
    EXPECT_TRUE(sync_recorder::wasSynced(folder.file("copy.txt"), false)) << "copy";

    ASSERT_TRUE(DesktopZip::zipFiles({source}, folder.file("backup.zip")));
    EXPECT_TRUE(sync_recorder::wasSynced(folder.file("backup.zip"), false)) << "zip";

    ASSERT_TRUE(DesktopZip::unzip(folder.file("backup.zip"), folder.file("out")));
    EXPECT_TRUE(sync_recorder::wasSynced(folder.file("out/words.txt"), false)) << "unzipped member";
}

}  // namespace
