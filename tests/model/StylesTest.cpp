/*
 * Checks how the model turns the number in `fontStyle` into a folder, a file prefix, a style
 * string, a short code and yes/no groupings, and how the current view type answers the menu
 * questions. The expected values are written out as literals, so a changed name or grouping shows
 * up here. Tests of the lookups assign `fontStyle` directly, because `setFontStyle` replaces some
 * of the numbers they need. One test goes through that setter and checks what it keeps and which
 * event it sends.
 */
#include <iterator>
#include <tuple>

#include "engine/base/LogCapture.h"
#include "ModelTestSupport.h"

using StylesTest = ModelTest;

// Every row of the style table, as each lookup of the model answers it.
TEST_F(StylesTest, TableGivesFolderPrefixStringAndShortCode) {
    struct Row {
        int style;
        bool cursive;
        const char* folder;
        const char* prefix;
        const char* styleString;
        const char* shortCode;
    };
    // The columns cannot be derived from one another: style 9 is "jp" everywhere except in its
    // style string "JA", and style 17 has "suisse" in its folder but "swiss" in its prefix. Styles
    // 3 and 4 share folder and prefix here and differ only in style string and short code.
    const Row rows[] = {
        {0, false, "svg-zb", "zb", "ZB", "zb"},
        {1, false, "svg-dn", "dn", "DN", "dn"},
        {2, false, "svg-hwt", "hwt", "HWT", "hwt"},
        {3, true, "svg-cursive-fr", "cursive", "FRENCH-CURSIVE", "c-fr"},
        {4, true, "svg-cursive-fr", "cursive", "FRENCH-CURSIVE-SANS-BOUCLE", "c-fr2"},
        {5, true, "svg-cursive-dn", "cursive-dn", "cursive-dn", "c-dn"},
        {6, true, "svg-cursive-zb", "cursive-zb", "cursive-zb", "c-zb"},
        {7, false, "svg-sv", "sv", "SV", "sv"},
        {8, false, "svg-uk", "uk", "UK", "uk"},
        {9, false, "svg-jp", "jp", "JA", "jp"},
        {10, true, "svg-cursive-uk", "cursive-uk", "cursive-uk", "c-uk"},
        {11, true, "svg-cursive-hwt", "cursive-hwt", "cursive-hwt", "c-hw"},
        {12, false, "svg-nsw", "nsw", "NSW", "nsw"},
        {13, false, "svg-vic", "vic", "VIC", "vic"},
        {14, false, "svg-fr", "fr", "FR", "fr"},
        {15, false, "svg-vic2", "vic2", "VIC2", "vic2"},
        {16, true, "svg-cursive-jarman", "cursive-jarman", "cursive-jarman", "c-ja"},
        {17, true, "svg-cursive-suisse", "cursive-swiss", "cursive-swiss", "c-sw"},
        {18, false, "svg-swissgerman", "swissgerman", "swissgerman", "swi"},
    };
    // The styles run from 0 to 18 without a gap, so a dropped row fails here instead of going
    // untested.
    ASSERT_EQ(std::size(rows), 19u);
    for (const Row& row : rows) {
        // Going through `setFontStyle` would turn styles such as 0 and 1 into 3, and the print
        // rows would never be reached.
        model->fontStyle = row.style;
        EXPECT_EQ(model->isCursive(), row.cursive) << row.style;
        EXPECT_EQ(model->svgCurrentFontSubDirectory(), row.folder) << row.style;
        // The letter matters for style 4, where b, r, v and w get another prefix; "a" gives the
        // ordinary one.
        EXPECT_EQ(model->getFontStylePrefix("a"), row.prefix) << row.style;
        EXPECT_EQ(model->getFontStyleString(), row.styleString) << row.style;
        // Unlike the other lookups, this one takes the style as an argument.
        EXPECT_EQ(model->fontDebugString(static_cast<PX_FontStyle>(row.style)), row.shortCode) << row.style;
    }
    // 19 is the first number after the table, and the short code then falls back to "er".
    EXPECT_EQ(model->fontDebugString(static_cast<PX_FontStyle>(19)), "er");
}

TEST_F(StylesTest, StyleFourUsesNoLoopPrefixOnlyForSmallBRVW) {
    model->fontStyle = 4;
    for (const char* letter : {"b", "r", "v", "w"}) EXPECT_EQ(model->getFontStylePrefix(letter), "cursive-sans-boucle");
    // The whole string must match: an upper-case "B", a longer "br" that begins with an affected
    // letter, and the empty string all keep the ordinary prefix.
    for (const char* letter : {"B", "a", "br", ""}) EXPECT_EQ(model->getFontStylePrefix(letter), "cursive") << letter;
    EXPECT_EQ(model->getFontStylePrefix(), "cursive");
    EXPECT_EQ(model->getFontStyleString(), "FRENCH-CURSIVE-SANS-BOUCLE");
    // Passing true folds style 4 into the name of style 3; style 3 itself gives the same name for
    // true and false.
    EXPECT_EQ(model->getFontStyleString(true), "FRENCH-CURSIVE");
    model->fontStyle = 3;
    EXPECT_EQ(model->getFontStyleString(true), "FRENCH-CURSIVE");
    EXPECT_EQ(model->getFontStyleString(false), "FRENCH-CURSIVE");
}

TEST_F(StylesTest, UnknownStyleStillAnswersAndLogs) {
    engine::LogCapture log;
    model->fontStyle = 25;
    EXPECT_EQ(model->svgCurrentFontSubDirectory(), "svg");
    EXPECT_EQ(model->getFontStylePrefix("a"), "dn");
    EXPECT_EQ(model->getFontStyleString(), "DN");
    EXPECT_TRUE(log.contains("CVError::TracingModel::getFontStylePrefix fontStyle(25) not recognized "));
    EXPECT_TRUE(log.contains("CVError::TracingModel::getFontStyleString fontStyle(25) not recognized "));

    // Style 1 rightly answers "dn" and "DN", the same strings that unknown style 25 falls back to.
    // Only the log tells the two apart, so a second capture starts after the lookups of style 25.
    engine::LogCapture quiet;
    model->fontStyle = 1;
    EXPECT_EQ(model->getFontStylePrefix("a"), "dn");
    EXPECT_EQ(model->getFontStyleString(), "DN");
    EXPECT_FALSE(quiet.contains("not recognized"));
}

TEST_F(StylesTest, StyleGroups) {
    // The tuples below are matched by position, so adding or moving a question here shifts each
    // expected value after it.
    auto groups = [&](int style) {
        model->fontStyle = style;
        return std::make_tuple(model->isCursive(), model->isFrenchCursive(), model->isDNorZBCursive(),
                               model->isSwissRomandyCursive(), model->useNewFontLayoutAlgo(),
                               model->isAustralianPrint(), model->isStyleZBBased(), model->isJapaneseFont());
    };
    EXPECT_EQ(groups(3), std::make_tuple(true, true, false, false, false, false, false, false));
    EXPECT_EQ(groups(4), std::make_tuple(true, true, false, false, false, false, false, false));
    EXPECT_EQ(groups(6), std::make_tuple(true, false, true, false, true, false, false, false));
    EXPECT_EQ(groups(9), std::make_tuple(false, false, false, false, true, false, false, true));
    // Style 14 belongs to the ZB-based group although its own folder and prefix are "fr".
    EXPECT_EQ(groups(14), std::make_tuple(false, false, false, false, false, false, true, false));
    EXPECT_EQ(groups(15), std::make_tuple(false, false, false, false, false, true, false, false));
    EXPECT_EQ(groups(17), std::make_tuple(true, false, false, true, true, false, false, false));
}

TEST_F(StylesTest, FontSvgPathUsesStyleFolderAndFileNameForm) {
    model->fontStyle = 6;
    EXPECT_EQ(model->addFontSvgPath("cursive-zb-a.svg", PX_SvgType_Letter), "svg-cursive-zb/cursive-zb-a.svg");
    // The accented letter is spelled out in the file name: é becomes `__eacute__`.
    EXPECT_EQ(model->addFontSvgPath("cursive-zb-é.svg", PX_SvgType_Word), "svg-cursive-zb/cursive-zb-__eacute__.svg");
    // A form ignores the style folder: style 6 is still set, yet the path starts with "svg/".
    EXPECT_EQ(model->addFontSvgPath("!FORM!-star.svg", PX_SvgType_Form), "svg/!FORM!-star.svg");
}

TEST_F(StylesTest, SetFontStyleKeepsOfferedStylesAndAlwaysSendsEvent) {
    RecordingListener* listener = listen();
    // Each pair is the style given and the style kept. 6 and 17 are among the available codes
    // checked below; the other four are not and end up as 3.
    const std::pair<int, int> cases[] = {{6, 6}, {17, 17}, {0, 3}, {1, 3}, {18, 3}, {-1, 3}};
    for (auto [given, kept] : cases) {
        model->setFontStyle(static_cast<PX_FontStyle>(given));
        EXPECT_EQ(model->getFontStyle(), kept) << given;
    }
    // Six calls give six events of value 1, including the step from 0 to 1, where the kept style
    // is 3 both times.
    EXPECT_EQ(listener->events, std::vector<int>(std::size(cases), 1));
    EXPECT_EQ(model->getAvailableFontCodes(), (std::vector<int>{3, 4, 5, 6, 10, 11, 16, 17}));
    EXPECT_EQ(model->getAvailableLangCodes(), (std::vector<int>{1, 0}));
}

TEST_F(StylesTest, MenuKindQuestions) {
    struct Row {
        PX_ViewType kind;
        PX_SvgType svgType;
        bool form, formOnly, android, words, number, lower, upper, upperOrNumber;
    };
    // Android counts as a form menu and uses form drawings, but is not form-only. Numbers answer
    // yes to `isUpperOrNumberMenu` without being an upper-case menu.
    const Row rows[] = {
        {PX_ViewType_None, PX_SvgType_Letter, false, false, false, false, false, false, false, false},
        {PX_ViewType_Upper, PX_SvgType_Letter, false, false, false, false, false, false, true, true},
        {PX_ViewType_Lower, PX_SvgType_Letter, false, false, false, false, false, true, false, false},
        {PX_ViewType_Numbers, PX_SvgType_Letter, false, false, false, false, true, false, false, true},
        {PX_ViewType_Words, PX_SvgType_Word, false, false, false, true, false, false, false, false},
        {PX_ViewType_Forms, PX_SvgType_Form, true, true, false, false, false, false, false, false},
        {PX_ViewType_Android, PX_SvgType_Form, true, false, true, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        model->setCurrentViewType(row.kind);
        EXPECT_EQ(model->getSvgType(), row.svgType) << row.kind;
        EXPECT_EQ(model->isFormMenu(), row.form) << row.kind;
        EXPECT_EQ(model->isForms(), row.form) << row.kind;
        EXPECT_EQ(model->isFormOnlyMenu(), row.formOnly) << row.kind;
        EXPECT_EQ(model->isAndroidMenu(), row.android) << row.kind;
        EXPECT_EQ(model->isWordsMenu(), row.words) << row.kind;
        EXPECT_EQ(model->isNumberMenu(), row.number) << row.kind;
        EXPECT_EQ(model->isLowerLetterMenu(), row.lower) << row.kind;
        EXPECT_EQ(model->isUpperLetterMenu(), row.upper) << row.kind;
        EXPECT_EQ(model->isUpperOrNumberMenu(), row.upperOrNumber) << row.kind;
    }
}
