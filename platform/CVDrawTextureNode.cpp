/*
 * Gathers drawing in a child draw node and copies it to a render texture when needed. The drawing
 * calls only set the dirty mark; the next engine draw renders the child into the texture and drops
 * the mark. Both objects are retained here, apart from the child link, and loading again replaces
 * them.
 */
#include "platform/CVDrawTextureNode.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"

namespace {
constexpr int kDrawNodeZOrder = 10;
}

CVDrawTextureNode* CVDrawTextureNode::create() { return engine::createDefault<CVDrawTextureNode>(); }

CVDrawTextureNode* CVDrawTextureNode::createWithWidthAndHeight(float width, float height) {
    return engine::createWith<CVDrawTextureNode>(
        [&](CVDrawTextureNode* node) { return node->loadWithWidthAndHeight(width, height); });
}

CVDrawTextureNode::~CVDrawTextureNode() {
    // Detaching comes before the release, while this object's own reference still keeps the draw
    // node alive.
    if (getChildByTag(kDrawNodeTag)) removeChildByTag(kDrawNodeTag);
    if (_drawNode) _drawNode->release();
    if (_renderTexture) _renderTexture->release();
}

bool CVDrawTextureNode::init() {
    CVDevice* device = CVDevice::shared();
    return loadWithWidthAndHeight(device->sizeWidth(), device->sizeHeight());
}

bool CVDrawTextureNode::loadWithWidthAndHeight(float width, float height) {
    if (!engine::Node::init()) return false;
    setContentSize(engine::Size(width, height));
    // The texture side loses its fraction, the content size keeps it: a width of 576.5 gives a
    // texture 576 wide.
    engine::RenderTexture* texture = engine::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    if (!texture) return false;
    texture->retain();
    // The old texture is released only once a new one exists, so a failed creation leaves the old
    // one in use.
    if (_renderTexture) _renderTexture->release();
    _renderTexture = texture;

    CVDrawNode* drawNode = CVDrawNode::create();
    if (!drawNode) return false;
    // The old node leaves before the new one enters, so that one child at a time carries
    // kDrawNodeTag.
    if (_drawNode) removeChild(_drawNode);
    addChild(drawNode, kDrawNodeZOrder, kDrawNodeTag);
    drawNode->retain();
    if (_drawNode) _drawNode->release();
    _drawNode = drawNode;

    _dirty = true;
    _ready = true;
    return true;
}

bool CVDrawTextureNode::hasDrawNode() const {
    if (_drawNode) return true;
    engine::log("CVERROR: should be a draw node in memory");
    return false;
}

void CVDrawTextureNode::drawDot(const engine::Vec2& center, float radius, const engine::Color4F& color) {
    if (!hasDrawNode()) return;
    _drawNode->drawDot(center, radius, color);
    _dirty = true;
}

void CVDrawTextureNode::drawSegment(const engine::Vec2& from, const engine::Vec2& to, float radius,
                                    const engine::Color4F& color) {
    if (!hasDrawNode()) return;
    _drawNode->drawSegment(from, to, radius, color);
    _dirty = true;
}

void CVDrawTextureNode::drawPolyWithVerts(const engine::Vec2* points, int count, const engine::Color4F& fillColor,
                                          float borderWidth, const engine::Color4F& borderColor) {
    // Needs a completed load, and returns without the log line that dots and segments write.
    if (!_ready || !_drawNode) return;
    _drawNode->drawPolygon(points, count, fillColor, borderWidth, borderColor);
    _dirty = true;
}

void CVDrawTextureNode::clear() {
    if (!hasDrawNode()) return;
    _drawNode->clear();
}

void CVDrawTextureNode::setMyOpacity(float opacity) {
    if (!_renderTexture || !_renderTexture->getSprite()) {
        engine::log("CVERROR: should be a _renderTexture in memory");
        return;
    }
    // Through int, the fraction goes first: 254.9 becomes 254.
    _renderTexture->getSprite()->setOpacity(static_cast<uint8_t>(static_cast<int>(opacity)));
}

void CVDrawTextureNode::draw(engine::Renderer*, const engine::Mat4&, uint32_t) {
    if (_dirty && _drawNode && _renderTexture) {
        // The draw node holds the whole drawing, so each redraw starts from a transparent texture
        // instead of adding to the last one.
        _renderTexture->beginWithClear(0, 0, 0, 0);
        _drawNode->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, 0);
        _renderTexture->end();
    }
    _dirty = false;
}
