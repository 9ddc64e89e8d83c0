/*
 * Reads the director's GL view on behalf of the renderer, which thus needs to include neither
 * class. When either function answers false its outputs are untouched, so a caller can fill in a
 * fallback beforehand.
 */
#include "engine/render/RendererView.h"

#include <cmath>

#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace engine {

bool queryDirectorView(int viewport[4], Size& designSize) {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return false;
    const Size& design = view->getDesignResolutionSize();
    const Rect& rect = view->getViewPortRect();
    // The renderer builds an orthographic projection from the design size, and a zero extent there
    // would mean dividing by zero.
    if (design.width <= 0 || design.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0) return false;
    viewport[0] = static_cast<int>(std::lround(rect.origin.x));
    viewport[1] = static_cast<int>(std::lround(rect.origin.y));
    viewport[2] = static_cast<int>(std::lround(rect.size.width));
    viewport[3] = static_cast<int>(std::lround(rect.size.height));
    designSize = design;
    return true;
}

bool designRectToViewPixels(const Rect& designRect, Rect& pixels) {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return false;
    pixels = view->designRectToPixels(designRect);
    return true;
}

}  // namespace engine
