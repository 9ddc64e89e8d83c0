// The style's placeholder model goes the whole way like any other model file:
// chosen, parsed, measured, drawn and laid out; when it is missing too, every
// step logs and keeps going without a size.
#include <gtest/gtest.h>

#include <cmath>

#include "LayoutTestSupport.h"
#include "engine/base/LogCapture.h"
#include "letters/WordSvgHelp.h"
#include "tracing/TracingObject.h"

namespace {

const char* const kPlaceholder = "svg-cursive-zb/cursive-zb--.svg";

class PlaceholderTest : public ScreenLayoutTest {
protected:
    void SetUp() override {
        ScreenLayoutTest::SetUp();
        useStyle(6);
        // Only the scratch folder: the app's own models stay out of sight.
        engine::FileUtils::getInstance()->setSearchPaths({scratch.string()});
        engine::FileUtils::getInstance()->purgeCachedEntries();
        help = CVSvgHelp::shared();
        help->resetCache("-letter");
    }
    CVSvgHelp* help = nullptr;
};

TEST_F(PlaceholderTest, PlaceholderIsParsedMeasuredAndDrawnLikeAnyModel) {
    writeModel(kPlaceholder, {{{100, 100}, {300, 300}}});
    // "ô" is not folded: with no model of its own it takes the placeholder.
    help->prepareLetters({"ô"}, PX_SvgType_Letter);
    ASSERT_EQ(help->letterFiles, std::vector<std::string>{kPlaceholder});
    const CVSvg* model = help->svgForIndex(0);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->paths.size(), 1u);
    EXPECT_NEAR(help->setHeight, 200, 1e-3);
    help->doTextures(80);
    EXPECT_NE(help->getTextureForKey(help->keyForFileName(kPlaceholder)), nullptr);

    // Letters of a word without joined files end at the placeholder too, and the word is laid out.
    help->resetCache("-word");
    help->prepareWord("ab");
    EXPECT_EQ(help->letterFiles, (std::vector<std::string>{kPlaceholder, kPlaceholder}));
    EXPECT_EQ(help->models.size(), 1u);
    EXPECT_NEAR(help->totalWidth, 400, 1e-3);
    CVScalePos::shared()->explicitScale = 0.5f;
    WordSvgHelp::updateScaleAndPosition("ab", {});
    ASSERT_EQ(help->letterOffsets.size(), 2u);
    EXPECT_TRUE(std::isfinite(help->letterOffsets[0]) && std::isfinite(help->letterOffsets[1]));
    EXPECT_GT(help->letterOffsets[1], help->letterOffsets[0]);
}

TEST_F(PlaceholderTest, MissingPlaceholderGivesEmptyModelsAndNothingDivides) {
    engine::LogCapture log;
    help->prepareLetters({"ô"}, PX_SvgType_Letter);
    const CVSvg* model = help->svgForIndex(0);
    ASSERT_NE(model, nullptr);  // cached as an empty model
    EXPECT_TRUE(model->paths.empty());
    EXPECT_TRUE(log.contains(std::string("CVError::CVSvgHelp::addFileIfNotExist issue with ") + kPlaceholder));
    EXPECT_FLOAT_EQ(help->setHeight, 0);

    // No height to scale by: the scale stays, and the thumbnail is refused with its log line.
    help->scale = 0.25f;
    help->doTextures(80);
    EXPECT_FLOAT_EQ(help->scale, 0.25f);
    EXPECT_TRUE(help->textures.empty());
    EXPECT_TRUE(log.contains(std::string("Error:: file does not exists ") + kPlaceholder));
    const engine::Vec2 realigned = help->translateToRealignHeight(model, false);
    EXPECT_TRUE(std::isfinite(realigned.x) && std::isfinite(realigned.y));

    // A word of empty models has no size: the fit changes nothing.
    help->resetCache("-word");
    help->prepareWord("ab");
    CVScalePos* placement = CVScalePos::shared();
    placement->explicitScale = 0.5f;
    placement->baseScale = 0.75f;
    WordSvgHelp::updateScaleAndPosition("ab", {});
    EXPECT_FLOAT_EQ(placement->baseScale, 0.75f);
    EXPECT_EQ(help->letterOffsets, (std::vector<float>{0, 0}));
}

}  // namespace
