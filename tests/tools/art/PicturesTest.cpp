// The pictures the app names: each is found along the search paths of every resource folder and
// is a PNG; the skins stretch cleanly with the default nine-slice insets; the hand's fingertip is
// where the tracing layer puts the traced point.

#include "ArtFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace arttest;

namespace {

std::vector<std::string> pictureNames() {
    std::vector<std::string> names = {
        // tracing layer, hints and the success games
        "ui/tracing-reset-button.png", "ui/tracing-options-button.png", "ui/tracing-next-button.png",
        "ui/tracing-previous-button.png", "ui/next_step_button.png", "ui/hand.png", "ui/hand-left.png",
        "ui/tracing-arrow-pastille.png", "ui/tracing-arrow-pastille-green.png", "ui/tracing-point-pastille.png",
        "ui/ipadmini.png", "ui/touch-gesture-point.png",
        // tracing-options popup
        "ui/tracing-option-big.png", "ui/tracing-option-medium.png", "ui/tracing-option-small.png",
        "ui/tracing-dfficulty-1.png", "ui/tracing-dfficulty-2.png", "ui/tracing-dfficulty-3.png",
        "ui/tracing-option-particles.png", "ui/tracing-option-pen.png", "ui/options-button-small.png",
        "ui/options-button-small-selected.png",
        // splash, home and menus
        "ui/mainMenuBackground.png", "ui/brioly-splashscreen.png", "ui/marketing-bg.png", "market/otherapp.png",
        "ui/formsButton.png", "ui/android-robot-menu.png", "ui/star_rate.png", "ui/star_menu.png",
        "ui/arrowShowFeature.png", "ui/backButton.png",
        // handwriting-style pictures
        "ui/ZB-button.png", "ui/DN-button.png", "ui/HWT-button.png", "ui/UK-Button.png", "ui/Scandinavia-Button.png",
        "ui/NSW-button.png", "ui/Victoria-button.png", "ui/Victoria2-Button.png", "ui/French-Button.png",
        "ui/ZB-cursive-button.png", "ui/DN-cursive-button.png", "ui/HWT-cursive-button.png",
        "ui/UK-cursive-button.png", "ui/French-cursive-button.png", "ui/Jarman-cursive-button.png",
        "ui/NSW-table.png", "ui/Victoria-table.png", "ui/swissgerman-table.png", "ui/Victoria2-table.png",
        // worksheets
        "worksheet/worksheet-icon-dots.png", "worksheet/worksheet-icon-startend.png",
        "worksheet/worksheet-icon-arrows.png", "worksheet/worksheet-icon-landscape.png",
        "worksheet/worksheet-icon-size.png",
        // the toolkit's skin
        "cvui/cv-vuikit-square9.png", "cvui/cv-vuikit-square9-over.png", "cvui/cv-vuikit-border9.png",
        "cvui/cv-vuikit-rounded9.png", "cvui/cv-vuikit-rounded9top.png", "cvui/cv-vuikit-rounded9bot.png",
        "cvui/cv-vuikit-rounded18.png", "cvui/cv-table-close.png", "cvui/cv-table-close-over.png",
        "cvui/cv-table-close-circle.png", "cvui/cv-table-header-back.png", "cvui/cv-table-header-back-over.png",
        "cvui/cv-child-select-check.png", "cvui/cv-child-select-uncheck.png", "cvui/cv-selector-pane.png",
        "cvui/cv-info-cell.png", "cvui/cv-file.png", "cvui/cv-folder.png", "cvui/cv-add.png", "cvui/cv-sound.png",
        "cvui/playIcon.png", "cvui/recordIcon.png", "cvui/stopIcon.png", "cvui/cv-slider-back-off.png",
        "cvui/cv-slider-back-on.png", "cvui/cv-slider-circle.png", "cvui/cv-switch-off.png", "cvui/cv-switch-on.png",
        "cvtest/cv-test.png",
    };
    // Pictures in English (no suffix, and "-EN") and French.
    for (const char* base : {"ui/modeButton", "ui/listsButton", "ui/audioButton", "ui/profilesButton",
                             "ui/settingsButton", "ui/forParentsButton", "ui/mainMenuTitle-cursive",
                             "worksheet/worksheetButton"})
        for (const char* suffix : {"", "-EN", "-FR"}) names.push_back(std::string(base) + suffix + ".png");
    // Item-menu buttons of the home screen, for the style strings of the edition's styles.
    for (const char* base : {"lettersCapButton", "lettersSmallButton", "numbersButton", "wordsButton"})
        for (const char* style : {"FRENCH-CURSIVE", "FRENCH-CURSIVE-SANS-BOUCLE", "cursive-dn", "cursive-zb",
                                  "cursive-uk", "cursive-hwt", "cursive-jarman", "cursive-swiss"})
            names.push_back("ui/" + std::string(base) + "-" + style + ".png");
    for (int i = 1; i <= 12; ++i) names.push_back("ui/color/colorButton" + std::to_string(i) + ".png");
    return names;
}

}  // namespace

TEST(Pictures, EveryNamedPictureIsFoundInEveryResourceFolder) {
    for (const auto& name : pictureNames()) {
        std::string found = resolve(name, "ipad");
        ASSERT_FALSE(found.empty()) << name << " not found along the search paths";
        PngInfo png = pngInfo(readFile(found));
        EXPECT_TRUE(png.ok && png.width > 0 && png.height > 0) << name;
        // The other resource folders reach the same file.
        EXPECT_EQ(resolve(name, "sd"), found) << name;
        EXPECT_EQ(resolve(name, "ipadhd"), found) << name;
    }
}

// With the default insets (a third of each side) the middle bands must be the same all along, or
// the stretched picture shows seams; the widgets tint these pictures, so they are white.
TEST(Pictures, NineSliceSkinsStretchCleanlyAndAreWhite) {
    for (const char* name : {"cvui/cv-vuikit-square9.png", "cvui/cv-vuikit-border9.png", "cvui/cv-vuikit-rounded9.png",
                             "cvui/cv-vuikit-rounded9top.png", "cvui/cv-vuikit-rounded9bot.png",
                             "cvui/cv-vuikit-rounded18.png"}) {
        SCOPED_TRACE(name);
        Pixels px = loadPixels(resolve(name, "ipad"));
        ASSERT_GT(px.width, 2);
        int x0 = px.width / 3, x1 = px.width - px.width / 3, y0 = px.height / 3, y1 = px.height - px.height / 3;
        for (int y = 0; y < px.height; ++y)
            for (int x = x0 + 1; x < x1; ++x)
                ASSERT_EQ(0, std::memcmp(px.at(x, y), px.at(x0, y), 4)) << "row " << y << " varies in the middle";
        for (int x = 0; x < px.width; ++x)
            for (int y = y0 + 1; y < y1; ++y)
                ASSERT_EQ(0, std::memcmp(px.at(x, y), px.at(x, y0), 4)) << "column " << x << " varies in the middle";
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                const unsigned char* p = px.at(x, y);
                if (p[3] > 0) {
                    ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << x << "," << y;
                }
            }
    }
}

// The tracing layer puts the hand at the traced point plus (17, -54) (y up), or (-17, -54) for the
// left hand: the fingertip is 17 left of (right of) and 54 above the picture's centre.
TEST(Pictures, HandFingertipIsAtTheHotPoint) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left hand" : "right hand");
        Pixels px = loadPixels(resolve(left ? "ui/hand-left.png" : "ui/hand.png", "ipad"));
        ASSERT_GT(px.width, 0);
        int tipX = px.width / 2 + (left ? 17 : -17), tipY = px.height / 2 - 54;
        ASSERT_TRUE(tipY >= 0 && tipX >= 0 && tipX < px.width);
        auto opaque = [&](int x, int y) { return px.at(x, y)[3] > 128; };
        // The fingertip touches the point: solid just below it...
        bool solid = false;
        for (int dy = 0; dy <= 4; ++dy) solid = solid || opaque(tipX, tipY + dy);
        EXPECT_TRUE(solid);
        // ...and it is the top of the picture: nothing above it but the finger's rim.
        for (int y = 0; y < tipY - 6; ++y)
            for (int x = 0; x < px.width; ++x) ASSERT_FALSE(opaque(x, y)) << "opaque at " << x << "," << y;
    }
}

namespace {

// Pixels of two same-sized pictures that differ clearly inside a band of rows.
int differingPixels(const Pixels& a, const Pixels& b, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned char* p = a.at(x, y);
            const unsigned char* q = b.at(x, y);
            int d = 0;
            for (int k = 0; k < 3; ++k) d += std::abs(p[k] - q[k]);
            count += d > 90;
        }
    return count;
}

// Pixels of ink (dark enough to be writing) in a band of rows.
int inkPixels(const Pixels& px, int y0, int y1, int darkerThan) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < px.width; ++x) {
            const unsigned char* p = px.at(x, y);
            count += p[3] > 200 && p[0] + p[1] + p[2] < darkerThan;
        }
    return count;
}

}  // namespace

// The style chooser's six pictures write a sample with each style's own letters: no two of them
// are alike in the writing (above the style's name), and each shows writing.
TEST(Pictures, ChooserPicturesDifferByStyle) {
    const char* files[] = {"ui/ZB-cursive-button.png", "ui/DN-cursive-button.png",     "ui/HWT-cursive-button.png",
                           "ui/UK-cursive-button.png", "ui/French-cursive-button.png", "ui/Jarman-cursive-button.png"};
    std::vector<Pixels> cards;
    for (const char* file : files) cards.push_back(loadPixels(resolve(file, "ipad")));
    for (size_t i = 0; i < cards.size(); ++i) {
        ASSERT_GT(cards[i].width, 0) << files[i];
        ASSERT_EQ(cards[i].width, cards[0].width);
        ASSERT_EQ(cards[i].height, cards[0].height);
        // the writing band: from above the capitals to the descenders, above the name at 98
        EXPECT_GT(inkPixels(cards[i], 10, 88, 450), 300) << files[i] << " shows writing";
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GT(differingPixels(cards[i], cards[j], 10, 88), 150) << files[i] << " and " << files[j];
        }
    }
}

// Runs of neighbouring columns that hold ink inside a box: the pieces of writing side by side.
int inkRuns(const Pixels& px, int x0, int x1, int y0, int y1, bool (*ink)(const unsigned char*)) {
    int runs = 0;
    bool inRun = false;
    for (int x = x0; x < x1; ++x) {
        bool any = false;
        for (int y = y0; y < y1 && !any; ++y) any = ink(px.at(x, y));
        if (any && !inRun) ++runs;
        inRun = any;
    }
    return runs;
}

// The home screen's buttons say what their menus hold: the small-letters button writes letters
// apart, the words button one joined word (its ink runs unbroken from the first letter to the last).
TEST(Pictures, HomeButtonsOfSmallLettersAndWordsDiffer) {
    for (const char* style : {"FRENCH-CURSIVE", "FRENCH-CURSIVE-SANS-BOUCLE", "cursive-dn", "cursive-zb", "cursive-uk",
                              "cursive-hwt", "cursive-jarman", "cursive-swiss"}) {
        SCOPED_TRACE(style);
        Pixels small = loadPixels(resolve("ui/lettersSmallButton-" + std::string(style) + ".png", "ipad"));
        Pixels words = loadPixels(resolve("ui/wordsButton-" + std::string(style) + ".png", "ipad"));
        ASSERT_GT(small.width, 0);
        ASSERT_EQ(small.width, words.width);
        // white letters on the purple card, inside its rim
        auto white = [](const unsigned char* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; };
        EXPECT_GE(inkRuns(small, 24, small.width - 24, 30, small.height - 40, white), 3) << "a, b and c apart";
        // pink writing in the white bubble
        auto pink = [](const unsigned char* p) { return p[0] > 120 && p[1] < 110 && p[2] > 90 && p[0] - p[1] > 60; };
        // (inside the bubble's rounded border, itself pink)
        EXPECT_EQ(inkRuns(words, words.width / 2 - 85, words.width / 2 + 85, 58, 146, pink), 1) << "one joined word";
    }
}

// The height of the first white letter of a tab's label (right of its icon): its capital.
int firstCapitalHeight(const Pixels& px) {
    auto white = [&](int x, int y) {
        const unsigned char* p = px.at(x, y);
        return p[3] > 200 && p[0] > 235 && p[1] > 235 && p[2] > 235;
    };
    // past the icon, inside the white rim
    const int from = px.height / 2 + 16, rim = 16;
    int x = from;
    auto columnHasInk = [&](int cx) {
        for (int y = rim; y < px.height - rim; ++y)
            if (white(cx, y)) return true;
        return false;
    };
    while (x < px.width - 8 && !columnHasInk(x)) ++x;
    int top = px.height, bottom = -1;
    for (; x < px.width - 8 && columnHasInk(x); ++x)
        for (int y = rim; y < px.height - rim; ++y)
            if (white(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom - top + 1;
}

// The side tabs of the home screen stand one above the other: their labels
// are written at one size, in both languages.
TEST(Pictures, SideTabsOfTheHomeScreenWriteTheirLabelsAtOneSize) {
    for (const char* suffix : {"-EN", "-FR"}) {
        SCOPED_TRACE(suffix);
        Pixels settings = loadPixels(resolve(std::string("ui/settingsButton") + suffix + ".png", "ipad"));
        Pixels sheets = loadPixels(resolve(std::string("worksheet/worksheetButton") + suffix + ".png", "ipad"));
        ASSERT_GT(settings.width, 0);
        ASSERT_GT(sheets.width, 0);
        const int a = firstCapitalHeight(settings), b = firstCapitalHeight(sheets);
        EXPECT_GT(a, 8);
        EXPECT_NEAR(a, b, 1) << "Settings " << a << " px, Worksheets " << b << " px";
    }
}

// The harness's white menu buttons stand on the test picture's lower-left part: it is dark there,
// so the buttons can be seen.
TEST(Pictures, TestPictureIsDarkUnderTheHarnessButtons) {
    Pixels px = loadPixels(resolve("cvtest/cv-test.png", "ipad"));
    ASSERT_GT(px.width, 0);
    int light = 0, all = 0;
    for (int y = px.height / 3; y < px.height - 16; ++y)
        for (int x = 16; x < px.width - 16; ++x) {
            const unsigned char* p = px.at(x, y);
            ++all;
            light += p[0] + p[1] + p[2] > 450;
        }
    EXPECT_LT(light, all / 50);
}

// The item menus lay their grid over the menu background from 130 px below its top down to the
// hills: no cloud or sparkle there, only the sky's gradient (rows of one colour).
TEST(Pictures, MenuBackgroundKeepsTheGridAreaClear) {
    Pixels px = loadPixels(resolve("ui/mainMenuBackground.png", "ipad"));
    ASSERT_EQ(px.width, 1024);
    for (int y = 130; y < 500; y += 2) {
        // the sun's glow fades over the right part; the grid's rows are compared on the left
        for (int x = 0; x < 560; x += 4) {
            const unsigned char* p = px.at(x, y);
            const unsigned char* q = px.at(0, y);
            ASSERT_LT(std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]), 24)
                << "something drawn at " << x << "," << y;
        }
    }
}

// The settings' style rows show each style's own writing: French cursive with and without loops
// differ in their b, and the UK style leans less than the French one.
TEST(Pictures, StyleRowPicturesWriteInTheirStyle) {
    const std::pair<const char*, const char*> pairs[] = {
        {"ui/French Cursive-table.png", "ui/French Cursive without Loops-table.png"},
        {"ui/French Cursive-table.png", "ui/UK Cursive-table.png"},
        {"ui/HWT Cursive-table.png", "ui/DN Cursive-table.png"}};
    for (const auto& [one, other] : pairs) {
        Pixels a = loadPixels(resolve(one, "ipad"));
        Pixels b = loadPixels(resolve(other, "ipad"));
        ASSERT_GT(a.width, 0) << one;
        ASSERT_EQ(a.width, b.width);
        EXPECT_GT(inkPixels(a, 4, a.height - 4, 450), 60) << one << " shows writing";
        EXPECT_GT(differingPixels(a, b, 4, a.height - 4), 40) << one << " and " << other;
    }
}
