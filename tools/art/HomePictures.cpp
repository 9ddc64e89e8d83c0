// Pictures of the splash and home screens: background, splash card, title, the item-menu buttons
// of every handwriting style, the corner buttons (in English and French), the robot and rate
// buttons, and the other-apps button and icons.

#include "tools/art/ArtOutput.h"
#include "tools/art/Canvas.h"
#include "tools/art/Pictures.h"
#include "tools/art/Shapes.h"
#include "tools/art/StyleWriting.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace art {

namespace {

// Draws a set of fixed-size pictures with Cairo and hands each one to the output as a PNG. The
// entry point at the end runs one maker per group of pictures, and the makers share no canvas, so
// a drawing state never leaks from one picture to the next. Within a picture the order of calls is
// the stacking order: later paint covers earlier paint. Repeated frames, such as item buttons,
// corner tabs and app icons, go through a helper that prepares the canvas and writes the file,
// while the caller supplies the tone and the content. Lettering comes from a font or from a
// style's own strokes, depending on what is loaded.
const std::string kUi = layout::kBase + "ui/";

// The suffix goes between the picture's name and ".png", and the flag picks the label's language.
struct Language {
    std::string suffix;
    bool french;
};
// The unsuffixed file and the "-EN" file get the same English labels, so a picture made for this
// table comes out as three files with two different contents.
const Language kLanguages[] = {{"", false}, {"-EN", false}, {"-FR", true}};

// Offsets and radii are multiples of s, so the cloud scales as a whole. Its lowest point is y + s,
// from the first disc: the clouds of the background end at 62 + 34 = 96, 70 + 30 = 100 and 92 + 24
// = 116, above the menu grid that begins at 130.
void cloud(Canvas& c, double x, double y, double s, double alpha) {
    // Each row is x offset, y offset and radius.
    const double parts[][3] = {{0, 0, 1}, {0.9, 0.15, 0.75}, {-0.9, 0.2, 0.7}, {0.35, -0.45, 0.8}, {-0.4, -0.3, 0.65}};
    for (const auto& p : parts) {
        c.circle(x + p[0] * s, y + p[1] * s, p[2] * s);
        // The discs are filled one by one, so a translucent cloud is denser where they overlap:
        // two layers at 0.75 cover 1 - 0.25 * 0.25, about 0.94.
        c.fill(color::kWhite, alpha);
    }
}

// Painted from back to front: sky, glow, clouds, far hill, near hill, sparkles. Moving a step
// changes what hides what.
void makeBackground(ArtOutput& out) {
    const int w = 1024, h = 768;
    Canvas c(w, h);
    cairo_rectangle(c.cr(), 0, 0, w, h);
    c.fillVertical(color::kMain.shade(0.35), color::kMain.shade(0.85), 0, h);
    // soft sun glow and clouds
    c.circle(860, 120, 200);
    // The gradient has the same centre and radius as the circle path, so the glow reaches zero
    // alpha right at the path's edge and shows no rim.
    c.fillRadial(color::kWhite, 0.55, color::kWhite, 0, 860, 120, 200);
    // The item menus lay their grid over the middle of this picture from y 130 down: clouds and
    // sparkles stay in the band above it (or on the hills), clear of the letters.
    cloud(c, 300, 62, 34, 0.75);
    cloud(c, 560, 70, 30, 0.6);
    cloud(c, 760, 92, 24, 0.55);
    // rolling hills
    cairo_t* cr = c.cr();
    // Starts from an empty path; any segment left over would be filled together with the hill.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 600);
    cairo_curve_to(cr, 220, 520, 420, 650, 640, 590);
    // This curve starts where the previous one ended, at (640, 590). The crest is then closed
    // through the two bottom corners of the picture, so the hill fills everything below it.
    cairo_curve_to(cr, 820, 540, 930, 560, 1024, 600);
    cairo_line_to(cr, 1024, 768);
    cairo_line_to(cr, 0, 768);
    cairo_close_path(cr);
    // The gradient begins at 540, a little above the crest's highest point near 560, and ends at
    // the bottom edge.
    c.fillVertical(color::kLime.shade(0.35), color::kLime.shade(-0.05), 540, 768);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 690);
    cairo_curve_to(cr, 260, 630, 560, 730, 1024, 660);
    cairo_line_to(cr, 1024, 768);
    cairo_line_to(cr, 0, 768);
    cairo_close_path(cr);
    c.fillVertical(color::kGreen.shade(0.3), color::kGreen.shade(-0.05), 640, 768);
    // a few faint sparkles
    const double sparkles[][3] = {{150, 40, 18}, {430, 28, 14}, {660, 112, 12}, {990, 110, 16}, {860, 735, 14}};
    for (const auto& s : sparkles) shapes::sparkle(c, s[0], s[1], s[2], color::kWhite, 0.7);
    out.writePng(kUi + "mainMenuBackground.png", c);
}

// The outline is computed from the size passed in, 10.24 for 64 and 24 for 150. Pass the wanted
// size here: changing the size field afterwards leaves the rim at its old width. No width limit is
// set, so callers with long text add their own.
TextStyle titleStyle(double size) {
    TextStyle t;
    t.face = Face::SerifBold;
    t.size = size;
    t.slant = 0.22;
    t.fill = color::kWhite;
    t.outline = size * 0.16;
    t.outlineColor = color::kPurple;
    return t;
}

void makeSplash(ArtOutput& out) {
    const int w = 600, h = 380;
    Canvas c(w, h);
    // The card reaches down to 6 + 360 = 366 and its shadow, 8 lower, to 374, which keeps both
    // inside the 380 pixels of height.
    c.shadowedRoundedRect(6, 6, w - 12, h - 20, 40, 0, 8);
    // The path is preserved so that the border below runs along the same rectangle.
    c.fill(color::kWhite, 1, true);
    c.stroke(color::kMain, 8);
    TextStyle t = titleStyle(64);
    t.maxWidth = w - 80;
    c.text("Rozezer Pomaline", w / 2.0, 120, t);
    // a cursive loop being written by a pencil
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 260);
    cairo_curve_to(cr, 170, 180, 220, 180, 210, 240);
    // The first control point continues the direction in which the previous curve arrived, here
    // (-10, 60) on both sides of (210, 240). That keeps the line smooth at the joint; move the two
    // neighbouring control points together.
    cairo_curve_to(cr, 200, 300, 260, 290, 290, 230);
    cairo_curve_to(cr, 320, 170, 370, 200, 350, 250);
    cairo_curve_to(cr, 335, 290, 400, 300, 430, 250);
    c.stroke(color::kPink, 12);
    // Drawn after the stroke, so that the pencil lies over the line near its end at (430, 250).
    shapes::pencil(c, 452, 222, 110, 35);
    shapes::rewardStar(c, 95, 190, 22, color::kYellow);
    shapes::rewardStar(c, 520, 300, 28, color::kYellow, 0.3);
    shapes::sparkle(c, 500, 210, 22, color::kMain, 0.9);
    out.writePng(kUi + "brioly-splashscreen.png", c);
}

// The name is the same in every language; the line under it is what changes with the suffix.
void makeTitle(ArtOutput& out) {
    for (const auto& lang : kLanguages) {
        const int w = 520, h = 140;
        Canvas c(w, h);
        TextStyle t = titleStyle(62);
        t.maxWidth = w - 30;
        c.text("Rozezer Pomaline", w / 2.0, 58, t);
        TextStyle sub;
        sub.size = 24;
        sub.fill = color::kWhite;
        sub.outline = 4;
        sub.outlineColor = color::kPink.shade(-0.2);
        // Text is passed as UTF-8, so this source must stay saved in that encoding for the accent
        // to come out right.
        c.text(lang.french ? "écriture cursive" : "cursive writing", w / 2.0, 116, sub);
        out.writePng(kUi + "mainMenuTitle-cursive" + lang.suffix + ".png", c);
    }
}

// The glyph style a style's buttons are drawn in: a leaning serif for joined scripts with loops,
// a leaning sans for the script without loops, an upright sans otherwise.
TextStyle glyphsFor(const std::string& styleString, double size) {
    TextStyle t;
    t.size = size;
    t.fill = color::kWhite;
    t.outline = size * 0.12;
    // This style is matched by its whole name, as it is the one joined script that gets the sans
    // face and the smaller slant.
    bool withoutLoops = styleString == "FRENCH-CURSIVE-SANS-BOUCLE";
    // rfind with position 0 is a prefix test. "cursive-dn" is therefore cursive (serif, slant
    // 0.28), while "DN" matches nothing here and ends up sans and upright.
    bool cursive = withoutLoops || styleString == "FRENCH-CURSIVE" || styleString.rfind("cursive-", 0) == 0;
    t.face = cursive && !withoutLoops ? Face::SerifBold : Face::SansBold;
    t.slant = cursive ? (withoutLoops ? 0.18 : 0.28) : 0;
    return t;
}

// Draws the common card, lets the callback draw on it, then writes the file. The callback receives
// the point (150, 106), 4 pixels above the middle of the canvas. It runs before this function
// returns, which is why callers can capture their locals by reference.
void itemButton(ArtOutput& out, const std::string& file, const Rgb& tone,
                const std::function<void(Canvas&, double, double)>& content) {
    const int w = 300, h = 220;
    Canvas c(w, h);
    c.card(2, 2, w - 4, h - 4, 34, tone, 6);
    content(c, w / 2.0, h / 2.0 - 4);
    out.writePng(kUi + file, c);
}

// What a home button's menu holds, written in the style: its own models where the style has them
// (white letters with a dark rim), else a font leaning like the style.
void writeOnButton(Canvas& c, const StyleWriting& writing, const std::string& style, const std::string& text,
                   bool joined, double x, double y, double size, const Rgb& rim) {
    // An unknown style, or writing that isn't loaded, leads to the font fallback below. There the
    // joined flag has no effect, since the font draws the text as it is.
    const WritingStyle ws = StyleWriting::styleNamed(style);
    if (!ws.style || !writing.loaded()) {
        TextStyle t = glyphsFor(style, size);
        // Replaces the default dark outline with the button's own rim colour, so both ways of
        // writing match the card.
        t.outlineColor = rim;
        c.text(text, x, y, t);
        return;
    }
    const letters::Strokes strokes = joined ? writing.joinedWord(ws, text) : writing.lettersApart(ws, text);
    // The rim goes in by address. Callers pass a temporary colour that lives until this call
    // returns, so the pointer must not be kept any longer.
    StyleWriting::draw(c, strokes, ws, x, y, size * 0.5, 240, 150, {color::kWhite, 0.2, &rim});
}

// The word on the words button: French for the French-speaking styles.
std::string wordFor(const std::string& style) {
    // The prefix covers both French styles of the list; the Swiss one has to be named because its
    // name begins like the English ones.
    const bool french = style.rfind("FRENCH", 0) == 0 || style == "cursive-swiss";
    return french ? "chat" : "cat";
}

// Makes four buttons for each of the nine styles, 36 files, plus one forms button that doesn't
// depend on a style. The style's name goes unchanged into the file names and into the style
// lookup, so a spelling change here affects both.
void makeItemButtons(ArtOutput& out, const StyleWriting& writing) {
    const char* styles[] = {"FRENCH-CURSIVE", "FRENCH-CURSIVE-SANS-BOUCLE", "cursive-dn", "cursive-zb",
                            "cursive-uk", "cursive-hwt", "cursive-jarman", "cursive-swiss", "DN"};
    for (const char* s : styles) {
        std::string style = s;
        itemButton(out, "lettersCapButton-" + style + ".png", color::kMain, [&](Canvas& c, double x, double y) {
            writeOnButton(c, writing, style, "ABC", false, x, y, 92, color::kMain.shade(-0.4));
        });
        itemButton(out, "lettersSmallButton-" + style + ".png", color::kPurple, [&](Canvas& c, double x, double y) {
            writeOnButton(c, writing, style, "abc", false, x, y - 8, 104, color::kPurple.shade(-0.4));
        });
        itemButton(out, "numbersButton-" + style + ".png", color::kOrange, [&](Canvas& c, double x, double y) {
            writeOnButton(c, writing, style, "123", false, x, y, 96, color::kOrange.shade(-0.4));
        });
        itemButton(out, "wordsButton-" + style + ".png", color::kPink, [&](Canvas& c, double x, double y) {
            // a speech bubble holding a joined word
            c.roundedRect(x - 105, y - 62, 210, 112, 40);
            // The bubble's path is kept for the border that follows.
            c.fill(color::kWhite, 1, true);
            c.stroke(color::kPink.shade(-0.3), 4);
            cairo_new_path(c.cr());
            // The tail starts inside the bubble, whose bottom edge is at y + 50, and is filled
            // after the border was stroked. Its white thus covers the border where they cross and
            // opens the bubble into the tail. Cairo closes the triangle itself when filling.
            cairo_move_to(c.cr(), x - 50, y + 46);
            cairo_line_to(c.cr(), x - 72, y + 78);
            cairo_line_to(c.cr(), x - 18, y + 48);
            c.fill(color::kWhite);
            const WritingStyle ws = StyleWriting::styleNamed(style);
            // The same choice as in writeOnButton, repeated because the word is pink on a white
            // bubble and needs no rim.
            if (!ws.style || !writing.loaded()) {
                TextStyle t = glyphsFor(style, 70);
                t.fill = color::kPink.shade(-0.2);
                t.outline = 0;
                c.text(wordFor(style), x, y - 12, t);
                // Leaves the callback and nothing more; itemButton still writes the picture.
                return;
            }
            StyleWriting::draw(c, writing.joinedWord(ws, wordFor(style)), ws, x, y - 8, 34, 180, 92,
                               {color::kPink.shade(-0.2), 0.16, nullptr});
        });
    }
    itemButton(out, "formsButton.png", color::kGreen, [](Canvas& c, double x, double y) {
        c.circle(x - 70, y - 20, 34);
        c.stroke(color::kWhite, 12);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x - 10, y + 15);
        cairo_line_to(c.cr(), x + 30, y - 55);
        cairo_line_to(c.cr(), x + 70, y + 15);
        cairo_close_path(c.cr());
        c.stroke(color::kWhite, 12);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x - 110, y + 60);
        // Each arch moves the pen 55 to the right and back to the same height, so four of them run
        // 220 pixels, from x - 110 to x + 110. The control points lie 26 above the line, which
        // lifts an arch by three quarters of that, 19.5.
        for (int i = 0; i < 4; ++i)
            cairo_rel_curve_to(c.cr(), 14, -26, 41, -26, 55, 0);
        c.stroke(color::kYellow, 10);
    });
}

// Buttons of the screen's corners: tabs hanging from the top edge or leaning on the right edge.
struct CornerTab {
    // Path without language suffix or extension; cornerTabs appends both.
    std::string path;
    Rgb tone;
    std::string en, fr;
    // Called with the canvas, the icon's centre and its size.
    std::function<void(Canvas&, double, double, double)> icon;
};

// The label's style of a tab of that size: its text fits beside the icon.
TextStyle cornerTabText(int w, int h, const Rgb& tone) {
    TextStyle t;
    t.size = 23;
    t.outline = 3;
    t.outlineColor = tone.shade(-0.35);
    // Keeps the label 7 pixels away from both ends of the room beside the icon. A top tab has 190
    // - 12 - 40 - 8 = 130 pixels there and the limit is 190 - 40 - 34 = 116; a side tab has 112
    // and 98. Change it together with the text position in cornerTabs.
    t.maxWidth = w - h * 0.5 - 34;
    return t;
}

// Tabs that stand together share one text size per language: the size at
// which the longest of their labels fits ("Worksheets" beside "Settings").
void cornerTabs(ArtOutput& out, bool fromTop, const std::vector<CornerTab>& tabs) {
    // Top tabs are 190 by 80, tabs on the right edge 176 by 88.
    const int w = fromTop ? 190 : 176, h = fromTop ? 80 : 88;
    for (const auto& lang : kLanguages) {
        // Used for measuring text and never written out.
        Canvas probe(w, h);
        // The same 23 as in cornerTabText: the upper bound, lowered by the loop to the smallest
        // size that some label needs. If one label fits at 19 and its neighbour at 23, both are
        // drawn at 19.
        double size = 23;
        for (const CornerTab& tab : tabs)
            size = std::min(size, probe.fittedSize(lang.french ? tab.fr : tab.en, cornerTabText(w, h, tab.tone)));
        for (const CornerTab& tab : tabs) {
            Canvas c(w, h);
            if (fromTop) {
                c.roundedRectCorners(2, 0, w - 4, h - 2, 26, false, false, true, true);
                c.fill(color::kBlack, 0.2);
                // The body begins 4 above the canvas, so its top border, 4 wide, falls outside the
                // picture and the tab seems to hang from the screen's edge. It ends at y 70 and
                // the shadow at 78.
                c.roundedRectCorners(3, -4, w - 6, h - 6, 24, false, false, true, true);
            } else {
                c.roundedRectCorners(2, 6, w, h - 8, 26, true, false, false, true);
                c.fill(color::kBlack, 0.2);
                // The same trick on the right: the body runs from x 4 to 180 on a canvas 176 wide,
                // which cuts off its right border.
                c.roundedRectCorners(4, 3, w, h - 10, 24, true, false, false, true);
            }
            c.fillVertical(tab.tone.shade(0.2), tab.tone.shade(-0.08), 0, h, true);
            c.stroke(color::kWhite, 4);
            double iconSize = h * 0.5;
            // The icon starts 12 from the left. Its height follows the visible body rather than
            // the canvas, which also holds the shadow: 33.6 for a body from 0 to 70, 41.4 for one
            // from 3 to 81.
            double ix = 12 + iconSize / 2, iy = fromTop ? h * 0.42 : h * 0.47;
            tab.icon(c, ix, iy, iconSize);
            TextStyle t = cornerTabText(w, h, tab.tone);
            // Overrides the style's size with the shared one, which is no larger than what this
            // label needs to fit.
            t.size = size;
            // Centres the label between the icon's right edge and a margin of 8 at the right. For
            // a top tab that is 52 + 130 / 2 = 117.
            c.text(lang.french ? tab.fr : tab.en, ix + iconSize / 2 + (w - ix - iconSize / 2 - 8) / 2, iy, t);
            out.writePng(tab.path + lang.suffix + ".png", c);
        }
    }
}

// The two calls make separate groups: the top tabs agree on a text size among themselves, and so
// do the side tabs.
void makeCornerButtons(ArtOutput& out) {
    cornerTabs(out, true,
               {{kUi + "profilesButton", color::kMain, "Users", "Profils",
                 [](Canvas& c, double x, double y, double s) { shapes::people(c, x, y, s, color::kWhite); }},
                {kUi + "forParentsButton", color::kPurple, "Parents", "Parents",
                 [](Canvas& c, double x, double y, double s) { shapes::parentAndChild(c, x, y, s, color::kWhite); }}});
    cornerTabs(out, false,
               {{kUi + "settingsButton", color::kOrange, "Settings", "Réglages",
                 [](Canvas& c, double x, double y, double s) { shapes::gear(c, x, y, s, color::kWhite); }},
                {layout::kBase + "worksheet/worksheetButton", color::kPink, "Worksheets", "Fiches",
                 [](Canvas& c, double x, double y, double s) { shapes::worksheet(c, x, y, s * 1.1); }}});

    Canvas robot(130, 160);
    shapes::robot(robot, 65, 84, 140, color::kLime, 0.3);
    out.writePng(kUi + "android-robot-menu.png", robot);

    Canvas rate(96, 96);
    shapes::rewardStar(rate, 48, 50, 44, color::kYellow);
    // Replaces the path after the star is painted, so the heart is filled on top of it.
    rate.heart(48, 52, 26);
    rate.fill(color::kRed.shade(0.1));
    out.writePng(kUi + "star_rate.png", rate);
}

// An app icon: a rounded tile with a big initial.
void appIcon(ArtOutput& out, const std::string& path, const std::string& initial, const Rgb& tone, bool pencil) {
    Canvas c(256, 256);
    c.card(8, 8, 240, 240, 56, tone, 8);
    TextStyle t = titleStyle(150);
    t.outlineColor = tone.shade(-0.4);
    // With a pencil the initial moves 16 pixels left of the middle to leave it room.
    c.text(initial, pencil ? 112 : 128, 124, t);
    if (pencil) shapes::pencil(c, 180, 150, 130, 30);
    out.writePng(path, c);
}

void makeMarket(ArtOutput& out, const ResourceHints& hints) {
    Canvas bg(170, 120);
    bg.card(2, 2, 166, 116, 24, color::kMain, 4);
    // A band across the card's foot, rounded at the bottom corners. At 0.85 alpha a little of the
    // card's tone shows through.
    bg.roundedRectCorners(6, 84, 158, 26, 18, false, false, true, true);
    bg.fill(color::kPurple, 0.85);
    out.writePng(kUi + "marketing-bg.png", bg);

    appIcon(out, layout::kBase + "market/otherapp.png", "A", color::kPurple, true);
    const Rgb tones[] = {color::kOrange, color::kGreen, color::kPink, color::kBlue, color::kRed};
    size_t i = 0;
    for (const auto& name : hints.marketIcons) {
        std::string path = "market/" + name + ".png";
        // An unusable name is passed over without a message: an empty one would give
        // "market/.png", and one with a slash would point into another folder.
        if (name.empty() || name.find('/') != std::string::npos || !ArtOutput::isSafeRelative(path)) continue;
        // The cast matters because isalnum and toupper are undefined for negative values, which a
        // plain char can hold for bytes outside ASCII.
        unsigned char first = static_cast<unsigned char>(name[0]);
        // "chess" gives "C" and "2048" gives "2"; a name beginning with another sign, such as "_",
        // gets "A".
        std::string initial = std::isalnum(first) ? std::string(1, char(std::toupper(first))) : "A";
        // The counter moves on for drawn icons only, so skipped names use up no tone; the sixth
        // icon is orange again. The 5 must match the length of the tones array.
        appIcon(out, layout::kBase + path, initial, tones[i++ % 5], false);
    }
}

}  // namespace

// Runs every maker once. The hints matter to the market pictures alone, and the writing to the
// item buttons.
void makeHomePictures(ArtOutput& out, const ResourceHints& hints, const StyleWriting& writing) {
    makeBackground(out);
    makeSplash(out);
    makeTitle(out);
    makeItemButtons(out, writing);
    makeCornerButtons(out);
    makeMarket(out, hints);
}

}  // namespace art
