// Sprite sheets: the ink animations of the tracing presets (one sheet per animation, 16 frames per
// animation named "<base>_%05d.png"), the white-circle sheet of dots and success sprites, and the
// star sheet of the five-step mode.

#include "tools/art/ArtOutput.h"
#include "tools/art/Canvas.h"
#include "tools/art/Motifs.h"
#include "tools/art/Pictures.h"
#include "tools/art/Shapes.h"
#include "tools/art/SpriteSheet.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace art {

namespace {

// Builds animated sprite sheets frame by frame and writes each as a plist with its picture. A
// catalogue pairs sheet names with the base names of their frames and a motif; makeInkSheet turns
// each entry into frames by drawing the motif at 16 successive phases. Two further makers draw the
// white dots and sparkles, and the swaying star. All three follow the same order: add a named
// frame, draw on the canvas that comes back, and write the sheet once its frames are done. Frame
// names are built here from base name and index, so they have to stay in step with whatever plays
// them.
constexpr int kInkFrame = 64;
// Sets both the number of frames per animation and the phase step between them, 1/16 of a cycle.
constexpr int kInkFrames = 16;
constexpr int kStarFrame = 80;
constexpr int kStarFrames = 28;

// Pads the index to five digits: base "bee" and index 3 give "bee_00003.png".
std::string frameName(const std::string& base, int index) {
    // Large enough for any non-negative 32-bit index: an underscore, ten digits, ".png" and the
    // terminator make exactly 16.
    char number[16];
    std::snprintf(number, sizeof number, "_%05d.png", index);
    return base + number;
}

struct InkSheet {
    std::string sheet;                  // sheet name: its files are "<sheet>.plist" and "<sheet>.png"
    std::vector<std::string> frames;    // base names of its animations
    // Drawn as it stands for every animation of the sheet, except for hearts, whose colour and
    // finish are worked out from the frame name.
    Motif motif;
};

// Packs two choices into the motif's single variant number, ears in the tens and look in the
// units: ears 2 with look 3 gives 23. A look of 10 or more would run into the next ears value.
Motif face(const Rgb& fur, const Rgb& muzzle, int ears, int look, const Rgb& marks = color::kDark) {
    return Motif{MotifKind::Face, fur, muzzle, marks, ears * 10 + look};
}
// Mind the order of the arguments: the variant comes before the third colour here, but after it in
// Motif. A row that wants its own third colour must therefore spell out the variant too.
Motif kind(MotifKind k, const Rgb& a, const Rgb& b = color::kWhite, int variant = 0, const Rgb& c = color::kDark) {
    return Motif{k, a, b, c, variant};
}
// Sets the kind, one tone and the symbol; the other members keep their defaults.
Motif glyph(const Rgb& tone, const char* symbol) {
    Motif m{MotifKind::Glyph, tone};
    m.glyph = symbol;
    return m;
}

// One sheet per animation base name; the frame base names differ from the sheet's name for a few.
std::vector<InkSheet> catalogue() {
    // Local colours for tones that several rows share.
    const Rgb brown = color::kBrown, cream = Rgb(250, 236, 205), grey = Rgb(160, 160, 170);
    struct Entry {
        const char* base;
        // Must not be null, as its first character is read below.
        const char* frames;  // "" when the frames carry the base name
        Motif motif;
    };
    // One row makes one sheet with one animation. The second column is filled where the frames use
    // an underscore and the sheet a hyphen: "twirl-violet-sheet" holds "twirl_violet_00000.png"
    // and its followers. Rows can share a drawing through kind and variant and differ by colour
    // alone, as "orange" and "mandarin" do. To add a picture, add a row; the loop below needs no
    // change.
    const Entry entries[] = {
        {"rainbow-circle1", "rainbow_circle1", kind(MotifKind::Ring, color::kMain, color::kWhite, 1)},
        {"twirl-violet", "twirl_violet", kind(MotifKind::Spiral, Rgb(150, 70, 200))},
        {"twirl-orange", "twirl_orange", kind(MotifKind::Spiral, color::kOrange)},
        {"cercle-orange", "cercle_orange", kind(MotifKind::Ring, color::kOrange)},
        {"windmill", "", kind(MotifKind::Pinwheel, color::kMain, color::kYellow)},
        {"windmill-rainbow", "windmill_rainbow", kind(MotifKind::Pinwheel, color::kMain, color::kYellow, 1)},
        {"sunflower", "", kind(MotifKind::Flower, color::kYellow, brown)},
        {"seastar", "", kind(MotifKind::Star, Rgb(255, 120, 80), color::kYellow, 1)},
        {"tiger", "", face(color::kOrange, cream, kEarsRound, kLookStripes)},
        {"cupcake", "", kind(MotifKind::Cupcake, color::kPink.shade(0.4), color::kBlue)},
        {"cupcake2", "", kind(MotifKind::Cupcake, color::kMain.shade(0.4), color::kYellow)},
        {"apple", "", kind(MotifKind::Fruit, color::kRed, color::kGreen, 0)},
        {"santa", "", face(color::kSkin, Rgb(255, 200, 190), kEarsNone, kLookSanta)},
        {"gift", "", kind(MotifKind::Gift, color::kRed, color::kYellow)},
        {"sock", "", kind(MotifKind::Sock, color::kRed, color::kWhite)},
        {"sapin", "", kind(MotifKind::Tree, color::kGreen)},
        {"epice", "", kind(MotifKind::Gingerbread, Rgb(190, 120, 60))},
        {"snowman", "", kind(MotifKind::Snowman, color::kRed, color::kWhite, 0, color::kDark)},
        {"bee", "", kind(MotifKind::Bug, color::kYellow, color::kWhite, 0, color::kDark)},
        {"dog", "", face(Rgb(210, 160, 100), cream, kEarsFloppy, kLookPlain)},
        {"zebra", "", face(color::kWhite, Rgb(220, 220, 220), kEarsPointy, kLookStripes)},
        {"unitedstates", "", kind(MotifKind::Flag, color::kRed, Rgb(40, 60, 150))},
        {"ladybug", "", kind(MotifKind::Bug, color::kRed, color::kWhite, 1)},
        {"fish", "", kind(MotifKind::Fish, color::kOrange, color::kYellow, 0)},
        {"kiwi", "", kind(MotifKind::Fruit, Rgb(140, 200, 60), color::kWhite, 3)},
        {"orange", "", kind(MotifKind::Fruit, color::kOrange, color::kGreen, 1)},
        {"pineapple", "", kind(MotifKind::Fruit, color::kYellow, color::kGreen, 2)},
        {"jellyfish", "", kind(MotifKind::Jellyfish, color::kPink.shade(0.3), color::kPink)},
        {"yak", "", face(brown, cream, kEarsHorns, kLookPlain)},
        {"egg", "", kind(MotifKind::Egg, cream, color::kMain.shade(0.3))},
        {"nest", "", kind(MotifKind::Nest, brown, color::kBlue.shade(0.4))},
        {"volcano", "", kind(MotifKind::Volcano, Rgb(130, 90, 70), color::kOrange)},
        {"xylophone", "", kind(MotifKind::Xylophone, color::kMain)},
        {"moon", "", kind(MotifKind::Moon, color::kYellow)},
        {"questionmark", "", glyph(color::kPurple, "?")},
        {"insect", "", kind(MotifKind::Bug, color::kGreen, color::kWhite, 2)},
        {"duck", "", face(color::kYellow, color::kOrange, kEarsNone, kLookBeak)},
        {"cow", "", face(color::kWhite, Rgb(255, 190, 200), kEarsRound, kLookSpots)},
        {"shrimp", "", kind(MotifKind::Fish, Rgb(255, 130, 110), color::kWhite, 1)},
        {"origami", "", kind(MotifKind::Origami, color::kPink)},
        {"turtle", "", kind(MotifKind::Turtle, color::kGreen, Rgb(150, 210, 90))},
        {"giraffe", "", face(color::kYellow, cream, kEarsHorns, kLookSpots, brown)},
        {"bear", "", face(brown, cream, kEarsRound, kLookPlain)},
        {"eraser", "", kind(MotifKind::Eraser, color::kPink.shade(0.4), color::kBlue)},
        {"koala", "", face(grey, Rgb(230, 230, 235), kEarsBig, kLookPlain)},
        {"rhino", "", face(grey, Rgb(200, 200, 210), kEarsPointy, kLookHorn)},
        {"watermelon", "", kind(MotifKind::Fruit, Rgb(240, 70, 90), color::kGreen, 4)},
        {"cigale-cicada", "", kind(MotifKind::Bug, Rgb(120, 140, 60), color::kWhite, 3)},
        {"soba", "", kind(MotifKind::Bowl, color::kRed, Rgb(230, 200, 140))},
        {"map", "", kind(MotifKind::Map, cream)},
        {"eggplant", "", kind(MotifKind::Fruit, Rgb(120, 60, 160), color::kGreen, 5)},
        {"chicken", "", face(color::kWhite, color::kOrange, kEarsNone, kLookComb)},
        {"teddybear", "", face(Rgb(220, 170, 110), cream, kEarsRound, kLookPlain)},
        {"cat", "", face(Rgb(150, 150, 160), color::kWhite, kEarsPointy, kLookPlain)},
        {"nori", "", kind(MotifKind::Sushi, Rgb(40, 60, 40), color::kOrange)},
        {"scissors", "", glyph(color::kMain, "\xE2\x9C\x82")},
        {"boat", "", kind(MotifKind::Boat, color::kRed, color::kWhite, 0)},
        {"snake", "", kind(MotifKind::Snake, color::kGreen, color::kYellow)},
        {"bean", "", kind(MotifKind::Fruit, Rgb(120, 190, 60), color::kGreen, 6)},
        {"mandarin", "", kind(MotifKind::Fruit, Rgb(255, 150, 30), color::kGreen, 1)},
        {"glasses", "", kind(MotifKind::Glasses, color::kPurple)},
        {"chinesepeach", "", kind(MotifKind::Fruit, Rgb(255, 160, 150), color::kGreen, 7)},
        {"kettle", "", kind(MotifKind::Kettle, color::kMain, color::kDark)},
        {"voilier", "", kind(MotifKind::Boat, color::kBlue, color::kWhite, 1)},
        {"lion", "", face(color::kYellow, cream, kEarsRound, kLookMane, color::kDark)},
        {"ruby", "", kind(MotifKind::Gem, color::kRed)},
        {"lemon", "", kind(MotifKind::Fruit, Rgb(250, 230, 40), color::kGreen, 5)},
        {"candle", "", kind(MotifKind::Candle, color::kWhite, color::kRed)},
        {"crocodile", "", face(color::kGreen, Rgb(160, 210, 110), kEarsNone, kLookTeeth)},
        {"carrot", "", kind(MotifKind::Carrot, color::kOrange)},
        {"ukulele", "", kind(MotifKind::Guitar, Rgb(230, 160, 80))},
        {"jumelle", "", kind(MotifKind::Binoculars, color::kDark.shade(0.25), color::kGray)},
        {"wagon", "", kind(MotifKind::Wagon, color::kRed)},
        {"hibou", "", face(brown, cream, kEarsPointy, kLookOwl)},
        {"dauphin", "", kind(MotifKind::Fish, color::kBlue, color::kBlue, 2)},
    };
    std::vector<InkSheet> sheets;
    for (const auto& e : entries) {
        // An empty string has the terminator as its first character, so the test fails and the
        // base name is used instead.
        std::string frames = *e.frames ? e.frames : e.base;
        // "bee" becomes the sheet "bee-sheet" with the single animation "bee".
        sheets.push_back({std::string(e.base) + "-sheet", {frames}, e.motif});
    }
    // The heart sheet holds sixteen animations: four colours, each with four finishes.
    InkSheet hearts{"heart1-sheet", {}, kind(MotifKind::Heart, color::kRed)};
    // Joins every colour with every finish, from "heart-red-light1" to "heart-white-glow". With 16
    // frames each, this sheet holds 256 pictures. heartMotif looks for these words in the names,
    // so rename them in both places.
    for (const char* colour : {"heart-red", "heart-pink1", "heart-pink2", "heart-white"})
        for (const char* finish : {"-light1", "-multilight", "-bevel", "-glow"})
            hearts.frames.push_back(std::string(colour) + finish);
    sheets.push_back(hearts);
    // Written out by hand because neither the sheet name nor the frame name follows the pattern of
    // the table.
    sheets.push_back({"stars-sheet-org", {"large_star_yellow"}, kind(MotifKind::Star, color::kYellow)});
    const Rgb robots[] = {color::kLime, color::kMain, color::kOrange, color::kPink, color::kPurple, color::kRed};
    // File numbers start at 1 and the colours at 0, so "android1" is lime. The bound must match
    // the length of the robots array.
    for (int i = 0; i < 6; ++i) {
        std::string base = "android" + std::to_string(i + 1);
        sheets.push_back({base + "-sheet", {base}, kind(MotifKind::Robot, robots[i])});
    }
    return sheets;
}

// The heart animations differ by colour (first part of the name) and finish (second part).
Motif heartMotif(const std::string& name) {
    // Red is the starting colour and variant 0 the starting finish, so "red" and "light1" need no
    // test of their own. "heart-pink2-bevel" ends up with the paler pink and variant 2.
    Motif m = kind(MotifKind::Heart, Rgb(230, 30, 60));
    if (name.find("pink1") != std::string::npos) m.main = Rgb(255, 105, 180);
    if (name.find("pink2") != std::string::npos) m.main = Rgb(255, 165, 205);
    if (name.find("white") != std::string::npos) m.main = Rgb(255, 248, 250);
    // "-light1" doesn't contain "multilight", so the plain finish isn't caught by this test.
    if (name.find("multilight") != std::string::npos) m.variant = 1;
    if (name.find("bevel") != std::string::npos) m.variant = 2;
    if (name.find("glow") != std::string::npos) m.variant = 3;
    return m;
}

// Puts all animations of the entry into one sheet, one after another, and writes it at the end.
void makeInkSheet(ArtOutput& out, const InkSheet& ink) {
    SpriteSheet sheet;
    for (const auto& base : ink.frames) {
        // For hearts the catalogue's motif serves as a marker only: it is replaced by one made
        // from this animation's name.
        Motif motif = ink.motif.kind == MotifKind::Heart ? heartMotif(base) : ink.motif;
        // The phase passed on is i / 16, so it runs from 0 to 0.9375 and never reaches 1. In a
        // repeating animation the last frame then leads into the first without showing the same
        // phase twice.
        for (int i = 0; i < kInkFrames; ++i) {
            // The canvas belongs to the sheet. It is drawn on before the next frame is added, and
            // no reference is held beyond that.
            Canvas& c = sheet.addFrame(frameName(base, i), kInkFrame, kInkFrame);
            drawMotif(c, motif, kInkFrame / 2.0, kInkFrame / 2.0, kInkFrame * 0.4, double(i) / kInkFrames);
        }
    }
    // The entry's sheet name has no extension; the plist's is added here.
    sheet.write(out, layout::kEdition + ink.sheet + ".plist");
}

// White pictures tinted by the layer: "whitecircle-2" is the model's dot, a disc of radius 2;
// "whitecircle-10", "-15" and "-20" fly off a letter traced with the pen at its success (three per
// second point, growing as they go): sparkles about as wide as their number, mostly rays and
// glow, so that the letter stays readable under the burst.
void makeWhiteCircles(ArtOutput& out) {
    SpriteSheet sheet;
    // A disc of radius 2 in the middle of 6 by 6 pixels leaves one clear pixel all round for its
    // soft edge.
    Canvas& dot = sheet.addFrame("whitecircle-2.png", 6, 6);
    dot.circle(3, 3, 2);
    dot.fill(color::kWhite);
    for (int size : {10, 15, 20}) {
        // Four pixels more than the nominal size: the sides are 14, 19 and 24.
        const int side = size + 4;
        // Dividing by 2.0 keeps the half pixel: the middle of the 19-pixel frame is 9.5, where an
        // integer division would give 9 and shift the picture.
        const double mid = side / 2.0;
        Canvas& c = sheet.addFrame("whitecircle-" + std::to_string(size) + ".png", side, side);
        c.circle(mid, mid, size * 0.3);
        // Fades to nothing at the radius of the circle just drawn, 6 pixels for size 20, so the
        // glow has no visible edge.
        c.fillRadial(color::kWhite, 0.7, color::kWhite, 0, mid, mid, size * 0.3);
        shapes::sparkle(c, mid, mid, size, color::kWhite, 1);
    }
    sheet.write(out, layout::kEdition + "TP-white_circle.plist");
}

// The star of the five-step mode: 28 frames of a golden star that shines and sways; the mode
// plays them forwards and back.
void makeStepStars(ArtOutput& out) {
    constexpr double kPi = 3.14159265358979323846;
    SpriteSheet sheet;
    for (int i = 0; i < kStarFrames; ++i) {
        // Divided by 27, not 28, so the first frame is at exactly 0 and the last at exactly 1.
        // This suits a sheet played forwards and back, where the ends are turning points; the ink
        // frames divide by their full count.
        double p = double(i) / (kStarFrames - 1);
        char name[40];
        // The name takes 25 characters and a terminator, well within the 40 of the buffer.
        std::snprintf(name, sizeof name, "stepbystep_star_%05d.png", i);
        Canvas& c = sheet.addFrame(name, kStarFrame, kStarFrame);
        double cx = kStarFrame / 2.0, cy = kStarFrame / 2.0;
        // Rises from 0.25 at both ends of the sheet to nearly 0.6 in the middle.
        double glow = 0.25 + 0.35 * std::sin(p * kPi);
        c.circle(cx, cy, kStarFrame * 0.48);
        c.fillRadial(color::kYellow.shade(0.5), glow, color::kYellow, 0, cx, cy, kStarFrame * 0.48);
        // One full swing over the sheet: upright at the start, the middle and the end, and leaning
        // by up to 0.12 to either side between them.
        double sway = std::sin(p * 2 * kPi) * 0.12;
        // The star also swells slightly, from a radius of 30.4 at the ends to about 32 halfway.
        shapes::rewardStar(c, cx, cy, kStarFrame * 0.4 * (0.95 + 0.05 * std::sin(p * kPi)), Rgb(255, 200, 30), sway);
        // The glint crosses the star from x 20 to x 60. Since y points down, the sine makes it
        // sink from 26 to about 36 and rise again.
        shapes::sparkle(c, cx - 20 + 40 * p, cy - 14 + 10 * std::sin(p * kPi), 16, color::kWhite, 0.9);
    }
    // This sheet goes under the base folder, whereas the ink and white-circle sheets go under the
    // edition folder.
    sheet.write(out, layout::kBase + "anim/stepbystep-star-sheet.plist");
}

}  // namespace

// The list returned by catalogue() is a temporary, which the range-based for keeps alive until its
// loop ends.
void makeInkSheets(ArtOutput& out) {
    for (const auto& ink : catalogue()) makeInkSheet(out, ink);
    makeWhiteCircles(out);
    makeStepStars(out);
}

}  // namespace art
