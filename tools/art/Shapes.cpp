/*
 * Builds each icon as cairo paths in proportions of the requested size, then paints them through
 * the Canvas fill and stroke helpers, back to front, so later parts cover earlier ones. Most
 * functions work in s, half the size, with offsets from the centre, so one set of factors serves
 * every resolution. All of them share the canvas's single cairo context: a function that rotates,
 * translates or changes the operator has to put that state back, or the next shape drawn is
 * affected. The y axis points down, so a positive angle turns clockwise on screen.
 */
#include "tools/art/Shapes.h"

#include <cmath>

namespace art::shapes {

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double degrees) { return degrees * kPi / 180.0; }
}  // namespace

// The outline is laid out around the origin pointing up, and the translate and rotate place it, so
// the factors never depend on the angle. Filling with the path preserved and then stroking it in
// the same colour thickens the arrow by half the line width, 4% of size, on each side.
void arrow(Canvas& c, double cx, double cy, double size, double angle, const Rgb& color) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rad(angle));
    double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, s * 0.8, -s * 0.05);
    cairo_line_to(cr, s * 0.32, -s * 0.05);
    cairo_line_to(cr, s * 0.32, s);
    cairo_line_to(cr, -s * 0.32, s);
    cairo_line_to(cr, -s * 0.32, -s * 0.05);
    cairo_line_to(cr, -s * 0.8, -s * 0.05);
    cairo_close_path(cr);
    cairo_set_line_width(cr, size * 0.08);
    cairo_set_source_rgb(cr, color.r, color.g, color.b);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The sign d mirrors the x offsets, so both directions share one set of factors. For size 36
// centred on 22 and pointing left, s is 18, the open ends lie at x 28.3 and the tip at 14.8.
void chevron(Canvas& c, double cx, double cy, double size, bool right, const Rgb& color, double width) {
    double s = size / 2, d = right ? 1 : -1;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - d * s * 0.35, cy - s * 0.75);
    cairo_line_to(cr, cx + d * s * 0.4, cy);
    cairo_line_to(cr, cx - d * s * 0.35, cy + s * 0.75);
    c.stroke(color, width);
}

void cross(Canvas& c, double cx, double cy, double size, const Rgb& color, double width) {
    // A fraction of the whole size, not of its half: size 40 gives arms reaching 12.8 from the
    // centre along each axis, which leaves room for the stroke width inside the square.
    double s = size * 0.32;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s, cy - s);
    cairo_line_to(cr, cx + s, cy + s);
    cairo_move_to(cr, cx + s, cy - s);
    cairo_line_to(cr, cx - s, cy + s);
    c.stroke(color, width);
}

void plus(Canvas& c, double cx, double cy, double size, const Rgb& color, double width) {
    double s = size * 0.36;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx + s, cy);
    cairo_move_to(cr, cx, cy - s);
    cairo_line_to(cr, cx, cy + s);
    c.stroke(color, width);
}

// The short leg goes down to the right and the long one up from there. The three points are one
// open path, so the corner is a proper line join and not two overlapping ends.
void check(Canvas& c, double cx, double cy, double size, const Rgb& color, double width) {
    double s = size / 2;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.55, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.45);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.42);
    c.stroke(color, width);
}

void speaker(Canvas& c, double cx, double cy, double size, const Rgb& color) {
    double s = size / 2;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.85, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.75);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.85, cy + s * 0.3);
    cairo_close_path(cr);
    c.fill(color);
    // Two sound waves, arcs around the cone's front edge spanning 0.8 radians above and below the
    // horizontal. The radii are 0.62 and 0.92 of s, so for size 30 they are 9.3 and 13.8. The new
    // path in each pass keeps cairo from joining the arc to an earlier point.
    for (int i = 1; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * 0.05, cy, s * (0.32 + 0.3 * i), -0.8, 0.8);
        c.stroke(color, size * 0.09);
    }
}

// Drawn upright around the origin with the tip at the bottom, so angle 0 points down and positive
// angles swing the tip to the left. Unlike most icons it has fixed colours.
void pencil(Canvas& c, double cx, double cy, double size, double angle) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rad(angle));
    // l is half the length and w half the thickness. The body runs from -l for 1.45 l and so ends
    // at 0.45 l, exactly where the wooden tip starts; change one of these and the other must
    // follow.
    double l = size / 2, w = size * 0.11;
    // body
    c.roundedRect(-w, -l, 2 * w, l * 1.45, w * 0.3);
    c.fill(color::kYellow);
    cairo_rectangle(cr, -w, -l, w * 0.66, l * 1.45);
    c.fill(color::kOrange, 0.35);
    // eraser and ferrule
    c.roundedRectCorners(-w, -l - w * 1.3, 2 * w, w * 1.35, w * 0.5, true, true, false, false);
    c.fill(color::kPink.shade(0.3));
    cairo_rectangle(cr, -w, -l, 2 * w, w * 0.6);
    c.fill(color::kLightGray);
    // tip
    cairo_new_path(cr);
    cairo_move_to(cr, -w, l * 0.45);
    cairo_line_to(cr, w, l * 0.45);
    cairo_line_to(cr, 0, l);
    cairo_close_path(cr);
    c.fill(color::kSkin);
    // The lead narrows from 0.35 w at 0.82 l to the same point as the wood. The wooden cone is
    // about 0.33 w wide at that height, so the two edges nearly meet.
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.35, l * 0.82);
    cairo_line_to(cr, w * 0.35, l * 0.82);
    cairo_line_to(cr, 0, l);
    cairo_close_path(cr);
    c.fill(color::kDark);
    cairo_restore(cr);
}

void people(Canvas& c, double cx, double cy, double size, const Rgb& color) {
    double s = size / 2;
    // back person
    c.circle(cx + s * 0.35, cy - s * 0.38, s * 0.26);
    // The figure behind is partly transparent, which sets it apart from the front one although
    // both use the same colour. It has to be drawn first so that the front figure overlaps it.
    c.fill(color, 0.75);
    c.roundedRectCorners(cx + s * 0.0, cy - s * 0.05, s * 0.72, s * 0.62, s * 0.3, true, true, false, false);
    c.fill(color, 0.75);
    // front person
    c.circle(cx - s * 0.2, cy - s * 0.25, s * 0.32);
    c.fill(color);
    c.roundedRectCorners(cx - s * 0.68, cy + s * 0.14, s * 0.96, s * 0.74, s * 0.38, true, true, false, false);
    c.fill(color);
}

void parentAndChild(Canvas& c, double cx, double cy, double size, const Rgb& color) {
    double s = size / 2;
    c.circle(cx - s * 0.3, cy - s * 0.52, s * 0.26);
    c.fill(color);
    c.roundedRectCorners(cx - s * 0.68, cy - s * 0.2, s * 0.76, s * 1.05, s * 0.3, true, true, false, false);
    c.fill(color);
    c.circle(cx + s * 0.45, cy - s * 0.02, s * 0.2);
    c.fill(color);
    c.roundedRectCorners(cx + s * 0.16, cy + s * 0.24, s * 0.58, s * 0.61, s * 0.24, true, true, false, false);
    c.fill(color);
    // The heart keeps its own red whatever colour is passed in, so this icon is not purely one
    // colour.
    c.heart(cx + s * 0.45, cy - s * 0.6, s * 0.42);
    c.fill(color::kRed.shade(0.15));
}

void gear(Canvas& c, double cx, double cy, double size, const Rgb& color) {
    double outer = size * 0.47, inner = size * 0.36;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    const int teeth = 8;
    // Each tooth takes four of the 32 corners, 11.25 degrees apart: corners 1 and 2 of each group
    // lie on the outer radius, 0 and 3 on the inner one, which gives flat tops and sloping sides.
    // At size 100 the radii are 47 and 36.
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * kPi / (teeth * 4);
        double r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    // Starts the hole without a line from the rim to the arc. The arc runs against the direction
    // of the teeth, so under cairo's default winding rule the two cancel out and the middle stays
    // empty.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, size * 0.15, 2 * kPi, 0);
    cairo_close_path(cr);
    c.fill(color);
}

void sliders(Canvas& c, double cx, double cy, double size, const Rgb& color) {
    double s = size / 2;
    cairo_t* cr = c.cr();
    // Knob positions in units of the track length, 1.6 s, measured from its middle. They come to
    // -0.56 s, 0.64 s and -0.08 s, within the track's ends at 0.8 s on either side.
    const double knobs[3] = {-0.35, 0.4, -0.05};
    for (int i = 0; i < 3; ++i) {
        double y = cy + (i - 1) * s * 0.6;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.8, y);
        cairo_line_to(cr, cx + s * 0.8, y);
        c.stroke(color, size * 0.09);
        c.circle(cx + knobs[i] * s * 1.6, y, size * 0.12);
        c.fill(color);
    }
}

void resetArrow(Canvas& c, double cx, double cy, double size, const Rgb& color) {
    double r = size * 0.32;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // Increasing angles run clockwise on screen, so this sweeps 275 degrees and leaves a gap of 85
    // degrees, into which the head points.
    cairo_arc(cr, cx, cy, r, rad(-60), rad(215));
    c.stroke(color, size * 0.13);
    // the head at the end of the arc, pointing on along the circle (clockwise)
    double a = rad(215);
    cairo_save(cr);
    cairo_translate(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    // The head is drawn pointing up. Turning it by a plus half a turn makes it point along (-sin
    // a, cos a), the clockwise tangent at the end of the arc; here that is a net turn of 35
    // degrees.
    cairo_rotate(cr, a + kPi);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -size * 0.22);
    cairo_line_to(cr, size * 0.22, size * 0.08);
    cairo_line_to(cr, -size * 0.22, size * 0.08);
    cairo_close_path(cr);
    // Cairo stores path points already transformed, so the head stays in place when the transform
    // is dropped before the fill.
    cairo_restore(cr);
    c.fill(color);
}

void worksheet(Canvas& c, double cx, double cy, double size) {
    double w = size * 0.66, h = size * 0.84;
    double x = cx - w / 2, y = cy - h / 2;
    c.shadowedRoundedRect(x, y, w, h, size * 0.06, size * 0.03, size * 0.04);
    c.fill(color::kWhite);
    cairo_t* cr = c.cr();
    // The ruled lines sit at 0.25, 0.43, 0.61 and 0.79 of the page height. The red scribble is
    // drawn after them and so lies on top.
    for (int i = 0; i < 4; ++i) {
        double ly = y + h * (0.25 + 0.18 * i);
        cairo_new_path(cr);
        cairo_move_to(cr, x + w * 0.14, ly);
        cairo_line_to(cr, x + w * 0.86, ly);
        c.stroke(color::kBlue, size * 0.025);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.18, y + h * 0.6);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.28, x + w * 0.45, y + h * 0.75, x + w * 0.58, y + h * 0.42);
    cairo_curve_to(cr, x + w * 0.66, y + h * 0.3, x + w * 0.74, y + h * 0.6, x + w * 0.84, y + h * 0.46);
    c.stroke(color::kRed, size * 0.05);
}

void folder(Canvas& c, double cx, double cy, double size, const Rgb& color) {
    double s = size / 2;
    // The tab reaches down to 0.27 s above the centre while the body starts at 0.4 s above it, so
    // they overlap and no seam shows between them.
    c.roundedRectCorners(cx - s * 0.85, cy - s * 0.62, s * 0.75, s * 0.35, s * 0.1, true, true, false, false);
    c.fill(color);
    c.roundedRect(cx - s * 0.85, cy - s * 0.4, s * 1.7, s * 1.1, s * 0.12);
    c.fill(color);
}

void file(Canvas& c, double cx, double cy, double size, const Rgb& color) {
    double s = size / 2;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.6, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.25, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.6, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.6, cy + s * 0.85);
    cairo_close_path(cr);
    c.fill(color);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.3, cy);
    cairo_line_to(cr, cx + s * 0.3, cy);
    cairo_move_to(cr, cx - s * 0.3, cy + s * 0.35);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.35);
    // The text lines are erased rather than painted, so whatever lies behind the finished picture
    // shows through; the colour given to the stroke has no effect. The operator belongs to the
    // shared context and must return to OVER, or later shapes would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    c.stroke(color, size * 0.08);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void sparkle(Canvas& c, double cx, double cy, double size, const Rgb& color, double alpha) {
    double s = size / 2;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s);
    // Both control points of each curve coincide close to the centre, at 0.12 s on each axis,
    // which pulls the sides inwards and leaves four thin points.
    cairo_curve_to(cr, cx + s * 0.12, cy - s * 0.12, cx + s * 0.12, cy - s * 0.12, cx + s, cy);
    cairo_curve_to(cr, cx + s * 0.12, cy + s * 0.12, cx + s * 0.12, cy + s * 0.12, cx, cy + s);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.12, cx - s * 0.12, cy + s * 0.12, cx - s, cy);
    cairo_curve_to(cr, cx - s * 0.12, cy - s * 0.12, cx - s * 0.12, cy - s * 0.12, cx, cy - s);
    cairo_close_path(cr);
    c.fill(color, alpha);
}

void tablet(Canvas& c, double cx, double cy, double width, double height) {
    double x = cx - width / 2, y = cy - height / 2, r = height * 0.1;
    c.shadowedRoundedRect(x, y, width, height, r, 3, 5, 0.25);
    c.fill(color::kDark.shade(0.15));
    // m scales the bezel with the height. The screen is inset 1.6 m at the sides, and the button
    // at 0.8 m is centred in that strip.
    double m = height * 0.09;
    cairo_rectangle(c.cr(), x + m * 1.6, y + m, width - m * 3.2, height - 2 * m);
    c.fillVertical(color::kMain.shade(0.45), color::kMain, y, y + height);
    c.circle(x + m * 0.8, cy, m * 0.35);
    c.fill(color::kGray);
    shapes::rewardStar(c, cx, cy, height * 0.22, color::kYellow);
}

void robot(Canvas& c, double cx, double cy, double size, const Rgb& tone, double phase) {
    cairo_t* cr = c.cr();
    double s = size / 2;
    // A full sine wave per phase, so phase 0 and 1 give the same pose and an animation can loop.
    // The peak is 0.18 radians at phase 0.25; multiplied by the side it makes the arms mirror each
    // other, first inwards, then outwards.
    double swing = std::sin(phase * 2 * kPi) * 0.18;
    // antenna
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.62);
    cairo_line_to(cr, cx, cy - s * 0.85);
    c.stroke(tone.shade(-0.3), size * 0.04);
    c.circle(cx, cy - s * 0.88, s * 0.08);
    c.fill(color::kRed.shade(0.2 + 0.3 * std::sin(phase * 2 * kPi)));
    // arms
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * s * 0.58, cy + s * 0.12);
        cairo_rotate(cr, side * swing);
        c.roundedRect(-s * 0.11, -s * 0.05, s * 0.22, s * 0.5, s * 0.11);
        c.fill(tone.shade(-0.2));
        cairo_restore(cr);
    }
    // legs
    c.roundedRect(cx - s * 0.34, cy + s * 0.55, s * 0.22, s * 0.38, s * 0.08);
    c.fill(tone.shade(-0.3));
    c.roundedRect(cx + s * 0.12, cy + s * 0.55, s * 0.22, s * 0.38, s * 0.08);
    c.fill(tone.shade(-0.3));
    // body and head
    c.roundedRect(cx - s * 0.48, cy + s * 0.02, s * 0.96, s * 0.62, s * 0.18);
    c.fillVertical(tone.shade(0.15), tone.shade(-0.1), cy, cy + s * 0.64);
    c.roundedRect(cx - s * 0.52, cy - s * 0.64, s * 1.04, s * 0.6, s * 0.24);
    c.fillVertical(tone.shade(0.25), tone, cy - s * 0.64, cy);
    // face plate and eyes
    c.roundedRect(cx - s * 0.38, cy - s * 0.52, s * 0.76, s * 0.36, s * 0.16);
    c.fill(color::kWhite, 0.9);
    // Both limits are exclusive: phase 0.85 closes the eyes, while frames at exactly 0.8 or 0.9
    // keep them open. Frame spacing therefore decides whether a blink is seen.
    bool blink = phase > 0.8 && phase < 0.9;
    for (int side = -1; side <= 1; side += 2) {
        if (blink) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + side * s * 0.17 - s * 0.07, cy - s * 0.34);
            cairo_line_to(cr, cx + side * s * 0.17 + s * 0.07, cy - s * 0.34);
            c.stroke(color::kDark, s * 0.05);
        } else {
            c.circle(cx + side * s * 0.17, cy - s * 0.34, s * 0.075);
            c.fill(color::kDark);
        }
    }
    // belly light
    c.circle(cx, cy + s * 0.33, s * 0.1);
    c.fill(color::kYellow);
}

// Sized by its radius, not by the full side as the other icons are. The layers go from back to
// front: a faint shadow slightly below, the graded star, its white rim, and a small pale star up
// and to the left as the highlight.
void rewardStar(Canvas& c, double cx, double cy, double radius, const Rgb& color, double rotation) {
    c.star(cx, cy + radius * 0.06, radius, radius * 0.5, 5, rotation);
    c.fill(color::kBlack, 0.2);
    c.star(cx, cy, radius, radius * 0.5, 5, rotation);
    c.fillVertical(color.shade(0.35), color.shade(-0.12), cy - radius, cy + radius, true);
    // The rim follows the path kept by the fill above and never gets thinner than one pixel:
    // radius 5 gives 1, radius 40 gives 4.
    c.stroke(color::kWhite, std::max(1.0, radius * 0.1));
    c.star(cx - radius * 0.08, cy - radius * 0.1, radius * 0.42, radius * 0.2, 5, rotation);
    c.fill(color::kWhite, 0.4);
}

}  // namespace art::shapes
