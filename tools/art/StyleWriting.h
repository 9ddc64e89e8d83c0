#pragma once

// Writing in the app's handwriting styles, from the same letter models the model generator writes:
// the pictures that show a style (the style chooser, the home screen's buttons) draw with them.

#include "tools/art/Canvas.h"
#include "tools/letters/LetterShapes.h"
#include "tools/letters/Styles.h"

#include <string>

namespace art {

// A style's models, as the pictures name the style: its model folder and whether the loopless forms
// of b, r, v and w are used (French cursive without loops).
struct WritingStyle {
    const letters::Style* style = nullptr;
    bool loopless = false;
};

class StyleWriting {
public:
    // Reads the Hershey fonts the models come from; false when they cannot be read.
    bool load(const std::string& fontDir);
    bool loaded() const { return _loaded; }

    // The style of a picture name's style part ("cursive-uk", "FRENCH-CURSIVE", ...); no style for
    // the print styles, which have no models in this edition.
    static WritingStyle styleNamed(const std::string& styleString);
    // The style of a model folder ("svg-cursive-zb").
    static WritingStyle styleOfFolder(const std::string& folder, bool loopless = false);

    // The strokes of a text on the models' canvas (y down): each letter's own model, side by side.
    letters::Strokes lettersApart(const WritingStyle& style, const std::string& text) const;
    // The strokes of a word written joined: each letter's joined form, entered where the last ended.
    letters::Strokes joinedWord(const WritingStyle& style, const std::string& word) const;

    // Strokes the drawing with a round pen, scaled to map the style's x-height to `xHeight` pixels
    // (less when the drawing would not fit in maxWidth x maxHeight) and centred on (cx, cy); the
    // pen is a fraction of the x-height, drawn over a wider outline when one is given.
    struct Pen {
        Rgb ink;
        double fraction = 0.12;
        const Rgb* outline = nullptr;
    };
    static void draw(Canvas& c, const letters::Strokes& strokes, const WritingStyle& style, double cx, double cy,
                     double xHeight, double maxWidth, double maxHeight, const Pen& pen);
    // The same, with the style's baseline on canvas row `baselineY` and the text centred on cx.
    static double drawOnBaseline(Canvas& c, const letters::Strokes& strokes, const WritingStyle& style, double cx,
                                 double baselineY, double xHeight, const Rgb& ink, double penFraction);

private:
    letters::LetterShapes _shapes;
    bool _loaded = false;
};

}  // namespace art
