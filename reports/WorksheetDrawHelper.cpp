/*
 * Turns a word into letter strokes taken from shared letter models and draws them with NanoVG.
 * Loading a word fills two views of the same points: letters with their own offsets, used for
 * numbering, and a flat list with the offsets applied, used for bounds and stroke drawing. Bounds
 * are cached with the scale already in them, so a new word or scale needs a reset before they are
 * read again. Drawing goes in layers: strokes or dots, then end and start marks, then numbers with
 * arrowheads. Guide lines come from a separate call.
 */
#include "reports/WorksheetDrawHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/render/NanoVG.h"
#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "letters/WordSvgHelp.h"
#include "model/TracingModel.h"
#include "platform/CVHelp.h"
#include "reports/StoredTracing.h"
#include "reports/VectorPage.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingObject.h"

namespace {

NVGcolor rgba(const engine::Color4B& c) { return nvgRGBA(c.r, c.g, c.b, c.a); }

const engine::Color4B kSolid(50, 50, 150, 255);
const engine::Color4B kDot(100, 100, 250, 120);
const engine::Color4B kEndMark(255, 0, 0, 200);
const engine::Color4B kStartMark(0, 255, 0, 150);
const engine::Color4B kNumber(0, 20, 0, 255);
const engine::Color4B kArrow(20, 20, 20, 190);
const engine::Color4B kLightLine(130, 130, 130, 255);
const engine::Color4B kDarkLine(80, 80, 80, 255);

float length(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A zero vector gives (1, 0), so two equal sample points still yield a usable direction instead of
// a division by zero.
engine::Vec2 unit(const engine::Vec2& v) {
    const float l = length(v);
    return l > 0 ? v * (1.0f / l) : engine::Vec2(1, 0);
}

// Marks every T of travel along a path (its first and last points always make
// one); the third and fourth marks keep the segment they fell on.
struct PathMarks {
    int count = 0;
    float early = 0;  // travel summed while fewer than 4 marks were counted
    float total = 0;
    std::pair<engine::Vec2, engine::Vec2> third, fourth;
    bool hasFourth = false;
};

}  // namespace

WorksheetDrawHelper* WorksheetDrawHelper::create() { return engine::createDefault<WorksheetDrawHelper>(); }

// The shared helper holds the state of one word at a time, so it is prepared first and its points
// are copied out here.
void WorksheetDrawHelper::setWord(const std::string& word) {
    _word = word;
    CVSvgHelp* svg = CVSvgHelp::shared();
    svg->prepareWord(word);
    WordSvgHelp::updateScaleAndPosition(word, {});
    // A scale of zero or less counts as 1, which keeps the division of the offsets below valid.
    const float explicitScale = CVScalePos::shared()->explicitScale > 0 ? CVScalePos::shared()->explicitScale : 1.0f;
    std::vector<std::vector<Stroke>> letters;
    std::vector<float> offsets;
    const std::vector<std::string> parts = CVHelp::lettersOfWord(word);
    for (size_t i = 0; i < parts.size(); ++i) {
        // Spaces add no letter, but i still counts them, because file names and offsets are looked
        // up by position in the whole word.
        if (parts[i] == " ") continue;
        const std::string name = svg->fileNameForIndex(static_cast<int>(i));
        if (name.empty()) continue;
        CVSvg* model = svg->svgForFile(name);
        if (!model) continue;  // a model that cannot be parsed is skipped
        letters.push_back(model->cachedPoints);
        offsets.push_back(i < svg->letterOffsets.size() ? svg->letterOffsets[i] / explicitScale : 0.0f);
    }
    // This call sets every offset to zero, so the real offsets must be written after it. Both
    // lists grew together, so index k means the same letter in each.
    setLetterStrokes(letters);
    for (size_t k = 0; k < offsets.size(); ++k) _letters[k].offset = offsets[k];
    letterOffsets = offsets;
    // The flat list was just filled with unshifted points; it is built again with each letter
    // moved to its place in the word.
    strokes.clear();
    for (const Letter& letter : _letters) {
        for (const Stroke& path : letter.paths) {
            Stroke moved = path;
            for (engine::Vec2& p : moved) p.x += letter.offset;
            strokes.push_back(std::move(moved));
        }
    }
}

void WorksheetDrawHelper::setLetterStrokes(const std::vector<std::vector<Stroke>>& letters) {
    _letters.clear();
    strokes.clear();
    letterOffsets.assign(letters.size(), 0.0f);
    for (const std::vector<Stroke>& paths : letters) {
        _letters.push_back({0.0f, paths});
        strokes.insert(strokes.end(), paths.begin(), paths.end());
    }
}

// The result is kept until resetMinMax, so later changes to the strokes or the scale do not show
// before that call.
const std::array<float, 4>& WorksheetDrawHelper::getTracingMinMax() {
    if (_boundsValid) return _bounds;
    std::array<float, 4> b =
        boundsOfStrokes(strokes).value_or(std::array<float, 4>{100000, -100000, 100000, -100000});
    for (float& v : b) v *= scale;
    _bounds = b;
    _boundsValid = true;
    return _bounds;
}

// In page units, unlike the height, which is divided back to model units. Without points the width
// is negative: -200000 times scale.
float WorksheetDrawHelper::getTracingWidth() {
    const auto& b = getTracingMinMax();
    return b[1] - b[0];
}

float WorksheetDrawHelper::getTracingHeight() {
    const auto& b = getTracingMinMax();
    return scale != 0 ? (b[3] - b[2]) / scale : 0.0f;
}

// Later layers cover earlier ones. The round join set here stays in the NanoVG state for the
// layers below, which set only their own caps.
void WorksheetDrawHelper::drawPoints(NVGcontext* ctx, const std::vector<Stroke>& lines, const engine::Vec2& at) const {
    if (!ctx) return;
    nvgLineCap(ctx, NVG_ROUND);
    nvgLineJoin(ctx, NVG_ROUND);
    if (dashed) {
        drawDashedPoints(ctx, lines, at);
    } else {
        drawLinePoints(ctx, lines, at);
    }
    if (showStartEnd) drawStartEndPoints(ctx, lines, at);
    if (arrows) drawArrows(ctx, lines, at);
}

void WorksheetDrawHelper::drawLinePoints(NVGcontext* ctx, const std::vector<Stroke>& lines,
                                         const engine::Vec2& at) const {
    // With the default line width of 20 and scale 1 this is 12; the floor keeps strokes visible at
    // small scales.
    const float width = std::max(0.6f * lineWidth * scale, 0.8f);
    for (const Stroke& stroke : lines) {
        if (stroke.empty()) continue;
        VectorPage::addSmoothPath(ctx, stroke, scale, at);
        nvgLineCap(ctx, NVG_ROUND);
        nvgStrokeWidth(ctx, width);
        nvgStrokeColor(ctx, rgba(kSolid));
        nvgStroke(ctx);
    }
}

// Dots fall on sample points only, at the first one more than the spacing away from the last dot.
// At scale 0.5 the spacing is 10, so samples 4 apart give a dot at the first point and then at
// every third, after 12 units of travel.
void WorksheetDrawHelper::drawDashedPoints(NVGcontext* ctx, const std::vector<Stroke>& lines,
                                           const engine::Vec2& at) const {
    const float spacing = 20.0f * scale;
    const float dot = std::max(0.1f * scale, 0.4f);
    const float width = std::max(0.6f * lineWidth * scale, 1.5f);
    // Starting above the spacing forces a dot on the very first point.
    float travelled = 2 * spacing;
    bool first = true;
    engine::Vec2 previous;
    // Trailing empty strokes are passed over, so that the forced final dot lands on the last real
    // point of the word.
    size_t lastStroke = lines.size();
    while (lastStroke > 0 && lines[lastStroke - 1].empty()) --lastStroke;
    for (size_t s = 0; s < lines.size(); ++s) {
        for (size_t i = 0; i < lines[s].size(); ++i) {
            const engine::Vec2 q = place(lines[s][i], 0, at);
            if (s + 1 == lastStroke && i + 1 == lines[s].size()) travelled = 2 * spacing;
            // Travel is not reset between strokes: the jump from one stroke's end to the next
            // one's start counts too, so a close start may get no dot of its own.
            if (!first) travelled += length(q - previous);
            first = false;
            previous = q;
            if (travelled <= spacing) continue;
            // The segment is tiny; its round caps make it a dot about as wide as the line.
            drawSegment(ctx, q, engine::Vec2(q.x + dot, q.y), width, kDot);
            travelled = 0;
        }
    }
}

void WorksheetDrawHelper::drawStartEndPoints(NVGcontext* ctx, const std::vector<Stroke>& lines,
                                             const engine::Vec2& at) const {
    const float w = 0.6f * lineWidth * scale;
    const float e = std::max(0.1f * scale, 0.15f);
    // All end marks go down before any start mark. Where a stroke closes on itself, the narrower
    // start mark (1.1 against 1.5 line widths) then lies on top and both stay visible.
    for (const Stroke& stroke : lines) {
        if (stroke.empty()) continue;
        const engine::Vec2 end = place(stroke.back(), 0, at);
        drawSegment(ctx, engine::Vec2(end.x + 0.5f * e, end.y), engine::Vec2(end.x + 0.6f * e, end.y), 1.5f * w,
                    kEndMark);
    }
    for (const Stroke& stroke : lines) {
        if (stroke.empty()) continue;
        const engine::Vec2 start = place(stroke.front(), 0, at);
        drawSegment(ctx, start, engine::Vec2(start.x + e, start.y), 1.1f * w, kStartMark);
    }
}

// The size stops shrinking at 5, below a scale of about 0.16. Boxes and drawn text both use this
// value, so the overlap test matches the page.
float WorksheetDrawHelper::numberFontSize() const { return std::max(32.0f * scale, 5.0f); }

// The box of a number drawn centred on its baseline at `at` (y down): digits
// of the "sans" face are about 0.64 em wide and 0.73 em high.
engine::Rect WorksheetDrawHelper::numberBox(const engine::Vec2& at, const std::string& text) const {
    const float size = numberFontSize();
    const float width = 0.64f * size * static_cast<float>(text.size());
    const float height = 0.76f * size;
    return engine::Rect(at.x - width / 2, at.y - height, width, height);
}

// Numbering restarts at 1 in each letter. A stroke too short for a number still uses one up, so
// the numbers after it keep their stroke order; empty strokes use none.
std::vector<WorksheetDrawHelper::StrokeNumber> WorksheetDrawHelper::strokeNumbers(const engine::Vec2& at) const {
    std::vector<StrokeNumber> numbers;
    for (size_t i = 0; i < _letters.size(); ++i) {
        int j = 0;
        for (const Stroke& path : _letters[i].paths) {
            if (path.empty()) continue;
            StrokeNumber number;
            if (numberOfPath(path, _letters[i].offset, at, j, i == 0, number)) {
                keepClear(number, numbers);
                numbers.push_back(number);
            }
            ++j;
        }
    }
    return numbers;
}

// Strokes that start close together (the stem and bar of t, the dots of i and
// j) would pile their numbers up: a number that meets one placed before it
// moves around its stroke's start, nearest places first.
void WorksheetDrawHelper::keepClear(StrokeNumber& number, const std::vector<StrokeNumber>& placed) const {
    auto isFree = [&](const engine::Rect& box) {
        return std::none_of(placed.begin(), placed.end(),
                            [&](const StrokeNumber& other) { return box.intersectsRect(other.box); });
    };
    if (isFree(number.box)) return;
    const engine::Vec2 centre(number.box.getMidX(), number.box.getMidY());
    const engine::Vec2 fromStart = centre - number.start;
    const float first = std::atan2(fromStart.y, fromStart.x);
    const float step = number.box.size.height;
    constexpr int kDirections = 12;
    for (int ring = 0; ring < 8; ++ring) {
        // The first ring is at least one box height from the start; each further ring adds half a
        // height. A height of 24 and a distance of 10 give 24, 36, 48 and so on.
        const float radius = std::max(length(fromStart), step) + ring * step * 0.5f;
        for (int k = 0; k < kDirections; ++k) {
            // Both sides of the first direction in turn: 0, +1, -1, +2, ...
            const int turn = (k + 1) / 2 * (k % 2 ? 1 : -1);
            const float angle = first + turn * 2.0f * static_cast<float>(M_PI) / kDirections;
            const engine::Vec2 moved = number.start + engine::Vec2(std::cos(angle), std::sin(angle)) * radius;
            const engine::Rect box(number.box.origin + (moved - centre), number.box.size);
            if (isFree(box)) {
                // Text position and box move by the same shift, so the box still covers the text.
                // The arrow stays on its stroke.
                number.at += moved - centre;
                number.box = box;
                return;
            }
        }
    }
}

void WorksheetDrawHelper::drawArrows(NVGcontext* ctx, const std::vector<Stroke>&, const engine::Vec2& at) const {
    nvgFontSize(ctx, numberFontSize());
    nvgFontFace(ctx, "sans");
    for (const StrokeNumber& number : strokeNumbers(at)) {
        nvgFillColor(ctx, rgba(kNumber));
        nvgTextAlign(ctx, NVG_ALIGN_CENTER | NVG_ALIGN_BASELINE);
        nvgText(ctx, number.at.x, number.at.y, number.text.c_str(), nullptr);
        drawArrowHead(ctx, number.arrow);
    }
}

// Places one number and picks the segment for its arrowhead; false means the stroke is too short
// for either. With scale 1 and samples 6 apart on a long stroke, marks fall on points 0, 2, 4 and
// 6, so the third mark keeps segment 3-4 and the fourth 5-6.
bool WorksheetDrawHelper::numberOfPath(const Stroke& path, float letterOffset, const engine::Vec2& at, int j,
                                       bool firstLetter, StrokeNumber& number) const {
    const float spacing = 11.0f * scale;
    PathMarks marks;
    float a = 2 * spacing;
    engine::Vec2 previous;
    for (size_t l = 0; l < path.size(); ++l) {
        const engine::Vec2 q = place(path[l], letterOffset, at);
        if (l + 1 == path.size()) a = 2 * spacing;
        if (l > 0) a += length(q - previous);
        // The running distance since the last mark is added at every sample, so this is a weighted
        // sum, not the plain length of the path.
        if (marks.count < 4) marks.early += a;
        marks.total += a;
        if (a > spacing) {
            ++marks.count;
            a = 0;
            if (marks.count == 3 && l > 0) marks.third = {previous, q};
            if (marks.count == 4 && l > 0) {
                marks.fourth = {previous, q};
                marks.hasFourth = true;
            }
        }
        previous = q;
    }
    // The first and last points account for two marks, so a third one in between is needed to have
    // a segment to point along.
    if (marks.count <= 2) return false;
    // The fourth mark is taken only when at least half of the sum lies beyond it; shorter strokes
    // keep their arrowhead nearer the start.
    const auto& pair = (marks.early > marks.total / 2 || !marks.hasFourth) ? marks.third : marks.fourth;
    const engine::Vec2 first = place(path.front(), letterOffset, at);
    const engine::Vec2 dir = unit(pair.first - first);
    const float reach = std::max(length(pair.first - first), 3.0f);
    engine::Vec2 side;
    // For a stroke going straight down, the fourth and later numbers go to the right of the start,
    // the first number of a later letter to the left, and the others above it.
    if (j >= 3) {
        side = engine::Vec2(0.1f * dir.x + 0.5f * dir.y, 0.1f * dir.y - 0.5f * dir.x);
    } else if (j == 0 && !firstLetter) {
        side = engine::Vec2(0.1f * dir.x - 0.5f * dir.y, 0.1f * dir.y + 0.5f * dir.x);
    } else {
        side = dir * -0.6f;
    }
    number.text = std::to_string(j + 1);
    number.start = first;
    // The shift down turns the centre of the digits into their baseline. A downward start at (100,
    // 100) with reach 40 and scale 1 gives (100, 89): 24 up, then 13 down.
    number.at = first + side * reach + engine::Vec2(0, 13.0f * scale);
    number.box = numberBox(number.at, number.text);
    number.arrow = pair;
    return true;
}

// Two lines run back from the tip, 0.6 as far sideways as backwards. Pointing right at scale 1,
// they end 16 behind the tip and 9.6 to either side.
void WorksheetDrawHelper::drawArrowHead(NVGcontext* ctx, const std::pair<engine::Vec2, engine::Vec2>& pair) const {
    const engine::Vec2 u = unit(pair.second - pair.first);
    const float h = std::max(16.0f * scale, 1.0f);
    const engine::Vec2 tip = pair.second;
    nvgBeginPath(ctx);
    nvgMoveTo(ctx, tip.x, tip.y);
    nvgLineTo(ctx, tip.x + h * (-0.6f * u.y - u.x), tip.y + h * (0.6f * u.x - u.y));
    nvgMoveTo(ctx, tip.x, tip.y);
    nvgLineTo(ctx, tip.x + h * (0.6f * u.y - u.x), tip.y + h * (-0.6f * u.x - u.y));
    nvgLineCap(ctx, NVG_ROUND);
    nvgStrokeWidth(ctx, std::max(0.3f * 0.6f * lineWidth * scale, 0.8f));
    nvgStrokeColor(ctx, rgba(kArrow));
    nvgStroke(ctx);
}

// The setting is read on each call and decides between four lines and six; the extra two lie
// halfway between neighbouring values.
std::vector<WorksheetDrawHelper::GuideLine> WorksheetDrawHelper::guideLines() const {
    const std::array<float, 4> g = TracingLayer::getGuidingLinesData();
    auto y = [&](float v) { return offset.y + v * scale; };
    std::vector<GuideLine> lines{{y(g[1]), false}, {y(g[2]), true}, {y(g[0]), false}};
    if (TracingModel::shared()->getHeavyProcessBoolCVSetting("AddSeyesGuidelines", true)) {
        lines.push_back({y((g[1] + g[0]) / 2), false});
        lines.push_back({y(g[3]), false});
        lines.push_back({y((g[3] + g[2]) / 2), false});
    } else {
        lines.push_back({y(g[3]), false});
    }
    return lines;
}

void WorksheetDrawHelper::drawGuidelines(NVGcontext* ctx, float width) const {
    const float w = std::max(0.1f * lineWidth * scale, 0.5f);
    for (const GuideLine& line : guideLines()) {
        drawSegment(ctx, engine::Vec2(0, line.y), engine::Vec2(width, line.y), line.dark ? 2 * w : w,
                    line.dark ? kDarkLine : kLightLine);
    }
}

void WorksheetDrawHelper::drawSegment(NVGcontext* ctx, const engine::Vec2& a, const engine::Vec2& b, float width,
                                      const engine::Color4B& colour) const {
    // A fresh path per segment keeps earlier segments from being stroked again in this colour and
    // width, which would darken the translucent marks.
    nvgBeginPath(ctx);
    nvgMoveTo(ctx, a.x, a.y);
    nvgLineTo(ctx, b.x, b.y);
    nvgLineCap(ctx, NVG_ROUND);
    nvgStrokeWidth(ctx, width);
    nvgStrokeColor(ctx, rgba(colour));
    nvgStroke(ctx);
}
