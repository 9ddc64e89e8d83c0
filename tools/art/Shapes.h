#pragma once

#include "tools/art/Canvas.h"

// Icons shared by several pictures. Every icon is drawn centred on (cx, cy) inside a square of
// side `size`, in one colour unless said otherwise, so that it can be tinted by the engine when it
// is drawn in white.

namespace art::shapes {

// A chunky arrow; `angle` in degrees, 0 points up, 90 right.
void arrow(Canvas& c, double cx, double cy, double size, double angle, const Rgb& color);
// An open chevron "<" (left) or ">" (right).
void chevron(Canvas& c, double cx, double cy, double size, bool right, const Rgb& color, double width);
void cross(Canvas& c, double cx, double cy, double size, const Rgb& color, double width);
void plus(Canvas& c, double cx, double cy, double size, const Rgb& color, double width);
void check(Canvas& c, double cx, double cy, double size, const Rgb& color, double width);
void speaker(Canvas& c, double cx, double cy, double size, const Rgb& color);
void pencil(Canvas& c, double cx, double cy, double size, double angle);
void people(Canvas& c, double cx, double cy, double size, const Rgb& color);
void parentAndChild(Canvas& c, double cx, double cy, double size, const Rgb& color);
void gear(Canvas& c, double cx, double cy, double size, const Rgb& color);
void sliders(Canvas& c, double cx, double cy, double size, const Rgb& color);
void resetArrow(Canvas& c, double cx, double cy, double size, const Rgb& color);
void worksheet(Canvas& c, double cx, double cy, double size);
void folder(Canvas& c, double cx, double cy, double size, const Rgb& color);
void file(Canvas& c, double cx, double cy, double size, const Rgb& color);
void sparkle(Canvas& c, double cx, double cy, double size, const Rgb& color, double alpha);
void tablet(Canvas& c, double cx, double cy, double width, double height);
// A friendly robot; `tone` colours its body, `phase` (0..1) blinks the eyes and swings the arms.
void robot(Canvas& c, double cx, double cy, double size, const Rgb& tone, double phase);
// Five-pointed star with a highlight, the reward shape of the app.
void rewardStar(Canvas& c, double cx, double cy, double radius, const Rgb& color, double rotation = 0);

}  // namespace art::shapes
