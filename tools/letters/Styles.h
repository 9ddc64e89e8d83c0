#pragma once

#include <string>
#include <vector>

namespace letters {

// How the joined forms of a style meet inside a word: box to box (the French layout) or first point
// on the previous letter's last point (the other cursive styles).
enum class JoinKind { BoxToBox, FirstOnLast };

// One cursive style folder of this edition and how its models are drawn on the 400 x 400 canvas.
struct Style {
    std::string folder;            // model folder, e.g. "svg-cursive-zb"
    std::string prefix;            // file prefix, e.g. "cursive-zb"
    std::string looplessPrefix;    // prefix of the loopless b, r, v, w ("" when the folder has none)
    std::vector<std::string> leftHandedLetters;  // letters with a left-handed model in this style
    JoinKind join = JoinKind::FirstOnLast;
    bool startWordForms = false;   // the word builder of the style looks for "-startWord" forms
    bool zbWholeNames = false;     // joined capitals and the "after-H" forms of the ZB builder
    bool dnWholeNames = false;     // the "e-after-uppercase" form of the DN builder
    double baseline = 270;         // canvas y of the baseline
    double xHeight = 84;           // canvas height of the small letters
    double slant = 0.2;            // x shift per unit of height (positive leans right)
    double strokeWidth = 9;
};

// The seven model folders of the eight cursive styles (the two French styles share one folder).
const std::vector<Style>& cursiveStyles();

// Folder under the resource root that the model folders, "svg" and "data_svg" are written into.
inline const char* kModelRoot = "base";

}  // namespace letters
