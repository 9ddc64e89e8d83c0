// The drawing surfaces the layer rebuilds at every reset: the model line
// node, the model animation texture with its fading snapshot, and the batch
// nodes of the ink and of the success sprites.
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawTextureNode.h"
#include "tracing/AnimationPreset.h"
#include "tracing/CVParticleManager.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingSpriteConfig.h"
#include "tracing/TracingSprites.h"

namespace {

// Removes the children of a batch node (those of its ink tag first, actions stopped) and the node.
template <class Batch>
void removeBatch(TracingLayer* layer, Batch*& batch, int inkTag, int childTag) {
    // The pointer is taken by reference, so the layer's own member is null afterwards and a second
    // call does nothing.
    if (!batch) return;
    // getChildByTag gives one match at a time, so the loop asks again until no ink is left.
    // Actions are stopped before the removal so that none still runs on a detached node.
    while (engine::Node* ink = batch->getChildByTag(inkTag)) {
        ink->stopAllActions();
        batch->removeChild(ink);
    }
    batch->removeAllChildrenWithCleanup(true);
    batch->cleanup();
    layer->removeChildByTag(childTag);
    // The layer's own reference goes last, after the node has left the scene graph; the batch may
    // be destroyed here, so nothing may touch it later.
    batch->release();
    batch = nullptr;
}

}  // namespace

float TracingLayer::getGlobalScaleForSprites() {
    // The factor turns a line width into a sprite scale: a width of 10 gives 0.6 for particles and
    // 0.44 for animated sprites.
    const float factor = TracingModel::shared()->getAnimationType() == AnimationPreset::TypeParticle ? 0.06f : 0.044f;
    return TracingModel::shared()->getLineSize() * factor;
}

float TracingLayer::getLineSize() { return TracingModel::shared()->getNotWordLineSize(); }

void TracingLayer::removeModel() { removeModelAndRemoveStartAndEnd(false, true); }

CVDrawTextureNode* TracingLayer::getDrawModelLineNode(int zOrder) {
    const engine::Size visible = CVDevice::shared()->getWinSize();
    // A ready node is reused, and just its depth and size are brought up to date. Callers
    // therefore may get a node that already holds a drawing.
    if (_modelLineNode && _modelLineNode->isReady()) {
        _modelLineNode->setLocalZOrder(zOrder);
        _modelLineNode->setContentSize(visible);
        return _modelLineNode;
    }
    // Next choice is a tagged child of the right type at the wanted depth. If neither fits, the
    // old node is removed and released before a new one takes its tag.
    if (auto* existing = dynamic_cast<CVDrawTextureNode*>(getChildByTag(kTagModelLineNode));
        existing && existing->getLocalZOrder() == zOrder) {
        existing->setContentSize(visible);
        return existing;
    }
    removeChildByTag(kTagModelLineNode);
    if (_modelLineNode) {
        _modelLineNode->release();
        _modelLineNode = nullptr;
    }
    CVDrawTextureNode* node = CVDrawTextureNode::create();
    if (!node) return nullptr;
    addChild(node, zOrder, kTagModelLineNode);
    node->setContentSize(visible);
    // The extra reference keeps the node valid for _modelLineNode even if it is taken out of the
    // layer by its tag.
    node->retain();
    _modelLineNode = node;
    return node;
}

void TracingLayer::resetTextures() {
    // The layer is resized first, then the surfaces are rebuilt from the visible size.
    resizeToVisibleArea();
    // The line node is dropped even when still usable, so getDrawModelLineNode has nothing to
    // reuse and returns an empty one.
    removeChildByTag(kTagModelLineNode);
    if (_modelLineNode) {
        _modelLineNode->release();
        _modelLineNode = nullptr;
    }
    getDrawModelLineNode(1000);
    resetModelAnimTexture();
}

void TracingLayer::resetModelAnimTexture() {
    if (!_modelAnimContainer) return;
    if (engine::Node* old = _modelAnimContainer->getChildByTag(kTagModelAnimTexture)) {
        // The texture's children run actions of their own, so both levels are stopped before the
        // node is removed.
        old->stopAllActions();
        for (engine::Node* child : old->getChildren()) child->stopAllActions();
        _modelAnimContainer->removeChild(old);
    }
    // The texture may have left the container already (its children are cleared at a reset).
    if (_modelAnimTexture) {
        _modelAnimTexture->release();
        _modelAnimTexture = nullptr;
    }
    CVDevice* device = CVDevice::shared();
    const engine::Size visible = device->getWinSize();
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(visible.width), static_cast<int>(visible.height));
    if (!texture) return;
    texture->setContentSize(visible);
    // The texture is placed by its centre: with an origin of (0, 20) and a visible size of 1024 by
    // 768 it goes to (512, 404).
    texture->setPosition(device->getOrigin() + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    // The member reference is separate from the container's, which is why the release above does
    // not depend on finding the old node in the container. If creation fails, the member stays
    // null and the fade is skipped next time.
    texture->retain();
    _modelAnimTexture = texture;
    _modelAnimContainer->addChild(texture, 1000, kTagModelAnimTexture);
}

void TracingLayer::removeModelAndRemoveStartAndEnd(bool fade, bool hideMarkers) {
    removeModelBeingTraced();
    if (fade && _modelAnimTexture && _modelAnimContainer) {
        // The snapshot must be made before resetModelAnimTexture, which releases the texture. The
        // sprite holds the picture for itself and fades alone, while the fresh surface is already
        // free for drawing.
        engine::Sprite* snapshot = engine::Sprite::createWithTexture(_modelAnimTexture->getTexture());
        if (snapshot) {
            const engine::Size visible = CVDevice::shared()->getWinSize();
            snapshot->setPosition(CVDevice::shared()->getOrigin() + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
            // A render texture is stored upside down, so the sprite showing it is flipped back.
            snapshot->setFlippedY(true);
            _modelAnimContainer->addChild(snapshot);
            // RemoveSelf ends the sequence, so the snapshot leaves the container after half a
            // second without further care.
            auto* fadeOut = engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create());
            fadeOut->setTag(kActionModelFade);
            snapshot->runAction(fadeOut);
        }
    }
    resetModelAnimTexture();
    if (!_tracingObject) {
        engine::log("CVERROR : NO _tracingObject !!!");
    } else {
        for (TracingPath* path : _tracingObject->paths()) path->removeModel();
        // Tracing that starts with the model hidden passes false here, so this call leaves the
        // markers in place; removeModel passes true.
        if (hideMarkers) {
            hideMarkersOfLayer(true, false);
            hideMarkersOfLayer(false, true);
        }
    }
    if (_tracingHand) _tracingHand->setVisible(false);
}

void TracingLayer::removeLineDrawingIfNeeded() {
    while (engine::Node* ink = getChildByTag(kTagPenInk)) {
        ink->stopAllActions();
        removeChild(ink);
    }
}

void TracingLayer::removeAllKindOfBatch() {
    // The line node is wiped but kept, unlike the batch nodes, which are removed and must be set
    // up again before use.
    if (_modelLineNode) _modelLineNode->clear();
    removeLineDrawingIfNeeded();
    removeAnimSpriteBatchNodeIfNeeded();
    removeParticleBatchNodeIfNeeded();
    removeSuccessBatchNodeIfNeeded();
}

void TracingLayer::removeAnimSpriteBatchNodeIfNeeded() {
    removeBatch(this, _animSpriteBatchNode, kTagSpriteInk, kTagAnimSpriteBatch);
}

void TracingLayer::removeParticleBatchNodeIfNeeded() {
    removeBatch(this, _particleBatchNode, kTagParticleInk, kTagParticleBatch);
}

void TracingLayer::removeSuccessBatchNodeIfNeeded() {
    if (!_successBatchNode) return;
    // Success sprites are still animating when this runs, so their actions are stopped before the
    // shared removal.
    for (engine::Node* child : _successBatchNode->getChildren()) child->stopAllActions();
    removeBatch(this, _successBatchNode, -1, kTagSuccessBatch);
}

void TracingLayer::prepareNextBatchNode() {
    // This comes before the preset changes, because it decides by the current animation type what
    // has to be stopped.
    releaseAnimationTexture();
    // Tracing type 3 does not advance the animation preset.
    if (TracingModel::shared()->getLayerTracingType() == 3) return;
    setUpNextAnimationBatchNode();
}

void TracingLayer::setUpNextAnimationBatchNode() {
    // Both kinds of batch are removed, since the next preset may be of the other kind. No new node
    // is made here; setUpAnimationBatchNodeStepThree does that from the chosen preset.
    removeParticleBatchNodeIfNeeded();
    removeAnimSpriteBatchNodeIfNeeded();
    TracingModel::shared()->nextAnimationPreset();
}

void TracingLayer::releaseAnimationTexture() {
    TracingModel* model = TracingModel::shared();
    // There is work here only for type 5 with animated sprites and a preset already in use; in
    // other cases the running actions are left alone.
    if (!model->hasAnimationsPresetStarted() || model->getLayerTracingType() != 5 ||
        model->getAnimationType() != AnimationPreset::TypeAnimatedSprite) {
        return;
    }
    removeAllKindOfActions();
    removeSuccessBatchNodeIfNeeded();
}

void TracingLayer::setUpAnimationBatchNodeStepThree() {
    const int type = TracingModel::shared()->getAnimationType();
    if (type == AnimationPreset::TypeParticle) {
        setUpParticleBatchNode();
    } else if (type == AnimationPreset::TypeAnimatedSprite) {
        setUpAnimSpriteBatchNode();
    }
}

void TracingLayer::setUpParticleBatchNode() {
    TracingModel* model = TracingModel::shared();
    const std::string file = model->getConstParticleName();
    engine::ParticleSystem* system = engine::ParticleSystem::create(file);
    // The file is tried before the old batch is removed, so a failed load leaves the existing
    // batch in place.
    if (!system) return;
    removeParticleBatchNodeIfNeeded();
    engine::ParticleBatchNode* batch =
        engine::ParticleBatchNode::createWithTexture(system->getTexture(), getCapacityForParticleBatchNode());
    if (!batch) return;
    batch->retain();
    _particleBatchNode = batch;
    addChild(batch, 2000, kTagParticleBatch);
    // The pool is filled with the same file as the batch. It is twice as large in the words menu,
    // 600 instead of 300.
    if (_particleManager) _particleManager->createPoolForPlist(model->isWordsMenu() ? 600 : 300, file);
}

void TracingLayer::setUpAnimSpriteBatchNode() {
    TracingModel* model = TracingModel::shared();
    const std::string sheet = model->getConstAnimSpriteName();
    // The old sprite source is dropped first. If the new preset has no configuration the member
    // stays null, and getNextAnimatedSprite then returns null.
    if (_tracingSprites) {
        _tracingSprites->release();
        _tracingSprites = nullptr;
    }
    // The frames of the chosen sheet may have been purged with the unused ones since it was chosen.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!sheet.empty() && !frames->isSpriteFramesWithFileLoaded(sheet + ".plist")) {
        frames->addSpriteFramesWithFile(sheet + ".plist");
    }
    // The old batch is replaced only once the sheet's frames are loaded.
    if (frames->isSpriteFramesWithFileLoaded(sheet + ".plist")) {
        removeAnimSpriteBatchNodeIfNeeded();
        if (auto* batch = engine::SpriteBatchNode::create(sheet + ".png", getCapacityForBatchNode())) {
            addChild(batch, 2000, kTagAnimSpriteBatch);
            batch->retain();
            _animSpriteBatchNode = batch;
        }
    }
    AnimationPreset* preset = model->getAnimationPreset();
    if (preset && preset->getAnimConfig()) {
        if (TracingSprites* sprites = TracingSprites::createWithConfig(preset->getAnimConfig())) {
            sprites->retain();
            // The scale is fixed when the source is made, so a later change of line size needs a
            // new set-up.
            sprites->setGlobalScale(getGlobalScaleForSprites());
            _tracingSprites = sprites;
        }
    }
}

engine::Sprite* TracingLayer::getNextAnimatedSprite(const engine::Vec2& point) {
    return _tracingSprites ? _tracingSprites->getNextSprite(point) : nullptr;
}

engine::ParticleSystem* TracingLayer::get1ParticleSystemForTracing() {
    if (!_particleManager) {
        engine::log("\n## CVERROR::TracingLayer::get1ParticleSystemForTracing _particleManager==nullptr");
        return nullptr;
    }
    return _particleManager->getParticle();
}

engine::ParticleSystem* TracingLayer::particleInkAt(TracingPath* path, const engine::Vec2& point) {
    engine::ParticleSystem* system = get1ParticleSystemForTracing();
    if (!system) return nullptr;
    TracingModel* model = TracingModel::shared();
    system->setPosition(point);
    if (path) path->updateEmitterForDevices(system);
    // Each round advances the system by 0.1 s, so 5 rounds show it as if it had run for half a
    // second and the ink is visible at once.
    for (int i = 0; i < model->getAnimationParticleBootstrapUpdateNumber(); ++i) system->update(0.1f);
    system->setScale(model->getGlobalScaleForSprites());
    // The tag is what removeParticleBatchNodeIfNeeded looks for when it clears the ink.
    system->setTag(kTagParticleInk);
    addToParticleBatchNode(system);
    return system;
}

void TracingLayer::addToParticleBatchNode(engine::ParticleSystem* particles) {
    // Without a batch the system is not attached to anything and does not appear.
    if (particles && _particleBatchNode) _particleBatchNode->addChild(particles, 1);
}

void TracingLayer::addToAnimSpriteBatchNode(engine::Sprite* sprite) {
    if (sprite && _animSpriteBatchNode) _animSpriteBatchNode->addChild(sprite, 1);
}

void TracingLayer::updateSpritesFramesCache() {
    // Only the particle manager is emptied here; the sprite frames stay as they are.
    if (_particleManager) _particleManager->removeAll();
}
