/*
 * Checks that UserDefault keeps flags in a file under the writable folder and gives the caller's
 * default for unknown keys. Changes stay in memory until flush; reset drops them, so the next read
 * comes from the file. The tests use reset to imitate a restart.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store's file lies under the writable path, so the path is set before the reset makes
        // the store start over.
        FileUtils::getInstance()->setWritablePath(writable.path());
        store->reset();
    }
    void TearDown() override {
        store->reset();
        FileUtils::getInstance()->reset();
    }

    UserDefault* store = UserDefault::getInstance();
    TempDir writable;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(store->getBoolForKey("HasLaunchedOnce"));
    EXPECT_TRUE(store->getBoolForKey("HasLaunchedOnce", true));
}

TEST_F(UserDefaultTest, FlushedValuesSurviveAReload) {
    store->setBoolForKey("HasLaunchedOnce", true);
    store->setBoolForKey("HAS_LANGUAGE_AUTOMATICALLY_SELECTED", false);
    EXPECT_TRUE(store->getBoolForKey("HasLaunchedOnce"));
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getFilePath(), writable.file(UserDefault::fileName()));

    store->reset();
    EXPECT_TRUE(store->getBoolForKey("HasLaunchedOnce"));
    // The default passed here is true, so a false answer can only be the stored value.
    EXPECT_FALSE(store->getBoolForKey("HAS_LANGUAGE_AUTOMATICALLY_SELECTED", true));

    // Without a flush nothing reaches the file.
    store->setBoolForKey("HasLaunchedOnce", false);
    store->reset();
    EXPECT_TRUE(store->getBoolForKey("HasLaunchedOnce"));
}

TEST_F(UserDefaultTest, UnreadableStoreStartsEmpty) {
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("junk", store->getFilePath()));
    EXPECT_FALSE(store->getBoolForKey("HasLaunchedOnce"));
    // An unreadable file must not block later saves: the flush replaces the junk, and the reload
    // proves it.
    store->setBoolForKey("HasLaunchedOnce", true);
    ASSERT_TRUE(store->flush());
    store->reset();
    EXPECT_TRUE(store->getBoolForKey("HasLaunchedOnce"));
}

}  // namespace
