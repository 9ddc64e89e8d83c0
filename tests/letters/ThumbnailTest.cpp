#include <gtest/gtest.h>

#include <cmath>

#include "LettersTestSupport.h"
#include "engine/base/LogCapture.h"
#include "engine/render/Image.h"
#include "letters/SvgRasterizer.h"
#include "letters/SvgReader.h"

namespace {

// Ink across one column: the sum of the alpha coverage, about the stroke width in pixels.
float inkInColumn(const std::vector<unsigned char>& rgba, int width, int height, int x) {
    float sum = 0;
    for (int y = 0; y < height; ++y) sum += rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f;
    return sum;
}

int alphaAt(const std::vector<unsigned char>& rgba, int width, int x, int y) {
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

}  // namespace

using ThumbnailTest = LettersTest;

TEST_F(ThumbnailTest, PixelSizes) {
    struct Case {
        float w, h, s;
        bool ok;
        int width, height;
    } cases[] = {
        {300, 40, 0.05f, true, 30, 4},   // 15 x 2 raised on its short side
        {40, 300, 0.05f, true, 4, 30},
        {40, 40, 0.05f, true, 4, 4},
        {200, 100, 1, true, 200, 100},
        {240, 190, 0.5f, true, 120, 95},
        {0, 40, 1, false, 0, 0},
        {40, 0, 1, false, 0, 0},
        {40, 40, 0, false, 0, 0},
        {40, 40, -1, false, 0, 0},
        {1e30f, 40, 1, false, 0, 0},
        {40, 40, NAN, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " at " << c.s);
        int width = -1, height = -1;
        EXPECT_EQ(CVSvgHelp::thumbnailPixelSize(c.w, c.h, c.s, width, height), c.ok);
        if (c.ok) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

TEST_F(ThumbnailTest, PenWidths) {
    const std::tuple<float, float, float> cases[] = {
        {10, 0.08f, 1.5f}, {10, 0.1f, 2.0f}, {10, 0.15f, 2.0f}, {10, 0.2f, 2.0f}, {10, 0.5f, 5.0f}, {4, 1, 4}};
    for (auto [pen, s, px] : cases) EXPECT_FLOAT_EQ(CVSvgHelp::thumbnailStrokeWidth(pen, s), px) << pen << " " << s;
}

TEST_F(ThumbnailTest, ThePenNotTheFileSetsTheStroke) {
    // The file says 40; thumbnails stroke with penWidth x scale, at least 1.5 or 2 px.
    CVSvg* line = help->svgForFile("thick-line.svg");
    for (auto [scale, px] : {std::pair{0.5f, 5.0f}, {0.15f, 2.0f}, {0.08f, 1.5f}}) {
        SCOPED_TRACE(scale);
        help->scale = scale;
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(help->renderThumbnail(line, rgba, w, h));
        EXPECT_NEAR(inkInColumn(rgba, w, h, w / 2), px, 0.3f);
    }
    // The bounds land margin x scale inside the picture: at scale 0.5 the line is 10 px from the top
    // and starts 10 px from the left, with a round cap before it.
    help->scale = 0.5f;
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(help->renderThumbnail(line, rgba, w, h));
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 20);
    EXPECT_GT(alphaAt(rgba, w, 60, 10), 200);
    EXPECT_EQ(alphaAt(rgba, w, 60, 3), 0);
    EXPECT_GT(alphaAt(rgba, w, 8, 10), 100);
    EXPECT_EQ(alphaAt(rgba, w, 4, 10), 0);
    // Straight alpha: fully covered pixels are the file's black.
    const unsigned char* p = &rgba[(static_cast<size_t>(10) * w + 60) * 4];
    EXPECT_EQ(p[0] + p[1] + p[2], 0);
}

TEST_F(ThumbnailTest, AZeroWidthInTheFileMeansNoStroke) {
    CVSvg* model = help->svgForFile("stroke-width-0.svg");
    help->scale = 0.5f;
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(help->renderThumbnail(model, rgba, w, h));
    // Bounds 100..300 x 200..300: the unstroked line is at the top edge of the bounds, the other at the bottom.
    EXPECT_EQ(alphaAt(rgba, w, w / 2, 10), 0);
    EXPECT_GT(alphaAt(rgba, w, w / 2, h - 10), 200);
}

TEST_F(ThumbnailTest, DoTexturesStoresOneTexturePerModel) {
    env.contentScale = 2;
    help->resetCache("-letter");
    help->prepareLetters({"a", "b"}, 0);  // set height 200
    help->doTextures(50);                 // scale 100 / 200
    EXPECT_FLOAT_EQ(help->scale, 0.5f);
    ASSERT_EQ(help->textures.size(), 2u);
    engine::Texture2D* a = help->getTextureForKey(help->keyForFileName("one-cubic.svg"));
    ASSERT_TRUE(a);
    EXPECT_EQ(help->keyForFileName("one-cubic.svg"), "one-cubic.svg-letter");
    EXPECT_EQ(a->getPixelsWide(), 120);  // drawRect 240 x 190
    EXPECT_EQ(a->getPixelsHigh(), 95);
    EXPECT_EQ(help->getTextureForKey("two-strokes.svg"), nullptr);
    // A key that has a texture keeps it.
    help->doTextureForSvg(help->svgForFile("one-cubic.svg"));
    EXPECT_EQ(help->getTextureForKey("one-cubic.svg-letter"), a);
    // Small heights keep the scale.
    help->scale = 0.3f;
    help->doTextures(0.05f);
    EXPECT_FLOAT_EQ(help->scale, 0.3f);
    help->resetCache("");
    EXPECT_TRUE(help->textures.empty());
}

TEST_F(ThumbnailTest, DoTexturesAtTheScaleOfTheSet) {
    env.contentScale = 2;
    help->prepareLetters({"a"}, 0);
    help->setHeight = 320;
    help->doTextures(80);
    EXPECT_FLOAT_EQ(help->wantedHeight, 160);
    EXPECT_FLOAT_EQ(help->scale, 0.5f);
}

TEST_F(ThumbnailTest, ModelsThatCannotBeDrawnGiveNoTexture) {
    engine::LogCapture log;
    help->doTextureForSvg(nullptr);
    EXPECT_TRUE(log.contains("CVError::CVSvgHelp::doTextureForSvg cvSvg is null"));
    help->doTextureForSvg(help->svgForFile("missing.svg"));
    EXPECT_TRUE(log.contains("Error:: file does not exists missing.svg"));
    // No stroke at all: an empty picture of the margins still makes a texture.
    help->doTextureForSvg(help->svgForFile("no-stroke.svg"));
    EXPECT_TRUE(help->getTextureForKey("no-stroke.svg"));
    // Too small a scale: nothing, quietly.
    help->scale = 0.0005f;
    help->doTextureForSvg(help->svgForFile("one-cubic.svg"));
    EXPECT_FALSE(help->getTextureForKey("one-cubic.svg"));
    EXPECT_EQ(help->textures.size(), 1u);
}

TEST_F(ThumbnailTest, WordTexturesSkipBlanksAndRepeats) {
    help->resetCache("-word");
    help->prepareWord("a ba");
    help->scale = 0.25f;
    env.wordIndices.clear();
    help->doWordTexturesIfNeeded(0);
    EXPECT_FLOAT_EQ(help->scale, 0.25f);  // height 0 keeps the layout's scale
    EXPECT_EQ(env.wordIndices, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(help->textures.size(), 2u);
    EXPECT_TRUE(help->getTextureForKey("one-cubic.svg-word"));
    EXPECT_TRUE(help->getTextureForKey("two-strokes.svg-word"));
}

TEST(SvgRasterizer, StraightAlphaOut) {
    auto image = SvgReader::parse(
        "<svg width='10' height='10'><rect width='10' height='10' fill='#ff0000' fill-opacity='0.5'/></svg>");
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(SvgRasterizer::rasterize(*image, 0, 0, 1, 10, 10, rgba));
    ASSERT_EQ(rgba.size(), 400u);
    EXPECT_EQ(rgba[5 * 40 + 20 + 0], 255);
    EXPECT_EQ(rgba[5 * 40 + 20 + 1], 0);
    EXPECT_NEAR(rgba[5 * 40 + 20 + 3], 128, 1);
    // Cairo's words: alpha 0x80, red premultiplied to 0x80.
    uint32_t word = 0x80800000u;
    std::vector<unsigned char> straight;
    SvgRasterizer::unpremultiplyArgb(reinterpret_cast<const unsigned char*>(&word), 1, 1, 4, straight);
    EXPECT_EQ(straight, (std::vector<unsigned char>{255, 0, 0, 128}));
    word = 0;
    SvgRasterizer::unpremultiplyArgb(reinterpret_cast<const unsigned char*>(&word), 1, 1, 4, straight);
    EXPECT_EQ(straight, (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST(SvgRasterizer, FillRulesAndHiddenShapes) {
    // A ring drawn as two squares in the same direction: evenodd leaves the hole, nonzero fills it.
    const char* squares = "M 0 0 H 30 V 30 H 0 Z M 10 10 H 20 V 20 H 10 Z";
    for (auto [rule, centre] : {std::pair{"evenodd", 0}, {"nonzero", 255}}) {
        auto image = SvgReader::parse(std::string("<svg width='30' height='30'><path fill-rule='") + rule +
                                      "' d='" + squares + "'/><path display='none' d='M0 0 H 5 V 5 Z'/></svg>");
        std::vector<unsigned char> rgba;
        ASSERT_TRUE(SvgRasterizer::rasterize(*image, 0, 0, 1, 30, 30, rgba));
        EXPECT_EQ(alphaAt(rgba, 30, 15, 15), centre) << rule;
        EXPECT_EQ(alphaAt(rgba, 30, 5, 25), 255) << rule;
    }
}

TEST(SvgRasterizer, RefusesWhatCannotBeDrawn) {
    SvgImage empty;
    std::vector<unsigned char> rgba;
    engine::LogCapture log;
    for (auto [w, h, s] : {std::tuple{0, 10, 1.0f}, {10, -1, 1.0f}, {SvgRasterizer::kMaxSide + 1, 10, 1.0f},
                           {10, 10, INFINITY}}) {
        EXPECT_FALSE(SvgRasterizer::rasterize(empty, 0, 0, s, w, h, rgba));
        EXPECT_TRUE(rgba.empty());
    }
    EXPECT_TRUE(SvgRasterizer::encodePng({}, 0, 0).empty());
    EXPECT_TRUE(SvgRasterizer::encodePng(std::vector<unsigned char>(8), 2, 2).empty());  // too few bytes
}

TEST(SvgRasterizer, PngRoundTrip) {
    std::vector<unsigned char> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    std::vector<unsigned char> png = SvgRasterizer::encodePng(rgba, 2, 2);
    ASSERT_FALSE(png.empty());
    engine::Image* image = engine::Image::createWithData(png.data(), png.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getHeight(), 2);
    unsigned char px[4];
    image->getPixel(1, 0, px);
    EXPECT_EQ(std::vector<unsigned char>(px, px + 4), (std::vector<unsigned char>{0, 255, 0, 128}));
    engine::AutoreleasePool::getInstance()->clear();
}
