/*
 * Runs recipe strings over a small in-memory stroke list and font records over the Hershey parser,
 * checking both the accepted forms and what is left behind after a refusal.
 */
#include <gtest/gtest.h>

#include "tools/letters/Hershey.h"
#include "tools/letters/Recipe.h"

namespace {

using letters::Strokes;

// Stroke 0 ends at (1, 0), exactly where stroke 2 begins, so joining them gives 2 + 3 - 1 = 4
// points.
const Strokes kSource = {{{0, 0}, {1, 0}}, {{5, 5}, {5, 6}}, {{1, 0}, {2, 2}, {3, 3}}};

TEST(Recipe, JoinsReversesAndReorders) {
    Strokes out;
    ASSERT_TRUE(letters::applyRecipe(kSource, "0+2,~1", out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].size(), 4u);  // the shared point (1, 0) once
    EXPECT_DOUBLE_EQ(out[1].front().y, 6);
    ASSERT_TRUE(letters::applyRecipe(kSource, "2[1:-1],0", out));
    EXPECT_DOUBLE_EQ(out[0].front().x, 2);
    ASSERT_TRUE(letters::applyRecipe(kSource, "1d", out));
    EXPECT_EQ(out[0].size(), 2u);  // a dot becomes a short tick
}

TEST(Recipe, MalformedRecipesAreRefused) {
    for (const char* bad : {"", "3", "0+", "x", "~", "0[2:1]", "0[0:9]", "0,,1", "0d1", "-1"}) {
        // Starts out filled, so the emptiness check proves that a refused recipe clears earlier
        // output.
        Strokes out = kSource;
        EXPECT_FALSE(letters::applyRecipe(kSource, bad, out)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
    }
}

TEST(HersheyFont, ParsesRecordsAndRefusesBrokenOnes) {
    letters::HersheyFont f;
    // a blank, then "!" with two strokes, the second continued on the next line
    ASSERT_TRUE(f.parse("  699  1JZ\n  714  7MWRFRT RRYQZR[\nSZRY\n"));
    const letters::HersheyGlyph* g = f.glyph('!');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->strokes.size(), 2u);
    // Coordinates are letters measured from R: M gives -5 and T gives 2.
    EXPECT_DOUBLE_EQ(g->left, -5);
    EXPECT_DOUBLE_EQ(g->strokes[0][1].y, 2);
    EXPECT_EQ(f.glyph('"'), nullptr);
    EXPECT_FALSE(f.parse("  714 99MWRF\n"));
    EXPECT_FALSE(f.parse("garbage"));
    // The glyphs of the first, successful parse are gone too.
    EXPECT_EQ(f.size(), 0u);
}

}  // namespace
