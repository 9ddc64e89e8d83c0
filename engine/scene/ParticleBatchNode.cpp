/*
 * Gathers the quads of particle-system children so that neighbours sharing the batch's texture
 * reach the renderer together. acceptChild links a child to this node and may take its blend
 * function; visit then walks the sorted children, transforms the quads of matching ones and hands
 * the pile over through flushQuads. The quad vectors are scratch space whose memory is reused
 * between visits.
 */
#include "engine/scene/ParticleBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    return createWith<ParticleBatchNode>([&](ParticleBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& filename, size_t capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        log("\n## ERROR::ParticleBatchNode::create cannot load %s", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!Node::init()) return false;
    if (!texture) {
        log("\n## ERROR::ParticleBatchNode::initWithTexture no texture");
        return false;
    }
    setTexture(texture);
    // A capacity of 0 asks for the default and is stored as 500.
    _capacity = capacity == 0 ? kDefaultCapacity : capacity;
    return true;
}

ParticleBatchNode::~ParticleBatchNode() {
    // Children held elsewhere can outlive this node, so their back pointers are cleared first.
    for (Node* child : _children) {
        if (auto* system = dynamic_cast<ParticleSystem*>(child)) system->setBatchNode(nullptr);
    }
    if (_texture) _texture->release();
}

void ParticleBatchNode::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

bool ParticleBatchNode::acceptChild(Node* child) {
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (!system) {
        log("\n## ERROR::ParticleBatchNode::addChild only particle systems can be added");
        return false;
    }
    // Only a child arriving at an empty batch sets the blend function, and clearing the flag makes
    // this happen once.
    if (_blendFromChild && _children.empty()) {
        _blendFunc = system->getBlendFunc();
        _blendFromChild = false;
    }
    system->setBatchNode(this);
    return true;
}

void ParticleBatchNode::flushQuads(Renderer* renderer) {
    if (_quads.empty()) return;
    // The identity matrix is right because visit has already transformed the vertices.
    renderer->addQuads(RenderMaterial::forTexture(_texture, _blendFunc.forPremultiplied()), _quads.data(), _quads.size(),
                       Mat4::IDENTITY, _globalZOrder);
    _quads.clear();
}

void ParticleBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible || !renderer) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    sortAllChildren();
    _quads.clear();
    for (Node* child : _children) {
        if (!child->isVisible()) continue;
        auto* system = dynamic_cast<ParticleSystem*>(child);
        if (!system || system->getTexture() != _texture) {
            // Flushing first keeps the draw order: with A and B matching, C not, and D matching,
            // the order is A+B, C, D.
            flushQuads(renderer);
            child->visit(renderer, _modelViewTransform, flags);
            continue;
        }
        _childQuads.clear();
        system->appendQuads(_childQuads);
        if (_childQuads.empty()) continue;
        // Read right to left: child space to batch space, then the batch's model-view.
        transformQuads(_childQuads.data(), _childQuads.size(),
                       _modelViewTransform * system->getNodeToParentTransform());
        _quads.insert(_quads.end(), _childQuads.begin(), _childQuads.end());
    }
    flushQuads(renderer);
}

}  // namespace engine
