/*
 * Makes GL textures from images or raw pixels, or wraps a GL name the caller made. The create
 * functions run an init method through createWith, and initWithImage() hands its pixels to
 * initWithData(), which checks sizes, premultiplies and uploads. Binding goes through glstate, so
 * its record has to agree with what GL holds, up to the destructor.
 */
#include "engine/render/Texture2D.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image* image) {
    return createWith<Texture2D>([&](Texture2D* t) { return t->initWithImage(image); });
}

Texture2D* Texture2D::createWithData(const unsigned char* pixels, int width, int height, PixelFormat format,
                                     bool premultiplied) {
    return createWith<Texture2D>(
        [&](Texture2D* t) { return t->initWithData(pixels, width, height, format, premultiplied); });
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log("\n## ERROR::Texture2D::initWithImage no image");
        return false;
    }
    _path = image->getFilePath();
    return initWithData(image->getData().data(), image->getWidth(), image->getHeight(), PixelFormat::RGBA8888,
                        image->isPremultipliedAlpha());
}

bool Texture2D::initWithData(const unsigned char* pixels, int width, int height, PixelFormat format,
                             bool premultiplied) {
    if (width <= 0 || height <= 0) {
        log("\n## ERROR::Texture2D::initWithData bad size %d x %d", width, height);
        return false;
    }
    // A limit of 0 or less skips this check.
    int maxSize = GLContext::getMaxTextureSize();
    if (maxSize > 0 && (width > maxSize || height > maxSize)) {
        log("\n## ERROR::Texture2D::initWithData %d x %d is larger than the GL limit %d", width, height, maxSize);
        return false;
    }
    _width = width;
    _height = height;
    _format = format;
    _premultiplied = true;
    // The size is stored before this return, so layout works without a context; _name stays 0 and
    // applyFilter() does nothing.
    if (!GLContext::isAvailable()) return true;

    std::vector<unsigned char> converted;
    const unsigned char* upload = pixels;
    if (format == PixelFormat::RGBA8888 && pixels && !premultiplied) {
        size_t size = static_cast<size_t>(width) * height * 4;
        converted.assign(pixels, pixels + size);
        for (size_t i = 0; i < size; i += 4) {
            unsigned a = converted[i + 3];
            // Adding 127 rounds to nearest: channel 3 at alpha 130 gives (390 + 127) / 255 = 2,
            // where plain division would give 1.
            for (int c = 0; c < 3; ++c) converted[i + c] = static_cast<unsigned char>((converted[i + c] * a + 127) / 255);
        }
        upload = converted.data();
    }
    glGenTextures(1, &_name);
    glstate::bindTexture2D(_name);
    // Rows are tightly packed; with GL's default alignment of 4, an A8 texture 3 pixels wide would
    // be read with a padding byte per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum glFormat = format == PixelFormat::A8 ? GL_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, glFormat, width, height, 0, glFormat, GL_UNSIGNED_BYTE, upload);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // No mipmaps are uploaded, and GL's default minifying filter needs them, so the filter must be
    // set here.
    applyFilter(GL_LINEAR);
    return true;
}

bool Texture2D::initWithName(GLuint name, int width, int height, bool premultiplied) {
    // The name is stored before the size check, so this object owns it even when the result is
    // false.
    _name = name;
    _width = width;
    _height = height;
    _premultiplied = premultiplied;
    return width > 0 && height > 0;
}

Texture2D::~Texture2D() {
    if (_name && GLContext::isAvailable()) {
        // GL may hand a deleted name out again; a stale record in glstate could then take the new
        // texture for one already bound.
        glstate::forgetTexture(_name);
        glDeleteTextures(1, &_name);
    }
}

void Texture2D::applyFilter(GLint filter) {
    if (!_name) return;
    glstate::bindTexture2D(_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::setAntiAliasTexParameters() { applyFilter(GL_LINEAR); }
void Texture2D::setAliasTexParameters() { applyFilter(GL_NEAREST); }

}  // namespace engine
