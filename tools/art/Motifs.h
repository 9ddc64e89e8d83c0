#pragma once

#include "tools/art/Canvas.h"

namespace art {

// The little pictures of the ink animations: each sheet draws one motif in its colours; the
// frames of an animation differ by a phase (0 .. 1) that makes them breathe, turn or twinkle.
enum class MotifKind {
    Ring, Heart, Spiral, Pinwheel, Flower, Star, Face, Fruit, Bug, Fish, Tree, Snowman, Gift, Sock,
    Gingerbread, Flag, Jellyfish, Egg, Nest, Volcano, Xylophone, Moon, Glyph, Origami, Turtle, Eraser,
    Bowl, Map, Sushi, Boat, Snake, Glasses, Kettle, Gem, Candle, Carrot, Guitar, Binoculars, Wagon,
    Cupcake, Robot
};

// Face variants: ears and what the face wears.
enum FaceEars { kEarsNone, kEarsRound, kEarsPointy, kEarsFloppy, kEarsHorns, kEarsBig };
enum FaceLook { kLookPlain, kLookStripes, kLookSpots, kLookMane, kLookSanta, kLookBeak, kLookComb, kLookHorn,
                kLookOwl, kLookTeeth };

struct Motif {
    MotifKind kind = MotifKind::Ring;
    Rgb main = color::kMain;
    Rgb second = color::kWhite;
    Rgb third = color::kDark;
    int variant = 0;         // kind-specific: face ears * 10 + look, fruit shape, heart finish, ...
    const char* glyph = "";  // the symbol of a Glyph motif
};

// Draws the motif centred on (cx, cy) at a radius of about `radius`.
void drawMotif(Canvas& c, const Motif& motif, double cx, double cy, double radius, double phase);

}  // namespace art
