// Pictures of the item menus: the top-bar buttons (some in English and French), the stars of the
// menu items, the feature arrow and the pictures of the handwriting styles.

#include "tools/art/ArtOutput.h"
#include "tools/art/Canvas.h"
#include "tools/art/Pictures.h"
#include "tools/art/Shapes.h"
#include "tools/art/StyleWriting.h"

#include <functional>
#include <string>

namespace art {

namespace {

const std::string kUi = layout::kBase + "ui/";

struct Localised {
    std::string suffix;  // "" (English without suffix), "-EN", "-FR"
    bool french;
};
const Localised kLanguages[] = {{"", false}, {"-EN", false}, {"-FR", true}};

// A pill with an icon on the left and a caption, in the house style.
void pillButton(ArtOutput& out, const std::string& base, int w, int h, const Rgb& tone, const std::string& en,
                const std::string& fr, const std::function<void(Canvas&, double, double, double)>& icon) {
    for (const auto& lang : kLanguages) {
        Canvas c(w, h);
        c.card(1, 1, w - 2, h - 2, h / 2.0 - 2, tone, 4);
        double iconSize = h * 0.5;
        icon(c, h * 0.5, h * 0.47, iconSize);
        TextStyle t;
        t.size = h * 0.32;
        t.outline = 3;
        t.outlineColor = tone.shade(-0.35);
        t.maxWidth = w - h - 14;
        c.text(lang.french ? fr : en, h + (w - h - 10) / 2.0, h * 0.46, t);
        out.writePng(kUi + base + lang.suffix + ".png", c);
    }
}

TextStyle sampleStyle(bool cursive, double size) {
    TextStyle t;
    t.face = cursive ? Face::SerifBold : Face::SansBold;
    t.slant = cursive ? 0.28 : 0;
    t.size = size;
    t.fill = color::kPurple;
    return t;
}

// The writing sample of a style card on its ruled lines (x-height line at 50, baseline at 74): the
// style's own models where it has them (a capital, then small letters joined), else a font.
void writeSample(Canvas& c, const StyleWriting& writing, const WritingStyle& style, bool cursive) {
    if (!style.style || !writing.loaded()) {
        c.text("Abcd", c.width() / 2.0, 50, sampleStyle(cursive, 46));
        return;
    }
    letters::Strokes sample = writing.lettersApart(style, "A");
    const letters::Box capital = letters::bounds(sample);
    letters::Strokes word = writing.joinedWord(style, "bcd");
    const letters::Box small = letters::bounds(word);
    const double gap = style.style->xHeight * 0.25;
    word = letters::translated(word, {capital.maxX + gap - small.minX, 0});
    sample.insert(sample.end(), word.begin(), word.end());
    StyleWriting::drawOnBaseline(c, sample, style, c.width() / 2.0, 74, 24, color::kPurple, 0.16);
}

// A ruled card with a writing sample and the style's name: the choice of a handwriting style.
void styleCard(ArtOutput& out, const std::string& file, const std::string& label, bool cursive,
               const StyleWriting& writing, const WritingStyle& style) {
    const int w = 280, h = 120;
    Canvas c(w, h);
    c.shadowedRoundedRect(2, 2, w - 4, h - 7, 18, 0, 3);
    c.fill(color::kPaper, 1, true);
    c.stroke(color::kMain, 4);
    for (double y : {26.0, 50.0, 74.0}) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 16, y);
        cairo_line_to(c.cr(), w - 16, y);
        c.stroke(y == 74.0 ? color::kRed.shade(0.4) : color::kBlue.shade(0.5), 1.5);
    }
    writeSample(c, writing, style, cursive);
    TextStyle name;
    name.size = 17;
    name.fill = color::kDark;
    name.maxWidth = w - 30;
    c.text(label, w / 2.0, 98, name);
    out.writePng(kUi + file, c);
}

void makeTopBar(ArtOutput& out) {
    Canvas back(84, 84);
    back.badge(42, 42, 41, color::kMain, 4);
    shapes::arrow(back, 40, 42, 44, -90, color::kWhite);
    out.writePng(kUi + "backButton.png", back);

    pillButton(out, "modeButton", 190, 70, color::kPurple, "Play Mode", "Mode de jeu",
               [](Canvas& c, double x, double y, double s) { shapes::rewardStar(c, x, y, s * 0.55, color::kYellow); });
    pillButton(out, "listsButton", 190, 70, color::kOrange, "Word Lists", "Listes",
               [](Canvas& c, double x, double y, double s) { shapes::worksheet(c, x, y, s * 1.2); });
    pillButton(out, "audioButton", 190, 70, color::kPink, "Sounds", "Sons",
               [](Canvas& c, double x, double y, double s) { shapes::speaker(c, x, y, s, color::kWhite); });

    Canvas star(34, 34);
    shapes::rewardStar(star, 17, 17, 15, color::kYellow);
    out.writePng(kUi + "star_menu.png", star);

    Canvas arrow(56, 72);
    shapes::arrow(arrow, 28, 36, 64, 0, color::kWhite);
    shapes::arrow(arrow, 28, 36, 54, 0, color::kOrange);
    out.writePng(kUi + "arrowShowFeature.png", arrow);
}

// The picture a settings row shows for a style title (the row maps a few titles to short names).
std::string tablePictureName(const std::string& title) {
    if (title == "NSW (Australia)") return "NSW";
    if (title == "Victoria Print (Australia)") return "Victoria";
    if (title == "German-speaking Switzerland") return "swissgerman";
    if (title == "Victoria Precursive (Australia)") return "Victoria2";
    return title;
}

// The models of a settings row's style title ("UK Cursive", "French Cursive without Loops", ...);
// no style for the print styles.
WritingStyle styleOfTitle(const std::string& title) {
    const std::pair<const char*, const char*> folders[] = {
        {"ZB", "svg-cursive-zb"},          {"DN", "svg-cursive-dn"},     {"HWT", "svg-cursive-hwt"},
        {"UK", "svg-cursive-uk"},          {"French", "svg-cursive-fr"}, {"Jarman", "svg-cursive-jarman"},
        {"Swiss", "svg-cursive-suisse"},
    };
    if (title.find("ursive") == std::string::npos) return {};
    for (const auto& [word, folder] : folders) {
        if (title.rfind(word, 0) == 0) return StyleWriting::styleOfFolder(folder, title.find("without Loops") != std::string::npos);
    }
    return {};
}

// The small picture of a style in the settings' style rows: a word in the style's own letters,
// else a font.
void tablePicture(ArtOutput& out, const std::string& name, bool cursive, const StyleWriting& writing,
                  const WritingStyle& style) {
    std::string file = "ui/" + name + "-table.png";
    if (!ArtOutput::isSafeRelative(file) || name.find('/') != std::string::npos) return;
    Canvas c(130, 46);
    c.roundedRect(1, 1, 128, 44, 10);
    c.fill(color::kPaper, 1, true);
    c.stroke(color::kLightGray, 2);
    if (style.style && writing.loaded()) {
        StyleWriting::draw(c, writing.joinedWord(style, "abc"), style, 65, 23, 16, 110, 38,
                           {color::kPurple, 0.16, nullptr});
    } else {
        c.text("Aa bc", 65, 23, sampleStyle(cursive, 26));
    }
    out.writePng(layout::kBase + file, c);
}

bool looksCursive(const std::string& title) {
    return title.find("ursive") != std::string::npos || title.find("Swiss") != std::string::npos ||
           title.find("Jarman") != std::string::npos;
}

void makeStylePictures(ArtOutput& out, const ResourceHints& hints, const StyleWriting& writing) {
    struct Card {
        const char* file;
        const char* label;
        const char* folder;  // the cursive style's models ("" for the print styles)
        bool loopless;
    };
    const Card cards[] = {
        {"ZB-button.png", "ZB", "", false},
        {"DN-button.png", "DN", "", false},
        {"HWT-button.png", "HWT", "", false},
        {"UK-Button.png", "UK", "", false},
        {"Scandinavia-Button.png", "Scandinavia", "", false},
        {"NSW-button.png", "NSW (Australia)", "", false},
        {"Victoria-button.png", "Victoria (Australia)", "", false},
        {"Victoria2-Button.png", "Victoria Precursive", "", false},
        {"French-Button.png", "French print", "", false},
        {"ZB-cursive-button.png", "ZB cursive", "svg-cursive-zb", false},
        {"DN-cursive-button.png", "DN cursive", "svg-cursive-dn", false},
        {"HWT-cursive-button.png", "HWT cursive", "svg-cursive-hwt", false},
        {"UK-cursive-button.png", "UK cursive", "svg-cursive-uk", false},
        // the chooser's French choice is French cursive without loops
        {"French-cursive-button.png", "French cursive", "svg-cursive-fr", true},
        {"Jarman-cursive-button.png", "Jarman cursive", "svg-cursive-jarman", false},
    };
    for (const auto& card : cards) {
        const bool cursive = card.folder[0] != '\0';
        styleCard(out, card.file, card.label, cursive, writing, StyleWriting::styleOfFolder(card.folder, card.loopless));
    }

    for (const char* name : {"NSW", "Victoria", "swissgerman", "Victoria2"}) tablePicture(out, name, false, writing, {});
    for (const auto& title : hints.styleTitles) {
        tablePicture(out, tablePictureName(title), looksCursive(title), writing, styleOfTitle(title));
    }
}

}  // namespace

void makeMenuPictures(ArtOutput& out, const ResourceHints& hints, const StyleWriting& writing) {
    makeTopBar(out);
    makeStylePictures(out, hints, writing);
}

}  // namespace art
