#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace engine {

class Image;

// A GL texture. RGBA textures hold premultiplied alpha (images are multiplied
// on upload), so sprites draw with BlendFunc::ALPHA_PREMULTIPLIED. Without a
// GL context the texture keeps its size and has no GL name (name 0).
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, A8 };

    static Texture2D* createWithImage(Image* image);
    // pixels: width x height RGBA8 (or A8), top row first.
    static Texture2D* createWithData(const unsigned char* pixels, int width, int height,
                                     PixelFormat format = PixelFormat::RGBA8888, bool premultiplied = false);

    bool initWithImage(Image* image);
    bool initWithData(const unsigned char* pixels, int width, int height, PixelFormat format, bool premultiplied);
    // Wraps an existing GL texture the caller made (render targets); the
    // texture deletes it when destroyed.
    bool initWithName(GLuint name, int width, int height, bool premultiplied);
    // Takes over a GL texture made later for this one (a render target made
    // once a context exists); the texture deletes it when destroyed.
    void adoptName(GLuint name) { _name = name; }
    ~Texture2D() override;

    GLuint getName() const { return _name; }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    Size getContentSizeInPixels() const { return getContentSize(); }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    PixelFormat getPixelFormat() const { return _format; }
    // Linear (true, the default) or nearest filtering.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

private:
    void applyFilter(GLint filter);

    GLuint _name = 0;
    int _width = 0;
    int _height = 0;
    bool _premultiplied = true;
    PixelFormat _format = PixelFormat::RGBA8888;
    std::string _path;
};

}  // namespace engine
