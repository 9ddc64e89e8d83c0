#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

class CVDrawNode;

// The school-book guiding lines behind a letter: the four levels of the
// current style measured on its reference letters, the letters that reach
// the top or bottom line, the full letter height of the shared scale, and
// the plan of the lines the tracing layer draws.
class GuidingLines {
public:
    // Levels in model units (400 x 400 canvas, y down).
    struct Levels {
        float top = 0;
        float xHeight = 0;
        float baseline = 0;
        float bottom = 400;
    };
    // One horizontal line: screen y, segment radius, white at that alpha.
    struct Line {
        float y = 0;
        float radius = 1;
        float alpha = 0.6f;
    };
    // The lines to draw and the faint band between the x-height line and the baseline.
    struct Plan {
        std::vector<Line> lines;
        float bandTop = 0;
        float bandBottom = 0;
        static constexpr float kBandAlpha = 0.1f;
    };

    // top, x-height, baseline, bottom of the current style (Japanese: 0, 0, 0, 400).
    static std::array<float, 4> getGuidingLinesData();
    static Levels levels();
    // Upper case, digits and b d f h k l t.
    static bool needTopGuidingLine(const std::string& letter);
    // Digits, g j p q y and the style's additions.
    static bool needBottomGuidingLine(const std::string& letter);
    // Distance from the top reference letter's top to the bottom reference
    // letter's bottom, in model (false) or screen (true) units; 0 without a letter.
    static float getMaxLetterHeight(const std::string& letter, bool screen);

    // The screen y of a level for a letter placed with that shift.
    static float screenY(float level, const engine::Vec2& letterShift);
    // The lines for a letter placed with that shift: x-height line and baseline
    // always; top and bottom lines (with the ruled halfway lines) when asked.
    static Plan plan(const Levels& levels, const engine::Vec2& letterShift, bool topLine, bool bottomLine,
                     bool ruled, bool tablet);
    // The plan of the live settings for a letter placed with that shift: the
    // levels of the style; top and bottom lines when the letter needs them or
    // "SameScaleForEachLetter" is on; ruled lines with "AddSeyesGuidelines".
    static Plan livePlan(bool needTopLine, bool needBottomLine, const engine::Vec2& letterShift);
    // Draws a plan across [x0, x1]: the lines on one node, the band on the other.
    static void draw(const Plan& plan, float x0, float x1, CVDrawNode* lines, CVDrawNode* band);
};

// The turn of ink colours: each request gives the next colour of the list,
// starting again from the first after `restart` (the layer becoming active).
class LineColorTurn {
public:
    void restart() { _turn = 0; }
    engine::Color4F next(const std::vector<engine::Color4F>& colours);
    int turn() const { return _turn; }

private:
    int _turn = 1;
};
