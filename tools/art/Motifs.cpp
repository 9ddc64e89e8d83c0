/*
 * Draws small pictures of animals, fruit, toys, food and the like from cairo paths, one moment of
 * an animation per call. drawMotif puts the origin at the picture's centre, scales so that 1 is
 * the radius, and picks a drawing function by the motif's kind. Those functions work in
 * coordinates of about -1 to 1 with y pointing down, and take colours and sub-shapes from the
 * Motif. Parts are painted back to front, so the order of the calls decides what hides what. The
 * phase, from 0 to 1 over one cycle, drives sways, turns and blinks. The functions share the
 * canvas's one current path, which is filled or stroked before the next is begun.
 */
#include "tools/art/Motifs.h"

#include "tools/art/Shapes.h"

#include <cmath>
#include <initializer_list>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Lengths here grow with the motif: at a radius of 40 pixels this outline is 40 * 0.075 = 3 pixels
// wide.
constexpr double kLine = 0.075;  // outline width in motif units (the motif's radius is 1)

// Fills the current path and outlines it in a darker shade of the same colour.
void blob(Canvas& c, const Rgb& fill) {
    // The last argument keeps the path after filling, so the stroke below can still follow it. The
    // stroke uses the path up, and code after blob() can start a rectangle without clearing first.
    c.fill(fill, 1, true);
    c.stroke(fill.shade(-0.5), kLine);
}

struct Pt {
    double x, y;
};

// Starts a new path through the points, left open for a stroke.
void polyline(Canvas& c, std::initializer_list<Pt> points) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    bool first = true;
    for (const Pt& p : points) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
}

// The same path closed, ready to fill.
void polygon(Canvas& c, std::initializer_list<Pt> points) {
    polyline(c, points);
    cairo_close_path(c.cr());
}

// Adds an ellipse by drawing a unit circle under a moved, turned and scaled matrix. It replaces
// any pending path. The radii must not be 0, since cairo rejects a scale that cannot be inverted
// and the context then stays in an error state.
void ellipse(Canvas& c, double x, double y, double rx, double ry, double angle = 0) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The matrix is restored before the caller strokes. The path keeps its ellipse shape, as its
    // points were transformed when they were added, while the pen goes back to a round one.
    // Stroking under the scaled matrix would give an outline thicker on one axis than on the
    // other.
    cairo_restore(cr);
}

// A half-transparent white highlight, tilted 0.6 radians so that its right end points up. It has
// no outline and must come after the surface it lies on.
void shine(Canvas& c, double x, double y, double rx, double ry) {
    ellipse(c, x, y, rx, ry, -0.6);
    c.fill(color::kWhite, 0.55);
}

// Draws two eyes placed symmetrically about x = 0: spread is the distance of each from that axis
// and size the radius of the open eye. The small white dot is shifted up and to the right in both
// eyes, so they seem lit from one side.
void eyes(Canvas& c, double y, double spread, double size, double phase) {
    // The eyes are shut for a tenth of the cycle. With 10 evenly spaced frames just frame 8 (phase
    // 0.8) shows the blink; with 4 frames (0, 0.25, 0.5, 0.75) none does.
    bool blink = phase >= 0.8 && phase < 0.9;
    for (int side = -1; side <= 1; side += 2) {
        if (blink) {
            polyline(c, {{side * spread - size, y}, {side * spread + size, y}});
            c.stroke(color::kDark, size * 0.6);
        } else {
            c.circle(side * spread, y, size);
            c.fill(color::kDark);
            c.circle(side * spread + size * 0.35, y - size * 0.35, size * 0.35);
            c.fill(color::kWhite);
        }
    }
}

// Variant 1 is a rainbow of six bands, other variants are a plain tube in the main colour. A white
// bead then travels once around the ring per cycle, clockwise because y points down.
void ring(Canvas& c, const Motif& m, double phase) {
    if (m.variant == 1) {
        const Rgb rainbow[] = {{230, 40, 60}, {255, 140, 20}, {255, 220, 40}, {80, 200, 60}, {40, 140, 240}, {150, 70, 200}};
        for (int i = 0; i < 6; ++i) {
            // The radii go 0.92, 0.83 and so on down to 0.47. The step of 0.09 is a little less
            // than the stroke width of 0.1, so neighbouring bands overlap by 0.01 and no gap shows
            // between them.
            c.circle(0, 0, 0.92 - i * 0.09);
            c.stroke(rainbow[i], 0.1);
        }
    } else {
        c.circle(0, 0, 0.72);
        // The outline comes from two strokes on the same circle. The dark one covers radii 0.51 to
        // 0.93 and the lighter one 0.57 to 0.87, which leaves a dark rim of 0.06 inside and
        // outside.
        c.stroke(m.main.shade(-0.45), 0.42);
        c.circle(0, 0, 0.72);
        c.stroke(m.main, 0.3);
    }
    double a = phase * 2 * kPi;
    c.circle(0.72 * std::cos(a), 0.72 * std::sin(a), 0.12);
    c.fill(color::kWhite, 0.8);
}

void heart(Canvas& c, const Motif& m, double phase) {
    int finish = m.variant;  // 0 light, 1 multilight, 2 bevel, 3 glow
    // The glow has to be painted before the heart, and the heart is made smaller (1.5 instead of
    // 1.75) so that more of the glow stays visible around it.
    if (finish == 3) {
        c.circle(0, 0, 1.0);
        c.fillRadial(m.main.shade(0.3), 0.7, m.main, 0, 0, 0, 1.0);
    }
    double size = finish == 3 ? 1.5 : 1.75;
    c.heart(0, 0.05, size);
    blob(c, m.main);
    if (finish == 2) {
        c.heart(0, 0.02, size * 0.72);
        c.fill(m.main.shade(0.25));
    }
    if (finish == 1) {
        for (int i = 0; i < 3; ++i) {
            // Three lights follow each other round a flat ellipse, once per cycle. The offset of
            // 2.1 radians is about a third of a turn, so they stay nearly evenly spaced. They take
            // the place of the fixed highlight that the other finishes get.
            double a = phase * 2 * kPi + i * 2.1;
            c.circle(0.35 * std::cos(a), -0.05 + 0.3 * std::sin(a), 0.1);
            c.fill(color::kWhite, 0.7);
        }
    } else {
        shine(c, -0.35, -0.3, 0.22, 0.12);
    }
}

void spiral(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rotate(cr, phase * 2 * kPi);
    cairo_new_path(cr);
    // The curve is 120 short lines. The angle grows to 5 pi, which is two and a half turns, while
    // the radius grows from 0.08 to 0.9. Successive turns are thus 0.82 / 2.5 = 0.328 apart, wider
    // than the 0.28 of the dark stroke, so the arms do not touch.
    for (int i = 0; i <= 120; ++i) {
        double t = i / 120.0;
        double a = t * 5 * kPi;
        double r = 0.08 + 0.82 * t;
        if (i == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    // The dark stroke keeps the path, and the narrower one then runs along the same curve. What
    // stays visible of the first is a rim of (0.28 - 0.17) / 2 = 0.055 on both sides.
    c.stroke(m.main.shade(-0.45), 0.28, 1, true);
    c.stroke(m.main, 0.17);
    cairo_restore(cr);
}

void pinwheel(Canvas& c, const Motif& m, double phase) {
    const Rgb rainbow[] = {{230, 40, 60}, {255, 140, 20}, {255, 220, 40}, {80, 200, 60}, {40, 140, 240}, {150, 70, 200}, {240, 80, 170}, {0, 183, 211}};
    int blades = m.variant == 1 ? 8 : 4;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rotate(cr, phase * kPi / 2);
    // Each blade is drawn pointing up from the centre and turned into place by its own save and
    // restore, so the turns do not add up. A blade spans about 77 degrees: four of them at 90
    // degrees stay apart, while eight at 45 degrees overlap, later ones lying on top.
    for (int i = 0; i < blades; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * kPi / blades);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -0.95);
        cairo_curve_to(cr, 0.45, -0.8, 0.6, -0.4, 0.45, -0.1);
        cairo_close_path(cr);
        Rgb tone = m.variant == 1 ? rainbow[i % 8] : (i % 2 ? m.second : m.main);
        blob(c, tone);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // The hub is drawn after the rotation is undone and covers the point where the blades meet.
    c.circle(0, 0, 0.14);
    blob(c, color::kYellow);
}

void flower(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rotate(cr, phase * kPi / 4);
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * kPi / 10;
        // A petal is an ellipse centred 0.55 out and turned by its own angle, so its long axis
        // points away from the centre. It reaches from 0.17 to 0.93, and the inner end is later
        // hidden under the disc of radius 0.38.
        ellipse(c, 0.55 * std::cos(a), 0.55 * std::sin(a), 0.38, 0.18, a);
        blob(c, m.main);
    }
    // Only the petals turn. The disc and its seeds come after the restore and stand still.
    cairo_restore(cr);
    c.circle(0, 0, 0.38);
    blob(c, m.second);
    for (int i = 0; i < 6; ++i) {
        double a = i * 2 * kPi / 6 + 0.3;
        c.circle(0.18 * std::cos(a), 0.18 * std::sin(a), 0.05);
        c.fill(m.second.shade(-0.5));
    }
}

void star(Canvas& c, const Motif& m, double phase) {
    if (m.variant == 1) {  // a sea star: plump arms with dots
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            // For each arm, a is the direction of the tip, b the valley 36 degrees further and n
            // the next tip. The first tip points up (-90 degrees). The control points sit 0.25
            // radians beside a tip at the same radius, which rounds the arms off. The fifth arm
            // ends where the first began, so closing the path adds no visible line.
            double a = -kPi / 2 + i * 2 * kPi / 5, b = a + kPi / 5;
            if (i == 0) cairo_move_to(cr, 0.95 * std::cos(a), 0.95 * std::sin(a));
            cairo_curve_to(cr, 0.95 * std::cos(a + 0.25), 0.95 * std::sin(a + 0.25), 0.38 * std::cos(b - 0.2),
                           0.38 * std::sin(b - 0.2), 0.38 * std::cos(b), 0.38 * std::sin(b));
            double n = a + 2 * kPi / 5;
            cairo_curve_to(cr, 0.38 * std::cos(b + 0.2), 0.38 * std::sin(b + 0.2), 0.95 * std::cos(n - 0.25),
                           0.95 * std::sin(n - 0.25), 0.95 * std::cos(n), 0.95 * std::sin(n));
        }
        cairo_close_path(cr);
        blob(c, m.main);
        for (int i = 0; i < 5; ++i) {
            double a = -kPi / 2 + i * 2 * kPi / 5;
            c.circle(0.5 * std::cos(a), 0.5 * std::sin(a), 0.07);
            c.fill(m.second);
        }
        eyes(c, -0.05, 0.15, 0.07, phase);
        return;
    }
    c.star(0, 0.04, 1.0, 0.48, 5, 0);
    blob(c, m.main);
    shine(c, -0.2, -0.3, 0.18, 0.09);
}

// Builds an animal head from two choices packed into one number: the tens digit of the variant
// picks the ears and the units digit the look, so 23 means ears 2 with look 3. Layers go on in
// order: ears, mane, head, markings, eyes, muzzle and at last the hat. A new feature must be put
// at the right depth in that order.
void face(Canvas& c, const Motif& m, double phase) {
    int ears = m.variant / 10, look = m.variant % 10;
    const Rgb fur = m.main, line = m.main.shade(-0.5);
    // ears behind the head
    for (int side = -1; side <= 1; side += 2) {
        switch (ears) {
        case kEarsRound: c.circle(side * 0.6, -0.6, 0.26); blob(c, fur); break;
        case kEarsBig: c.circle(side * 0.7, -0.45, 0.4); blob(c, fur); c.circle(side * 0.7, -0.45, 0.22); c.fill(m.second); break;
        case kEarsPointy:
            polygon(c, {{side * 0.75, -0.25}, {side * 0.7, -0.95}, {side * 0.2, -0.65}});
            blob(c, fur);
            break;
        case kEarsFloppy: ellipse(c, side * 0.78, -0.05, 0.22, 0.45, side * 0.3); blob(c, m.second); break;
        case kEarsHorns:
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), side * 0.35, -0.6);
            cairo_curve_to(c.cr(), side * 0.6, -0.9, side * 0.9, -0.9, side * 0.95, -0.6);
            c.stroke(color::kPaper.shade(-0.2), 0.16);
            break;
        default: break;
        }
    }
    // Twelve tufts are centred at 0.72, the radius of the head. They must come before the head,
    // which covers their inner halves and leaves a fringe reaching out to about 1.02.
    if (look == kLookMane) {
        for (int i = 0; i < 12; ++i) {
            double a = i * 2 * kPi / 12;
            c.circle(0.72 * std::cos(a), 0.72 * std::sin(a), 0.3);
            blob(c, m.second);
        }
    }
    c.circle(0, 0.02, 0.72);
    blob(c, fur);
    if (look == kLookStripes) {
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 2; ++i) {
                polyline(c, {{side * 0.7, -0.15 + i * 0.25}, {side * 0.4, -0.05 + i * 0.25}});
                c.stroke(m.third, 0.1);
            }
        polyline(c, {{-0.12, -0.66}, {0, -0.45}, {0.12, -0.66}});
        c.stroke(m.third, 0.09);
    }
    if (look == kLookSpots) {
        const double spots[][3] = {{-0.4, -0.35, 0.14}, {0.45, -0.25, 0.11}, {0.4, 0.35, 0.1}, {-0.45, 0.3, 0.09}};
        for (const auto& s : spots) {
            c.circle(s[0], s[1], s[2]);
            c.fill(m.third);
        }
    }
    // The white discs share their centres with the eyes drawn below (0.3 to each side, at height
    // -0.12), so this has to happen before eyes(). The eyes are also larger for this look, 0.13
    // instead of 0.09.
    if (look == kLookOwl) {
        for (int side = -1; side <= 1; side += 2) {
            c.circle(side * 0.3, -0.12, 0.26);
            c.fill(color::kWhite, 1, true);
            c.stroke(line, kLine);
        }
    }
    eyes(c, -0.12, 0.3, look == kLookOwl ? 0.13 : 0.09, phase);
    // muzzle, nose, mouth
    switch (look) {
    case kLookBeak:
    case kLookComb:
    case kLookOwl:
        polygon(c, {{-0.18, 0.12}, {0.18, 0.12}, {0, 0.38}});
        blob(c, color::kOrange);
        if (look == kLookComb) {
            for (int i = -1; i <= 1; ++i) {
                c.circle(i * 0.15, -0.75, 0.14);
                blob(c, color::kRed);
            }
        }
        break;
    default: {
        ellipse(c, 0, 0.28, 0.3, 0.2);
        c.fill(m.second, 1);
        ellipse(c, 0, 0.18, 0.1, 0.07);
        c.fill(color::kDark);
        cairo_new_path(c.cr());
        // With y pointing down, angles from 0.3 to pi - 0.3 trace the lower part of the circle, so
        // the mouth curves into a smile. Its lowest point is at 0.28 + 0.14 = 0.42, which is the
        // height where the teeth below start.
        cairo_arc(c.cr(), 0, 0.28, 0.14, 0.3, kPi - 0.3);
        c.stroke(color::kDark, 0.05);
        if (look == kLookTeeth) {
            for (int i = -2; i <= 2; ++i) {
                polyline(c, {{i * 0.09 - 0.04, 0.42}, {i * 0.09, 0.5}, {i * 0.09 + 0.04, 0.42}});
                c.fill(color::kWhite);
            }
        }
        if (look == kLookHorn) {
            polygon(c, {{-0.1, 0.08}, {0.02, -0.35}, {0.12, 0.08}});
            blob(c, color::kPaper);
        }
        break;
    }
    }
    // Comes last because the hat must cover the top of the head. The beard, a white ellipse from
    // 0.23 to 0.87, hides the mouth drawn above and leaves most of the nose free.
    if (look == kLookSanta) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), -0.7, -0.32);
        cairo_curve_to(c.cr(), -0.5, -1.0, 0.4, -1.1, 0.85, -0.75);
        cairo_line_to(c.cr(), 0.7, -0.32);
        cairo_close_path(c.cr());
        blob(c, color::kRed);
        c.circle(0.88, -0.75, 0.14);
        blob(c, color::kWhite);
        ellipse(c, 0, 0.55, 0.62, 0.32);
        blob(c, color::kWhite);
    }
}

void fruit(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    cairo_t* cr = c.cr();
    // The variant picks a whole drawing of its own, and those cases return by themselves. Variants
    // 0 and 1, and numbers without a case, end in the default round fruit.
    switch (m.variant) {
    case 2:  // pineapple
        for (int i = -1; i <= 1; ++i) {
            ellipse(c, i * 0.16, -0.72, 0.1, 0.3, i * 0.5);
            blob(c, color::kGreen);
        }
        ellipse(c, 0, 0.18, 0.5, 0.72);
        blob(c, m.main);
        for (int i = -2; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, -0.5, 0.18 + i * 0.28 - 0.3);
            cairo_line_to(cr, 0.5, 0.18 + i * 0.28 + 0.3);
            cairo_move_to(cr, 0.5, 0.18 + i * 0.28 - 0.3);
            cairo_line_to(cr, -0.5, 0.18 + i * 0.28 + 0.3);
        }
        ellipse(c, 0, 0.18, 0.5, 0.72);
        cairo_clip(cr);
        c.stroke(m.main.shade(-0.35), 0.04);
        cairo_reset_clip(cr);
        return;
    case 3:  // kiwi slice
        c.circle(0, 0, 0.85);
        blob(c, color::kBrown);
        // The kiwi is built from discs that shrink: skin, flesh, pale core. What remains of the
        // skin is a rim from 0.74 to 0.85. The seeds are small ellipses turned by their own angle,
        // so they point outwards.
        c.circle(0, 0, 0.74);
        c.fill(m.main);
        c.circle(0, 0, 0.22);
        c.fill(m.main.shade(0.6));
        for (int i = 0; i < 10; ++i) {
            double a = i * 2 * kPi / 10;
            ellipse(c, 0.38 * std::cos(a), 0.38 * std::sin(a), 0.06, 0.03, a);
            c.fill(color::kDark);
        }
        return;
    case 4:  // watermelon slice
        cairo_new_path(cr);
        // From 0 to pi the arc runs through the lower half, so closing it gives a slice with its
        // flat edge on top. The flesh uses the same centre with radius 0.78 instead of 0.95, and
        // the rind is what stays visible around the curve.
        cairo_arc(cr, 0, -0.25, 0.95, 0, kPi);
        cairo_close_path(cr);
        blob(c, color::kGreen);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -0.25, 0.78, 0, kPi);
        cairo_close_path(cr);
        c.fill(m.main);
        for (int i = 0; i < 5; ++i) {
            // The seeds alternate between two heights: even ones at 0.05, odd ones at 0.05 + 0.18
            // = 0.23.
            ellipse(c, -0.45 + i * 0.22, 0.05 + (i % 2) * 0.18, 0.04, 0.07);
            c.fill(color::kDark);
        }
        return;
    case 5:  // an oval fruit with a cap: lemon, eggplant
        ellipse(c, 0, 0.1, 0.55, 0.8, 0.5);
        blob(c, m.main);
        ellipse(c, -0.28, -0.55, 0.28, 0.12, -0.6);
        blob(c, m.second);
        shine(c, -0.15, -0.05, 0.12, 0.24);
        return;
    case 6:  // bean
        cairo_new_path(cr);
        cairo_move_to(cr, -0.2, -0.75);
        cairo_curve_to(cr, 0.6, -0.85, 0.8, 0.6, 0.1, 0.75);
        cairo_curve_to(cr, -0.5, 0.85, -0.75, 0.3, -0.35, 0.0);
        cairo_curve_to(cr, -0.05, -0.25, -0.7, -0.6, -0.2, -0.75);
        cairo_close_path(cr);
        blob(c, m.main);
        shine(c, 0.2, -0.35, 0.16, 0.08);
        return;
    case 7:  // peach
        c.heart(0, 0.05, 1.6);
        blob(c, m.main);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -0.35);
        cairo_curve_to(cr, 0.25, -0.1, 0.2, 0.3, 0, 0.6);
        c.stroke(m.main.shade(-0.3), 0.05);
        ellipse(c, 0.3, -0.72, 0.22, 0.1, -0.4);
        blob(c, color::kGreen);
        return;
    default: {  // round fruit with a leaf: apple, orange, mandarin
        c.circle(0, 0.12, 0.78);
        blob(c, m.main);
        // Variant 1 adds small pores, 0.8 radians apart on a ring around the fruit's centre at y =
        // 0.12. Eight steps almost fill the turn, as the last one is at 5.6 of 6.28 radians.
        if (m.variant == 1) {
            for (int i = 0; i < 8; ++i) {
                double a = i * 0.8;
                c.circle(0.45 * std::cos(a), 0.12 + 0.45 * std::sin(a), 0.03);
                c.fill(m.main.shade(-0.2));
            }
        }
        polyline(c, {{0, -0.6}, {0.05, -0.85}});
        c.stroke(color::kBrown, 0.08);
        ellipse(c, 0.28, -0.75, 0.24, 0.11, -0.4);
        blob(c, color::kGreen);
        shine(c, -0.32, -0.18, 0.16, 0.1);
    }
    }
}

// Variants share the body, the head and the eyes and differ in the parts added: wings for 0 and 3,
// legs for 2 and 3, stripes for 0, a middle line with spots for 1, and ridges for 3. Wings and
// legs are drawn first so that the body hides where they are attached.
void bug(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    double flap = std::sin(phase * 2 * kPi) * 0.15;
    if (m.variant == 0 || m.variant == 3) {  // wings: bee, cicada
        for (int side = -1; side <= 1; side += 2) {
            // Multiplying the whole angle by side makes the wings beat as mirror images. The flap
            // moves the tilt between 0.45 and 0.75 radians and back once per cycle.
            ellipse(c, side * 0.42, -0.35, 0.36, 0.22, side * (0.6 + flap));
            c.fill(color::kWhite, 0.75, true);
            c.stroke(m.main.shade(-0.4), 0.05);
        }
    }
    if (m.variant == 2 || m.variant == 3) {  // legs
        for (int side = -1; side <= 1; side += 2)
            for (int i = -1; i <= 1; ++i) {
                polyline(c, {{side * 0.3, i * 0.3}, {side * 0.78, i * 0.38 + 0.1}});
                c.stroke(color::kDark, 0.07);
            }
    }
    ellipse(c, 0, 0.15, 0.55, 0.68);
    blob(c, m.main);
    if (m.variant == 0) {
        ellipse(c, 0, 0.15, 0.55, 0.68);
        // The stripes are 1.2 wide and the body at most 1.1, so they are cut to the body's
        // ellipse. cairo_clip also uses up the path, which lets the rectangles start from an empty
        // one. The clip must be lifted before the head is drawn, or the head would be cut as well.
        cairo_clip(cr);
        for (int i = 0; i < 3; ++i) {
            cairo_rectangle(cr, -0.6, -0.2 + i * 0.35, 1.2, 0.14);
            c.fill(m.third);
        }
        cairo_reset_clip(cr);
    }
    if (m.variant == 1) {
        polyline(c, {{0, -0.5}, {0, 0.82}});
        c.stroke(color::kDark, 0.06);
        const double spots[][2] = {{-0.28, -0.05}, {0.3, 0.05}, {-0.25, 0.45}, {0.26, 0.45}};
        for (const auto& s : spots) {
            c.circle(s[0], s[1], 0.12);
            c.fill(color::kDark);
        }
    }
    if (m.variant == 3) {
        for (int i = 0; i < 3; ++i) {
            polyline(c, {{-0.35, 0.15 + i * 0.2}, {0.35, 0.15 + i * 0.2}});
            c.stroke(m.main.shade(-0.3), 0.05);
        }
    }
    c.circle(0, -0.58, 0.3);
    // The head is nearly black for the spotted variant, a very dark shade of the body for variant
    // 0 and almost the body's own colour for the others.
    blob(c, m.variant == 1 ? color::kDark : m.main.shade(m.variant == 0 ? -0.7 : -0.1));
    eyes(c, -0.62, 0.13, 0.06, phase);
}

// Draws a sea animal. Variant 1 has a drawing of its own and returns early without using the
// phase. The others share a body facing left and a wagging tail: 0 adds scale arcs, 2 is slimmer
// and has a back fin.
void fish(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    double wag = std::sin(phase * 2 * kPi) * 0.12;
    if (m.variant == 1) {  // shrimp: a curled row of segments
        // Counts down so that the tail comes first and each larger segment overlaps the one behind
        // it. The radius grows from 0.28 - 7 * 0.022 = 0.126 at the tail to 0.28 at the head,
        // where the eye is placed afterwards.
        for (int i = 7; i >= 0; --i) {
            double a = -0.6 + i * 0.42;
            c.circle(0.55 * std::cos(a), 0.55 * std::sin(a), 0.28 - i * 0.022);
            blob(c, m.main);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5, -0.35);
        cairo_curve_to(cr, 0.8, -0.8, 0.2, -0.95, -0.2, -0.9);
        c.stroke(m.main.shade(-0.4), 0.05);
        c.circle(0.5, -0.25, 0.07);
        c.fill(color::kDark);
        return;
    }
    // The tail's root stays at (0.45, 0) while both tips move up and down together. The body
    // reaches to x = 0.55 and is drawn later, so it hides the root.
    polygon(c, {{0.45, 0}, {0.95, -0.45 + wag}, {0.95, 0.45 + wag}});
    blob(c, m.second);
    if (m.variant == 2) {  // dolphin fin
        polygon(c, {{-0.2, -0.4}, {0.1, -0.82}, {0.25, -0.35}});
        blob(c, m.main);
    }
    ellipse(c, -0.1, 0, 0.65, m.variant == 2 ? 0.38 : 0.5);
    blob(c, m.main);
    if (m.variant == 0) {
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, -0.05 + i * 0.25, 0, 0.3, -0.9, 0.9);
            c.stroke(m.second, 0.07);
        }
    }
    c.circle(-0.45, -0.1, 0.1);
    c.fill(color::kWhite);
    c.circle(-0.47, -0.1, 0.05);
    c.fill(color::kDark);
}

void tree(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    // cairo_rectangle adds to the current path and does not clear it, so this first shape counts
    // on the path being empty when the function is entered.
    cairo_rectangle(cr, -0.12, 0.6, 0.24, 0.3);
    blob(c, color::kBrown);
    for (int i = 0; i < 3; ++i) {
        // The tiers start at -0.85, -0.45 and -0.05, are 0.65 high and get wider, with half widths
        // of 0.45, 0.65 and 0.85. Each lower tier is painted over the foot of the one above. The
        // last ends at 0.6, right where the trunk begins.
        double top = -0.85 + i * 0.4, w = 0.45 + i * 0.2;
        polygon(c, {{0, top}, {w, top + 0.65}, {-w, top + 0.65}});
        blob(c, m.main);
    }
    const double balls[][2] = {{-0.3, 0.45}, {0.35, 0.1}, {-0.15, -0.15}, {0.2, 0.5}};
    const Rgb tones[] = {color::kRed, color::kYellow, color::kBlue, color::kPink};
    for (int i = 0; i < 4; ++i) {
        c.circle(balls[i][0], balls[i][1], 0.08);
        // The colours move on by one ball each quarter of the cycle: at phase 0.5 the first ball
        // takes tones[2], blue. The phase must not be negative here, since the remainder could
        // then be negative and point outside the array.
        c.fill(tones[(i + int(phase * 4)) % 4]);
    }
    c.star(0, -0.85, 0.2, 0.09, 5);
    blob(c, color::kYellow);
}

void snowman(Canvas& c, const Motif& m, double phase) {
    c.circle(0, 0.4, 0.5);
    blob(c, color::kWhite);
    c.circle(0, -0.3, 0.38);
    blob(c, color::kWhite);
    cairo_rectangle(c.cr(), -0.28, -0.95, 0.56, 0.35);
    blob(c, m.third);
    cairo_rectangle(c.cr(), -0.42, -0.62, 0.84, 0.08);
    blob(c, m.third);
    eyes(c, -0.36, 0.14, 0.06, phase);
    polyline(c, {{0, -0.27}, {0.35, -0.2}, {0, -0.17}});
    c.fill(color::kOrange);
    // The scarf covers the place where the head (down to 0.08) overlaps the body (up from -0.1),
    // so it has to follow both circles.
    cairo_rectangle(c.cr(), -0.4, -0.05, 0.8, 0.12);
    blob(c, m.main);
    for (int i = 0; i < 3; ++i) {
        c.circle(0, 0.25 + i * 0.18, 0.05);
        c.fill(color::kDark);
    }
}

void gift(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    c.roundedRect(-0.7, -0.3, 1.4, 1.1, 0.1);
    blob(c, m.main);
    c.roundedRect(-0.8, -0.5, 1.6, 0.3, 0.08);
    blob(c, m.main.shade(0.15));
    // The ribbon is one strip from the top of the lid at -0.5 to the bottom of the box at 0.8, so
    // it must be drawn after both.
    cairo_rectangle(c.cr(), -0.12, -0.5, 0.24, 1.3);
    c.fill(m.second);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(c, side * 0.24, -0.68, 0.25, 0.15, side * 0.5);
        blob(c, m.second);
    }
}

void sock(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, -0.35, -0.9);
    cairo_line_to(cr, 0.25, -0.9);
    cairo_line_to(cr, 0.25, 0.25);
    cairo_curve_to(cr, 0.25, 0.95, -0.9, 0.95, -0.85, 0.45);
    cairo_curve_to(cr, -0.8, 0.2, -0.35, 0.25, -0.35, 0.0);
    cairo_close_path(cr);
    blob(c, m.main);
    cairo_rectangle(cr, -0.4, -0.95, 0.7, 0.28);
    blob(c, m.second);
    // The bands start at -0.35 and are 0.6 wide, exactly the width of the straight leg. They end
    // at 0.02 at the latest, before the foot begins to bulge out.
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, -0.35, -0.45 + i * 0.35, 0.6, 0.12);
        c.fill(m.second);
    }
}

void gingerbread(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    polygon(c, {{-0.35, 0.9}, {-0.25, 0.3}, {-0.85, 0.0}, {-0.7, -0.25}, {-0.25, -0.15}, {0.25, -0.15}, {0.7, -0.25}, {0.85, 0.0}, {0.25, 0.3}, {0.35, 0.9}, {0, 0.65}});
    // The body is stroked and filled in one colour. The wide pen adds 0.125 around the outline and
    // turns the thin polygon into plump limbs. It calls cairo directly because blob() would give a
    // dark edge instead. The stroke must keep the path for the fill that follows.
    cairo_set_line_width(cr, 0.25);
    cairo_set_source_rgb(cr, m.main.r, m.main.g, m.main.b);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    c.circle(0, -0.5, 0.38);
    blob(c, m.main);
    eyes(c, -0.55, 0.14, 0.06, phase);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -0.45, 0.16, 0.3, kPi - 0.3);
    c.stroke(color::kWhite, 0.06);
    for (int i = 0; i < 2; ++i) {
        c.circle(0, 0.05 + i * 0.25, 0.07);
        c.fill(color::kRed);
    }
}

void flag(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    double wave = std::sin(phase * 2 * kPi) * 0.08;
    // Builds the path of a strip between two heights with both edges bent in the same way, so that
    // stripes made with it follow the cloth. The ends at x = -0.85 and 0.85 stay fixed, and the
    // wave just changes how strongly the middle bends, between 0.07 and 0.23.
    auto band = [&](double y0, double y1) {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.85, y0);
        cairo_curve_to(cr, -0.3, y0 - 0.15 + wave, 0.3, y0 + 0.15 - wave, 0.85, y0);
        cairo_line_to(cr, 0.85, y1);
        cairo_curve_to(cr, 0.3, y1 + 0.15 - wave, -0.3, y1 - 0.15 + wave, -0.85, y1);
        cairo_close_path(cr);
    };
    band(-0.6, 0.6);
    blob(c, color::kWhite);
    for (int i = 0; i < 4; ++i) {
        // Stripes are 0.17 high and 0.34 apart, which leaves white gaps of the same height. The
        // last one ends at -0.6 + 1.02 + 0.17 = 0.59, just inside the cloth.
        band(-0.6 + i * 0.34, -0.6 + i * 0.34 + 0.17);
        c.fill(m.main);
    }
    cairo_rectangle(cr, -0.85, -0.62, 0.75, 0.62);
    c.fill(m.second);
    for (int i = 0; i < 6; ++i) {
        // Six dots in two rows of three: the remainder gives the column and the division the row.
        // Dot 4, for example, is column 1, row 1, at (-0.47, -0.17).
        c.circle(-0.72 + (i % 3) * 0.25, -0.45 + (i / 3) * 0.28, 0.05);
        c.fill(color::kWhite);
    }
}

void jellyfish(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < 4; ++i) {
        double x = -0.45 + i * 0.3;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0.05);
        // Adding i shifts each tentacle's sway by one radian against its neighbour, so they do not
        // move in step. Just the first control point moves and the ends stay put. The bell is
        // drawn afterwards and hides the upper ends.
        cairo_curve_to(cr, x - 0.15, 0.35 + std::sin(phase * 6.28 + i) * 0.1, x + 0.15, 0.6, x, 0.92);
        c.stroke(m.second, 0.1);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0.1, 0.72, kPi, 2 * kPi);
    cairo_close_path(cr);
    blob(c, m.main);
    eyes(c, -0.15, 0.22, 0.07, phase);
}

void egg(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The egg rocks 0.15 radians to either side. Its dots and highlight are drawn before the
    // restore so that they tilt along with the shell.
    cairo_rotate(cr, std::sin(phase * 2 * kPi) * 0.15);
    ellipse(c, 0, 0.05, 0.62, 0.82);
    blob(c, m.main);
    for (int i = 0; i < 3; ++i) {
        c.circle(-0.25 + i * 0.25, 0.2 + (i % 2) * 0.2, 0.08);
        c.fill(m.second);
    }
    shine(c, -0.25, -0.35, 0.12, 0.2);
    cairo_restore(cr);
}

void nest(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    // Both eggs are painted before the bowl, whose upper edge at about 0.08 then hides their lower
    // ends.
    ellipse(c, -0.25, -0.15, 0.3, 0.38);
    blob(c, m.second);
    ellipse(c, 0.25, -0.18, 0.3, 0.38);
    blob(c, m.second.shade(0.2));
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), 0, -0.05, 0.9, 0.15, kPi - 0.15);
    cairo_close_path(c.cr());
    blob(c, m.main);
    for (int i = 0; i < 4; ++i) {
        polyline(c, {{-0.7, 0.2 + i * 0.13}, {0.7, 0.3 + i * 0.1}});
        c.stroke(m.main.shade(-0.35), 0.04);
    }
}

void volcano(Canvas& c, const Motif& m, double phase) {
    for (int i = 0; i < 3; ++i) {
        // Three puffs share one path of movement, a third of a cycle apart, and fmod sends a puff
        // back to the start when it is done. At phase 0.5 they are at p = 0.5, 0.83 and 0.17.
        // While p grows a puff rises by 0.4, doubles its radius from 0.12 to 0.24 and fades from
        // 0.9 to 0.3.
        double p = std::fmod(phase + i / 3.0, 1.0);
        c.circle(-0.1 + i * 0.1, -0.55 - p * 0.4, 0.12 + p * 0.12);
        c.fill(Rgb(200, 200, 200), 0.9 - p * 0.6);
    }
    polygon(c, {{-0.9, 0.8}, {-0.25, -0.4}, {0.25, -0.4}, {0.9, 0.8}});
    blob(c, m.main);
    // The lava begins with the same two rim points as the cone, so it sits exactly on the crater's
    // edge. It is filled without an outline of its own.
    polygon(c, {{-0.25, -0.4}, {0.25, -0.4}, {0.3, -0.1}, {0.1, 0.1}, {-0.05, -0.12}, {-0.28, 0.05}});
    c.fill(m.second);
}

void xylophone(Canvas& c, const Motif& m, double phase) {
    (void)m;
    const Rgb bars[] = {{230, 40, 60}, {255, 140, 20}, {255, 210, 40}, {80, 190, 60}, {40, 140, 240}, {150, 70, 200}};
    for (int i = 0; i < 6; ++i) {
        // Bars shrink from 1.4 to 0.7 and are centred on y = 0. They are 0.24 wide with a step of
        // 0.29, which leaves 0.05 between them.
        double h = 1.4 - i * 0.14;
        c.roundedRect(-0.85 + i * 0.29, -h / 2, 0.24, h, 0.06);
        blob(c, bars[i]);
    }
    double a = std::sin(phase * 2 * kPi) * 0.3;
    cairo_save(c.cr());
    // Moves the origin to the end of the stick, so the rotation swings the mallet around the point
    // where it would be held. It leans left by 0.8 radians and swings 0.3 to either side.
    cairo_translate(c.cr(), 0.6, 0.75);
    cairo_rotate(c.cr(), -0.8 + a);
    polyline(c, {{0, 0}, {0, -0.7}});
    c.stroke(color::kBrown, 0.07);
    c.circle(0, -0.75, 0.1);
    blob(c, color::kRed);
    cairo_restore(c.cr());
}

void moon(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.8, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0.35, -0.15, 0.62, 2 * kPi, 0);
    cairo_close_path(cr);
    blob(c, m.main);
    // The sparkle pulses once per cycle between sizes 0.25 and 0.45.
    shapes::sparkle(c, 0.5, 0.45, 0.35 + 0.1 * std::sin(phase * 2 * kPi), color::kWhite, 0.9);
}

void glyph(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    c.circle(0, 0, 0.85);
    blob(c, m.main);
    TextStyle t;
    // Text size and outline are in motif units as well: at a radius of 40 a size of 1.2 comes out
    // at 48 pixels.
    t.size = 1.2;
    t.fill = color::kWhite;
    t.outline = 0.08;
    t.outlineColor = m.main.shade(-0.5);
    c.text(m.glyph, 0, 0.02, t);
}

void origami(Canvas& c, const Motif& m, double phase) {
    double flap = std::sin(phase * 2 * kPi) * 0.12;
    auto tri = [&](double x0, double y0, double x1, double y1, double x2, double y2, const Rgb& fill) {
        polygon(c, {{x0, y0}, {x1, y1}, {x2, y2}});
        blob(c, fill);
    };
    // The triangles overlap and are painted from back to front, each in another shade of one
    // colour so that the folds can be told apart. The flap moves just the outer tips of the first
    // two, which are the wings.
    tri(-0.1, 0.1, -0.95, -0.55 + flap, 0.2, -0.1, m.main.shade(0.2));
    tri(0.1, 0.1, 0.95, -0.55 + flap, -0.2, -0.1, m.main);
    tri(-0.6, 0.35, 0.6, 0.35, 0, -0.05, m.main.shade(-0.15));
    tri(0.45, 0.35, 0.85, -0.2, 0.6, 0.35, m.main.shade(0.1));
}

void turtle(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    double step = std::sin(phase * 2 * kPi) * 0.06;
    for (int side = -1; side <= 1; side += 2) {
        // Multiplying the step by side makes one foot rise while the other sinks. The feet and the
        // head are drawn before the shell, which covers where they join.
        ellipse(c, side * 0.55, 0.45 + step * side, 0.16, 0.12);
        blob(c, m.second);
    }
    c.circle(0.85, 0.15, 0.2);
    blob(c, m.second);
    c.circle(0.9, 0.1, 0.04);
    c.fill(color::kDark);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0.4, 0.72, kPi, 2 * kPi);
    cairo_close_path(cr);
    blob(c, m.main);
    for (int i = -1; i <= 1; ++i) {
        c.circle(i * 0.32, 0.1 - (i == 0 ? 0.15 : 0), 0.14);
        c.stroke(m.main.shade(-0.4), 0.05);
    }
}

void eraser(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    cairo_save(c.cr());
    cairo_rotate(c.cr(), -0.5);
    c.roundedRect(-0.85, -0.35, 1.7, 0.7, 0.12);
    blob(c, m.main);
    // The second piece ends at 0.85 like the first and has the same height, so it lies exactly
    // over the right end of the block.
    c.roundedRect(0.1, -0.35, 0.75, 0.7, 0.12);
    blob(c, m.second);
    cairo_restore(c.cr());
}

void bowl(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.5 + i * 0.3, 0.0);
        cairo_curve_to(cr, -0.4 + i * 0.3, -0.5, -0.6 + i * 0.3, -0.5, -0.45 + i * 0.3, -0.75 + std::sin(phase * 6.28 + i) * 0.05);
        c.stroke(m.second, 0.07);
    }
    // Both chopsticks go into one path with two separate moves, so a single stroke draws them
    // without a line between them.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.2, -0.95);
    cairo_line_to(cr, 0.8, -0.1);
    cairo_move_to(cr, 0.4, -0.98);
    cairo_line_to(cr, 0.92, -0.2);
    c.stroke(color::kBrown, 0.07);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.85, 0, kPi);
    cairo_close_path(cr);
    blob(c, m.main);
    cairo_rectangle(cr, -0.85, 0.12, 1.7, 0.1);
    c.fill(m.main.shade(0.4));
}

void map(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    cairo_t* cr = c.cr();
    const double xs[] = {-0.85, -0.28, 0.28, 0.85};
    for (int i = 0; i < 3; ++i) {
        // The offset changes sign from panel to panel, which makes the folds meet. Panel 0 (-0.1)
        // has its top going from -0.8 to -0.6, and panel 1 (0.1) starts at -0.6 and goes back to
        // -0.8.
        double off = (i % 2) ? 0.1 : -0.1;
        polygon(c, {{xs[i], -0.7 + off}, {xs[i + 1], -0.7 - off}, {xs[i + 1], 0.7 - off}, {xs[i], 0.7 + off}});
        blob(c, i % 2 ? m.main.shade(-0.1) : m.main);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -0.6, 0.45);
    cairo_curve_to(cr, -0.2, 0.0, 0.1, 0.5, 0.45, -0.25);
    double dash[] = {0.12, 0.1};
    cairo_set_dash(cr, dash, 2, 0);
    c.stroke(color::kRed, 0.07);
    // A dash pattern stays set on the context until it is changed, so it is switched off here.
    // Otherwise the cross below would be drawn with broken lines.
    cairo_set_dash(cr, nullptr, 0, 0);
    shapes::cross(c, 0.5, -0.35, 0.5, color::kRed, 0.1);
}

void sushi(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    c.circle(0, 0, 0.85);
    blob(c, m.main);
    c.circle(0, 0, 0.62);
    c.fill(color::kWhite);
    c.circle(0, 0, 0.28);
    c.fill(m.second);
    c.circle(0.1, 0.08, 0.12);
    c.fill(color::kGreen);
}

void boat(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    double rock = std::sin(phase * 2 * kPi) * 0.08;
    cairo_save(cr);
    cairo_rotate(cr, rock);
    if (m.variant == 1) {  // a sailboat
        polygon(c, {{0.05, -0.9}, {0.7, 0.2}, {0.05, 0.2}});
        blob(c, m.second);
        polygon(c, {{-0.05, -0.7}, {-0.55, 0.2}, {-0.05, 0.2}});
        blob(c, m.second.shade(-0.1));
    } else {
        c.roundedRect(-0.35, -0.35, 0.6, 0.45, 0.06);
        blob(c, m.second);
        cairo_rectangle(cr, 0.05, -0.7, 0.18, 0.35);
        blob(c, color::kRed);
    }
    polygon(c, {{-0.9, 0.2}, {0.9, 0.2}, {0.6, 0.62}, {-0.6, 0.62}});
    blob(c, m.main);
    // The boat's tilt ends here, so the water stays level while the boat rocks above it.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.95, 0.8);
    // Each relative curve starts where the last one ended and moves 0.48 to the right: one crest
    // and one trough. Four of them lead from -0.95 to 0.97.
    for (int i = 0; i < 4; ++i) cairo_rel_curve_to(cr, 0.16, -0.14, 0.32, 0.14, 0.48, 0);
    c.stroke(color::kBlue, 0.09);
}

void snake(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    double w = std::sin(phase * 2 * kPi) * 0.1;
    cairo_new_path(cr);
    cairo_move_to(cr, -0.85, 0.6);
    cairo_curve_to(cr, -0.5, -0.2 + w, -0.1, 0.9 - w, 0.25, 0.1);
    cairo_curve_to(cr, 0.4, -0.25, 0.6, -0.45, 0.55, -0.6);
    // One path serves three strokes: a dark one, a narrower one in the main colour that leaves a
    // rim of 0.06, and a dashed pattern. The first two must keep the path. The dashes are switched
    // off afterwards so that the tongue gets a solid line.
    c.stroke(m.main.shade(-0.5), 0.38, 1, true);
    c.stroke(m.main, 0.26, 1, true);
    double dash[] = {0.12, 0.2};
    cairo_set_dash(cr, dash, 2, 0);
    c.stroke(m.second, 0.12);
    cairo_set_dash(cr, nullptr, 0, 0);
    c.circle(0.58, -0.62, 0.24);
    blob(c, m.main);
    eyes(c, -0.68, 0.1, 0.05, phase);
    polyline(c, {{0.75, -0.55}, {0.95, -0.45}});
    c.stroke(color::kRed, 0.05);
}

void glasses(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    for (int side = -1; side <= 1; side += 2) {
        c.circle(side * 0.45, 0.05, 0.36);
        // The glass is partly see-through. Its path is kept so that the frame can be stroked on
        // the same circle, and the highlight then slides up and down a little over the lens.
        c.fill(color::kBlue.shade(0.6), 0.8, true);
        c.stroke(m.main, 0.13);
        shine(c, side * 0.45 - 0.12, -0.08 + 0.05 * std::sin(phase * 6.28), 0.1, 0.05);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0.05, 0.12, kPi, 2 * kPi);
    c.stroke(m.main, 0.1);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.8, -0.05);
    cairo_line_to(cr, -0.95, -0.25);
    cairo_move_to(cr, 0.8, -0.05);
    cairo_line_to(cr, 0.95, -0.25);
    c.stroke(m.main, 0.1);
}

void kettle(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < 2; ++i) {
        // Two puffs of steam half a cycle apart: at phase 0.25 they are at p = 0.25 and 0.75. They
        // rise from near the tip of the spout, growing and fading as they go.
        double p = std::fmod(phase + i * 0.5, 1.0);
        c.circle(0.85 + p * 0.1, -0.55 - p * 0.35, 0.08 + p * 0.08);
        c.fill(color::kWhite, 0.9 - p * 0.7);
    }
    // The spout is a line stroked twice, which leaves a dark rim of 0.05. It starts inside the
    // area of the body, and the body drawn later hides that end.
    polyline(c, {{0.5, 0.15}, {0.9, -0.45}});
    c.stroke(m.main.shade(-0.5), 0.24, 1, true);
    c.stroke(m.main, 0.14);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -0.35, 0.45, kPi * 1.1, kPi * 1.9);
    c.stroke(m.second, 0.1);
    ellipse(c, 0, 0.25, 0.65, 0.55);
    blob(c, m.main);
    c.circle(0, -0.33, 0.1);
    blob(c, m.second);
    shine(c, -0.3, 0.05, 0.14, 0.08);
}

void gem(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    polygon(c, {{-0.75, -0.25}, {-0.4, -0.7}, {0.4, -0.7}, {0.75, -0.25}, {0, 0.85}});
    blob(c, m.main);
    // The inner edges form one path of two pieces: a line across the widest part, and a line from
    // the top down to the point at the bottom and up again. Their end points lie on the outline
    // drawn before.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.75, -0.25);
    cairo_line_to(cr, 0.75, -0.25);
    cairo_move_to(cr, -0.25, -0.7);
    cairo_line_to(cr, -0.35, -0.25);
    cairo_line_to(cr, 0, 0.85);
    cairo_line_to(cr, 0.35, -0.25);
    cairo_line_to(cr, 0.25, -0.7);
    c.stroke(m.main.shade(0.45), 0.05);
    // The sparkle crosses the upper part from x = -0.35 to 0.35 during the cycle and passes the
    // middle at phase 0.5.
    shapes::sparkle(c, -0.35 + phase * 0.7, -0.45, 0.35, color::kWhite, 0.9);
}

void candle(Canvas& c, const Motif& m, double phase) {
    // The flame flickers twice per cycle, a whole number, so the end of the cycle fits its
    // beginning. The same value shifts the flame sideways and changes its height, so it is tallest
    // when furthest right. The inner flame follows by half as much.
    double flicker = std::sin(phase * 2 * kPi * 2) * 0.06;
    c.roundedRect(-0.28, -0.25, 0.56, 1.1, 0.06);
    blob(c, m.main);
    cairo_rectangle(c.cr(), -0.28, 0.1, 0.56, 0.14);
    c.fill(m.second);
    ellipse(c, flicker, -0.55, 0.18, 0.3 + flicker);
    c.fill(color::kOrange);
    ellipse(c, flicker * 0.5, -0.5, 0.08, 0.16);
    c.fill(color::kYellow);
}

void carrot(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    for (int i = -1; i <= 1; ++i) {
        ellipse(c, 0.45 + i * 0.15, -0.6 + std::sin(phase * 6.28 + i) * 0.03, 0.08, 0.28, 0.6 + i * 0.4);
        blob(c, color::kGreen);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0.15, -0.6);
    cairo_curve_to(cr, 0.6, -0.5, 0.7, -0.2, 0.6, -0.05);
    cairo_line_to(cr, -0.8, 0.85);
    cairo_close_path(cr);
    blob(c, m.main);
    for (int i = 0; i < 3; ++i) {
        // Each mark is 0.25 further left and 0.28 lower than the last, which follows the root down
        // towards its tip.
        polyline(c, {{0.15 - i * 0.25, -0.25 + i * 0.28}, {0.35 - i * 0.25, -0.1 + i * 0.28}});
        c.stroke(m.main.shade(-0.35), 0.05);
    }
}

void guitar(Canvas& c, const Motif& m, double phase) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rotate(cr, 0.6 + std::sin(phase * 2 * kPi) * 0.05);
    // The neck comes first and reaches to y = -0.15, so the upper round of the body, which begins
    // at -0.29, covers its lower end.
    cairo_rectangle(cr, -0.08, -0.95, 0.16, 0.8);
    blob(c, color::kBrown);
    c.circle(0, 0.05, 0.34);
    blob(c, m.main);
    c.circle(0, 0.5, 0.44);
    blob(c, m.main);
    c.circle(0, 0.4, 0.13);
    c.fill(m.main.shade(-0.6));
    cairo_restore(cr);
}

void binoculars(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    for (int side = -1; side <= 1; side += 2) {
        c.roundedRect(side * 0.42 - 0.3, -0.55, 0.6, 1.2, 0.2);
        blob(c, m.main);
        c.circle(side * 0.42, 0.45, 0.24);
        c.fill(color::kBlue.shade(0.5), 1, true);
        c.stroke(m.main.shade(-0.5), kLine);
    }
    // The barrels leave a gap from -0.12 to 0.12. The bridge is 0.3 wide and comes last, so it
    // overlaps both of them.
    cairo_rectangle(c.cr(), -0.15, -0.25, 0.3, 0.4);
    blob(c, m.second);
}

void wagon(Canvas& c, const Motif& m, double phase) {
    c.roundedRect(-0.85, -0.35, 1.6, 0.65, 0.08);
    blob(c, m.main);
    polyline(c, {{0.75, -0.1}, {0.98, -0.5}});
    c.stroke(color::kDark, 0.07);
    for (int side = -1; side <= 1; side += 2) {
        // The wheels are set around x = -0.05, the middle of a box that reaches from -0.85 to
        // 0.75.
        double x = side * 0.5 - 0.05;
        c.circle(x, 0.45, 0.24);
        blob(c, color::kDark.shade(0.2));
        double a = phase * 2 * kPi;
        // The spoke is a line through the hub between two opposite points of the wheel. It makes
        // one full turn per cycle, and both wheels use the same angle.
        polyline(c, {{x + 0.18 * std::cos(a), 0.45 + 0.18 * std::sin(a)}, {x - 0.18 * std::cos(a), 0.45 - 0.18 * std::sin(a)}});
        c.stroke(color::kLightGray, 0.05);
    }
}

void cupcake(Canvas& c, const Motif& m, double phase) {
    (void)phase;
    polygon(c, {{-0.6, 0.05}, {0.6, 0.05}, {0.42, 0.85}, {-0.42, 0.85}});
    blob(c, m.second);
    for (int i = -2; i <= 2; ++i) {
        // The pleats stand 0.22 apart at the top and 0.16 at the bottom, so they lean inwards with
        // the sides of the cup.
        polyline(c, {{i * 0.22, 0.1}, {i * 0.16, 0.8}});
        c.stroke(m.second.shade(-0.3), 0.04);
    }
    for (int i = 0; i < 3; ++i) {
        // Layers of icing get narrower towards the top, with half widths of 0.7, 0.52 and 0.34.
        // Going upwards, each is painted over the one below, and the cherry follows at the end.
        ellipse(c, 0, -0.05 - i * 0.27, 0.7 - i * 0.18, 0.2);
        blob(c, m.main);
    }
    c.circle(0, -0.82, 0.15);
    blob(c, color::kRed);
}

}  // namespace

// Draws motif m around (cx, cy) in the caller's units. Phases 0 and 1 give the same size and the
// same glint, so frames spread over 0 to 1 without the end value can be looped in those respects.
// The radius must not be 0, because cairo would refuse the scale and ignore later drawing on this
// context.
void drawMotif(Canvas& c, const Motif& m, double cx, double cy, double radius, double phase) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The whole motif swells and shrinks by 4 percent once per cycle. With a radius of 50 the
    // scale is 52 at phase 0.25 and 48 at phase 0.75, so the caller needs to leave some room
    // around the picture.
    double breath = 1 + 0.04 * std::sin(phase * 2 * kPi);
    cairo_scale(cr, radius * breath, radius * breath);
    // There is no default, so a kind without a case draws just the glint below. A new kind needs
    // its own line here.
    switch (m.kind) {
    case MotifKind::Ring: ring(c, m, phase); break;
    case MotifKind::Heart: heart(c, m, phase); break;
    case MotifKind::Spiral: spiral(c, m, phase); break;
    case MotifKind::Pinwheel: pinwheel(c, m, phase); break;
    case MotifKind::Flower: flower(c, m, phase); break;
    case MotifKind::Star: star(c, m, phase); break;
    case MotifKind::Face: face(c, m, phase); break;
    case MotifKind::Fruit: fruit(c, m, phase); break;
    case MotifKind::Bug: bug(c, m, phase); break;
    case MotifKind::Fish: fish(c, m, phase); break;
    case MotifKind::Tree: tree(c, m, phase); break;
    case MotifKind::Snowman: snowman(c, m, phase); break;
    case MotifKind::Gift: gift(c, m, phase); break;
    case MotifKind::Sock: sock(c, m, phase); break;
    case MotifKind::Gingerbread: gingerbread(c, m, phase); break;
    case MotifKind::Flag: flag(c, m, phase); break;
    case MotifKind::Jellyfish: jellyfish(c, m, phase); break;
    case MotifKind::Egg: egg(c, m, phase); break;
    case MotifKind::Nest: nest(c, m, phase); break;
    case MotifKind::Volcano: volcano(c, m, phase); break;
    case MotifKind::Xylophone: xylophone(c, m, phase); break;
    case MotifKind::Moon: moon(c, m, phase); break;
    case MotifKind::Glyph: glyph(c, m, phase); break;
    case MotifKind::Origami: origami(c, m, phase); break;
    case MotifKind::Turtle: turtle(c, m, phase); break;
    case MotifKind::Eraser: eraser(c, m, phase); break;
    case MotifKind::Bowl: bowl(c, m, phase); break;
    case MotifKind::Map: map(c, m, phase); break;
    case MotifKind::Sushi: sushi(c, m, phase); break;
    case MotifKind::Boat: boat(c, m, phase); break;
    case MotifKind::Snake: snake(c, m, phase); break;
    case MotifKind::Glasses: glasses(c, m, phase); break;
    case MotifKind::Kettle: kettle(c, m, phase); break;
    case MotifKind::Gem: gem(c, m, phase); break;
    case MotifKind::Candle: candle(c, m, phase); break;
    case MotifKind::Carrot: carrot(c, m, phase); break;
    case MotifKind::Guitar: guitar(c, m, phase); break;
    case MotifKind::Binoculars: binoculars(c, m, phase); break;
    case MotifKind::Wagon: wagon(c, m, phase); break;
    case MotifKind::Cupcake: cupcake(c, m, phase); break;
    case MotifKind::Robot: shapes::robot(c, 0, 0.05, 1.9, m.main, phase); break;
    }
    // Brings back the caller's matrix, clip and line settings before the glint is drawn. The glint
    // therefore uses the caller's units, and its orbit does not follow the swelling of the motif.
    cairo_restore(cr);
    // a glint that circles the motif
    double a = phase * 2 * kPi;
    // The glint runs once around at 0.78 of the radius but brightens twice on the way, between 0
    // and 0.9. It is brightest at phases 0.125 and 0.625 and gone at 0.375 and 0.875.
    double alpha = 0.45 + 0.45 * std::sin(a * 2);
    shapes::sparkle(c, cx + radius * 0.78 * std::cos(a - 1.2), cy + radius * 0.78 * std::sin(a - 1.2),
                    radius * 0.35, color::kWhite, alpha);
}

}  // namespace art
