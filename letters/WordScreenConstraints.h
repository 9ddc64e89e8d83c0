#pragma once

#include "letters/ScreenConstraints.h"

// The screen constraints of a word, with its spacing in model units: the room
// of a blank, the gap between two letters and the base of the extra room
// around French punctuation.
struct WordScreenConstraints : ScreenConstraints {
    float spaceWidth = 0;
    float letterSpacing = 0;
    float frenchSeparation = 0;
};
