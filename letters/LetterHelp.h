#pragma once

#include <string>

#include "letters/LetterMetric.h"
#include "letters/ScreenConstraints.h"

// The reference letters of the guiding lines and of the common letter size,
// the free drawing area of the screen and the placement of one letter.
class LetterHelp {
public:
    static std::string getTopLetterForDefaultFontSize(const std::string& letter);
    static std::string getTopLetterForGuidelines(const std::string& letter);
    static std::string getBottomLetterForDefaultFontSize(const std::string& letter);
    static std::string getBottomLetterForGuidelines(const std::string& letter);
    static std::string getMediumYLetterForGuidelines(const std::string& letter);
    static std::string getMediumY0LetterForGuidelines(const std::string& letter);
    static std::string getWidthLetterForDefaultFontSize(const std::string& letter);

    // The margins of the current screen and the room inside them.
    static ScreenConstraints screenConstraints();
    // The per-letter reduction of the ZB cursive style.
    static float customizeMaxScaleifNeeded(const std::string& letter, float scale);
    // Fits one letter model (metric in model units) into the free area and
    // centres it; the scale and shift go to CVScalePos.
    static void updateScaleAndPosition(const std::string& letter, const LetterMetric& metric);
};
