/*
 * Gathers the quads of a tree of sprites into one vector, already transformed, so that a run of
 * sprites sharing the batch's texture costs one call to the renderer. visit() sorts the direct
 * children and hands each to collect(), which walks down depth first and appends to _quads.
 * flushQuads() submits and empties that vector whenever a node breaks the run, and once more at
 * the end. Sprites that go into the batch are not visited themselves, so collect() does their
 * sorting and transform work in their place.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, size_t capacity) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithFile(filename, capacity); });
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!Node::init()) return false;
    if (!texture) {
        log("\n## ERROR::SpriteBatchNode::initWithTexture no texture");
        return false;
    }
    setTexture(texture);
    // Capacity is a hint, not a limit: it only sizes the first reservation, capped at 16384 quads,
    // and the vector grows past it when more sprites are shown. Zero means the default of 29.
    _capacity = capacity == 0 ? kDefaultCapacity : capacity;
    _quads.reserve(std::min<size_t>(_capacity, 16384));
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& filename, size_t capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("\n## ERROR::SpriteBatchNode::initWithFile cannot load %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture, capacity);
}

SpriteBatchNode::~SpriteBatchNode() {
    for (Node* child : _children) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(nullptr);
    }
    if (_texture) _texture->release();
}

// The batch owns one reference to its texture, given back here on a change or in the destructor.
// Setting the same texture again leaves the count alone.
void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

bool SpriteBatchNode::acceptChild(Node* child) {
    if (!dynamic_cast<Sprite*>(child)) {
        log("\n## ERROR::SpriteBatchNode::addChild only sprites can be added");
        return false;
    }
    return true;
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (auto* sprite = dynamic_cast<Sprite*>(child)) {
        // Only a link that points here is cleared; a sprite already claimed by another batch keeps
        // its own.
        if (sprite->getBatchNode() == this) sprite->setBatchNode(nullptr);
    }
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : _children) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(nullptr);
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteBatchNode::flushQuads(Renderer* renderer) {
    if (_quads.empty()) return;
    // The quads carry their full transform by now, hence the identity matrix.
    renderer->addQuads(RenderMaterial::forTexture(_texture, _blendFunc.forPremultiplied()), _quads.data(), _quads.size(),
                       Mat4::IDENTITY, _globalZOrder);
    _quads.clear();
}

// Appends the quad of a sprite of the batch's texture, then of its children
// in drawing order. Anything else is visited as usual, after the quads
// gathered so far, so the drawing order stays that of the tree.
void SpriteBatchNode::collect(Node* node, const Mat4& parentTransform, Renderer* renderer) {
    if (!node->isVisible()) return;
    auto* sprite = dynamic_cast<Sprite*>(node);
    // With children A, X, B where only X has another texture, this gives three steps: the quads of
    // A, X by itself, the quads of B.
    if (!sprite || sprite->getTexture() != _texture) {
        flushQuads(renderer);
        // The flags of the parents are not passed down through collect(), so the node is told to
        // recompute its transform each time.
        node->visit(renderer, parentTransform, FLAGS_TRANSFORM_DIRTY);
        return;
    }
    sprite->setBatchNode(this);
    Mat4 transform = parentTransform * sprite->getNodeToParentTransform();
    sprite->sortAllChildren();
    const auto& children = sprite->getChildren();
    size_t i = 0;
    // The split at zero relies on the sort above: orders -1, 0, 2 put the first child behind the
    // sprite and the other two in front.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) collect(children.at(i), transform, renderer);
    const Rect& rect = sprite->getTextureRect();
    // A sprite with an empty rectangle adds no quad, but its children are still collected.
    if (rect.size.width > 0 && rect.size.height > 0) {
        _quads.push_back(sprite->getQuad());
        // Only the copy in the vector is transformed; the sprite's own quad stays in node space
        // for the next frame.
        transformQuads(&_quads.back(), 1, transform);
    }
    for (; i < children.size(); ++i) collect(children.at(i), transform, renderer);
}

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible || !renderer) return;
    processParentFlags(parentTransform, parentFlags);
    sortAllChildren();
    _quads.clear();
    for (Node* child : _children) collect(child, _modelViewTransform, renderer);
    flushQuads(renderer);
}

}  // namespace engine
