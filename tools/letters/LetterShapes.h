#pragma once

#include <string>
#include <vector>

#include "tools/letters/Geometry.h"
#include "tools/letters/Hershey.h"

namespace letters {

// The school models of single letters, digits and signs, in font units: baseline at y = 9, top of
// the small letters at y = 0, top of capitals and ascenders at y = -12, descenders down to y = 21.
// Small letters come from the joined script font, capitals and digits from the single-stroke sans
// font; every glyph is rebuilt in school tracing order and direction.
class LetterShapes {
public:
    static constexpr double kBaseline = 9;
    static constexpr double kXHeightTop = 0;
    static constexpr double kJoinY = 4;  // height at which the joined forms enter and leave

    // Reads the two Hershey fonts from the folder; false when one is missing or unreadable.
    bool load(const std::string& fontDir);

    // The strokes of one letter (UTF-8), empty for a letter without a model.
    // leftHanded: horizontal bars drawn from right to left; loopless: the loopless forms of b, r, v, w.
    Strokes letter(const std::string& letter, bool leftHanded = false, bool loopless = false) const;

    // Small letters, capitals and digits with accents and signs: every letter that gets a model.
    static std::vector<std::string> smallLetters();
    static std::vector<std::string> capitals();
    static std::vector<std::string> digits();

    // True when the letter's left-handed model differs from the normal one.
    static bool hasLeftHandedForm(const std::string& letter);
    // The small letters whose loopless forms exist.
    static bool hasLooplessForm(const std::string& letter);
    // True for the letters whose first stroke is a loop started at its top right (o and its accents).
    static bool startsWithLoop(const std::string& letter);

private:
    Strokes base(const std::string& letter, bool leftHanded, bool loopless) const;

    HersheyFont script_;
    HersheyFont sans_;
};

// The ASCII file-name form of a small letter ("é" gives "__eacute__"); other letters unchanged.
std::string fileFormOf(const std::string& smallLetter);
// The small letter of a capital ("É" gives "é", "A" gives "a"); other letters unchanged.
std::string lowerOf(const std::string& letter);
bool isCapital(const std::string& letter);

}  // namespace letters
