/*
 * Cuts a picture into a grid of up to nine quads and stretches them to the node's content size.
 * Loading, resizing, new insets and the scale-9 switch all store their state and then rebuild the
 * whole list in updateQuads(), which ends by colouring it. Drawing only hands the finished list to
 * the renderer, so any change that affects geometry has to go through that rebuild.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() { return createDefault<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(filename, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // Also covers createWithSpriteFrameName(), which passes its lookup result on unchecked.
    if (!frame) return nullptr;
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) {
        return s->initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets);
    });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& filename, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("\n## ERROR::Scale9Sprite::initWithFile cannot load %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false, capInsets);
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    if (!init()) return false;
    if (!texture) return false;
    // Retain before release: if the same texture is set again, releasing first could destroy it.
    texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    // The size of the upright picture, even when it is stored rotated; the texture coordinate step
    // does the turning.
    _originalSize = rect.size;
    _capInsets = capInsets;
    // The base version is called because the override would rebuild the quads as well, and they
    // are built just below.
    Node::setContentSize(_originalSize);
    updateQuads();
    return true;
}

Scale9Sprite::~Scale9Sprite() {
    if (_texture) _texture->release();
}

bool Scale9Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    // The current node size survives a picture change, so a resized panel stays as it was; only an
    // empty size falls back to the new picture's. The cap insets are kept too.
    Size size = _contentSize;
    texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    _rect = Rect(Vec2::ZERO, texture->getContentSize());
    _rotated = false;
    _originalSize = _rect.size;
    if (size.width <= 0 || size.height <= 0) size = _originalSize;
    Node::setContentSize(size);
    updateQuads();
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
    updateQuads();
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    updateQuads();
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updateQuads();
}

void Scale9Sprite::updateQuads() {
    // Cleared before the early return, so that a node without a picture has nothing left to draw.
    _quads.clear();
    if (!_texture || _originalSize.width <= 0 || _originalSize.height <= 0) return;
    float W = _originalSize.width;
    float H = _originalSize.height;
    // Centre rectangle in picture pixels (origin top left); zero insets: thirds.
    Rect insets = _capInsets;
    if (insets.size.width <= 0 || insets.size.height <= 0) insets = Rect(W / 3.0f, H / 3.0f, W / 3.0f, H / 3.0f);
    // The far caps are limited to what the near ones leave, so they never overlap. With W = 100
    // and insets from x = 40 to 120, left is 40 and right is -20 clamped to 0.
    float left = std::clamp(insets.getMinX(), 0.0f, W);
    float right = std::clamp(W - insets.getMaxX(), 0.0f, W - left);
    float top = std::clamp(insets.getMinY(), 0.0f, H);
    float bottom = std::clamp(H - insets.getMaxY(), 0.0f, H - top);

    float w = _contentSize.width;
    float h = _contentSize.height;
    // Slice edges along x and y: picture pixels and node positions.
    float px[4] = {0, left, W - right, W};
    float py[4] = {0, top, H - bottom, H};  // from the picture's top
    // The ny values run from the top down, because picture rows go down while node y goes up; row
    // 0 is therefore the top row in both.
    float nx[4], ny[4];
    if (_scale9Enabled) {
        // Corners shrink together when the size is smaller than both caps.
        float sx = (left + right) > w && (left + right) > 0 ? w / (left + right) : 1.0f;
        // With top and bottom caps of 30 each and h = 40, sy is 40 / 60, both corners become 20
        // high and ny is 40, 20, 20, 0. The middle row is then empty and gets skipped below.
        float sy = (top + bottom) > h && (top + bottom) > 0 ? h / (top + bottom) : 1.0f;
        nx[0] = 0;
        nx[1] = left * sx;
        nx[2] = w - right * sx;
        nx[3] = w;
        ny[0] = h;
        ny[1] = h - top * sy;
        ny[2] = bottom * sy;
        ny[3] = 0;
    } else {
        for (int i = 0; i < 4; ++i) {
            // Every edge is scaled by the same ratio, so the slices join into one evenly stretched
            // picture.
            nx[i] = px[i] / W * w;
            ny[i] = h - py[i] / H * h;
        }
    }
    float texW = static_cast<float>(_texture->getPixelsWide());
    float texH = static_cast<float>(_texture->getPixelsHigh());
    // A rotated picture takes H pixels across and W down in the sheet. With H = 20 and the
    // rectangle at (100, 50), the picture's top left is sheet pixel (120, 50) and its bottom left
    // is (100, 50).
    auto texCoord = [&](float x, float y) {
        // Picture pixel (x right, y down) to texture coordinates.
        if (_rotated) return Tex2F{(_rect.origin.x + (H - y)) / texW, (_rect.origin.y + x) / texH};
        return Tex2F{(_rect.origin.x + x) / texW, (_rect.origin.y + y) / texH};
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Slices without area are left out, so zero caps or a small size give fewer than nine
            // quads.
            if (nx[col + 1] - nx[col] <= 0 || ny[row] - ny[row + 1] <= 0) continue;
            V3F_C4B_T2F_Quad q;
            q.tl.vertices = Vec3(nx[col], ny[row], 0);
            q.tr.vertices = Vec3(nx[col + 1], ny[row], 0);
            q.bl.vertices = Vec3(nx[col], ny[row + 1], 0);
            q.br.vertices = Vec3(nx[col + 1], ny[row + 1], 0);
            q.tl.texCoords = texCoord(px[col], py[row]);
            q.tr.texCoords = texCoord(px[col + 1], py[row]);
            q.bl.texCoords = texCoord(px[col], py[row + 1]);
            q.br.texCoords = texCoord(px[col + 1], py[row + 1]);
            _quads.push_back(q);
        }
    }
    // The new quads carry no colour of their own yet.
    updateColor();
}

void Scale9Sprite::updateColor() {
    // Multiplied by opacity to match the premultiplied blend function that draw() passes.
    Color4B c = premultiplied(Color4B(_displayedColor, _displayedOpacity));
    for (auto& q : _quads) q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || !_texture || _quads.empty()) return;
    renderer->addQuads(RenderMaterial::forTexture(_texture, _blendFunc.forPremultiplied()), _quads.data(),
                       _quads.size(), transform, _globalZOrder);
}

}  // namespace engine
