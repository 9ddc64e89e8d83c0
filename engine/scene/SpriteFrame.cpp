/*
 * Holds a reference-counted description of one rectangle of a texture: where it lies, whether it
 * is turned, and how it was trimmed. The creation functions end in initWithTexture(), which
 * refuses a null texture before it stores anything.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

// The short form describes an untrimmed, upright frame: no offset, and an original size equal to
// the rectangle's.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createWith<SpriteFrame>(
        [&](SpriteFrame* f) { return f->initWithTexture(texture, rect, rotated, offset, originalSize); });
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) {
        log("\n## ERROR::SpriteFrame::initWithTexture no texture");
        return false;
    }
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

// The frame owns one reference to its texture, released here on a change or in the destructor.
void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// The copy has its own rectangle, offset and sizes but shares the texture, so changing the clone's
// geometry leaves this frame as it was.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
}

}  // namespace engine
