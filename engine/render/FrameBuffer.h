#pragma once

#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace engine {

class Image;
class Texture2D;

// An offscreen target: an RGBA8 colour texture with a 24-bit depth and
// 8-bit stencil buffer (NanoVG's stencil strokes need the stencil). Made
// without a GL context it has its size and a texture without GL name; the GL
// objects are made once a context exists (prepare()).
class FrameBuffer : public Ref {
public:
    // nullptr (logged) for a bad size or when GL refuses the target.
    static FrameBuffer* create(int width, int height);
    bool init(int width, int height);
    ~FrameBuffer() override;

    // Makes the GL objects when a context exists and they are not made yet;
    // true when the target can be drawn into.
    bool prepare();
    GLuint getFramebuffer() const { return _framebuffer; }
    Texture2D* getTexture() const { return _texture; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

    // Reads the pixels now (render time, or after the frame was rendered):
    // top row first, straight alpha.
    Image* readPixels() const;

private:
    bool createGLObjects();

    GLuint _framebuffer = 0;
    GLuint _depthStencil = 0;
    Texture2D* _texture = nullptr;
    int _width = 0;
    int _height = 0;
};

// Reads the bound framebuffer's w x h pixels at (x, y) into an image, top row
// first; premultiplied says how the colour was drawn (the image is made straight).
Image* readFramebufferPixels(int x, int y, int width, int height, bool premultiplied);

}  // namespace engine
