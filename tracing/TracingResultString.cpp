/*
 * Turns the strokes of a letter into text: the traced points, the model points and the shift that
 * was taken off both. The shift is found first, since every point is written relative to it with y
 * flipped against the visible height. A comma joins points of one line, a semicolon ends a line.
 */
#include "tracing/TracingResultString.h"

#include <algorithm>

#include "engine/base/Log.h"

// Takes the smallest x and the smallest flipped y of the traced points. At height 768, (100, 700)
// and (150, 600) give (100, 68). Without traced points it stays at 10000, 10000.
engine::Vec2 TracingResultString::shiftOf(const std::vector<Stroke>& strokes, float visibleHeight) {
    engine::Vec2 shift(10000.0f, 10000.0f);
    for (const Stroke& stroke : strokes) {
        for (const engine::Vec2& p : stroke.traced) {
            shift.x = std::min(shift.x, p.x);
            shift.y = std::min(shift.y, visibleHeight - p.y);
        }
    }
    return shift;
}

// With that shift, (150, 600) becomes "50.00,100.00".
std::string TracingResultString::point(const engine::Vec2& p, const engine::Vec2& shift, float visibleHeight) {
    return engine::format("%.2f%s%.2f", p.x - shift.x, ",", visibleHeight - p.y - shift.y);
}

std::string TracingResultString::childOfStroke(const Stroke& stroke, const engine::Vec2& shift,
                                               float visibleHeight) {
    std::string text;
    if (!stroke.valid) return text;
    for (size_t i = 0; i < stroke.traced.size(); ++i) {
        text += point(stroke.traced[i], shift, visibleHeight);
        // With a lift at index 1, three points read "a,b;c,"; the last separator stays.
        const bool lifted = (i == 0 && stroke.restartedAfterCancel) ||
                            std::find(stroke.lifts.begin(), stroke.lifts.end(), static_cast<int>(i)) !=
                                stroke.lifts.end();
        text += lifted ? ";" : ",";
    }
    return text;
}

std::string TracingResultString::childOfLetter(const std::vector<Stroke>& strokes, const engine::Vec2& shift,
                                               float visibleHeight) {
    std::string text;
    for (size_t i = 0; i < strokes.size(); ++i) {
        text += childOfStroke(strokes[i], shift, visibleHeight);
        const bool last = i + 1 == strokes.size();
        // Connected strokes keep the comma and so read on as one line.
        if (!last && !text.empty() && text.back() == ',' && !strokes[i].connectedToNext) text.back() = ';';
    }
    return text;
}

std::string TracingResultString::modelOfLetter(const std::vector<Stroke>& strokes, const engine::Vec2& shift,
                                               float visibleHeight) {
    std::string text;
    for (size_t i = 0; i < strokes.size(); ++i) {
        // Written even for an empty model, so each stroke keeps its place in the text.
        if (i > 0) text += ";";
        for (size_t k = 0; k < strokes[i].model.size(); ++k) {
            if (k > 0) text += ",";
            text += point(strokes[i].model[k], shift, visibleHeight);
        }
    }
    return text;
}

std::string TracingResultString::shiftText(const engine::Vec2& shift) {
    return engine::format("%.2f%s%.2f", shift.x, ",", shift.y);
}

std::string TracingResultString::build(const std::vector<Stroke>& strokes, float visibleHeight) {
    const engine::Vec2 shift = shiftOf(strokes, visibleHeight);
    return childOfLetter(strokes, shift, visibleHeight) + "||" + modelOfLetter(strokes, shift, visibleHeight) +
           "||" + shiftText(shift);
}
