/*
 * Follows CVSvgHelp from a file name to a place on the screen. svgForFile parses a model and keeps
 * it in the models table; prepareLetters and prepareWord ask the environment for one file per
 * letter, then fill letterFiles, letterOffsets and the extremes of the set. Scale and realignment
 * are worked out from those extremes, so a test prepares letters or sets the measures by hand
 * before asking for them. In these tests a is one-cubic.svg, b two-strokes.svg and c
 * two-subpaths.svg.
 */
#include <gtest/gtest.h>

#include "LettersTestSupport.h"
#include "engine/base/LogCapture.h"

using CVSvgHelpTest = LettersTest;

TEST_F(CVSvgHelpTest, ModelsAreParsedOncePerGeneration) {
    CVSvg* first = help->svgForFile("one-cubic.svg");
    EXPECT_EQ(help->svgForFile("one-cubic.svg"), first);
    EXPECT_EQ(first->getReferenceCount(), 1u + 1u);  // the table and the pending autorelease
    // This extra reference keeps the pointer valid after resetCache has emptied the table,
    // whenever the autorelease happens. The release at the end pairs with it.
    first->retain();
    help->resetCache("-letter");
    EXPECT_TRUE(help->models.empty());
    EXPECT_EQ(help->keySuffix, "-letter");
    EXPECT_NE(help->svgForFile("one-cubic.svg"), nullptr);
    first->release();
}

TEST_F(CVSvgHelpTest, UnusualFilesAreLoggedAndNeverCrash) {
    // The column cached tells whether a model is returned and kept in the table. A wrong canvas is
    // logged but keeps its stroke, a missing file still gives an empty model, and only the file
    // that can't be parsed gives nullptr and no entry.
    struct Case {
        const char* path;
        bool cached;
        size_t paths;
        const char* log;
    } cases[] = {
        {"canvas-300.svg", true, 1, "CVError::CVSvgHelp::addFileIfNotExist issue with canvas-300.svg"},
        {"missing.svg", true, 0, "CVError::CVSvgHelp::addFileIfNotExist issue with missing.svg"},
        {"no-stroke.svg", true, 0, "no stroke in no-stroke.svg"},
        {"broken.svg", false, 0, "ERROR: Could not open SVG image broken.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so a message from an earlier file can't satisfy a later
        // one.
        engine::LogCapture log;
        CVSvg* model = help->svgForFile(c.path);
        EXPECT_EQ(model != nullptr, c.cached);
        EXPECT_EQ(help->models.contains(c.path), c.cached);
        if (model) {
            EXPECT_EQ(model->paths.size(), c.paths);
        }
        EXPECT_TRUE(log.contains(c.log));
    }
    // A missing model is an empty one: bounds 0, size 0.
    CVSvg* missing = help->svgForFile("missing.svg");
    EXPECT_EQ(missing->canvasSize, engine::Size(0, 0));
    EXPECT_FLOAT_EQ(missing->maxX, 0);
    // With bounds of 0 only the margin of 20 is left: origin 20 - 0, size 0 + 2 * 20.
    EXPECT_EQ(missing->drawRect, engine::Rect(20, 20, 40, 40));
}

TEST_F(CVSvgHelpTest, PrepareLettersListsAndMeasures) {
    engine::LogCapture log;
    help->prepareLetters({"a", "b"}, 0);
    EXPECT_EQ(help->letterFiles, (std::vector<std::string>{"one-cubic.svg", "two-strokes.svg"}));
    EXPECT_EQ(help->letterOffsets, (std::vector<float>{0, 0}));
    // a: 100..300 x 150..300; b: 50..300 x 100..300.
    EXPECT_NEAR(help->totalWidth, 200 + 250, 1e-3);
    // The set spans from the highest top, 100 in b, to the lowest bottom, 300 in both, which makes
    // its height 200.
    EXPECT_NEAR(help->setMinY, 100, 1e-3);
    EXPECT_NEAR(help->setMaxY, 300, 1e-3);
    EXPECT_NEAR(help->setHeight, 200, 1e-3);
    // The taller drawing is b with 200 + 2 * 20 = 240; a needs only 150 + 40 = 190.
    EXPECT_NEAR(help->maxDrawHeight, 240, 1e-3);
    // These four bracket the letters' tops (100 for b, 150 for a) and their bottoms (300 for
    // both).
    EXPECT_NEAR(help->minMinY, 100, 1e-3);
    EXPECT_NEAR(help->maxMinY, 150, 1e-3);
    EXPECT_NEAR(help->maxMaxY, 300, 1e-3);
    EXPECT_NEAR(help->minMaxY, 300, 1e-3);
    // The extremes only move outwards; the list starts again.
    help->prepareLetters({"a"}, 0);
    // The top of a alone is 150, so the 100 is left over from b in the call before.
    EXPECT_NEAR(help->minMinY, 100, 1e-3);
    EXPECT_EQ(help->letterFiles.size(), 1u);
    EXPECT_NEAR(help->totalWidth, 200, 1e-3);
}

TEST_F(CVSvgHelpTest, PrepareWordWithABlank) {
    engine::LogCapture log;
    help->prepareWord("ab cde");
    EXPECT_EQ(help->word, "ab cde");
    ASSERT_EQ(help->letterFiles.size(), 6u);
    EXPECT_EQ(help->letterFiles[2], "");
    EXPECT_EQ(help->letterOffsets.size(), 6u);
    EXPECT_EQ(env.wordIndices, (std::vector<int>{0, 1, 3, 4, 5}));  // the blank asks for no file
    // The blank keeps its place in the list, so c has index 3 and not 2.
    EXPECT_EQ(help->fileNameForIndex(3), "two-subpaths.svg");
    EXPECT_EQ(help->fileNameForIndex(2), "");
    // An index outside the word gives the same empty name as a blank; the name alone doesn't tell
    // them apart.
    EXPECT_EQ(help->fileNameForIndex(-1), "");
    EXPECT_EQ(help->fileNameForIndex(6), "");
    // "e" has no file: an empty model that adds nothing to the width.
    EXPECT_NEAR(help->totalWidth, 200 + 250 + 250 + 100, 1e-3);

    // Drops what prepareWord logged, so that the next check can show that a blank is silent. An
    // index outside the word also gives nullptr, but with a log line.
    log.clear();
    EXPECT_EQ(help->svgForIndex(2), nullptr);
    EXPECT_TRUE(log.lines().empty());
    // The index and the file name lead to the same object in the table, not to two equal models.
    EXPECT_EQ(help->svgForIndex(0), help->svgForFile("one-cubic.svg"));
    EXPECT_EQ(help->svgForIndex(6), nullptr);
    EXPECT_TRUE(log.contains("Error::CVSvgHelp::svgForIndex index 6 for word ab cde"));
    EXPECT_EQ(help->svgForIndex(-1), nullptr);
    EXPECT_TRUE(log.contains("Error::CVSvgHelp::svgForIndex index -1 for word ab cde"));
}

TEST_F(CVSvgHelpTest, AddLetterGrowsTheList) {
    help->prepareLetters({"a"}, 0);
    // Takes a file name, not a letter. The file and its offset are added together, which keeps the
    // two lists the same length.
    CVSvg* added = help->addLetterToWordAsFilename("two-strokes.svg");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->paths.size(), 2u);
    EXPECT_EQ(help->letterFiles.size(), 2u);
    EXPECT_EQ(help->letterOffsets.size(), 2u);
}

TEST_F(CVSvgHelpTest, WantedHeightAndScale) {
    env.contentScale = 2;
    // Set by hand, so no letters have to be prepared for the division below.
    help->setHeight = 250;
    help->setWantedHeight(0.05f);
    // 0.05 * 2 is 0.1, which is raised to the minimum of 1.
    EXPECT_FLOAT_EQ(help->wantedHeight, 1);
    EXPECT_FLOAT_EQ(help->scale, 1);
    help->setWantedHeight(100);
    // The content scale comes first: 100 * 2 = 200, then 200 / 250 = 0.8.
    EXPECT_FLOAT_EQ(help->wantedHeight, 200);
    EXPECT_FLOAT_EQ(help->scale, 0.8f);
    // A set without height keeps the scale it had instead of dividing by zero.
    engine::LogCapture log;
    help->setHeight = 0;
    help->setWantedHeight(50);
    // The wanted height still follows the call, 50 * 2 = 100, even though the scale can't.
    EXPECT_FLOAT_EQ(help->wantedHeight, 100);
    EXPECT_FLOAT_EQ(help->scale, 0.8f);
    EXPECT_TRUE(log.contains("CVERROR::CVSvgHelp::setWantedHeight"));
}

TEST_F(CVSvgHelpTest, CanvasToScreen) {
    env.win = {1000, 600};
    for (float s : {0.1f, 1.0f, 3.0f}) {
        // Scaling is done around the canvas centre (200, 200), so that point lands on the window
        // centre at every scale.
        EXPECT_EQ(help->vexaVersionOfSvg({200, 200}, s, {0, 0}), engine::Vec2(500, 300));
    }
    // The y axis turns over: x is (300 - 200) * 2 = 200 and y is (200 - 100) * 2 = 200, before the
    // window centre and the shift are added.
    EXPECT_EQ(help->vexaVersionOfSvg({300, 100}, 2, {10, -5}), engine::Vec2(10 + 200 + 500, -5 + 300 + 200));
    // The same turn without scale or window: 250 - 200 = 50 and 200 - 120 = 80.
    EXPECT_EQ(CVSvgHelp::svg2vexa({250, 120}), engine::Vec2(50, 80));
    EXPECT_EQ(CVSvgHelp::vexa2svg(CVSvgHelp::svg2vexa({250, 120})), engine::Vec2(250, 120));
}

TEST_F(CVSvgHelpTest, RealignOnTheSetBaseline) {
    env.contentScale = 2;
    help->prepareLetters({"a", "b"}, 0);
    help->scale = 0.5f;
    help->wantedHeight = 100;
    // Equals the scale of 0.5 divided by the content scale of 2.
    float k = 0.25f;
    CVSvg* a = help->svgForFile("one-cubic.svg");
    engine::Vec2 side = help->translateToRealignHeight(a, true);
    EXPECT_FLOAT_EQ(side.x, k * 20);
    engine::Vec2 centred = help->translateToRealignHeight(a, false);
    // The middle of a, (100 + 300) / 2, is already the canvas centre, so x comes to 0. To the side
    // it is the scaled margin, 0.25 * 20 = 5.
    EXPECT_NEAR(centred.x, k * ((100 + 300) / 2.0f - 200), 1e-4);
    // Adds up to 25 - 23.75 - 37.5 - 25 + 5 = -56.25. The 190 is the height of a's drawRect, and
    // 300 - 100 is the height of the whole set. The flag changes x only; both calls give this y.
    float y = 100 / 4.0f - k * 190 / 2 - k * 150 - k * (300 - 100) / 2 + k * 20;
    EXPECT_NEAR(centred.y, y, 1e-3);
    EXPECT_NEAR(side.y, y, 1e-3);
    EXPECT_EQ(help->translateToRealignHeight(nullptr, false), engine::Vec2::ZERO);
}

TEST_F(CVSvgHelpTest, ThumbnailKeys) {
    EXPECT_EQ(help->keyForFileName(""), "");
    help->resetCache("-word");
    EXPECT_EQ(help->keyForFileName(""), "");
    // The suffix keeps the thumbnails of one file apart when it is used both as a letter and in a
    // word.
    EXPECT_EQ(help->keyForFileName("svg/x.svg"), "svg/x.svg-word");
    env.appRoot = "/app/res/";
    // The app root is cut off, so the full path and the relative path share one key.
    EXPECT_EQ(help->keyForFileName("/app/res/svg/x.svg"), "svg/x.svg-word");
    // Nothing is left after the cut, and an empty name gets no suffix either.
    EXPECT_EQ(help->keyForFileName("/app/res/"), "");
}

TEST_F(CVSvgHelpTest, WithoutAStyleNothingIsListedAsAFile) {
    help->setEnvironment(nullptr);
    engine::LogCapture log;
    help->prepareLetters({"a"}, 0);
    // The letter still takes a place in the list, with an empty name as for a blank, so no model
    // is loaded for it.
    EXPECT_EQ(help->letterFiles, std::vector<std::string>{""});
    EXPECT_TRUE(help->models.empty());
    EXPECT_TRUE(log.contains("CVERROR::CVSvgHelpEnvironment::svgForLetter"));
}
