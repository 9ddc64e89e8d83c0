#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// A rectangle of a texture: the part a sprite shows. A rotated frame is
// stored in its texture turned 90 degrees clockwise (the sheet rectangle is
// then rect.height wide and rect.width high). A trimmed frame keeps its
// original size and the offset of its centre from the original centre.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    // From a picture file along the search paths.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    const Rect& getRectInPixels() const { return _rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    SpriteFrame* clone() const;

private:
    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
