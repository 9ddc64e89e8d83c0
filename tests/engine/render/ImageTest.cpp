/*
 * Encodes images to PNG in memory, decodes the bytes again and compares pixels, so the encoder and
 * decoder are exercised together without a file. One test needs an exact round trip of a straight
 * image; the other needs the encoder to divide premultiplied colour by alpha. The tests never
 * delete the images they make: the fixture clears the shared autorelease pool after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"

using namespace engine;

namespace {

// Decodes the PNG bytes as a file reader would.
Image* decode(const std::vector<unsigned char>& png) {
    // A failed expectation does not stop the helper, so the decoder still runs on empty bytes;
    // callers check the result for null before using it.
    EXPECT_FALSE(png.empty());
    return Image::createWithData(png.data(), png.size());
}

class ImageTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

}  // namespace

TEST_F(ImageTest, PngKeepsEveryByteOfAStraightImage) {
    // Noise does not compress, so the zlib stream outgrows its first buffer.
    const int w = 301, h = 203;
    // 301 x 203 x 4 is 244412 bytes; the cast makes the product a size_t from the first factor on.
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    unsigned state = 12345;
    for (unsigned char& byte : pixels) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    Image* image = Image::createWithRGBA(pixels.data(), w, h, false);
    std::vector<unsigned char> png = image->encodePNG(true);
    EXPECT_GT(png.size(), 64u * 1024u);
    Image* back = decode(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getWidth(), w);
    EXPECT_EQ(back->getHeight(), h);
    EXPECT_TRUE(back->getData() == pixels) << "the decoded pixels differ";
}

TEST_F(ImageTest, PngOfAPremultipliedImageHoldsStraightColour) {
    // Rows top first: opaque, transparent, half transparent (premultiplied).
    const unsigned char rows[3][2][4] = {
        {{10, 20, 30, 255}, {255, 255, 255, 255}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{100, 50, 0, 128}, {64, 64, 64, 64}},
    };
    // Straight colour is colour x 255 / alpha, rounded: 100 at alpha 128 gives 199.2, so 199; 50
    // gives 99.6, so 100; 64 at alpha 64 gives 255. Alpha 0 has no quotient and must stay all
    // zero.
    Image* image = Image::createWithRGBA(&rows[0][0][0], 2, 3, true);
    const unsigned char expected[3][2][4] = {
        {{10, 20, 30, 255}, {255, 255, 255, 255}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{199, 100, 0, 128}, {255, 255, 255, 64}},
    };
    Image* back = decode(image->encodePNG(true));
    ASSERT_NE(back, nullptr);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            unsigned char p[4];
            back->getPixel(x, y, p);
            for (int c = 0; c < 4; ++c) EXPECT_EQ(p[c], expected[y][x][c]) << x << "," << y << " channel " << c;
        }
    }
    EXPECT_TRUE(image->isPremultipliedAlpha()) << "encoding leaves the image as it was";
    // Byte 16 is the red of the first pixel in the third row (2 rows x 2 pixels x 4 bytes), still
    // premultiplied.
    EXPECT_EQ(image->getData()[16], 100);

    // Without alpha: the straight colour, opaque.
    Image* rgb = decode(image->encodePNG(false));
    ASSERT_NE(rgb, nullptr);
    unsigned char p[4];
    rgb->getPixel(0, 2, p);
    EXPECT_EQ(p[0], 199);
    EXPECT_EQ(p[1], 100);
    EXPECT_EQ(p[3], 255);
    rgb->getPixel(1, 0, p);
    EXPECT_EQ(p[2], 255);
}
