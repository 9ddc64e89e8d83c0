#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
    EXACT_FIT,  // stretch each axis to fill the frame
    NO_BORDER,  // scale by the larger ratio, crop what overflows
    SHOW_ALL,   // scale by the smaller ratio, letterbox the rest
};

// The drawing surface: a frame in pixels and the design resolution mapped
// onto it. The base class has no window; hosts subclass it for their
// window or offscreen surface, the renderer overrides applyScissor.
class GLView : public Ref {
public:
    GLView() = default;

    // Without a creator these make a base view (1024 x 768 for create).
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, const Rect& rect);

    // The host installs what create and createWithRect make (its window or
    // offscreen surface). The rect is empty when create() asks; the creator
    // returns an autoreleased view or nullptr. An empty function removes it.
    using Creator = std::function<GLView*(const std::string& title, const Rect& rect)>;
    static void setCreator(Creator creator);

    virtual bool initWithRect(const std::string& title, const Rect& rect);

    const std::string& getTitle() const { return _title; }

    // Surface life cycle, overridden by hosts.
    virtual bool isOpenGLReady() { return false; }
    virtual void swapBuffers() {}
    virtual void pollEvents() {}
    virtual void end() { _shouldClose = true; }
    virtual bool windowShouldClose() { return _shouldClose; }

    // Frame size in pixels. Changing it refits the design resolution.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    // Until a design resolution is set, design units are pixels.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return hasDesignResolution() ? _designSize : _frameSize; }
    bool hasDesignResolution() const { return _designSize.width > 0 && _designSize.height > 0; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    // The part of the design area that is on screen, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

    // Pixels per design unit.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design area lies in the frame, in pixels (may exceed the
    // frame under NO_BORDER).
    const Rect& getViewPortRect() const { return _viewPort; }

    // Window pixel (origin top left, y down) to design units (y up).
    Vec2 convertToDesign(const Vec2& windowPixel) const;
    // Design units to a frame pixel box (origin bottom left).
    Rect designRectToPixels(const Rect& designRect) const;

    // Scissor box in design units; converted to pixels and applied.
    void setScissorInPoints(float x, float y, float width, float height);
    // The last box given, in design units and in pixels.
    const Rect& getScissorRect() const { return _scissorPoints; }
    const Rect& getScissorPixels() const { return _scissorPixels; }

protected:
    // Applies a pixel scissor box; the renderer does it through GL.
    virtual void applyScissor(int x, int y, int width, int height);

private:
    void updateDesignResolution();

    std::string _title;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Rect _viewPort;
    Rect _scissorPoints;
    Rect _scissorPixels;
    bool _shouldClose = false;
};

}  // namespace engine
