/*
 * Creates an offscreen GL target and reads pixels back from framebuffers as images. The size check
 * and the texture wrapper come first; the GL objects follow at once when a context exists, or
 * later through prepare(). Creation and readPixels() bind the target only for their own work and
 * then put the caller's framebuffer binding back.
 */
#include "engine/render/FrameBuffer.h"

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

FrameBuffer* FrameBuffer::create(int width, int height) {
    return createWith<FrameBuffer>([&](FrameBuffer* f) { return f->init(width, height); });
}

bool FrameBuffer::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("\n## ERROR::FrameBuffer::init bad size %d x %d", width, height);
        return false;
    }
    // The limit is 0 until a context has reported one, so a target made before that is checked
    // only for a positive size.
    int maxSize = GLContext::getMaxTextureSize();
    if (maxSize > 0 && (width > maxSize || height > maxSize)) {
        log("\n## ERROR::FrameBuffer::init %d x %d is larger than the GL limit %d", width, height, maxSize);
        return false;
    }
    _width = width;
    _height = height;
    _texture = new Texture2D();
    _texture->initWithName(0, width, height, true);
    // Having no context is not a failure here: the object keeps its size and a texture with name 0
    // until prepare() runs.
    return !GLContext::isAvailable() || createGLObjects();
}

// A non-zero _framebuffer is the sign that the objects exist. createGLObjects() sets it back to 0
// on failure, so a later call tries again.
bool FrameBuffer::prepare() {
    if (_framebuffer) return true;
    return GLContext::isAvailable() && createGLObjects();
}

bool FrameBuffer::createGLObjects() {
    // The bound framebuffer need not be 0: this can run while another target is being drawn, or on
    // a platform whose screen has its own framebuffer.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    GLuint colour = 0;
    glGenTextures(1, &colour);
    glstate::bindTexture2D(colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, which this texture lacks, and ES 2.0 samples
    // sizes that are not powers of two only with clamped edges. Without these settings the texture
    // could read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _texture->adoptName(colour);

    glGenRenderbuffers(1, &_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);

    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    // ES 2.0 has no combined depth-stencil attachment point, so the one packed buffer is attached
    // twice.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // Storage allocated without data has undefined contents, so a new target is cleared to
        // transparent before anyone can sample it.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Restored before the status is acted on, so success and failure both leave the caller's
    // target bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("\n## ERROR::FrameBuffer::init incomplete framebuffer 0x%x", status);
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_depthStencil);
        // The zeros keep the destructor from deleting these names a second time.
        _framebuffer = 0;
        _depthStencil = 0;
        return false;
    }
    return true;
}

// Names are deleted only while a context is current, since GL cannot be called otherwise. The
// texture wrapper exists even without GL objects, so its reference is dropped in either case.
FrameBuffer::~FrameBuffer() {
    if (GLContext::isAvailable()) {
        if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
        if (_depthStencil) glDeleteRenderbuffers(1, &_depthStencil);
    }
    if (_texture) _texture->release();
}

Image* FrameBuffer::readPixels() const {
    // Does not create the GL objects itself: a target that was never prepared gives nullptr.
    if (!_framebuffer || !GLContext::isAvailable()) {
        log("\n## ERROR::FrameBuffer::readPixels no GL target");
        return nullptr;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    Image* image = readFramebufferPixels(0, 0, _width, _height, true);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

namespace {

// Swaps rows top and bottom in place through one row of scratch.
void flipRows(unsigned char* pixels, size_t rowBytes, int height) {
    std::vector<unsigned char> scratch(rowBytes);
    // Stops at the middle: with height 5 rows 0 and 4, then 1 and 3, are swapped and row 2 stays.
    // A height of 1 swaps nothing.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = pixels + top * rowBytes;
        unsigned char* b = pixels + bottom * rowBytes;
        std::memcpy(scratch.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, scratch.data(), rowBytes);
    }
}

}  // namespace

Image* readFramebufferPixels(int x, int y, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0 || !GLContext::isAvailable()) return nullptr;
    Image* image = Image::createWithRGBA(nullptr, width, height, premultiplied);
    if (!image) return nullptr;
    // One read straight into the image, then GL's bottom-first rows turned top-first.
    unsigned char* pixels = image->getData().data();
    // An alignment of 1 means no padding after a row, so the read fills exactly width * height * 4
    // bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    flipRows(pixels, static_cast<size_t>(width) * 4, height);
    // Does nothing when the image was created as not premultiplied, so both cases end with
    // straight alpha.
    image->unpremultiplyAlpha();
    return image;
}

}  // namespace engine
