// Word metrics, the fit of a word to the screen, the positions of its
// letters with the per-style joins, and the join questions.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/base/LogCapture.h"
#include "letters/LetterHelp.h"
#include "letters/TracingFontHelper.h"
#include "letters/WordSvgHelp.h"
#include "tracing/TracingObject.h"
#include "LayoutTestSupport.h"

namespace {

// --- letter questions ---------------------------------------------------------------------------

class JoinQuestionsTest : public StyleTest {};

TEST_F(JoinQuestionsTest, CapitalsThatJoin) {
    struct Case {
        int style;
        const char* letter;
        bool connect;
        bool after;
    };
    const Case cases[] = {{5, "I", true, false},  {6, "I", false, false}, {11, "I", false, true}, {5, "B", false, false},
                          {6, "H", true, false},  {11, "L", true, false}, {6, "L", false, false}, {3, "A", false, false},
                          {11, "a", false, false}, {5, "", false, false}};
    for (const Case& c : cases) {
        useStyle(c.style);
        EXPECT_EQ(WordSvgHelp::isACapitalThatConnect(c.letter), c.connect) << c.style << " " << c.letter;
        EXPECT_EQ(WordSvgHelp::isACapitalThatConnectAfter(c.letter), c.after) << c.style << " " << c.letter;
    }
    EXPECT_EQ(WordSvgHelp::getDNCapitalThatConnect().size(), 15u);
}

TEST_F(JoinQuestionsTest, FrenchRoomAndNudges) {
    useStyle(3);
    // The passed separation comes back doubled, unchanged or as zero: in style 3, 20 becomes 40
    // for an apostrophe, a hyphen or a digit, 20 for the capital A and 0 for é.
    EXPECT_FLOAT_EQ(WordSvgHelp::getFrenchSpecialLetterSeparation("'", 20), 40);
    EXPECT_FLOAT_EQ(WordSvgHelp::getFrenchSpecialLetterSeparation("-", 20), 40);
    EXPECT_FLOAT_EQ(WordSvgHelp::getFrenchSpecialLetterSeparation("A", 20), 20);
    EXPECT_FLOAT_EQ(WordSvgHelp::getFrenchSpecialLetterSeparation("4", 20), 40);
    EXPECT_FLOAT_EQ(WordSvgHelp::getFrenchSpecialLetterSeparation("é", 20), 0);
    // The arguments are the letter, the one before it and the one after it. The factor is a share
    // of the letter's own width, and a positive one pulls it left, so -2 pushes the apostrophe two
    // widths right.
    EXPECT_FLOAT_EQ(WordSvgHelp::getCursiveDecalXFactorForLetter("b", "o", "a"), 0);
    EXPECT_FLOAT_EQ(WordSvgHelp::getCursiveDecalXFactorForLetter("b", "a", "o"), 0.07f);
    EXPECT_FLOAT_EQ(WordSvgHelp::getCursiveDecalXFactorForLetter("j", "a", "é"), 0.42f);
    EXPECT_FLOAT_EQ(WordSvgHelp::getCursiveDecalXFactorForLetter("j", "a", "u"), 0.36f);
    EXPECT_FLOAT_EQ(WordSvgHelp::getCursiveDecalXFactorForLetter("î", "a", "u"), 0.14f);
    EXPECT_FLOAT_EQ(WordSvgHelp::getCursiveDecalXFactorForLetter("'", "l", "e"), -2);
    useStyle(5);
    EXPECT_FLOAT_EQ(WordSvgHelp::getFrenchSpecialLetterSeparation("-", 20), 0);
    EXPECT_FLOAT_EQ(WordSvgHelp::getCursiveDecalXFactorForLetter("b", "a", "o"), 0);
}

TEST_F(JoinQuestionsTest, JarmanJoins) {
    EXPECT_TRUE(WordSvgHelp::isJarmanStopLetter("b", "a"));
    EXPECT_TRUE(WordSvgHelp::isJarmanStopLetter("f", "b"));  // b cannot start at the top
    EXPECT_TRUE(WordSvgHelp::isJarmanStopLetter("A", "n"));
    EXPECT_TRUE(WordSvgHelp::isJarmanStopLetter("a", "3"));
    EXPECT_TRUE(WordSvgHelp::isJarmanStopLetter("o", "s"));  // s only after a low exit
    EXPECT_FALSE(WordSvgHelp::isJarmanStopLetter("a", "s"));
    EXPECT_FALSE(WordSvgHelp::isJarmanStopLetter("r", "e"));
    EXPECT_FALSE(WordSvgHelp::isJarmanStopLetter("a", "g"));
    EXPECT_TRUE(WordSvgHelp::isJarmanLetterNotConnectWithPreviousLetter("f", "a"));
    EXPECT_TRUE(WordSvgHelp::isJarmanLetterCanConnectForwardBottom("y"));
    EXPECT_FALSE(WordSvgHelp::isJarmanCursiveLetterCanStartTop("b"));
    EXPECT_TRUE(WordSvgHelp::isJarmanCursiveLetterJoinTopAfterMandatory("w"));
}

TEST_F(JoinQuestionsTest, SwissJoins) {
    struct Case {
        const char* letter;
        int stroke;
    };
    // The number is the index of the stroke whose exit the next letter joins, counted from 0; -1
    // singles out no stroke. JoinAnchorsOnTheStrokesOfThePreviousLetter checks the same numbers in
    // a layout for t, é and ü.
    for (const Case& c : {Case{"ç", 0}, Case{"é", 0}, Case{"ï", 1}, Case{"t", 1}, Case{"H", 1}, Case{"ü", 2},
                          Case{"ù", 2}, Case{"a", -1}, Case{"ö", -1}}) {
        EXPECT_EQ(WordSvgHelp::getSwissCursivePathToConnectIndex(c.letter), c.stroke) << c.letter;
    }
    EXPECT_FALSE(WordSvgHelp::isSwissCursiveLetterConnectAfterAndNextLetter("s", "é"));
    EXPECT_FALSE(WordSvgHelp::isSwissCursiveLetterConnectAfterAndNextLetter("B", "r"));
    EXPECT_FALSE(WordSvgHelp::isSwissCursiveLetterConnectAfterAndNextLetter("r", "ô"));
    EXPECT_FALSE(WordSvgHelp::isSwissCursiveLetterConnectAfterAndNextLetter("-", "r"));
    EXPECT_TRUE(WordSvgHelp::isSwissCursiveLetterConnectAfterAndNextLetter("r", "e"));
    // Negative values draw the next letter closer and positive ones open room. The -14 of s before
    // e is the offset, in model units, that PerStyleJoins finds for the word se in style 17.
    EXPECT_FLOAT_EQ(WordSvgHelp::getSwissCursiveLetterSpaceAfterAndLetterAfter("s", "e"), -14);
    EXPECT_FLOAT_EQ(WordSvgHelp::getSwissCursiveLetterSpaceAfterAndLetterAfter("s", "s"), -13);
    EXPECT_FLOAT_EQ(WordSvgHelp::getSwissCursiveLetterSpaceAfterAndLetterAfter("B", "a"), 30);
    EXPECT_FLOAT_EQ(WordSvgHelp::getSwissCursiveLetterSpaceAfterAndLetterAfter("a", "'"), 40);
    EXPECT_FLOAT_EQ(WordSvgHelp::getSwissCursiveLetterSpaceAfterAndLetterAfter("a", "-"), 60);
    EXPECT_FLOAT_EQ(WordSvgHelp::getSwissCursiveLetterSpaceAfterAndLetterAfter("a", "b"), 0);
    EXPECT_TRUE(WordSvgHelp::isSwissLetterEndingMiddle("ø"));  // folded to o
    EXPECT_FALSE(WordSvgHelp::isSwissLetterEndingMiddle("ô"));
}

TEST_F(JoinQuestionsTest, NoSeparationIsEverStored) {
    TracingFontHelper* helper = TracingFontHelper::shared();
    EXPECT_EQ(helper->getSeparation("a", "b", 5), TracingFontHelper::kUnknown);
    helper->initFromFiles();
    // A second load must leave the helper loaded. getSeparation still returns -10000 afterwards,
    // which a caller has to take as no answer and not as a distance.
    helper->initFromFiles();
    EXPECT_TRUE(helper->isLoaded());
    for (int style : {3, 5, 17}) EXPECT_EQ(helper->getSeparation("", "o", style), -10000);
}

// --- layout of words of tracing objects --------------------------------------------------------------

// A letter model drawn by one stroke: from its first x down to the bottom
// left, along the bottom to the right and up to its last x.
struct Glyph {
    // Model x values only; objectsOfStrokes fixes the heights. minX and maxX are the box edges,
    // firstX is the entry and lastX the exit that a following letter can join.
    float minX, maxX, firstX, lastX;
};

// Builds words from glyphs with known edges, lays them out and reads back where the letters land.
// The style has to be chosen before the layout, and the scale must not change between the layout
// and the reading, because screenX takes the scale that is set when it is called.
class WordLayoutTest : public ScreenLayoutTest {
protected:
    // One object per letter of the word; blanks and letters without a glyph have no strokes.
    WordSvgHelp::Objects objectsOf(const std::string& word, const std::map<std::string, Glyph>& glyphs) {
        std::map<std::string, std::vector<Glyph>> strokes;
        for (const auto& [letter, glyph] : glyphs) strokes[letter] = {glyph};
        return objectsOfStrokes(word, strokes);
    }
    // The same with letters of several strokes, each drawn as a one-stroke glyph.
    WordSvgHelp::Objects objectsOfStrokes(const std::string& word,
                                          const std::map<std::string, std::vector<Glyph>>& glyphs) {
        WordSvgHelp::Objects objects;
        for (const std::string& letter : CVHelp::lettersOfWord(word)) {
            // Blanks and unknown letters still get an object, so that index i in objects is index
            // i in the word's letters.
            TracingObject* object = TracingObject::create();
            auto found = glyphs.find(letter);
            if (letter != " " && found != glyphs.end()) {
                std::vector<Stroke> strokes;
                for (const Glyph& g : found->second) {
                    // The heights are fixed: the entry is at y 250, the base at y 300 and the exit
                    // at y 180, so each glyph is 120 high.
                    strokes.push_back({{g.firstX, 250}, {g.minX, 300}, {g.maxX, 300}, {g.lastX, 180}});
                }
                // The counter gives each letter a file of its own, even when the word repeats a
                // letter, so no model overwrites another within a test.
                object->startWithSVGFile(writeModel("glyph-" + std::to_string(++_files) + ".svg", strokes));
            }
            objects.pushBack(object);
        }
        return objects;
    }
    // Lays the word out at scale s (an explicit scale, as the menus set one).
    void layOut(const std::string& word, const WordSvgHelp::Objects& objects, float s) {
        // The scale stays set after the layout, so a test that wants the automatic fit next puts
        // -1 back first.
        CVScalePos::shared()->explicitScale = s;
        WordSvgHelp::updateLettersPositionV2(word, objects);
    }
    // Screen x of a model x of object i.
    float screenX(const WordSvgHelp::Objects& objects, size_t i, float x) const {
        // Model x 200 falls on the middle of the screen when the shift is 0. At scale 0.5 on a
        // screen 1024 wide, x 280 lands at 80 x 0.5 + 512 = 552.
        const float s = CVScalePos::shared()->getCurveScaleForVexa();
        return objects.at(i)->getShift().x + (x - 200) * s + CVDevice::shared()->sizeWidth() / 2;
    }
    LetterMetric metricOf(const WordSvgHelp::Objects& objects, size_t i) const {
        // Measured without the shift, since screenX adds the shift itself and would otherwise
        // count it twice.
        return objects.at(i)->getLetterMetric(false);
    }
    // Left edge of object i minus the model x `x` of object j, in model units.
    float gapInModelUnits(const WordSvgHelp::Objects& objects, size_t i, size_t j, float x) const {
        // Dividing by the scale makes results comparable across scales: edges 42 pixels apart at
        // scale 0.7 are 60 units apart. Below 0 the letters overlap.
        return (screenX(objects, i, metricOf(objects, i).minX) - screenX(objects, j, x)) /
               CVScalePos::shared()->getCurveScaleForVexa();
    }

    // 160 wide, with entry and exit 10 units inside the box. Box to box gives a gap of 0, while
    // landing the entry on the exit gives -20, so the two placements can be told apart.
    const Glyph plain{120, 280, 130, 270};
    int _files = 0;
};

TEST_F(WordLayoutTest, WordScreenConstraints) {
    struct Case {
        int style;
        const char* word;
        bool tablet;
        float space, spacing, french;
    };
    // Style, letter count and device all matter. On a tablet, style 1 gives 70 for three letters
    // but 50 for six, while style 9 still gives 70 for seven. Style 3 has no letter spacing, only
    // room for blanks and punctuation.
    const Case cases[] = {
        {3, "abcde", true, 100, 0, 20}, {1, "abcdef", true, 50, 50, 50}, {1, "abcdef", false, 20, 20, 20},
        {1, "ab", false, 12, 12, 12},   {1, "abc", true, 70, 70, 70},    {9, "abcdefg", true, 70, 70, 70},
        {9, "abcdefg", false, 40, 40, 40},
    };
    for (const Case& c : cases) {
        useStyle(c.style);
        setFrame(1024, 768, c.tablet);
        const WordScreenConstraints k = WordSvgHelp::screenConstraints(CVHelp::lettersOfWord(c.word));
        EXPECT_FLOAT_EQ(k.spaceWidth, c.space) << c.style << " " << c.word;
        EXPECT_FLOAT_EQ(k.letterSpacing, c.spacing) << c.style << " " << c.word;
        EXPECT_FLOAT_EQ(k.frenchSeparation, c.french) << c.style << " " << c.word;
        EXPECT_FLOAT_EQ(k.top, LetterHelp::screenConstraints().top);
    }
}

TEST_F(WordLayoutTest, WordExtentSkipsObjectsWithoutStrokes) {
    const WordSvgHelp::Objects objects = objectsOf("a b", {{"a", {100, 200, 110, 190}}, {"b", {150, 300, 160, 290}}});
    // The shift counts only in the second measurement: b then ends at 350 instead of 300, and the
    // word is 350 - 100 = 250 wide. The blank at index 1 adds nothing.
    objects.at(2)->setShift({50, 0});
    const LetterMetric plainWord = WordSvgHelp::getWordMinMax(objects, false);
    EXPECT_NEAR(plainWord.minX, 100, 1);
    EXPECT_NEAR(plainWord.maxX, 300, 1);
    EXPECT_NEAR(plainWord.minY, 180, 1);
    const LetterMetric shifted = WordSvgHelp::getWordMinMax(objects, true);
    EXPECT_NEAR(shifted.maxX, 350, 1);
    EXPECT_NEAR(shifted.width, 250, 1);
    EXPECT_FLOAT_EQ(shifted.firstX, 0);

    // With nothing to measure, the limits keep their start values, a minimum far above the
    // maximum. The width is then 5, so a positive width does not prove that there is content.
    const LetterMetric none = WordSvgHelp::getWordMinMax(objectsOf("  ", {}), false);
    EXPECT_FLOAT_EQ(none.minX, 100000);
    EXPECT_FLOAT_EQ(none.maxY, -100000);
    EXPECT_FLOAT_EQ(none.width, 5);

    EXPECT_NEAR(WordSvgHelp::getTracingMaxX(objects.at(0), 0), 200, 1);
    EXPECT_NEAR(WordSvgHelp::getTracingLastX(objects.at(0), 0), 190, 1);
    // A stroke index past the end or below 0 gives 0, which cannot be told from a real x of 0.
    EXPECT_FLOAT_EQ(WordSvgHelp::getTracingMaxX(objects.at(0), 5), 0);
    EXPECT_FLOAT_EQ(WordSvgHelp::getTracingLastX(objects.at(0), -1), 0);
    EXPECT_EQ(WordSvgHelp::getSpaceCountInWord(CVHelp::lettersOfWord("a b c")), 2);
}

TEST_F(WordLayoutTest, OneLetterWordIsCentred) {
    useStyle(6);
    const WordSvgHelp::Objects objects = objectsOf("a", {{"a", plain}});
    layOut("a", objects, 1.5f);
    const float width = metricOf(objects, 0).width * 1.5f;
    EXPECT_NEAR(screenX(objects, 0, metricOf(objects, 0).minX), (CVDevice::shared()->sizeWidth() - width) / 2, 1e-3);
    EXPECT_FLOAT_EQ(objects.at(0)->getShift().y, CVSvgHelp::shared()->wordShiftY);
}

TEST_F(WordLayoutTest, JoinedLetterStartsOnTheExitOfTheOneBefore) {
    useStyle(5);
    // The entry of c is 40 units inside its box, so lining up boxes instead of points would fail.
    // Its entry at 140 must fall on the exit of a at 270.
    const WordSvgHelp::Objects objects = objectsOf("ac", {{"a", plain}, {"c", {100, 250, 140, 240}}});
    layOut("ac", objects, 0.8f);
    EXPECT_NEAR(screenX(objects, 1, metricOf(objects, 1).firstX), screenX(objects, 0, metricOf(objects, 0).lastX), 1e-3);
}

TEST_F(WordLayoutTest, BlanksDigitsAndCapitalsKeepTheirRoom) {
    struct Case {
        int style;
        const char* word;
        float gap;  // left edge of the last letter from the max x of the first, model units
    };
    // In model units a blank leaves 120 in styles 5 and 6 and 100 in styles 10 and 11, a digit
    // takes 50 and a capital after a small letter 70.
    const Case cases[] = {{5, "a b", 120}, {6, "a b", 120}, {10, "a b", 100}, {11, "a b", 100},
                          {16, "a4", 50},  {10, "a4", 50},  {11, "aB", 70},   {17, "aB", 70}};
    for (const Case& c : cases) {
        useStyle(c.style);
        const WordSvgHelp::Objects objects = objectsOf(c.word, {{"a", plain}, {"b", plain}, {"4", plain}, {"B", plain}});
        layOut(c.word, objects, 0.7f);
        const size_t last = objects.size() - 1;
        EXPECT_NEAR(gapInModelUnits(objects, last, 0, metricOf(objects, 0).maxX), c.gap, 1e-3)
            << c.style << " " << c.word;
    }
}

TEST_F(WordLayoutTest, PerStyleJoins) {
    const Glyph capital{110, 290, 120, 200};
    struct Case {
        int style;
        const char* word;
        bool edge;        // measure the left edge (else the first point) of the second letter
        float reference;  // ... from this fraction of the first letter's max x
        float offset;     // ... plus this many model units
    };
    // The reference is a fraction of the max x itself, not of the width, so it depends on where
    // the model starts. T puts the first point of a at 290 - 40 = 250, B the left edge at 0.9 x
    // 290 = 261, and s pulls the left edge of e to 280 - 14 = 266.
    const Case cases[] = {
        {10, "Ta", false, 1, -40}, {10, "Da", false, 1, 10}, {10, "Ea", false, 1, 0},
        {16, "ba", true, 1, 35},   {16, "fb", true, 1, 20},  {17, "se", true, 1, -14},
        {6, "Ba", true, 0.9f, 0},  {5, "Pa", false, 0.95f, 0},
    };
    for (const Case& c : cases) {
        useStyle(c.style);
        const std::map<std::string, Glyph> glyphs = {{"a", plain}, {"b", plain}, {"e", plain}, {"f", plain},
                                                     {"s", plain}, {"T", capital}, {"D", capital},
                                                     {"E", capital}, {"B", capital}, {"P", capital}};
        const WordSvgHelp::Objects objects = objectsOf(c.word, glyphs);
        layOut(c.word, objects, 0.6f);
        const LetterMetric first = metricOf(objects, 0);
        const LetterMetric second = metricOf(objects, 1);
        const float anchor = screenX(objects, 0, c.reference * first.maxX + c.offset);
        const float landed = screenX(objects, 1, c.edge ? second.minX : second.firstX);
        EXPECT_NEAR(landed, anchor, 1e-3) << c.style << " " << c.word;
    }
}

// The previous letter has four strokes whose exits and right edges all differ
// from the letter's own, so that each rule's stroke is pinned.
TEST_F(WordLayoutTest, JoinAnchorsOnTheStrokesOfThePreviousLetter) {
    // The exits are 190, 228, 252 and 276, the right edges 200, 232, 262 and 284. The closest two
    // are 4 units apart, far above the tolerance, so an anchor on the wrong stroke fails.
    const std::vector<Glyph> fourStrokes = {{120, 200, 130, 190}, {205, 232, 210, 228},
                                            {150, 262, 160, 252}, {170, 284, 175, 276}};
    // The stroke index of a case matters for the two stroke kinds only and is ignored for the
    // letter's own exit and right edge.
    enum class On { StrokeExit, StrokeRight, Exit, Right };
    struct Case {
        int style;
        const char* word;
        On on;          // the anchor: a stroke's exit or right edge, or the letter's
        int stroke;
        float factor;   // ... times this
        float plus;     // ... plus this many model units
        bool edge;      // where the second letter's left edge lands (else its first point)
    };
    std::vector<Case> cases;
    for (int style : {5, 6, 10, 11}) {
        // These letters share one rule in four styles: the next letter's first point lands on the
        // exit of stroke 1, here 228.
        for (const char* word : {"in", "jn", "tn"}) cases.push_back({style, word, On::StrokeExit, 1, 1, 0, false});
    }
    // Style 17 uses the exit of the stroke that getSwissCursivePathToConnectIndex names, while
    // style 5 uses a stroke's right edge: 262 for é and à, 232 for ë. Punctuation is measured from
    // the whole letter, so in style 5 the hyphen's left edge lands at 284 + 80 = 364.
    cases.insert(cases.end(), {
        {17, "tn", On::StrokeExit, 1, 1, 0, false},   {17, "\u00e9n", On::StrokeExit, 0, 1, 0, false},
        {17, "\u00fcn", On::StrokeExit, 2, 1, 0, false}, {5, "\u00e9n", On::StrokeRight, 2, 1, 0, false},
        {5, "\u00e0n", On::StrokeRight, 2, 1, 0, false}, {5, "\u00ebn", On::StrokeRight, 1, 1, 0, false},
        {6, "In", On::StrokeRight, 0, 0.9f, 0, false},
        {5, "a-", On::Right, 0, 1, 30 + 50, true},  // the hyphen's reference and its shift
        {5, "a'", On::Exit, 0, 1, 110, false},
        {6, "a'", On::Right, 0, 1, 100, true},
    });
    for (const Case& c : cases) {
        useStyle(c.style);
        // Accented letters take more than one byte, so the word is split by lettersOfWord and not
        // indexed as a char array.
        const std::vector<std::string> letters = CVHelp::lettersOfWord(c.word);
        const WordSvgHelp::Objects objects =
            objectsOfStrokes(c.word, {{letters[0], fourStrokes}, {letters[1], {plain}}});
        layOut(c.word, objects, 0.6f);
        const LetterMetric first = metricOf(objects, 0);
        const LetterMetric second = metricOf(objects, 1);
        float on = 0;
        switch (c.on) {
            case On::StrokeExit: on = WordSvgHelp::getTracingLastX(objects.at(0), c.stroke); break;
            case On::StrokeRight: on = WordSvgHelp::getTracingMaxX(objects.at(0), c.stroke); break;
            case On::Exit: on = first.lastX; break;
            case On::Right: on = first.maxX; break;
        }
        const float anchor = screenX(objects, 0, c.factor * on + c.plus);
        const float landed = screenX(objects, 1, c.edge ? second.minX : second.firstX);
        EXPECT_NEAR(landed, anchor, 1e-3) << c.style << " " << c.word;
    }
}

TEST_F(WordLayoutTest, FrenchLettersGoBoxToBoxWithTheirNudge) {
    useStyle(3);
    for (const char* word : {"aje", "aju", "ob"}) {
        const WordSvgHelp::Objects objects = objectsOf(word, {{"a", plain}, {"j", plain}, {"e", plain}, {"u", plain},
                                                              {"o", plain}, {"b", plain}});
        layOut(word, objects, 1.2f);
        // The first two letters are one byte each, so word + 2 is the letter after them, or an
        // empty string for ob.
        const float factor = WordSvgHelp::getCursiveDecalXFactorForLetter(CVHelp::lettersOfWord(word)[1],
                                                                          CVHelp::lettersOfWord(word)[0], word + 2);
        // A positive factor makes the boxes overlap. In aju, j moves left by 0.36 x 160 = 57.6
        // units.
        EXPECT_NEAR(gapInModelUnits(objects, 1, 0, metricOf(objects, 0).maxX), -factor * metricOf(objects, 1).width,
                    1e-3)
            << word;
    }
}

TEST_F(WordLayoutTest, JapaneseSpacingIsCappedInLongerWords) {
    useStyle(9);
    const std::map<std::string, Glyph> glyphs = {{"a", plain}, {"b", plain}};
    const WordSvgHelp::Objects five = objectsOf("ababa", glyphs);
    layOut("ababa", five, 2);
    // Multiplying by the scale turns the gap back into pixels. Two letters get 70 units x 2 = 140
    // pixels, but in the five-letter word the gap stops at 100.
    EXPECT_NEAR(gapInModelUnits(five, 1, 0, metricOf(five, 0).maxX) * 2, 100, 1e-3);
    const WordSvgHelp::Objects two = objectsOf("ab", glyphs);
    layOut("ab", two, 2);
    EXPECT_NEAR(gapInModelUnits(two, 1, 0, metricOf(two, 0).maxX) * 2, 140, 1e-3);
}

TEST_F(WordLayoutTest, RowIsCentredAndShorterOffsetListsGrow) {
    useStyle(11);
    // One entry is too few for five letters, blank included, so the layout has to grow the list.
    // It may end up longer than the word, so go by the word's length when reading it.
    CVSvgHelp::shared()->letterOffsets.assign(1, 0);
    const WordSvgHelp::Objects objects = objectsOf("ab ba", {{"a", plain}, {"b", plain}});
    layOut("ab ba", objects, 0.9f);
    ASSERT_GE(CVSvgHelp::shared()->letterOffsets.size(), 5u);
    const float left = screenX(objects, 0, metricOf(objects, 0).minX);
    const float right = screenX(objects, 4, metricOf(objects, 4).maxX);
    EXPECT_NEAR((left + right) / 2, CVDevice::shared()->sizeWidth() / 2, 1e-3);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(objects.at(i)->getShift().x, CVSvgHelp::shared()->letterOffsets[i]);
    }
}

TEST_F(WordLayoutTest, LetterWithoutModelTakesNoRoomAndBreaksTheJoin) {
    useStyle(10);
    // The question mark has no glyph and gets an object without strokes. Joining b's entry to a's
    // exit across it would give a gap of -20 instead of 0.
    const WordSvgHelp::Objects objects = objectsOf("a?b", {{"a", plain}, {"b", plain}});
    layOut("a?b", objects, 1);
    // b is placed box to box after a: the missing letter moved nothing.
    EXPECT_NEAR(gapInModelUnits(objects, 2, 0, metricOf(objects, 0).maxX), 0, 1e-3);
    for (float offset : CVSvgHelp::shared()->letterOffsets) EXPECT_TRUE(std::isfinite(offset));
}

// --- the fit ------------------------------------------------------------------------------------

TEST_F(WordLayoutTest, FrenchWordFitsWithItsPunctuationRoom) {
    useStyle(3);
    model->setCurrentViewType(PX_ViewType_Words);
    CVScalePos::shared()->curveScale = 0.9f;
    const WordSvgHelp::Objects objects = objectsOf("l'ete", {{"l", plain}, {"'", {190, 210, 200, 200}},
                                                              {"e", plain}, {"t", plain}});
    WordSvgHelp::updateScaleAndPosition("l'ete", objects);

    const WordScreenConstraints k = WordSvgHelp::screenConstraints(CVHelp::lettersOfWord("l'ete"));
    float widths = 0;
    for (size_t i = 0; i < objects.size(); ++i) widths += metricOf(objects, i).width;
    const float height = metricOf(objects, 0).height;
    CVScalePos* placement = CVScalePos::shared();
    // The 40 pixels are the apostrophe's room, taken off the free width first because the letter
    // widths do not include it. The smaller ratio wins, so that the word fits in both directions.
    EXPECT_NEAR(placement->baseScale, std::min((k.freeWidth - 40) / widths, k.freeHeight / height), 1e-4);
    EXPECT_FLOAT_EQ(placement->modelWidth, widths);
    const float s = placement->getCurveScaleForVexa();
    EXPECT_FLOAT_EQ(s, placement->baseScale * 0.9f);
    // The word's top lands half the spare height below the top margin.
    const float top = CVSvgHelp::shared()->vexaVersionOfSvg({0, metricOf(objects, 0).minY}, s,
                                                            {0, CVSvgHelp::shared()->wordShiftY}).y;
    // Screen y grows upwards here, so the top margin and half of the spare height are taken off
    // the screen height.
    EXPECT_NEAR(top, CVDevice::shared()->sizeHeight() - k.top - (k.freeHeight - s * height) / 2, 1e-3);
    EXPECT_FLOAT_EQ(CVSvgHelp::shared()->wantedHeight, s * height);

    // With an explicit scale the room shrinks with it.
    placement->explicitScale = 0.5f;
    WordSvgHelp::updateScaleAndPosition("l'ete", objects);
    EXPECT_NEAR(placement->baseScale, std::min((k.freeWidth - 20) / widths, k.freeHeight / height), 1e-4);
}

TEST_F(WordLayoutTest, JoinedWordIsMeasuredLaidOutAtScaleOne) {
    useStyle(5);
    model->setCurrentViewType(PX_ViewType_Words);
    CVScalePos::shared()->curveScale = 1;
    const WordSvgHelp::Objects objects = objectsOf("ab ab", {{"a", plain}, {"b", plain}});
    // At scale 1 with the shifts counted, the measured width is in model units, the same units as
    // modelWidth.
    layOut("ab ab", objects, 1);
    const float laidOut = WordSvgHelp::getWordMinMax(objects, true).width;

    // -1 means that no explicit scale is set. The fit measures at scale 1 and must leave -1
    // behind, or later layouts would use the wrong scale.
    CVScalePos::shared()->explicitScale = -1;
    WordSvgHelp::updateScaleAndPosition("ab ab", objects);
    EXPECT_FLOAT_EQ(CVScalePos::shared()->explicitScale, -1);
    EXPECT_NEAR(CVScalePos::shared()->modelWidth, laidOut + 0.3f * 100, 1e-3);
}

TEST_F(WordLayoutTest, PrintWordCentresEachLetterInItsSlot) {
    useStyle(1);
    model->setCurrentViewType(PX_ViewType_Words);
    CVScalePos::shared()->curveScale = 1;
    const WordSvgHelp::Objects objects = objectsOf("abc", {{"a", plain}, {"b", {100, 300, 110, 290}}, {"c", plain}});
    WordSvgHelp::updateScaleAndPosition("abc", objects);
    const WordScreenConstraints k = WordSvgHelp::screenConstraints(CVHelp::lettersOfWord("abc"));
    const float s = CVScalePos::shared()->getCurveScaleForVexa();
    const std::vector<float>& offsets = CVSvgHelp::shared()->letterOffsets;
    for (size_t i = 0; i + 1 < 3; ++i) {
        // Neighbouring centres are half of each width apart, (160 + 200) / 2 = 180 units times the
        // scale. The spacing is in pixels and is added after the scaling.
        const float slots = (metricOf(objects, i).width + metricOf(objects, i + 1).width) * s / 2;
        EXPECT_NEAR(offsets[i + 1] - offsets[i], slots + k.letterSpacing, 1e-3);
    }
}

TEST_F(WordLayoutTest, BothFormsOfAWordGetTheSameOffsets) {
    // A word can be laid out from tracing objects or, with an empty object list, from the set that
    // prepareWord loads. Both ways must place the letters alike.
    useStyle(10);
    for (const char* letter : {"t", "e", "a"}) {
        writeModel(std::string("svg-cursive-uk/forWords-cursive-uk-") + letter + ".svg",
                   {{{130, 250}, {120, 300}, {280, 300}, {270, 180}}});
    }
    writeModel("svg-cursive-uk/cursive-uk--.svg", {{{150, 200}, {250, 200}}});
    const std::vector<std::string> letters = CVHelp::lettersOfWord("tea");
    WordSvgHelp::Objects objects;
    for (size_t i = 0; i < letters.size(); ++i) {
        TracingObject* object = TracingObject::create();
        object->startWithSVGFile(FontHelp::svgForWord(letters, static_cast<int>(i)));
        // Without strokes the object would take no room, and the comparison below would say
        // nothing about the joins.
        ASSERT_TRUE(object->hasStrokes()) << letters[i];
        objects.pushBack(object);
    }
    layOut("tea", objects, 0.75f);
    // Copied, because the next layout writes to the same shared list, and cut to three because the
    // list can be longer than the word.
    const std::vector<float> withObjects(CVSvgHelp::shared()->letterOffsets.begin(),
                                         CVSvgHelp::shared()->letterOffsets.begin() + 3);

    CVSvgHelp::shared()->prepareWord("tea");
    layOut("tea", {}, 0.75f);
    ASSERT_EQ(CVSvgHelp::shared()->letterOffsets.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(CVSvgHelp::shared()->letterOffsets[i], withObjects[i], 1.5f) << i;  // sampled vs exact bounds
    }
}

TEST_F(WordLayoutTest, WordsWithoutSizeChangeNothing) {
    useStyle(5);
    // A known value to start from, so that a change by one of the three calls below would show.
    CVScalePos::shared()->baseScale = 0.7f;
    engine::LogCapture log;
    WordSvgHelp::updateScaleAndPosition("", {});
    WordSvgHelp::updateScaleAndPosition("ab", objectsOf("ab", {}));
    // A newer-layout word without objects and without an explicit scale has nothing to measure.
    CVSvgHelp::shared()->prepareWord("");
    // The set gets a height of 200, so it is the missing width that leaves this word without a
    // size.
    CVSvgHelp::shared()->setMinY = 100;
    CVSvgHelp::shared()->setMaxY = 300;
    CVSvgHelp::shared()->setHeight = 200;
    WordSvgHelp::updateScaleAndPosition("ab", {});
    EXPECT_FLOAT_EQ(CVScalePos::shared()->baseScale, 0.7f);
    EXPECT_TRUE(log.contains("CVERROR::WordSvgHelp::updateScaleAndPosition"));
}

}  // namespace
