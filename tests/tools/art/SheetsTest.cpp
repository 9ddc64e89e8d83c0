// Every sprite sheet the tracing layer and its animations load: the sheet is found along the
// search paths, its plist is the texture-packer format 2, every frame the app asks for exists, and
// every frame lies inside the sheet's picture without overlapping another.

#include "ArtFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace arttest;

namespace {

// Zero-pads the index to five digits, so ("egg", 3) gives "egg_00003.png". For an index that isn't
// negative the suffix needs at most 16 bytes with its terminator, which is what buf holds.
std::string numbered(const std::string& base, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "_%05d.png", i);
    return base + buf;
}

// One sheet to check. The test walks the frames in order and collects their rectangles in that
// same order, so one index serves both lists when it names two overlapping frames.
struct SheetCase {
    std::string sheet;                // the name the app loads: "<sheet>.plist"
    std::vector<std::string> frames;  // frame names the app asks for
};

// The sheets of the animation presets: base name of every animation id, the sheet "<base>-sheet"
// (the yellow star sheet is named as it is), the frame bases and their 16 frames each.
std::vector<SheetCase> animationSheets() {
    const char* bases[] = {"rainbow-circle1", "twirl-violet", "twirl-orange", "cercle-orange", "windmill",
                           "windmill-rainbow", "sunflower", "seastar", "tiger", "cupcake", "cupcake2", "apple",
                           "santa", "gift", "sock", "sapin", "epice", "snowman", "bee", "dog", "zebra",
                           "unitedstates", "ladybug", "fish", "kiwi", "orange", "pineapple", "jellyfish", "yak",
                           "egg", "nest", "volcano", "xylophone", "moon", "questionmark", "insect", "duck", "cow",
                           "shrimp", "origami", "turtle", "giraffe", "bear", "eraser", "koala", "rhino",
                           "watermelon", "cigale-cicada", "soba", "map", "eggplant", "chicken", "teddybear", "cat",
                           "nori", "scissors", "boat", "snake", "bean", "mandarin", "glasses", "chinesepeach",
                           "kettle", "voilier", "lion", "ruby", "lemon", "candle", "crocodile", "carrot", "ukulele",
                           "jumelle", "wagon", "hibou", "dauphin", "android1", "android2", "android3", "android4",
                           "android5", "android6"};
    // For these bases the sheet's file name keeps the hyphen while its frames use an underscore:
    // "twirl-violet-sheet.plist" holds "twirl_violet_00000.png". A hyphenated base that isn't
    // listed here, such as "cigale-cicada", is looked up with the hyphen in both places.
    const std::pair<std::string, std::string> renamed[] = {
        {"rainbow-circle1", "rainbow_circle1"}, {"twirl-violet", "twirl_violet"}, {"twirl-orange", "twirl_orange"},
        {"cercle-orange", "cercle_orange"}, {"windmill-rainbow", "windmill_rainbow"}};
    std::vector<SheetCase> cases;
    // Builds one case from a sheet name and its frame bases, giving each base the indices 0 to 15.
    // A sheet may carry several bases, which is why the parameter is a list.
    auto add = [&](const std::string& sheet, const std::vector<std::string>& frameBases) {
        SheetCase c{sheet, {}};
        for (const auto& b : frameBases)
            for (int i = 0; i < 16; ++i) c.frames.push_back(numbered(b, i));
        cases.push_back(c);
    };
    for (const char* b : bases) {
        std::string frames = b;
        // r.first is a std::string, so this compares the text with b and not two pointers.
        for (const auto& r : renamed)
            if (r.first == b) frames = r.second;
        add(std::string(b) + "-sheet", {frames});
    }
    // The hearts share a single sheet: 4 colours times 4 finishes make 16 bases, and with 16
    // frames each that is 256 frames in one picture.
    std::vector<std::string> hearts;
    for (const char* colour : {"heart-red", "heart-pink1", "heart-pink2", "heart-white"})
        for (const char* finish : {"-light1", "-multilight", "-bevel", "-glow"}) hearts.push_back(std::string(colour) + finish);
    add("heart1-sheet", hearts);
    add("stars-sheet-org", {"large_star_yellow"});
    return cases;
}

std::vector<SheetCase> allSheets() {
    std::vector<SheetCase> cases = animationSheets();
    // These names carry no padded index, so they are listed in full instead of going through
    // numbered().
    cases.push_back({"TP-white_circle", {"whitecircle-2.png", "whitecircle-10.png", "whitecircle-15.png", "whitecircle-20.png"}});
    SheetCase stars{"anim/stepbystep-star-sheet", {}};
    // This sequence has 28 frames, 0 to 27, so add() with its fixed 16 doesn't fit it.
    for (int i = 0; i < 28; ++i) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "stepbystep_star_%05d.png", i);
        stars.frames.push_back(buf);
    }
    cases.push_back(stars);
    return cases;
}

// Two rectangles overlap only if their spans cross on both axes. The comparisons are strict, so
// frames that merely share an edge pass: x 0 with width 10 beside x 10 gives 10 < 10, which is
// false.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// A failed ASSERT ends the whole test, so the sheets after it go unchecked in that run, while a
// failed EXPECT lets the loop go on. The trace adds the sheet's name to either message.
TEST(SpriteSheets, EverySheetHoldsItsFramesInsideItsPicture) {
    for (const auto& sheet : allSheets()) {
        SCOPED_TRACE(sheet.sheet);
        std::string plistPath = resolve(sheet.sheet + ".plist", "ipad");
        ASSERT_FALSE(plistPath.empty()) << "not found along the search paths";
        // The nodes fetched below belong to this tree, so root has to outlive meta, frames and
        // each f.
        Plist root = loadPlist(plistPath);
        ASSERT_TRUE(root);
        plist_t meta = plist_dict_get_item(root.get(), "metadata");
        plist_t frames = plist_dict_get_item(root.get(), "frames");
        ASSERT_TRUE(meta && frames);
        EXPECT_EQ(numberAt(meta, "format"), 2);

        // The texture lies beside the plist and has the size the metadata gives.
        std::string folder = plistPath.substr(0, plistPath.rfind('/') + 1);
        // The texture name is taken relative to the plist's own folder, not searched for along the
        // paths again.
        std::string texture = stringAt(meta, "textureFileName");
        PngInfo png = pngInfo(readFile(folder + texture));
        ASSERT_TRUE(png.ok) << texture;
        int w = 0, h = 0;
        ASSERT_TRUE(parseSize(stringAt(meta, "size"), w, h));
        EXPECT_EQ(w, png.width);
        EXPECT_EQ(h, png.height);

        std::vector<Rect> rects;
        for (const auto& name : sheet.frames) {
            plist_t f = plist_dict_get_item(frames, name.c_str());
            ASSERT_TRUE(f) << "missing frame " << name;
            Rect r;
            ASSERT_TRUE(parseRect(stringAt(f, "frame"), r)) << name;
            // The right and bottom edges may touch the picture's border: x 100 with width 28 fits
            // a picture 128 wide.
            EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= png.width && r.y + r.h <= png.height)
                << name << " lies outside the picture";
            int sw = 0, sh = 0;
            ASSERT_TRUE(parseSize(stringAt(f, "sourceSize"), sw, sh));
            // Together with the zero offset this demands untrimmed frames: the packed rectangle is
            // as large as the source picture.
            EXPECT_TRUE(sw == r.w && sh == r.h) << name;
            EXPECT_EQ(stringAt(f, "offset"), "{0,0}");
            plist_t rotated = plist_dict_get_item(f, "rotated");
            ASSERT_TRUE(rotated && plist_get_node_type(rotated) == PLIST_BOOLEAN);
            rects.push_back(r);
        }
        // Compares each pair once, 32640 pairs for the 256 heart frames. A name listed twice would
        // fail here, as its rectangle overlaps itself.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t k = i + 1; k < rects.size(); ++k)
                ASSERT_FALSE(overlaps(rects[i], rects[k])) << sheet.frames[i] << " overlaps " << sheet.frames[k];
    }
}

TEST(SpriteSheets, WhiteCirclesGrowWithTheirNumber) {
    Plist root = loadPlist(resolve("TP-white_circle.plist", "ipad"));
    ASSERT_TRUE(root);
    plist_t frames = plist_dict_get_item(root.get(), "frames");
    // Starting from 0 makes the first circle's width positive too; after that each must be
    // strictly wider than the one before, so the names have to stay in ascending order of their
    // number.
    int previous = 0;
    for (const char* name : {"whitecircle-2.png", "whitecircle-10.png", "whitecircle-15.png", "whitecircle-20.png"}) {
        Rect r;
        ASSERT_TRUE(parseRect(stringAt(plist_dict_get_item(frames, name), "frame"), r)) << name;
        EXPECT_GT(r.w, previous) << name;
        previous = r.w;
    }
}

// The pen's success burst flies three of these per second point over the letter: sparkles whose
// solid part is a small share of their box, so that the letter stays readable under them.
TEST(SpriteSheets, SuccessSparklesLeaveTheLetterVisible) {
    Plist root = loadPlist(resolve("TP-white_circle.plist", "ipad"));
    ASSERT_TRUE(root);
    plist_t frames = plist_dict_get_item(root.get(), "frames");
    Pixels sheet = loadPixels(resolve("TP-white_circle.png", "ipad"));
    ASSERT_GT(sheet.width, 0);
    for (const char* name : {"whitecircle-10.png", "whitecircle-15.png", "whitecircle-20.png"}) {
        Rect r;
        ASSERT_TRUE(parseRect(stringAt(plist_dict_get_item(frames, name), "frame"), r)) << name;
        // Counts pixels with alpha above 160, so a soft glow around the core doesn't weigh in. The
        // frame's rectangle is in sheet coordinates, hence the loops start at r.x and r.y.
        int solid = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) solid += sheet.at(x, y)[3] > 160;
        EXPECT_GT(solid, 0) << name;
        // Less than a quarter of the box may be solid: a 40 by 40 frame passes with 399 such
        // pixels and fails with 400. A plain filled disc covers about 79% of its box and would
        // fail.
        EXPECT_LT(solid, r.w * r.h / 4) << name << ": " << solid << " solid pixels";
    }
}
