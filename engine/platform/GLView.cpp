/*
 * Maps between window pixels and design coordinates. A change of the frame size or the design size
 * recomputes the scales and the viewport, which the conversions, the visible area and the scissor
 * then read. A creator, when set, takes over both factories; otherwise they build this class
 * itself.
 */
#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

GLView::Creator& creator() {
    static GLView::Creator instance;
    return instance;
}

GLView* createBase(const std::string& title, const Rect& rect) {
    return createWith<GLView>([&](GLView* view) { return view->initWithRect(title, rect); });
}

}  // namespace

void GLView::setCreator(Creator make) { creator() = std::move(make); }

GLView* GLView::create(const std::string& title) {
    // A creator receives Rect::ZERO here, not the 1024x768 of the base view, so it must cope with
    // an empty size.
    if (creator()) return creator()(title, Rect::ZERO);
    return createBase(title, Rect(0, 0, 1024, 768));
}

GLView* GLView::createWithRect(const std::string& title, const Rect& rect) {
    if (creator()) return creator()(title, rect);
    return createBase(title, rect);
}

bool GLView::initWithRect(const std::string& title, const Rect& rect) {
    _title = title;
    setFrameSize(rect.size.width, rect.size.height);
    return true;
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    if (hasDesignResolution()) updateDesignResolution();
    else _viewPort = Rect(0, 0, width, height);
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Both sizes serve as divisors later, so zero and negatives are refused and the previous
    // resolution stays.
    if (width <= 0 || height <= 0) {
        log("\n## CVERROR::GLView::setDesignResolutionSize invalid size %gx%g", width, height);
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Without a usable frame the scales become 1, which keeps convertToDesign from dividing by
    // zero.
    if (_frameSize.width <= 0 || _frameSize.height <= 0) {
        _scaleX = _scaleY = 1.0f;
        _viewPort = Rect(0, 0, _designSize.width, _designSize.height);
        return;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    // The larger scale fills the frame and crops, the smaller fits everything and leaves bars. An
    // 800x600 design in a 1000x600 frame has scales 1.25 and 1: NO_BORDER uses 1.25, SHOW_ALL 1.
    // Other policies keep both and may stretch.
    if (_policy == ResolutionPolicy::NO_BORDER) _scaleX = _scaleY = std::max(_scaleX, _scaleY);
    else if (_policy == ResolutionPolicy::SHOW_ALL) _scaleX = _scaleY = std::min(_scaleX, _scaleY);

    const float viewWidth = _designSize.width * _scaleX;
    const float viewHeight = _designSize.height * _scaleY;
    // Centred in the frame: that example gives 1000x750 at (0, -75) for NO_BORDER and 800x600 at
    // (100, 0) for SHOW_ALL.
    _viewPort = Rect((_frameSize.width - viewWidth) / 2.0f, (_frameSize.height - viewHeight) / 2.0f,
                     viewWidth, viewHeight);
}

Size GLView::getVisibleSize() const {
    if (!hasDesignResolution()) return _frameSize;
    if (_policy != ResolutionPolicy::NO_BORDER || _frameSize.width <= 0 || _frameSize.height <= 0)
        return _designSize;
    // The cropped case: a 1000x600 frame at scale 1.25 shows 800x480 of the 800x600 design.
    return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
}

Vec2 GLView::getVisibleOrigin() const {
    if (!hasDesignResolution() || _policy != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    const Size visible = getVisibleSize();
    // Half of what is cropped: (600 - 480) / 2 puts the origin at (0, 60).
    return Vec2((_designSize.width - visible.width) / 2.0f, (_designSize.height - visible.height) / 2.0f);
}

Vec2 GLView::convertToDesign(const Vec2& windowPixel) const {
    // Window y counts down from the top and design y up from the bottom, so it is flipped before
    // the viewport offset is taken off.
    const float yUp = _frameSize.height - windowPixel.y;
    return Vec2((windowPixel.x - _viewPort.origin.x) / _scaleX, (yUp - _viewPort.origin.y) / _scaleY);
}

Rect GLView::designRectToPixels(const Rect& designRect) const {
    return Rect(designRect.origin.x * _scaleX + _viewPort.origin.x,
                designRect.origin.y * _scaleY + _viewPort.origin.y, designRect.size.width * _scaleX,
                designRect.size.height * _scaleY);
}

void GLView::setScissorInPoints(float x, float y, float width, float height) {
    _scissorPoints = Rect(x, y, width, height);
    const Rect pixels = designRectToPixels(_scissorPoints);
    // Whole pixels, never a negative size.
    const int px = static_cast<int>(std::lround(pixels.origin.x));
    const int py = static_cast<int>(std::lround(pixels.origin.y));
    const int pw = std::max(0, static_cast<int>(std::lround(pixels.size.width)));
    const int ph = std::max(0, static_cast<int>(std::lround(pixels.size.height)));
    _scissorPixels = Rect(static_cast<float>(px), static_cast<float>(py), static_cast<float>(pw),
                          static_cast<float>(ph));
    applyScissor(px, py, pw, ph);
}

void GLView::applyScissor(int, int, int, int) {}

}  // namespace engine
