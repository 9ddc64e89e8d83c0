/*
 * Draws labels into the offscreen frame and judges them by counting or sampling pixels, since
 * exact glyph shapes depend on the font. System font labels are checked for size, wrapping,
 * alignment and tint, a bitmap font label at computed positions. The plain TextLayout tests need
 * no frame: they call the line breaker, the UTF-8 decoder and the text rasterizer directly. Label
 * tests share the fixture's renderer, so the ones that depend on a background set the clear colour
 * before drawing.
 */
#include "RenderFixture.h"

#include "engine/render/TextLayout.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

// Dark pixels split by a box: outside must be 0 when text keeps to its area, and inside must be
// large enough to prove that something was drawn.
struct DarkCount {
    int inside = 0;
    int outside = 0;
};

// Dark pixels of a white frame inside and outside a rectangle.
DarkCount countDark(engine::Image* frame, const Rect& box) {
    DarkCount count;
    for (int y = 0; y < RenderTest::kHeight; ++y) {
        for (int x = 0; x < RenderTest::kWidth; ++x) {
            unsigned char p[4];
            // Image rows run from the top, while the box is in node coordinates from the bottom,
            // so row y is read at kHeight - 1 - y: y 0 is image row 149.
            frame->getPixel(x, RenderTest::kHeight - 1 - y, p);
            // Red alone decides, which is enough for black text on white; coloured text would need
            // another test.
            if (p[0] > 128) continue;
            // The box grows by one pixel on each side, so that antialiased edges and fractional
            // box borders do not count as outside.
            bool in = x >= box.getMinX() - 1 && x <= box.getMaxX() + 1 && y >= box.getMinY() - 1 && y <= box.getMaxY() + 1;
            (in ? count.inside : count.outside)++;
        }
    }
    return count;
}

}  // namespace

TEST_F(RenderTest, SystemFontLabelDrawsDarkTextOnlyInsideItsContentSize) {
    renderer()->setClearColor(Color4F(1, 1, 1, 1));
    Label* label = Label::createWithSystemFont("Hello Wg", "Arial", 24);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(0, 0, 0, 255));
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 60.0f);
    EXPECT_GE(size.height, 24.0f);
    EXPECT_EQ(label->getSystemFontSize(), 24.0f);
    label->setPosition(100, 75);
    Image* frame = draw(label);
    // The expected box is centred on the position, half the content size to each side of (100,
    // 75).
    Rect box(100 - size.width / 2, 75 - size.height / 2, size.width, size.height);
    DarkCount dark = countDark(frame, box);
    EXPECT_GT(dark.inside, 50);
    EXPECT_EQ(dark.outside, 0);
}

TEST_F(RenderTest, LabelDimensionsWrapAndAlign) {
    Label* wide = Label::createWithSystemFont("one two three four", "Arial", 20);
    Label* wrapped = Label::createWithSystemFont("one two three four", "Arial", 20, Size(80, 0),
                                                 TextHAlignment::CENTER, TextVAlignment::CENTER);
    // The text does not fit in 80, so it takes at least two lines; 1.5 times the single line's
    // height tells that apart without knowing the font's line height.
    EXPECT_GT(wrapped->getContentSize().height, wide->getContentSize().height * 1.5f);
    EXPECT_EQ(wrapped->getContentSize().width, 80.0f);

    Label* boxed = Label::createWithSystemFont("x", "Arial", 20, Size(120, 90));
    EXPECT_EQ(boxed->getContentSize(), Size(120, 90));
    // Zero limits lift the box again: the size must fall back from 120 x 90 to that of the one
    // letter.
    boxed->setMaxLineWidth(0);
    boxed->setDimensions(0, 0);
    EXPECT_LT(boxed->getContentSize().width, 30.0f);

    // Right-aligned text ends near the right edge of its box.
    renderer()->setClearColor(Color4F(1, 1, 1, 1));
    Label* right = Label::createWithSystemFont("ab", "Arial", 20, Size(150, 0), TextHAlignment::RIGHT);
    right->setTextColor(Color4B(0, 0, 0, 255));
    right->setAnchorPoint(Vec2(0, 0));
    right->setPosition(20, 20);
    Image* frame = draw(right);
    // The left half spans x 20 to 95, and countDark adds a pixel on each side. The text must start
    // beyond that, while the same count over the full 150 proves that it was drawn at all.
    DarkCount leftHalf = countDark(frame, Rect(20, 20, 75, right->getContentSize().height));
    DarkCount all = countDark(frame, Rect(20, 20, 150, right->getContentSize().height));
    EXPECT_GT(all.inside, 20);
    EXPECT_EQ(leftHalf.inside, 0) << "nothing in the left half of a right-aligned box";
}

TEST_F(RenderTest, LabelColourAndOpacityTintTheText) {
    renderer()->setClearColor(Color4F(0, 0, 0, 1));
    Label* label = Label::createWithSystemFont("MMMM", "Arial", 40);
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(100, 75);
    Image* frame = draw(label);
    int red = 0, other = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Pixel p = at(frame, x, y);
            // On black, a pure red tint leaves green and blue at zero even on antialiased edges,
            // which are just darker red. The limit of 10 leaves room for rounding.
            if (p.r > 200) ++red;
            if (p.g > 10 || p.b > 10) ++other;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(RenderTest, TrueTypeFileNamesAlongTheSearchPathsAreUsedOthersMeanTheSystemFont) {
    // Neither a family name nor a missing file resolves to a path of its own; both fall back to
    // the system font.
    EXPECT_EQ(resolveFontPath("Arial"), systemFontPath());
    EXPECT_EQ(resolveFontPath("fonts/missing.ttf"), systemFontPath());
    FileUtils::getInstance()->addSearchPath("/usr/share/fonts/truetype/dejavu");
    // The bare file name resolves only once its folder is a search path, so this needs the DejaVu
    // fonts installed there.
    EXPECT_EQ(resolveFontPath("DejaVuSerif.ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
}

TEST_F(RenderTest, BitmapFontLabelLaysGlyphsFromItsPage) {
    Label* label = Label::createWithBMFont("font.fnt", "AA A", TextHAlignment::LEFT);
    ASSERT_NE(label, nullptr);
    // Two glyphs of advance 5, a space of 3, a glyph of 5; one line of height 6.
    EXPECT_EQ(label->getContentSize(), Size(18, 6));
    label->setAnchorPoint(Vec2(0, 0));
    label->setScale(4.0f);
    label->setPosition(10, 10);
    label->setColor(Color3B(0, 255, 0));
    Image* frame = draw(label);
    // Glyph A: 4 x 4 pixels from 1 below the line top; x 0..4, 5..9 and 13..17, y 1..5,
    // on screen 10 + 4 x those.
    EXPECT_TRUE(near(at(frame, 12, 20), 0, 255, 0)) << at(frame, 12, 20);
    EXPECT_TRUE(near(at(frame, 28, 20), 0, 0, 0)) << "gap between the glyphs";
    EXPECT_TRUE(near(at(frame, 35, 20), 0, 255, 0));
    EXPECT_TRUE(near(at(frame, 55, 20), 0, 0, 0)) << "the space";
    EXPECT_TRUE(near(at(frame, 70, 20), 0, 255, 0));
    EXPECT_TRUE(near(at(frame, 12, 12), 0, 0, 0)) << "below the glyph";
    label->setOpacity(0);
    Image* hidden = draw(label);
    EXPECT_TRUE(near(at(hidden, 12, 20), 0, 0, 0));
    EXPECT_EQ(Label::createWithBMFont("missing.fnt", "A"), nullptr);
}

TEST(TextLayout, WrapsAtSpacesAndCutsWordsLongerThanTheLine) {
    // Each character is one unit wide, so a line's width is its character count and the expected
    // breaks can be counted by hand.
    auto unit = [](char32_t) { return 1.0f; };
    // Width 0 means no limit, so lines then end only at newlines, and an empty line between two
    // newlines is kept. Spaces at a break vanish, even two of them, and a line of exactly the
    // limit fits: "cd ef" in 5. A word that is too long is cut at the limit, "abcdefg" in 3 giving
    // 3 + 3 + 1. Empty text still gives one empty line.
    struct Case {
        const char* text;
        float width;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"ab cd", 0, {U"ab cd"}},
        {"ab cd", 3, {U"ab", U"cd"}},
        {"ab  cd ef", 5, {U"ab", U"cd ef"}},
        {"abcdefg", 3, {U"abc", U"def", U"g"}},
        {"a\n\nb", 0, {U"a", U"", U"b"}},
        {"", 4, {U""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapLines(utf8ToCodePoints(c.text), c.width, unit), c.lines) << c.text << " at " << c.width;
    }
}

TEST(TextLayout, DecodesUtf8AndReplacesBadBytes) {
    EXPECT_EQ(utf8ToCodePoints("\xC3\xA9t\xC3\xA9"), U"\u00e9t\u00e9");
    EXPECT_EQ(utf8ToCodePoints("\xE3\x81\x82"), U"\u3042");
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one:
    // unsplit, it would be a single escape. The bad byte becomes one replacement character and
    // decoding goes on with the b.
    EXPECT_EQ(utf8ToCodePoints("a\xFF" "b"), U"a\uFFFDb");
    EXPECT_EQ(utf8ToCodePoints("\xC3"), U"\uFFFD") << "truncated sequence";
    // Two bytes give two replacements: the lead byte is refused alone, and the continuation byte
    // after it is then bad on its own.
    EXPECT_EQ(utf8ToCodePoints("\xC0\xAF"), U"\uFFFD\uFFFD") << "overlong form";
}

// Ink of a text's bitmap in the columns from x0 up to x1.
int inkInColumns(const TextBitmap& bitmap, int x0, int x1) {
    int ink = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        // Each comparison adds 0 or 1, so the result is a number of pixels; alpha up to 64 is
        // treated as faint edge, not ink. x1 may exceed the bitmap's width, but x0 must not be
        // negative.
        for (int x = x0; x < x1 && x < bitmap.width; ++x) ink += bitmap.alpha[static_cast<size_t>(y) * bitmap.width + x] > 64;
    }
    return ink;
}

// A name like "CV_MAIN" must show its underscores at every size a label uses, also where the
// rounded line box ends above the underscore (DejaVu Sans at 12 px).
TEST(TextLayout, UnderscoresAndDescendersShowAtSmallSizes) {
    for (float size : {8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 20.0f, 24.0f}) {
        TextDefinition def;
        def.fontSize = size;
        TextBitmap lone;
        ASSERT_TRUE(renderTextToBitmap("_", def, lone)) << size;
        EXPECT_GT(inkInColumns(lone, 0, lone.width), 0) << "underscore at " << size;
        TextBitmap withG;
        ASSERT_TRUE(renderTextToBitmap("g", def, withG)) << size;
        // The tail of the g reaches the bitmap's last rows, uncut.
        int lowest = -1;
        for (int y = 0; y < withG.height; ++y) {
            for (int x = 0; x < withG.width; ++x) {
                if (withG.alpha[static_cast<size_t>(y) * withG.width + x] > 64) lowest = y;
            }
        }
        // Ink must reach one of the last two rows. This catches a tail that is missing and also a
        // bitmap with spare rows under it.
        EXPECT_GE(lowest, withG.height - 2) << "g at " << size;
    }
}
