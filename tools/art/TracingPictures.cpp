// Pictures of the tracing layer: its buttons, the demonstration hand, the stroke markers, the
// hints of the success games and the pictures of the tracing-options popup.

#include "tools/art/ArtOutput.h"
#include "tools/art/Canvas.h"
#include "tools/art/Pictures.h"
#include "tools/art/Shapes.h"

#include <cmath>
#include <functional>
#include <string>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
const std::string kUi = layout::kBase + "ui/";

void roundButton(ArtOutput& out, const std::string& name, int size, const Rgb& tone,
                 const std::function<void(Canvas&, double, double, double)>& icon) {
    Canvas c(size, size);
    double r = size / 2.0;
    c.badge(r, r, r - 1, tone, size * 0.05);
    icon(c, r, r - size * 0.02, size * 0.5);
    out.writePng(kUi + name, c);
}

// The demonstration hand: an index finger pointing up whose tip lies 17 left of and 54 above the
// picture's centre (the tracing layer places the sprite at the traced point plus (17, -54)).
void drawRightHand(Canvas& c, double tipX, double tipY) {
    cairo_t* cr = c.cr();
    const Rgb skin = color::kSkin;
    const Rgb line = color::kBrown.shade(-0.2);
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 0.86, 0.86);
    auto part = [&](double x, double y, double w, double h, double r, const Rgb& fill) {
        c.roundedRect(x, y, w, h, r);
        c.stroke(line, 5, 1, true);
        c.fill(fill);
    };
    // sleeve, palm, curled fingers, thumb, then the pointing finger on top
    part(-4, 94, 60, 32, 8, color::kMain);
    part(-12, 40, 62, 62, 22, skin);
    for (int i = 0; i < 3; ++i) part(8 + i * 13.5, 40 + i * 3, 16, 30, 8, skin.shade(0.05));
    cairo_save(cr);
    cairo_translate(cr, -10, 66);
    cairo_rotate(cr, 0.55);
    part(-11, -6, 22, 38, 11, skin);
    cairo_restore(cr);
    part(-10, -2, 20, 60, 10, skin);
    // nail
    c.roundedRect(-5.5, 2, 11, 12, 5);
    c.fill(color::kWhite, 0.75);
    cairo_restore(cr);
}

void makeHands(ArtOutput& out) {
    const int w = 120, h = 150;
    const double cx = w / 2.0, cy = h / 2.0;
    {
        Canvas c(w, h);
        drawRightHand(c, cx - 17, cy - 54);
        out.writePng(kUi + "hand.png", c);
    }
    {
        Canvas c(w, h);
        cairo_translate(c.cr(), w, 0);
        cairo_scale(c.cr(), -1, 1);
        drawRightHand(c, cx - 17, cy - 54);
        out.writePng(kUi + "hand-left.png", c);
    }
}

void makeMarkers(ArtOutput& out) {
    for (bool green : {false, true}) {
        Canvas c(56, 56);
        c.badge(28, 28, 26, green ? color::kGreen.shade(0.1) : color::kMain, 3);
        shapes::arrow(c, 28, 27, 30, 0, color::kWhite);  // points up: the layer turns it along the stroke
        out.writePng(kUi + (green ? "tracing-arrow-pastille-green.png" : "tracing-arrow-pastille.png"), c);
    }
    Canvas end(44, 44);
    end.badge(22, 22, 20, color::kRed.shade(0.1), 3);
    end.circle(22, 22, 8);
    end.fill(color::kWhite);
    end.circle(22, 22, 4);
    end.fill(color::kRed);
    out.writePng(kUi + "tracing-point-pastille.png", end);
}

void makeLayerButtons(ArtOutput& out) {
    roundButton(out, "tracing-reset-button.png", 80, color::kOrange, [](Canvas& c, double x, double y, double s) {
        shapes::resetArrow(c, x, y + 2, s * 1.1, color::kWhite);
    });
    roundButton(out, "tracing-options-button.png", 80, color::kPurple, [](Canvas& c, double x, double y, double s) {
        shapes::sliders(c, x, y + 2, s, color::kWhite);
    });
    roundButton(out, "tracing-next-button.png", 80, color::kGreen, [](Canvas& c, double x, double y, double s) {
        shapes::arrow(c, x + 2, y + 2, s * 0.95, 90, color::kWhite);
    });
    roundButton(out, "tracing-previous-button.png", 80, color::kGreen, [](Canvas& c, double x, double y, double s) {
        shapes::arrow(c, x - 2, y + 2, s * 0.95, -90, color::kWhite);
    });
    // The five-step mode's next-step button: a green arrow with a star.
    Canvas c(110, 110);
    c.badge(55, 55, 53, color::kGreen, 5);
    shapes::arrow(c, 55, 58, 54, 90, color::kWhite);
    shapes::rewardStar(c, 82, 26, 20, color::kYellow);
    out.writePng(kUi + "next_step_button.png", c);
}

void makeGameHints(ArtOutput& out) {
    Canvas tablet(220, 160);
    shapes::tablet(tablet, 110, 80, 200, 140);
    out.writePng(kUi + "ipadmini.png", tablet);

    Canvas touch(72, 72);
    for (int i = 3; i >= 1; --i) {
        touch.circle(36, 36, 11.0 * i);
        touch.fill(color::kWhite, 0.18 * (4 - i));
    }
    touch.circle(36, 36, 9);
    touch.fill(color::kMain);
    touch.circle(36, 36, 9);
    touch.stroke(color::kWhite, 3);
    out.writePng(kUi + "touch-gesture-point.png", touch);
}

// Segment pictures of the options popup: dark glyphs that read on the grey segments.
void makeOptionPictures(ArtOutput& out) {
    const Rgb ink = color::kPurple;
    const std::string sizes[3] = {"big", "medium", "small"};
    for (int i = 0; i < 3; ++i) {
        Canvas c(48, 48);
        TextStyle t;
        t.face = Face::SerifBold;
        t.size = 40 - i * 10;
        t.fill = ink;
        t.slant = 0.2;
        c.text("a", 24, 25, t);
        out.writePng(kUi + "tracing-option-" + sizes[i] + ".png", c);
    }
    // Difficulty: a wide target is easy, a narrow one hard.
    for (int i = 1; i <= 3; ++i) {
        Canvas c(48, 48);
        double width = 22 - (i - 1) * 7;
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 8, 34);
        cairo_curve_to(c.cr(), 16, 4, 32, 44, 40, 14);
        c.stroke(ink.shade(0.55), width);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 8, 34);
        cairo_curve_to(c.cr(), 16, 4, 32, 44, 40, 14);
        c.stroke(ink, 3);
        out.writePng(kUi + "tracing-dfficulty-" + std::to_string(i) + ".png", c);
    }
    Canvas particles(48, 48);
    shapes::sparkle(particles, 18, 20, 26, color::kPink, 1);
    shapes::sparkle(particles, 34, 32, 18, color::kMain, 1);
    shapes::sparkle(particles, 33, 12, 10, color::kYellow.shade(-0.1), 1);
    out.writePng(kUi + "tracing-option-particles.png", particles);
    Canvas pen(48, 48);
    shapes::pencil(pen, 24, 24, 44, 40);
    out.writePng(kUi + "tracing-option-pen.png", pen);

    for (bool selected : {false, true}) {
        Canvas c(64, 64);
        c.badge(32, 32, 30, selected ? color::kMain : color::kLightGray, 3);
        shapes::sliders(c, 32, 32, 32, color::kWhite);
        out.writePng(kUi + (selected ? "options-button-small-selected.png" : "options-button-small.png"), c);
    }
}

// Swatches of the twelve ink palettes; a palette of three colours shows three slices.
void makeColorButtons(ArtOutput& out) {
    const std::vector<std::vector<Rgb>> palettes = {
        {{0x5b, 0x53, 0xa3}}, {{0xd3, 0x1f, 0x3b}}, {{0xf5, 0xed, 0x24}}, {{0xdc, 0x2a, 0xb4}},
        {{0x41, 0xaf, 0x00}}, {{0xff, 0x83, 0x0b}}, {{0x06, 0x57, 0xf4}}, {{0xc0, 0x63, 0x00}},
        {{0x20, 0x20, 0x20}},
        {{0x5b, 0x53, 0xa3}, {0xd3, 0x1f, 0x3b}, {0xf5, 0xed, 0x24}},
        {{0xff, 0xa3, 0x3c}, {0xb0, 0x23, 0xa8}, {0x07, 0x47, 0xba}},
        {{0x22, 0xad, 0x68}, {0xf1, 0x3d, 0xb5}, {0xf9, 0xc7, 0x3a}},
    };
    for (size_t i = 0; i < palettes.size(); ++i) {
        Canvas c(44, 44);
        const auto& colors = palettes[i];
        c.circle(22, 23.5, 20);
        c.fill(color::kBlack, 0.2);
        for (size_t k = 0; k < colors.size(); ++k) {
            double a0 = -kPi / 2 + 2 * kPi * k / colors.size();
            double a1 = -kPi / 2 + 2 * kPi * (k + 1) / colors.size();
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 22, 22);
            cairo_arc(c.cr(), 22, 22, 19, a0, a1);
            cairo_close_path(c.cr());
            c.fill(colors[k]);
        }
        c.circle(22, 22, 19);
        c.stroke(color::kWhite, 3);
        out.writePng(kUi + "color/colorButton" + std::to_string(i + 1) + ".png", c);
    }
}

}  // namespace

void makeTracingPictures(ArtOutput& out) {
    makeLayerButtons(out);
    makeHands(out);
    makeMarkers(out);
    makeGameHints(out);
    makeOptionPictures(out);
    makeColorButtons(out);
}

}  // namespace art
