#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

struct NVGcontext;

// Draws one worksheet word from the sampled letter models of the current
// style: solid strokes or dots to trace over, start and end marks, stroke
// numbers with arrowheads, and the guide lines of its line. Model units are
// those of the 400 x 400 letter canvas (y down); a point P is drawn at
// P x scale + offset. The caller begins the NanoVG frame and loads "sans".
class WorksheetDrawHelper : public engine::Ref {
public:
    using Stroke = std::vector<engine::Vec2>;

    static WorksheetDrawHelper* create();
    bool init() { return true; }

    // Loads the letters of the word (the caller resets the bounds first).
    void setWord(const std::string& word);
    std::string getWord() const { return _word; }
    // Sets the strokes directly: one letter at offset 0 per entry of `letters`.
    void setLetterStrokes(const std::vector<std::vector<Stroke>>& letters);

    void resetMinMax() { _boundsValid = false; }
    // {min x, max x, min y, max y} of every point times scale; the empty-set
    // values (100000, -100000, 100000, -100000) x scale without points.
    const std::array<float, 4>& getTracingMinMax();
    float getTracingWidth();
    float getTracingHeight();
    static engine::Vec2 midPointLocal(const engine::Vec2& a, const engine::Vec2& b) { return (a + b) * 0.5f; }

    void drawInContext(NVGcontext* ctx) const { drawPoints(ctx, strokes, offset); }
    void drawPoints(NVGcontext* ctx, const std::vector<Stroke>& lines, const engine::Vec2& at) const;
    void drawLinePoints(NVGcontext* ctx, const std::vector<Stroke>& lines, const engine::Vec2& at) const;
    void drawDashedPoints(NVGcontext* ctx, const std::vector<Stroke>& lines, const engine::Vec2& at) const;
    void drawStartEndPoints(NVGcontext* ctx, const std::vector<Stroke>& lines, const engine::Vec2& at) const;
    void drawArrows(NVGcontext* ctx, const std::vector<Stroke>& lines, const engine::Vec2& at) const;
    void drawGuidelines(NVGcontext* ctx, float width) const;
    void drawSegment(NVGcontext* ctx, const engine::Vec2& a, const engine::Vec2& b, float width,
                     const engine::Color4B& colour) const;

    // The page y of each guide line drawn by drawGuidelines, in drawing order,
    // with whether it is the dark base line (for tests and the page layout).
    struct GuideLine {
        float y;
        bool dark;
    };
    std::vector<GuideLine> guideLines() const;

    // The order number of a stroke: its text, where it is drawn (centred on
    // its baseline), the box it covers, its stroke's start and the segment
    // its arrowhead points along (page space, y down).
    struct StrokeNumber {
        std::string text;
        engine::Vec2 at;
        engine::Rect box;
        engine::Vec2 start;
        std::pair<engine::Vec2, engine::Vec2> arrow;
    };
    // The numbers drawArrows draws for the word placed at `at`; no two of them overlap.
    std::vector<StrokeNumber> strokeNumbers(const engine::Vec2& at) const;

    bool dashed = false;
    bool showStartEnd = false;
    bool arrows = false;
    float scale = 1.0f;
    engine::Vec2 offset;
    float lineWidth = 20.0f;
    std::vector<float> letterOffsets;
    std::vector<Stroke> strokes;

private:
    struct Letter {
        float offset = 0;
        std::vector<Stroke> paths;  // without the offset
    };
    engine::Vec2 place(const engine::Vec2& p, float letterOffset, const engine::Vec2& at) const {
        return engine::Vec2(p.x + letterOffset, p.y) * scale + at;
    }
    float numberFontSize() const;
    engine::Rect numberBox(const engine::Vec2& at, const std::string& text) const;
    bool numberOfPath(const Stroke& path, float letterOffset, const engine::Vec2& at, int j, bool firstLetter,
                      StrokeNumber& number) const;
    void keepClear(StrokeNumber& number, const std::vector<StrokeNumber>& placed) const;
    void drawArrowHead(NVGcontext* ctx, const std::pair<engine::Vec2, engine::Vec2>& pair) const;

    std::vector<Letter> _letters;
    std::array<float, 4> _bounds{};
    bool _boundsValid = false;
    std::string _word;
};
