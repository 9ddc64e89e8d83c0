#include "tracing/TracingLayer.h"

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "letters/CVScalePos.h"
#include "menus/AbstractTracingMenuView.h"
#include "model/TracingModel.h"
#include "platform/CVSystemContext.h"
#include "tracing/AnimationPreset.h"

bool TracingLayer::init() {
    if (!Layer::init()) return false;
    _inactive = true;
    return true;
}

TracingLayer::~TracingLayer() {
    if (_menu) _menu->release();
}

void TracingLayer::prepareWithMenu(AbstractTracingMenuView* menu) {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("TP-white_circle.plist");
    if (menu) menu->retain();
    if (_menu) _menu->release();
    _menu = menu;
    CVScalePos* placement = CVScalePos::shared();
    placement->baseScale = 0.0f;
    placement->sameScale = 0.0f;
    placement->explicitScale = -1.0f;
    placement->shift = engine::Vec2::ZERO;
}

void TracingLayer::setStepByStepMode(bool on) {
    _stepByStepMode = on;
    if (!on && _menu) _menu->updateTracingLayerSettingsFromModel();
}

void TracingLayer::typeChanged() {
    TracingModel::shared()->updateModelFromTracingLayerSettings();
    resetAndStartTracing();
}

void TracingLayer::basicParamChanged() {
    // Without strokes of its own, no stroke of the item can have been
    // completed or cancelled yet, so nothing is restarted.
    TracingModel::shared()->updateModelFromTracingLayerSettings();
}

void TracingLayer::basicParamChangedForceReset() {
    _forcedReset = true;
    TracingModel::shared()->updateModelFromTracingLayerSettings();
    resetCache();
    initPoints();
    resetAndStartTracing();
    _forcedReset = false;
}

void TracingLayer::resetCache() {}

void TracingLayer::initPoints() {}

void TracingLayer::resetAndStartTracing() { _inactive = false; }

void TracingLayer::startWithSVGFile(const std::string& modelPath, const std::string& letter) {
    _currentLetter = letter;
    _modelPath = modelPath;
}

void TracingLayer::unscheduleHand() { unschedule(kHandKey); }

void TracingLayer::unscheduleRepeatTracingModel() { stopAllActionsByTag(kTagRepeatModel); }

void TracingLayer::stopSuccessInteractions() {
    stopAllActionsByTag(kTagSuccessAction);
    stopAllActionsByTag(kTagSuccessAction2);
    CVSystemContext::shared()->stopAllSounds();
}

void TracingLayer::removeModel() { removeChildByTag(kTagModelLineNode); }

void TracingLayer::removeUserTracing() {}

void TracingLayer::willBeInactivated() {
    _inactive = true;
    _stepByStepMode = false;
    removeUserTracing();
    stopSuccessInteractions();
    unscheduleHand();
    unscheduleRepeatTracingModel();
    removeModel();
}

void TracingLayer::showGuidingLine() { _guidingLineShown = true; }

void TracingLayer::resetDraw() {
    if (_menu) {
        engine::Node* popup = _menu->getChildByTag(kTagOptionsPopup);
        if (popup && !popup->isVisible()) _menu->removeChildByTag(kTagOptionsPopup);
    }
    stopAllActions();
    scheduleOnce([this](float) { resetAndStartTracing(); }, 0.02f, kResetKey);
}

void TracingLayer::resetForLanguage() {
    if (_menu) _menu->removeChildByTag(kTagOptionsPopup);
}

// The draw-texture nodes come with the model drawing of the tracing core.
CVDrawTextureNode* TracingLayer::getNewModelTextureNode() { return nullptr; }

CVDrawTextureNode* TracingLayer::getDrawModelLineNode(int) { return nullptr; }

bool TracingLayer::doEndPathMultimediaWhenDrawingModel() const {
    TracingModel* model = TracingModel::shared();
    return model->getModelLetterTracingSpeed() < 1800.0f && !model->isWordsMenu();
}

engine::Sprite* TracingLayer::getTracingHand() {
    return dynamic_cast<engine::Sprite*>(getChildByTag(kTagHand));
}

engine::Color4F TracingLayer::getLineColor() {
    const std::vector<engine::Color4F> colors = TracingModel::shared()->getLineColors();
    if (colors.empty()) return engine::Color4F(engine::Color3B(0x5b, 0x53, 0xa3));
    if (_lineColorIndex >= colors.size()) _lineColorIndex = 0;
    return colors[_lineColorIndex++];
}

float TracingLayer::getGlobalScaleForSprites() {
    const float factor = TracingModel::shared()->getAnimationType() == AnimationPreset::TypeParticle ? 0.06f : 0.044f;
    return getLineSize() * factor;
}

float TracingLayer::getLineSize() { return TracingModel::shared()->getNotWordLineSize(); }

void TracingLayer::addToParticleBatchNode(engine::ParticleSystem* particles) {
    if (particles && _particleBatchNode) _particleBatchNode->addChild(particles);
}

void TracingLayer::addToAnimSpriteBatchNode(engine::Sprite* sprite) {
    if (sprite && _animSpriteBatchNode) _animSpriteBatchNode->addChild(sprite);
}

engine::Sprite* TracingLayer::getNextAnimatedSprite(const engine::Vec2&) { return nullptr; }

void TracingLayer::drawInModelAnimTexture(engine::DrawNode*) {}

void TracingLayer::reorderAllLayers() {
    if (_inactive) return;
    struct Placement {
        engine::Node* node;
        int z;
    };
    const Placement placements[] = {
        {getChildByTag(kTagModelLineNode), 1000}, {getChildByTag(kTagDotModel), 1500},
        {_particleBatchNode, 2000},               {_animSpriteBatchNode, 2000},
        {_successBatchNode, 2007},                {getChildByTag(kTagHand), 2010},
    };
    for (const Placement& placement : placements) {
        if (placement.node && placement.node->getParent() == this) reorderChild(placement.node, placement.z);
    }
    if (_menu) {
        engine::Node* popup = _menu->getChildByTag(kTagOptionsPopup);
        if (popup) _menu->reorderChild(popup, 6000);
    }
}

void TracingLayer::updateButtons() {}

void TracingLayer::willbeActivated() {}

void TracingLayer::activated() { _inactive = false; }

std::array<float, 4> TracingLayer::getGuidingLinesData() { return {0.0f, 0.0f, 0.0f, 400.0f}; }

void TracingLayer::saveInReports() {}

engine::Vector<engine::Node*> TracingLayer::getUserTracedNodes() { return {}; }

engine::Vector<engine::Node*> TracingLayer::userTracedNodesOnPoint(const engine::Vec2& /*point*/) { return {}; }

void TracingLayer::successInteractionshasFinished() {}
