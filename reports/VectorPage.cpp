/*
 * Helpers for drawing pages with NanoVG into an off-screen target. request only queues the work:
 * the draw function it receives runs later, when the renderer gets to it, so nothing is in the
 * target yet when request returns. The other helpers work on a context the caller supplies, and
 * endFrame closes the drawing.
 */
#include "reports/VectorPage.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/NanoVG.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "platform/CVFileHelper.h"

namespace {

constexpr const char* kPageFont = "fonts/NimbusSansBeckerTLig.ttf";

}  // namespace

bool VectorPage::ensurePageFont(NVGcontext* ctx, const char* failureLogLine) {
    if (!ctx) return false;
    // A font already registered is reused without touching the file; after a failed load the next
    // call tries again.
    if (nvgFindFont(ctx, "sans") >= 0) return true;
    engine::Data bytes = CVFileHelper::readFile(CVFileHelper::pathForFileAndInUserDir(kPageFont, false));
    int font = -1;
    if (!bytes.isNull()) {
        // NanoVG frees the copy with the context.
        auto* copy = static_cast<unsigned char*>(std::malloc(bytes.getSize()));
        std::memcpy(copy, bytes.getBytes(), bytes.getSize());
        font = nvgCreateFontMem(ctx, "sans", copy, static_cast<int>(bytes.getSize()), 1);
        if (font < 0) std::free(copy);
    }
    if (font < 0) engine::log("%s", failureLogLine);
    return font >= 0;
}

engine::RenderTexture* VectorPage::request(int width, int height, const engine::Color4F& clear, engine::Ref* owner,
                                           std::function<void()> draw) {
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!target) return nullptr;
    target->beginWithClear(clear.r, clear.g, clear.b, clear.a);
    engine::RefPtr<engine::Ref> keep(owner);
    // Queued between beginWithClear and end, so that the drawing goes into this target and after
    // its clear.
    engine::Director::getInstance()->getRenderer()->addCallback(
        target->getGlobalZOrder(), [keep, draw = std::move(draw)](engine::Renderer&) { draw(); });
    target->end();
    return target;
}

void VectorPage::addSmoothPath(NVGcontext* ctx, const std::vector<engine::Vec2>& points, float scale,
                               const engine::Vec2& at) {
    if (points.empty()) return;
    auto place = [&](const engine::Vec2& p) { return p * scale + at; };
    auto middle = [](const engine::Vec2& a, const engine::Vec2& b) { return (a + b) * 0.5f; };
    // Both earlier points start on the first point, so the first curve has no length. For (0,0),
    // (10,0), (10,10) at scale 1 the path runs straight to (5,0), then curves around (10,0) to
    // (10,5).
    engine::Vec2 previous = place(points.front());
    engine::Vec2 beforePrevious = previous;
    nvgBeginPath(ctx);
    nvgMoveTo(ctx, previous.x, previous.y);
    for (const engine::Vec2& point : points) {
        const engine::Vec2 q = place(point);
        const engine::Vec2 from = middle(beforePrevious, previous);
        const engine::Vec2 to = middle(previous, q);
        nvgLineTo(ctx, from.x, from.y);
        nvgQuadTo(ctx, previous.x, previous.y, to.x, to.y);
        beforePrevious = previous;
        previous = q;
    }
}

void VectorPage::drawFittedText(NVGcontext* ctx, float x, float y, float maxWidth, float fontSize,
                                const std::string& text) {
    if (!ctx || text.empty()) return;
    nvgFontSize(ctx, fontSize);
    const float width = nvgTextBounds(ctx, x, y, text.c_str(), nullptr, nullptr);
    // Text 200 wide with a maxWidth of 100 is drawn at half the font size; a maxWidth of 0 or less
    // turns the fitting off.
    if (width > maxWidth && maxWidth > 0) nvgFontSize(ctx, fontSize * maxWidth / width);
    nvgText(ctx, x, y, text.c_str(), nullptr);
    // Puts the size back, so the reduced one does not carry over to the caller's next text.
    nvgFontSize(ctx, fontSize);
}

void VectorPage::endFrame(NVGcontext* ctx) {
    nvgEndFrame(ctx);
    // NanoVG changes GL state behind the engine's cache, which would otherwise skip calls it takes
    // for redundant.
    engine::resetGLStateCache();
}
