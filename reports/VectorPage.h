#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

struct NVGcontext;
namespace engine {
class Ref;
class RenderTexture;
}  // namespace engine

// Pages drawn with NanoVG into a render target (report pages, worksheets).
namespace VectorPage {

// The page font "fonts/NimbusSansBeckerTLig.ttf" under the name "sans",
// loaded once per context (NanoVG keeps its own copy of the bytes for the
// context's life). False, with the log line, when it cannot be loaded.
bool ensurePageFont(NVGcontext* ctx, const char* failureLogLine);

// A render target of the size, cleared with the colour, into which `draw`
// runs when the renderer reaches it in the next frame. The callback keeps
// `owner` alive until it ran; each request has its own callback.
engine::RenderTexture* request(int width, int height, const engine::Color4F& clear, engine::Ref* owner,
                               std::function<void()> draw);

// Begins a path through the midpoints of consecutive points, joined by
// quadratic curves on the points (point x scale + at); it ends at the
// midpoint of the last two points. The caller strokes it.
void addSmoothPath(NVGcontext* ctx, const std::vector<engine::Vec2>& points, float scale, const engine::Vec2& at);

// Draws one line of text at (x, y) with the context's font, alignment and
// colour, at `fontSize` or smaller, so that it is at most `maxWidth` wide.
void drawFittedText(NVGcontext* ctx, float x, float y, float maxWidth, float fontSize, const std::string& text);

// Ends the NanoVG frame and gives the engine its GL state back.
void endFrame(NVGcontext* ctx);

}  // namespace VectorPage
