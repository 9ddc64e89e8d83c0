/*
 * Shows a rectangle of a texture as one quad kept ready in node space. The ways of creating a
 * sprite from a file, texture or frame meet in the three-argument initWithTexture(), and later
 * changes go through setTexture() and setTextureRect(). These store the state and then refresh
 * positions and texture coordinates, which depend on the rectangle, the trim offset and the flips.
 * Colours are refreshed separately, and draw() passes the quad on as it stands.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Sprite* Sprite::create() { return createDefault<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

// Gives a sprite without a picture; draw() skips it until a texture and a non-empty rectangle are
// set.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("\n## ERROR::Sprite::initWithFile cannot load %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("\n## ERROR::Sprite::initWithFile cannot load %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // A null texture is accepted here and gives an empty rectangle instead of a failure.
    Rect rect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _flippedX = _flippedY = false;
    _quad = V3F_C4B_T2F_Quad{};
    // This may compute coordinates from the old rectangle; the next call sets the new one and
    // computes them again. That call is needed even for an unchanged texture, where setTexture()
    // returns early.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    // The quad was zeroed above, so without this its vertices would stay transparent black.
    updateColor();
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("\n## ERROR::Sprite::initWithSpriteFrame no frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The first step sized the node to the trimmed rectangle; this one applies the frame's trim
    // offset and original size.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("\n## ERROR::Sprite::initWithSpriteFrameName no frame %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    // The new texture is retained before the old one is released, so it cannot be lost if the old
    // one held the last link to it.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    updateQuadTexCoords();
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("\n## ERROR::Sprite::setTexture cannot load %s", filename.c_str());
        return;
    }
    setTexture(texture);
    // Shows the whole new picture, unrotated, and resizes the node to it. If loading fails, the
    // function has already returned and the old picture stays.
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    // Must come before the vertices are computed, since they are placed within the content size.
    setContentSize(untrimmedSize);
    updateQuadVertices();
    updateQuadTexCoords();
}

// Places the trimmed rectangle inside the untrimmed content area. For content 100 x 80, a 60 x 40
// rectangle and offset (5, -10), the quad starts at (25, 10) and ends at (85, 50). Flipped in x,
// the offset becomes -5 and the quad spans 15 to 75, the mirror image about the centre.
void Sprite::updateQuadVertices() {
    Vec2 relative = _unflippedOffsetPositionFromCenter;
    if (_flippedX) relative.x = -relative.x;
    if (_flippedY) relative.y = -relative.y;
    _offsetPosition.x = relative.x + (_contentSize.width - _rect.size.width) / 2.0f;
    _offsetPosition.y = relative.y + (_contentSize.height - _rect.size.height) / 2.0f;
    float x1 = _offsetPosition.x;
    float y1 = _offsetPosition.y;
    float x2 = x1 + _rect.size.width;
    float y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec3(x1, y1, 0);
    _quad.br.vertices = Vec3(x2, y1, 0);
    _quad.tl.vertices = Vec3(x1, y2, 0);
    _quad.tr.vertices = Vec3(x2, y2, 0);
}

void Sprite::updateQuadTexCoords() {
    // The coordinates are left alone for now; setting a texture later computes them from the
    // stored rectangle.
    if (!_texture) return;
    float w = static_cast<float>(_texture->getPixelsWide());
    float h = static_cast<float>(_texture->getPixelsHigh());
    if (w <= 0 || h <= 0) return;
    // Texture rows start at the top of the picture (t = 0).
    float sheetW = _rectRotated ? _rect.size.height : _rect.size.width;
    float sheetH = _rectRotated ? _rect.size.width : _rect.size.height;
    // The rectangle's size is that of the upright picture, so a rotated one has its sides
    // exchanged in the sheet. A 60 x 40 picture stored rotated at (0, 0) of a 128 x 128 texture
    // has right = 40 / 128 and bottom = 60 / 128.
    float left = _rect.origin.x / w;
    float right = (_rect.origin.x + sheetW) / w;
    float top = _rect.origin.y / h;
    float bottom = (_rect.origin.y + sheetH) / h;
    Tex2F bl, br, tl, tr;
    if (_rectRotated) {
        // Stored turned 90 degrees clockwise: the picture's left edge is the sheet's top.
        bl = {left, top};
        br = {left, bottom};
        tl = {right, top};
        tr = {right, bottom};
    } else {
        bl = {left, bottom};
        br = {right, bottom};
        tl = {left, top};
        tr = {right, top};
    }
    // Flipping happens after the rotation is resolved, so it acts on the upright picture's
    // corners. Only texture coordinates are exchanged; the vertices keep their order, and both
    // flips together give a half turn.
    if (_flippedX) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (_flippedY) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    _quad.bl.texCoords = bl;
    _quad.br.texCoords = br;
    _quad.tl.texCoords = tl;
    _quad.tr.texCoords = tr;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Stored first because setTextureRect() below lays out the vertices with it. A null frame
    // leaves the sprite as it is.
    _unflippedOffsetPositionFromCenter = frame->getOffset();
    if (frame->getTexture() != _texture) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("\n## ERROR::Sprite::setSpriteFrame no frame %s", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Builds a frame from the present state instead of returning the one that was set, so compare with
// isFrameDisplayed() and not by pointer. The content size serves as the original size, so resizing
// the node shows up in the result.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_texture) return nullptr;
    return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffsetPositionFromCenter,
                                          _contentSize);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Only texture and rectangle count; frames that differ just in offset, rotation or original
    // size are taken as the same.
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect;
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    // The positions change too, because a trimmed picture's offset moves to the other side of the
    // centre.
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::updateColor() {
    // All four corners share one colour, multiplied by opacity to suit the blend function used in
    // draw().
    Color4B color = premultiplied(Color4B(_displayedColor, _displayedOpacity));
    _quad.bl.colors = color;
    _quad.br.colors = color;
    _quad.tl.colors = color;
    _quad.tr.colors = color;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || !_texture) return;
    // A sprite can hold a texture and still have an empty rectangle; nothing is queued then.
    if (_rect.size.width <= 0 || _rect.size.height <= 0) return;
    renderer->addQuads(RenderMaterial::forTexture(_texture, _blendFunc.forPremultiplied()), &_quad, 1, transform,
                       _globalZOrder);
}

}  // namespace engine
