/*
 * Puts the shared CVSvgHelp, CVSvgManager and FileUtils into a known state before a test and
 * empties them after it. A small environment replaces the app's choice of file for each letter, so
 * that CVSvgHelp asks it for the scale, window size and file names, and the files are looked up
 * along the scratch and fixture folders. Since these helpers are singletons, whatever a test
 * leaves in them would reach the next one.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "letters/CVSvgHelp.h"
#include "letters/CVSvgManager.h"

// A style whose letters are the fixture files: "a" one cubic, "b" two strokes,
// "c" two subpaths, "d" the 300 px canvas, "l" a thick line, others missing.
class FixtureEnvironment : public CVSvgHelpEnvironment {
public:
    float contentScale = 1;
    engine::Size win{1024, 768};
    std::string appRoot;
    // Indices passed to svgForWord, in call order; mutable because that method is const.
    mutable std::vector<int> wordIndices;

    float getContentScaleFactor() const override { return contentScale; }
    engine::Size getWinSize() const override { return win; }
    std::string getAppRoot() const override { return appRoot; }
    std::string svgForLetter(const std::string& letter, int) const override {
        static const std::map<std::string, std::string> files = {{"a", "one-cubic.svg"},   {"b", "two-strokes.svg"},
                                                                 {"c", "two-subpaths.svg"}, {"d", "canvas-300.svg"},
                                                                 {"l", "thick-line.svg"}};
        auto found = files.find(letter);
        // A letter outside the table gets a predictable name, so "x" gives "missing-x.svg".
        return found == files.end() ? "missing-" + letter + ".svg" : found->second;
    }
    std::string svgForWord(const std::vector<std::string>& letters, int index) const override {
        wordIndices.push_back(index);
        // A negative index turns into a huge size_t, so at() throws for it just as for one past
        // the end.
        return svgForLetter(letters.at(static_cast<size_t>(index)), 1);
    }
};

// Fixture files along the search paths, fresh caches and a scratch folder.
class LettersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        // The process id keeps test programs running side by side out of each other's folder.
        scratch = std::filesystem::temp_directory_path() / ("cv-letters-" + std::to_string(getpid()));
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        files->addSearchPath(scratch.string());
        files->addSearchPath(CV_TEST_DATA_DIR);
        CVSvgManager::shared()->clearAndLoad("");
        help = CVSvgHelp::shared();
        // The helper points at a member of this fixture, so TearDown has to detach it before the
        // fixture is destroyed.
        help->setEnvironment(&env);
        help->resetCache("");
        help->penWidth = 10;
        help->scale = 1;
        help->wantedHeight = 1;
    }
    void TearDown() override {
        help->resetCache("");
        help->setEnvironment(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::getInstance()->reset();
        std::filesystem::remove_all(scratch);
    }
    std::string scratchFile(const std::string& name, const std::string& content) {
        std::string path = (scratch / name).string();
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(content, path));
        // Without this, a lookup made before the write could still be answered from the cache.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        return path;
    }

    FixtureEnvironment env;
    CVSvgHelp* help = nullptr;
    std::filesystem::path scratch;
};
