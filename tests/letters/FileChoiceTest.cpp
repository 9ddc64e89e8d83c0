// The model file of single letters, digits and shapes: names, left-handed
// variants, accent folding and the placeholder fallback.
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "LayoutTestSupport.h"

namespace {

// One row: the style, the hand and the letter asked for, and the path that must come out.
struct TheoryCase {
    int style;
    bool leftHanded;
    const char* letter;
    int svgType;
    const char* path;
};

// The tests steer the file look-up through files: paths holds the names that exist, everything
// makes any name exist, and asked records the names tested, in order.
class FileChoiceTest : public StyleTest {};

TEST_F(FileChoiceTest, NamesOfSingleLettersDigitsAndShapes) {
    // A capital is written small with -maj after it, and -leftHanded comes last. The left hand
    // changes only letters that have such a form in the style: F and t in style 6, but not a.
    // Style 4 has its own name for the small b and not for the capital. An accented letter is
    // spelled out, so É becomes __eacute__ with -maj. A shape lies in svg/ whatever the style or
    // hand.
    const TheoryCase cases[] = {
        {6, false, "a", PX_SvgType_Letter, "svg-cursive-zb/cursive-zb-a.svg"},
        {6, false, "A", PX_SvgType_Letter, "svg-cursive-zb/cursive-zb-a-maj.svg"},
        {6, true, "F", PX_SvgType_Letter, "svg-cursive-zb/cursive-zb-f-maj-leftHanded.svg"},
        {6, true, "t", PX_SvgType_Letter, "svg-cursive-zb/cursive-zb-t-leftHanded.svg"},
        {6, true, "a", PX_SvgType_Letter, "svg-cursive-zb/cursive-zb-a.svg"},
        {4, false, "b", PX_SvgType_Letter, "svg-cursive-fr/cursive-sans-boucle-b.svg"},
        {4, false, "B", PX_SvgType_Letter, "svg-cursive-fr/cursive-b-maj.svg"},
        {10, false, "A", PX_SvgType_Letter, "svg-cursive-uk/cursive-uk-a-maj.svg"},
        {10, true, "A", PX_SvgType_Letter, "svg-cursive-uk/cursive-uk-a-maj-leftHanded.svg"},
        {10, true, "a", PX_SvgType_Letter, "svg-cursive-uk/cursive-uk-a.svg"},
        {3, true, "-", PX_SvgType_Letter, "svg-cursive-fr/cursive---leftHanded.svg"},
        {17, true, "-", PX_SvgType_Letter, "svg-cursive-suisse/cursive-swiss---leftHanded.svg"},
        {5, false, "7", PX_SvgType_Letter, "svg-cursive-dn/cursive-dn-7.svg"},
        {3, true, "7", PX_SvgType_Letter, "svg-cursive-fr/cursive-7-leftHanded.svg"},
        {6, false, "É", PX_SvgType_Letter, "svg-cursive-zb/cursive-zb-__eacute__-maj.svg"},
        {6, true, "star", PX_SvgType_Form, "svg/!FORM!-star.svg"},
        {16, false, "star", PX_SvgType_Form, "svg/!FORM!-star.svg"},
    };
    for (const TheoryCase& c : cases) {
        useStyle(c.style, c.leftHanded);
        EXPECT_EQ(FontHelp::svgForLetterInTheory(c.letter, c.svgType), c.path)
            << "style " << c.style << " letter " << c.letter;
    }
    EXPECT_TRUE(files.asked.empty()) << "the theory tests no file";
}

TEST_F(FileChoiceTest, ExistingModelIsTakenFirst) {
    useStyle(6);
    files.paths = {"svg-cursive-zb/cursive-zb-__eacute__.svg", "svg-cursive-zb/cursive-zb-e.svg"};
    EXPECT_EQ(FontHelp::svgForLetter("é", PX_SvgType_Letter), "svg-cursive-zb/cursive-zb-__eacute__.svg");
    // The first name exists, so the base letter is never tested although its file is there too.
    EXPECT_EQ(files.asked.size(), 1u);
}

TEST_F(FileChoiceTest, AccentedLetterFallsBackToItsBaseLetterThenToThePlaceholder) {
    useStyle(6);
    files.paths = {"svg-cursive-zb/cursive-zb-e.svg", "svg-cursive-zb/cursive-zb-e-maj.svg"};
    EXPECT_EQ(FontHelp::svgForLetter("é", PX_SvgType_Letter), "svg-cursive-zb/cursive-zb-e.svg");
    // The capital survives the folding: É becomes E, which leads to the -maj file and not to the
    // small e.
    EXPECT_EQ(FontHelp::svgForLetter("É", PX_SvgType_Letter), "svg-cursive-zb/cursive-zb-e-maj.svg");

    files.paths.clear();
    // The two calls above have recorded their names as well; without this the list below would be
    // longer.
    files.asked.clear();
    EXPECT_EQ(FontHelp::svgForLetter("é", PX_SvgType_Letter), "svg-cursive-zb/cursive-zb--.svg");
    // The accented name is tried before the base letter. The placeholder is returned without being
    // tested, so the caller gets its path even if no such file exists.
    EXPECT_EQ(files.asked,
              (std::vector<std::string>{"svg-cursive-zb/cursive-zb-__eacute__.svg", "svg-cursive-zb/cursive-zb-e.svg"}));
}

TEST_F(FileChoiceTest, UnfoldedLetterAndMissingShapeGoStraightToThePlaceholder) {
    useStyle(5);
    EXPECT_EQ(FontHelp::svgForLetter("ô", PX_SvgType_Letter), "svg-cursive-dn/cursive-dn--.svg");
    // ô folds to itself in this style, so there is no second name to try.
    EXPECT_EQ(files.asked.size(), 1u);
    // The placeholder lies in the style's folder, also for a shape.
    EXPECT_EQ(FontHelp::svgForLetter("star", PX_SvgType_Form), "svg-cursive-dn/cursive-dn--.svg");
}

TEST_F(FileChoiceTest, AccentFolding) {
    // A letter with its result in the general folding and in the two style variants. A variant may
    // keep a small accented letter and still fold the capital: in dn é stays but É becomes E.
    struct Fold {
        const char* letter;
        const char* plain;
        const char* dn;
        const char* swiss;
    };
    // Letters outside the tables come back unchanged, among them ô, digits, the blank, the empty
    // string and other scripts. ß becomes a single s, so the result is still one letter.
    const Fold folds[] = {
        {"é", "e", "é", "é"}, {"É", "E", "E", "E"}, {"ö", "o", "o", "o"}, {"ô", "ô", "ô", "ô"},
        {"ò", "ò", "ò", "ò"}, {"ç", "c", "c", "ç"}, {"Ç", "C", "C", "C"}, {"ñ", "n", "n", "n"},
        {"ß", "s", "s", "s"}, {"Ä", "A", "A", "A"}, {"í", "i", "i", "i"}, {"î", "i", "î", "î"},
        {"ü", "u", "u", "ü"}, {"à", "a", "à", "à"}, {"ã", "ã", "ã", "ã"}, {"7", "7", "7", "7"},
        {" ", " ", " ", " "}, {"", "", "", ""},      {"あ", "あ", "あ", "あ"},
    };
    for (const Fold& fold : folds) {
        EXPECT_EQ(FontHelp::replaceAccentedLetter(fold.letter), fold.plain) << fold.letter;
        EXPECT_EQ(FontHelp::replaceAccentedLetterForDNCursive(fold.letter), fold.dn) << fold.letter;
        EXPECT_EQ(FontHelp::replaceAccentedLetterForSwissCursive(fold.letter), fold.swiss) << fold.letter;
    }
}

TEST_F(FileChoiceTest, VowelTestsMatchComposedAndDecomposedForms) {
    // Two code points that show as one é; comparing only the composed letter would miss it.
    EXPECT_TRUE(FontHelp::isLetterE("e\xcc\x81"));  // e + combining acute
    EXPECT_TRUE(FontHelp::isLetterA("æ"));
    EXPECT_TRUE(FontHelp::isLetterO("œ"));
    // Not every accent counts: ï and û below belong to their vowels, but ô doesn't belong to o.
    // Capitals don't match either.
    EXPECT_FALSE(FontHelp::isLetterO("ô"));
    EXPECT_FALSE(FontHelp::isLetterE("E"));
    EXPECT_TRUE(FontHelp::isLetterI("ï"));
    EXPECT_TRUE(FontHelp::isLetterU("û"));
}

TEST_F(FileChoiceTest, LeftHandedLettersOfEachStyle) {
    struct Case {
        int style;
        const char* letter;
        bool specific;
    };
    // The answer depends on the style as well as the letter: T has its own form in style 5 but not
    // in 11 or 17. The true rows are the letters that get -leftHanded in their file name when the
    // left hand is chosen.
    const Case cases[] = {{1, "t", true},  {1, "-", true},   {1, "F", false}, {4, "5", true},  {5, "T", true},
                          {6, "F", true},  {6, "A", false},  {10, "G", true}, {10, "a", false}, {11, "F", true},
                          {11, "T", false}, {16, "H", true}, {16, "5", true}, {17, "F", true},  {17, "T", false}};
    for (const Case& c : cases) {
        useStyle(c.style);
        EXPECT_EQ(FontHelp::isLetterSpecificToLeftHanded(c.letter), c.specific) << c.style << " " << c.letter;
    }
}

TEST_F(FileChoiceTest, MenuFactors) {
    // strokeCoefForSvgMenu takes no argument; it reads the style and the current view from the
    // model, so both have to be set before the call. The result is a product of two factors, here
    // 0.8 * 1.4 = 1.12.
    useStyle(3);
    model->setCurrentViewType(PX_ViewType_Lower);
    EXPECT_FLOAT_EQ(FontHelp::strokeCoefForSvgMenu(), 0.8f * 1.4f);
    useStyle(16);
    model->setCurrentViewType(PX_ViewType_Android);
    EXPECT_FLOAT_EQ(FontHelp::strokeCoefForSvgMenu(), 0.7f * 0.8f);
    useStyle(6);
    model->setCurrentViewType(PX_ViewType_Upper);
    EXPECT_FLOAT_EQ(FontHelp::strokeCoefForSvgMenu(), 1.0f);
    // The view is an argument here, so the Words factor is returned although the current view is
    // Upper.
    EXPECT_FLOAT_EQ(FontHelp::scaleForMenu(PX_ViewType_Words), 0.9f);
    useStyle(5);
    EXPECT_FLOAT_EQ(FontHelp::scaleForMenu(PX_ViewType_Upper), 0.95f);
    useStyle(10);
    EXPECT_FLOAT_EQ(FontHelp::scaleForMenu(PX_ViewType_Lower), 0.85f);
    useStyle(17);
    EXPECT_FLOAT_EQ(FontHelp::scaleForMenu(PX_ViewType_Lower), 1.0f);
}

TEST_F(FileChoiceTest, WordLettersOfAPrintStyleAreSingleLetters) {
    useStyle(1);
    files.everything = true;
    // The index picks B, and its neighbour a leaves no trace in the name, unlike in styles with
    // joined forms.
    EXPECT_EQ(FontHelp::svgForWord({"a", "B"}, 1), model->addFontSvgPath("dn-b-maj.svg", PX_SvgType_Letter));
}

TEST_F(FileChoiceTest, WordIndexOutsideTheWordGivesNothing) {
    useStyle(6);
    // With every file present, an empty result can come only from the index and not from a missing
    // model.
    files.everything = true;
    engine::LogCapture log;
    EXPECT_EQ(FontHelp::svgForWord({"a", "b"}, 2), "");
    EXPECT_EQ(FontHelp::svgForWord({"a", "b"}, -1), "");
    // In an empty word even index 0 lies outside.
    EXPECT_EQ(FontHelp::svgForWord({}, 0), "");
    EXPECT_TRUE(log.contains("CVERROR::FontHelp::svgForWord"));
}

TEST_F(FileChoiceTest, BlankOfAWordIsLoggedAndStillAnswered) {
    useStyle(1);
    engine::LogCapture log;
    // No file exists here, so the blank ends at the style's placeholder. Unlike an index outside
    // the word it gives a path and not an empty string; CVSvgHelp::prepareWord avoids this by not
    // asking for blanks.
    EXPECT_EQ(FontHelp::svgForWord({"a", " ", "b"}, 1), "svg-dn/dn--.svg");
    EXPECT_TRUE(log.contains("CVError::FontHelp::svgForWord letter is a space !!!"));
}

}  // namespace
