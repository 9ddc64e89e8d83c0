#pragma once

#include <string>

class TracingObject;

// Scales and places a letter before its strokes are sampled, and chooses the
// spacing of the sampled points. Each letter is fitted alone into the free
// drawing area, or, with "SameScaleForEachLetter" (not on the shapes and
// robot-drawings menus), drawn at the style's shared scale with its band
// centred. The tracing layer resets the letter's cache after a placement.
class LetterPlacement {
public:
    // What the point spacing depends on.
    struct SpacingInputs {
        float curveScale = 1;
        bool sameScale = false;  // "SameScaleForEachLetter" outside the shapes menus
        float contentScale = 1;
        bool tablet = true;
        float diagonal = 10;  // inches
        static SpacingInputs live();
    };

    // The spacing of both the model-line points and the child's points.
    static float pointSpacing(const SpacingInputs& inputs);
    static float pointSpacing() { return pointSpacing(SpacingInputs::live()); }

    // True when the letter is placed at the shared scale rather than alone.
    static bool usesSharedScale();
    // Places the letter the live way; the caller then resets the object's cache.
    static void placeLetter(TracingObject* object, const std::string& letter);
    // The letter alone fitted into the free area; the record's shift back to (0, 0).
    static void fitAlone(TracingObject* object, const std::string& letter);
    // The shared-scale placement; false (nothing changed) when the style has
    // no letter height to scale by, so that the caller fits the letter alone.
    static bool computeShiftYForSameScaleLetters(TracingObject* object, const std::string& letter);
};
