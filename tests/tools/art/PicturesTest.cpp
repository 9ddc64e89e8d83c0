// The pictures the app names: each is found along the search paths of every resource folder and
// is a PNG; the skins stretch cleanly with the default nine-slice insets; the hand's fingertip is
// where the tracing layer puts the traced point.

#include "ArtFiles.h"

#include <gtest/gtest.h>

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
