#pragma once

#include <functional>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class FrameBuffer;
class Image;
class Sprite;

// An offscreen picture to draw nodes into. Between begin() and end() the
// renderer's commands go to the texture (w x h pixels = w x h units, origin
// bottom left); they run when the frame is rendered. The node shows the
// texture through its sprite, centred on the node's content.
class RenderTexture : public Node {
public:
    enum class ImageFormat { JPEG, PNG };
    using SaveCallback = std::function<void(RenderTexture*, const std::string&)>;

    // nullptr (logged) for a bad size. Without a GL context it keeps its size
    // and its commands are dropped with the rest until a context exists.
    static RenderTexture* create(int width, int height,
                                 Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888);
    bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the texture to the colour (queued like a begin/end pair).
    void clear(float r, float g, float b, float a);
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }

    // The sprite that shows the texture, flipped so that it draws upright.
    Sprite* getSprite() const { return _sprite; }
    Texture2D* getTexture() const;
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }

    // Once the frame's drawing ran, writes the texture as a picture to the
    // name inside the writable folder (absolute names and ".." are refused)
    // and calls back with the full path. False when nothing can be saved.
    bool saveToFile(const std::string& fileName, ImageFormat format = ImageFormat::PNG, bool isRGBA = true,
                    SaveCallback callback = nullptr);
    bool saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback = nullptr) {
        return saveToFile(fileName, ImageFormat::PNG, isRGBA, std::move(callback));
    }
    // The pixels as they are now (after the frames rendered so far), top row first.
    Image* newImage() const;

    void setContentSize(const Size& size) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    void beginWithClearFlags(bool clear, const Color4F& color);

    FrameBuffer* _frameBuffer = nullptr;
    Sprite* _sprite = nullptr;
    int _width = 0;
    int _height = 0;
    Color4F _clearColor{0, 0, 0, 0};
    bool _begun = false;
};

}  // namespace engine
