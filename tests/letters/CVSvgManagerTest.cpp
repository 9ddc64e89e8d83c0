/*
 * Covers the cache of file bytes behind the models. clearAndLoad replaces the whole cache with the
 * files named in a list, getDataFromFileName answers from it and adds a file it had to read
 * itself, and cachedFileNames shows which names are held. Bytes therefore stay as they were first
 * read until the next clearAndLoad.
 */
#include <gtest/gtest.h>

#include "LettersTestSupport.h"

using CVSvgManagerTest = LettersTest;

TEST_F(CVSvgManagerTest, LoadsTheListedFilesThatExist) {
    CVSvgManager* manager = CVSvgManager::shared();
    manager->clearAndLoad(std::string(CV_TEST_DATA_DIR) + "/models.svg_list.txt");
    // Empty lines, missing files and repeats are skipped.
    EXPECT_EQ(manager->cachedFileNames(), (std::vector<std::string>{"arcs.svg", "one-cubic.svg", "two-strokes.svg"}));
    // A list that can't be read still empties the cache; the former files don't survive it.
    manager->clearAndLoad(scratch.string() + "/no-such-list.txt");
    EXPECT_TRUE(manager->cachedFileNames().empty());
}

TEST_F(CVSvgManagerTest, CachedBytesWinUntilTheNextLoad) {
    CVSvgManager* manager = CVSvgManager::shared();
    std::string path = scratchFile("x.svg", "first");
    std::string list = scratchFile("list.txt", "x.svg\n");
    manager->clearAndLoad(list);
    // Changes the file behind the cache's back; the next read must still give the old five bytes.
    scratchFile("x.svg", "second");
    EXPECT_EQ(manager->getDataFromFileName("x.svg"), engine::Data(reinterpret_cast<const unsigned char*>("first"), 5));
    manager->clearAndLoad(list);
    EXPECT_EQ(manager->getDataFromFileName("x.svg"), engine::Data(reinterpret_cast<const unsigned char*>("second"), 6));
    // A file that is gone gives nothing, whatever the cache holds.
    std::filesystem::remove(path);
    // FileUtils remembers paths it has found, so without this the removed file could still seem to
    // exist.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_TRUE(manager->getDataFromFileName("x.svg").isNull());
}

TEST_F(CVSvgManagerTest, UnlistedFilesAreReadOnceAndKept) {
    CVSvgManager* manager = CVSvgManager::shared();
    scratchFile("y.svg", "bytes");
    EXPECT_EQ(manager->getDataFromFileName("y.svg").getSize(), 5u);
    EXPECT_EQ(manager->cachedFileNames(), std::vector<std::string>{"y.svg"});
    EXPECT_TRUE(manager->getDataFromFileName("nothing.svg").isNull());
    // The failed read left no entry behind, so the count stays at one.
    EXPECT_EQ(manager->cachedFileNames().size(), 1u);
}

TEST_F(CVSvgManagerTest, CarriageReturnsStayInTheNames) {
    scratchFile("z.svg", "bytes");
    CVSvgManager* manager = CVSvgManager::shared();
    manager->clearAndLoad(scratchFile("crlf.txt", "z.svg\r\nz.svg\n"));
    // "z.svg\r" names no file; the second line loads.
    EXPECT_EQ(manager->cachedFileNames(), std::vector<std::string>{"z.svg"});
    // With the carriage return on its only line, the list loads nothing at all.
    manager->clearAndLoad(scratchFile("crlf-only.txt", "z.svg\r\n"));
    EXPECT_TRUE(manager->cachedFileNames().empty());
}
