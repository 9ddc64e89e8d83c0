// The app's own model files of every cursive style: each letter, digit and
// word resolves to a model of the style (never the placeholder), read from the
// preload list, parsed with strokes, drawn as a thumbnail and laid out.
#include <gtest/gtest.h>

#include <cmath>

#include "LayoutTestSupport.h"
#include "letters/WordSvgHelp.h"
#include "model/FontStyleTable.h"
#include "platform/CVFileHelper.h"
#include "tracing/TracingObject.h"

namespace {

const int kCursiveStyles[] = {3, 4, 5, 6, 10, 11, 16, 17};

std::vector<std::string> menuLetters() {
    std::vector<std::string> letters;
    for (char c = 'a'; c <= 'z'; ++c) letters.push_back(std::string(1, c));
    for (char c = 'A'; c <= 'Z'; ++c) letters.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) letters.push_back(std::string(1, c));
    return letters;
}

class AppModelsTest : public ScreenLayoutTest {
protected:
    // The style's preload list into the byte cache, as the home screen does.
    void preload() {
        const std::string list = "data_svg/cur." + std::string(FontStyleTable::find(model->getFontStyle())->folder) + ".svg_list.txt";
        const std::string path = CVFileHelper::pathForFileAndInUserDir(list, false);
        ASSERT_TRUE(CVFileHelper::fileExistAtPath(path)) << list;
        CVSvgManager::shared()->clearAndLoad(path);
    }
    void expectModelsWithStrokes(const std::string& what) {
        CVSvgHelp* help = CVSvgHelp::shared();
        for (size_t i = 0; i < help->letterFiles.size(); ++i) {
            const std::string& file = help->letterFiles[i];
            if (file.empty()) continue;  // a blank
            EXPECT_NE(file, FontHelp::placeholder()) << what << " letter " << i;
            const CVSvg* letter = help->svgForIndex(static_cast<int>(i));
            ASSERT_NE(letter, nullptr) << file;
            EXPECT_FALSE(letter->paths.empty()) << file;
            EXPECT_EQ(letter->canvasSize, engine::Size(400, 400)) << file;
        }
    }
};

TEST_F(AppModelsTest, MenuItemsOfEveryCursiveStyleComeFromThePreloadList) {
    for (int style : kCursiveStyles) {
        SCOPED_TRACE(::testing::Message() << "style " << style);
        useStyle(style);
        preload();
        const size_t cached = CVSvgManager::shared()->cachedFileNames().size();
        CVSvgHelp* help = CVSvgHelp::shared();
        help->resetCache("-letter");
        help->prepareLetters(menuLetters(), PX_SvgType_Letter);
        expectModelsWithStrokes("menu");
        // The list's keys are the paths asked for: nothing was read from the files again.
        EXPECT_EQ(CVSvgManager::shared()->cachedFileNames().size(), cached);
        help->penWidth = 10;
        help->doTextures(80);
        EXPECT_EQ(help->textures.size(), help->models.size());
    }
}

TEST_F(AppModelsTest, WordsOfEveryCursiveStyleAreLaidOutWithTheirJoinedForms) {
    for (int style : kCursiveStyles) {
        SCOPED_TRACE(::testing::Message() << "style " << style);
        useStyle(style);
        preload();
        CVSvgHelp* help = CVSvgHelp::shared();
        help->resetCache("-word");
        const std::string word = "bonjour Bob";
        help->prepareWord(word);
        ASSERT_EQ(help->letterFiles.size(), 11u);
        expectModelsWithStrokes(word);
        CVScalePos::shared()->explicitScale = 0.5f;
        WordSvgHelp::updateScaleAndPosition(word, {});
        CVScalePos::shared()->explicitScale = -1;
        ASSERT_GE(help->letterOffsets.size(), 11u);
        // Each letter's left edge on the screen lies right of the one before it.
        const float w = CVDevice::shared()->sizeWidth();
        float previousLeft = -1e9f;
        for (size_t i = 0; i < 11; ++i) {
            const CVSvg* letter = help->letterFiles[i].empty() ? nullptr : help->svgForIndex(static_cast<int>(i));
            if (!letter) continue;
            const float left = help->letterOffsets[i] + (letter->minX - 200) * 0.5f + w / 2;
            EXPECT_TRUE(std::isfinite(left));
            EXPECT_GT(left, previousLeft) << "letter " << i;
            previousLeft = left;
        }
        help->doWordTexturesIfNeeded(0);
        EXPECT_EQ(help->textures.size(), help->models.size());
    }
}

}  // namespace
