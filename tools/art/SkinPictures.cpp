// The toolkit's skin: nine-slice backgrounds (white, so that the widgets tint them; every corner
// fits in a third of the picture, the engine's default cap insets), row and control icons, the
// developer test picture and the worksheet option icons.

#include "tools/art/ArtOutput.h"
#include "tools/art/Canvas.h"
#include "tools/art/Pictures.h"
#include "tools/art/Shapes.h"

#include <cmath>
#include <functional>
#include <string>

namespace art {

namespace {

// Built from a constant of the included header, which is initialised before this one because its
// definition comes first in this source.
const std::string kUi = layout::kCvBase + "cvui/";

// Gives each picture a fresh canvas, so no path or operator carries over between icons. The
// drawing function runs before this returns, which is why callers may pass lambdas that capture
// locals by reference.
void icon(ArtOutput& out, const std::string& name, int w, int h, const std::function<void(Canvas&)>& draw) {
    Canvas c(w, h);
    draw(c);
    out.writePng(kUi + name, c);
}

void makeNineSlices(ArtOutput& out) {
    icon(out, "cv-vuikit-square9.png", 30, 30, [](Canvas& c) {
        cairo_rectangle(c.cr(), 0, 0, 30, 30);
        c.fill(color::kWhite);
    });
    icon(out, "cv-vuikit-square9-over.png", 30, 30, [](Canvas& c) {
        cairo_rectangle(c.cr(), 0, 0, 30, 30);
        c.fill(Rgb(204, 204, 204));
    });
    icon(out, "cv-vuikit-border9.png", 30, 30, [](Canvas& c) {
        // A 3 pixel stroke is centred on its path, so the inset of 1.5 makes it cover 0 to 3 and
        // touch the picture's edge without being clipped.
        c.roundedRect(1.5, 1.5, 27, 27, 8);
        c.stroke(color::kWhite, 3);
    });
    icon(out, "cv-vuikit-rounded9.png", 30, 30, [](Canvas& c) {
        c.roundedRect(0, 0, 30, 30, 9);
        c.fill(color::kWhite);
    });
    icon(out, "cv-vuikit-rounded9top.png", 30, 30, [](Canvas& c) {
        // Only the outer corners are round; the square side lets this piece and its bottom
        // counterpart meet without notches.
        c.roundedRectCorners(0, 0, 30, 30, 9, true, true, false, false);
        c.fill(color::kWhite);
    });
    icon(out, "cv-vuikit-rounded9bot.png", 30, 30, [](Canvas& c) {
        c.roundedRectCorners(0, 0, 30, 30, 9, false, false, true, true);
        c.fill(color::kWhite);
    });
    icon(out, "cv-vuikit-rounded18.png", 56, 56, [](Canvas& c) {
        c.roundedRect(0, 0, 56, 56, 18);
        c.fill(color::kWhite);
    });
}

// Cuts a shape out of what is drawn (so a tinted disc shows the row through its mark).
void clearStroke(Canvas& c, double width) {
    // The colour does not matter under CLEAR, only the area covered. OVER is restored so that the
    // helper can be used in the middle of a drawing.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
    c.stroke(color::kBlack, width);
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
}

void makeIcons(ArtOutput& out) {
    const Rgb pressed(150, 150, 150);
    icon(out, "cv-table-close.png", 44, 44, [](Canvas& c) { shapes::cross(c, 22, 22, 40, color::kWhite, 6); });
    icon(out, "cv-table-close-over.png", 44, 44, [&](Canvas& c) { shapes::cross(c, 22, 22, 40, pressed, 6); });
    icon(out, "cv-table-close-circle.png", 64, 64, [](Canvas& c) {
        c.circle(32, 32, 30);
        c.fill(color::kWhite);
    });
    icon(out, "cv-table-header-back.png", 44, 44, [](Canvas& c) { shapes::chevron(c, 22, 22, 36, false, color::kWhite, 6); });
    icon(out, "cv-table-header-back-over.png", 44, 44, [&](Canvas& c) { shapes::chevron(c, 22, 22, 36, false, pressed, 6); });
    icon(out, "cv-child-select-check.png", 34, 34, [](Canvas& c) {
        c.circle(17, 17, 15);
        c.fill(color::kWhite);
        // A new path for the mark, so that the clearing stroke follows the tick alone. The disc
        // has to be painted first, since there must be something to cut from.
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 17 - 6, 17.2);
        cairo_line_to(c.cr(), 17 - 1.3, 17 + 5);
        cairo_line_to(c.cr(), 17 + 6.6, 17 - 4.6);
        clearStroke(c, 3.5);
    });
    icon(out, "cv-child-select-uncheck.png", 34, 34, [](Canvas& c) {
        c.circle(17, 17, 14);
        c.stroke(Rgb(180, 180, 180), 2.5);
    });
    icon(out, "cv-selector-pane.png", 20, 32, [](Canvas& c) { shapes::chevron(c, 10, 16, 26, true, Rgb(150, 150, 150), 3.5); });
    icon(out, "cv-info-cell.png", 34, 34, [](Canvas& c) {
        c.circle(17, 17, 15);
        c.fill(color::kWhite);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 17, 15);
        cairo_line_to(c.cr(), 17, 25);
        clearStroke(c, 4);
        c.circle(17, 9.5, 2.4);
        // The dot of the "i" is an area, so it is cleared with a direct fill; clearStroke would
        // only erase a line along its edge.
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
        cairo_fill(c.cr());
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    });
    icon(out, "cv-file.png", 40, 40, [](Canvas& c) { shapes::file(c, 20, 20, 36, color::kWhite); });
    icon(out, "cv-folder.png", 40, 40, [](Canvas& c) { shapes::folder(c, 20, 21, 36, color::kWhite); });
    icon(out, "cv-add.png", 40, 40, [](Canvas& c) { shapes::plus(c, 20, 20, 36, color::kWhite, 6); });
    icon(out, "cv-sound.png", 34, 34, [](Canvas& c) { shapes::speaker(c, 17, 17, 30, color::kWhite); });
    icon(out, "playIcon.png", 34, 34, [](Canvas& c) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 9, 5);
        cairo_line_to(c.cr(), 29, 17);
        cairo_line_to(c.cr(), 9, 29);
        cairo_close_path(c.cr());
        // Stroking the triangle in the fill colour pushes its edges out by 1.5 pixels, and the
        // same path is then filled to close the middle.
        c.stroke(color::kWhite, 3, 1, true);
        c.fill(color::kWhite);
    });
    icon(out, "recordIcon.png", 34, 34, [](Canvas& c) {
        c.circle(17, 17, 13);
        c.fill(color::kWhite);
    });
    icon(out, "stopIcon.png", 34, 34, [](Canvas& c) {
        c.roundedRect(6, 6, 22, 22, 4);
        c.fill(color::kWhite);
    });
}

void makeControls(ArtOutput& out) {
    icon(out, "cv-slider-back-off.png", 60, 20, [](Canvas& c) {
        // A radius of half the height makes the ends full half circles. They take 10 pixels of the
        // 60, inside the 20 of an outer third.
        c.roundedRect(0, 0, 60, 20, 10);
        c.fill(Rgb(205, 205, 205));
    });
    icon(out, "cv-slider-back-on.png", 60, 20, [](Canvas& c) {
        c.roundedRect(0, 0, 60, 20, 10);
        c.fill(color::kWhite);
    });
    icon(out, "cv-slider-circle.png", 36, 36, [](Canvas& c) {
        // The shadow is a slightly larger disc set 1.5 lower. Its bottom edge comes to 35, so it
        // still fits the 36 pixel picture.
        c.circle(18, 19.5, 15.5);
        c.fill(color::kBlack, 0.25);
        c.circle(18, 18, 15);
        c.fill(color::kWhite, 1, true);
        c.stroke(Rgb(210, 210, 210), 2);
    });
    icon(out, "cv-switch-off.png", 64, 36, [](Canvas& c) {
        c.roundedRect(1, 1, 62, 34, 17);
        c.fill(Rgb(225, 225, 225), 1, true);
        c.stroke(Rgb(190, 190, 190), 2);
        c.circle(18, 18, 13.5);
        c.fill(color::kWhite, 1, true);
        c.stroke(Rgb(170, 170, 170), 2);
    });
    icon(out, "cv-switch-on.png", 64, 36, [](Canvas& c) {
        c.roundedRect(1, 1, 62, 34, 17);
        c.fill(color::kWhite);
        // The knob mirrors its place in the off picture, 64 - 18 = 46, so the two states line up
        // when swapped. The tick fills the side it has left.
        c.circle(46, 18, 13.5);
        c.fill(color::kWhite, 1, true);
        c.stroke(Rgb(120, 120, 120), 2.5);
        shapes::check(c, 18, 18, 18, Rgb(120, 120, 120), 3);
    });
}

// The harness's test picture: its white menu buttons stand on it and its status labels run over
// its lower half, so the card is dark and its colour bars are a strip along the top.
void makeTestPicture(ArtOutput& out) {
    Canvas c(240, 120);
    c.roundedRect(0, 0, 240, 120, 14);
    c.fill(color::kDark);
    const Rgb bars[] = {color::kMain, color::kPurple, color::kRed, color::kOrange, color::kYellow, color::kGreen};
    // Six bars of 36 pixels cover x from 12 to 228, which leaves 12 at each side of the 240 pixel
    // card. The count must match the array, and another colour would need narrower bars.
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(c.cr(), 12 + i * 36, 8, 36, 12);
        c.fill(bars[i]);
    }
    out.writePng(layout::kCvBase + "cvtest/cv-test.png", c);
}

void makeWorksheetIcons(ArtOutput& out) {
    const std::string dir = layout::kBase + "worksheet/";
    const Rgb ink = color::kPurple;
    // A local version of the icon helper, since these pictures are all 44 by 44 and go to a folder
    // under the other base.
    auto save = [&](const std::string& name, const std::function<void(Canvas&)>& draw) {
        Canvas c(44, 44);
        draw(c);
        out.writePng(dir + name, c);
    };
    save("worksheet-icon-dots.png", [&](Canvas& c) {
        for (int i = 0; i < 6; ++i) {
            // Dividing by 5 lets six dots run from t = 0 to 1 inclusive. They follow half a sine
            // wave: the first lies at (6, 30), the third at about (18.8, 12.9) and the last at
            // (38, 30).
            double t = i / 5.0;
            c.circle(6 + 32 * t, 30 - 18 * std::sin(t * 3.1416), 2.8);
            c.fill(ink);
        }
    });
    save("worksheet-icon-startend.png", [&](Canvas& c) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 10, 32);
        cairo_curve_to(c.cr(), 14, 6, 30, 38, 34, 12);
        c.stroke(ink.shade(0.5), 4);
        // The green and red discs use the curve's own end points and are drawn after it to cover
        // its ends; move them together with the curve.
        c.circle(10, 32, 6);
        c.fill(color::kGreen);
        c.circle(34, 12, 6);
        c.fill(color::kRed);
    });
    save("worksheet-icon-arrows.png", [&](Canvas& c) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 8, 34);
        cairo_curve_to(c.cr(), 12, 12, 24, 10, 30, 14);
        c.stroke(ink, 4);
        // The head is a separate shape placed just past the curve's end at (30, 14). Its angle of
        // 60 points right and slightly up and is set by hand, so it needs adjusting if the curve
        // changes.
        shapes::arrow(c, 33, 16, 18, 60, ink);
    });
    save("worksheet-icon-landscape.png", [&](Canvas& c) {
        c.roundedRect(4, 10, 36, 25, 3);
        c.fill(color::kWhite, 1, true);
        c.stroke(ink, 3);
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 10, 19 + i * 8);
            cairo_line_to(c.cr(), 34, 19 + i * 8);
            c.stroke(color::kBlue, 2);
        }
    });
    save("worksheet-icon-size.png", [&](Canvas& c) {
        TextStyle t;
        t.face = Face::SerifBold;
        t.fill = ink;
        t.size = 14;
        c.text("a", 10, 30, t);
        // The same style is reused with only the size changed, so both letters share face and
        // colour and differ in scale alone.
        t.size = 34;
        c.text("a", 28, 24, t);
    });
}

}  // namespace

// The groups share no canvas and write different file names, so their order does not matter.
void makeSkinPictures(ArtOutput& out) {
    makeNineSlices(out);
    makeIcons(out);
    makeControls(out);
    makeTestPicture(out);
    makeWorksheetIcons(out);
}

}  // namespace art
