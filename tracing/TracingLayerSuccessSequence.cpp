// The success sequence: result, sound, finished model and burst, then 3 s
// later the Next pulse and a success game of the rotation, driven by the
// layer (frames, touches, tilt) until it quits, times out or is reset.
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/TracingModel.h"
#include "platform/CVSound.h"
#include "tracing/AnimationPreset.h"
#include "tracing/StepByStepDelegate.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingLayerSuccessProtocol.h"
#include "tracing/TracingMenuProtocol.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingSpriteConfig.h"

namespace {

// The rotation hands the maker the indices 0 to 5, so a new game needs both a higher count here
// and a maker that knows the new index.
constexpr int kGameCount = 6;

bool near(float value, float target) { return std::fabs(value - target) < 0.001f; }

engine::FiniteTimeAction* callback(std::function<void()> f) { return engine::CallFunc::create(std::move(f)); }

TracingLayer::SuccessGameMaker& successGameMaker() {
    // The static is built on first use and shared by every layer. It is an empty function until
    // setSuccessGameMaker fills it, which prePrepareGameSuccess tests before calling it.
    static TracingLayer::SuccessGameMaker maker;
    return maker;
}

}  // namespace

std::string TracingLayer::successFrameName() {
    const float distance = TracingModel::shared()->getLayerUserMaxDistance();
    // The circle follows the difficulty: a distance of 25 gives whitecircle-10.png, 45 gives
    // whitecircle-15.png and anything else, 60 included, gives whitecircle-20.png.
    const int size = near(distance, 25.0f) ? 10 : (near(distance, 45.0f) ? 15 : 20);
    return "whitecircle-" + std::to_string(size) + ".png";
}

void TracingLayer::lastPathHasBeenCompleted(const engine::Vec2& /*point*/) {
    // A success is handled once. The flag is raised before anything else, so a second call during
    // the sequence cannot file another result or start a second wait, and touches go to the
    // success branch from here on.
    if (_successState) return;
    _successState = true;
    _tracing = false;
    _touch = nullptr;
    saveInReports();
    showSuccess();
    auto* pending = engine::Sequence::create(engine::DelayTime::create(getDurationBeforeSuccessInteractions()),
                                             callback([this] { startSuccessInteractions(); }));
    // The tag lets the wait be found and stopped before the game starts.
    pending->setTag(kActionPendingSuccess);
    runAction(pending);
    if (_stepByStepMode) getStepByStepDelegate()->lastPathHasBeenCompleted();
}

float TracingLayer::getDurationBeforeSuccessInteractions() {
    if (_stepByStepMode) return getStepByStepDelegate()->getDurationBeforeSuccessInteractions();
    return 3.0f;
}

void TracingLayer::showSuccess() {
    TracingModel* model = TracingModel::shared();
    if (model->soundWhenTracing) {
        CVSound::shared()->stopAllSounds();
        CVSound::shared()->playLong("sound/success", 0.6f, true, true);
    }
    // A burst left from an earlier success must go first, because _successBatchNode is overwritten
    // below and its reference would be lost.
    removeSuccessBatchNodeIfNeeded();
    removeModelBeingTraced();
    drawModelNotAnimated();

    engine::SpriteBatchNode* batch = nullptr;
    bool animate = false;
    const int type = model->getLayerTracingType();
    if (type == 5 && model->getAnimationType() == AnimationPreset::TypeParticle) {
        // This particle system is not put on screen here. It is created to read its texture and
        // blend function, which the batch must share with the particles' look.
        if (engine::ParticleSystem* particles = engine::ParticleSystem::create(model->getConstParticleName())) {
            batch = engine::SpriteBatchNode::createWithTexture(particles->getTexture(), getCapacityForBatchNode());
            if (batch) batch->setBlendFunc(particles->getBlendFunc());
        }
        animate = true;
    } else if (type == 5 && model->getAnimationType() == AnimationPreset::TypeAnimatedSprite) {
        AnimationPreset* preset = model->getAnimationPreset();
        if (preset && preset->getAnimConfig()) {
            const std::string sheet = preset->getAnimConfig()->getSheetName();
            // The frames are loaded before showSuccessAnimation runs, so sprites can be made from
            // them by name.
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist");
            batch = engine::SpriteBatchNode::create(sheet + ".png", getCapacityForBatchNode());
        }
        animate = true;
    } else if (type == 3) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("TP-white_circle.plist");
        // The probe sprite gives access to the sheet's texture. A batch node draws from one
        // texture, so its children have to come from that same sheet.
        engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName(successFrameName());
        if (probe) batch = engine::SpriteBatchNode::createWithTexture(probe->getTexture(), getCapacityForBatchNode());
        animate = true;
    }
    if (batch) {
        // The layer keeps a reference besides the scene graph's; removeSuccessBatchNodeIfNeeded
        // gives it back.
        batch->retain();
        _successBatchNode = batch;
        addChild(batch, 2007, kTagSuccessBatch);
    }
    if (animate) showSuccessAnimation();
    if (_stepByStepMode) getStepByStepDelegate()->showSuccess();
}

void TracingLayer::showSuccessAnimation() {
    if (_tracingObject) _tracingObject->showSuccessOnPath();
    // The burst is cleared after 3 s, the same as the default wait before the success game, so the
    // two do not overlap for long.
    auto* later = engine::Sequence::create(engine::DelayTime::create(3.0f),
                                           callback([this] { removeSuccessBatchNodeIfNeeded(); }));
    runAction(later);
}

void TracingLayer::prePrepareGameSuccess() {
    if (_successGame) {
        _successGame->release();
        _successGame = nullptr;
    }
    // The index moves on before the game is made: 4 gives 5, then 5 wraps to 0. It moves on even
    // if the maker returns nothing, so an index without a game does not block the rotation.
    _gameIndex = _gameIndex >= kGameCount - 1 ? 0 : _gameIndex + 1;
    TracingLayerSuccessProtocol* game = successGameMaker() ? successGameMaker()(_gameIndex, this) : nullptr;
    if (!game) {
        engine::log("\n## CVERROR::TracingLayer::prePrepareGameSuccess no game for index %d", _gameIndex);
        return;
    }
    // The layer owns the game through this reference alone, since the game is not added to the
    // scene graph.
    game->retain();
    _successGame = game;
}

void TracingLayer::setSuccessGameMaker(SuccessGameMaker maker) { successGameMaker() = std::move(maker); }

void TracingLayer::startSuccessInteractions() {
    // The Next pulse and the removal of the dots come before the checks on the limit, so they
    // happen even when no game will be played.
    if (_menuView) _menuView->startNextButtonAnimation();
    TracingModel* model = TracingModel::shared();
    const int limit = model->getHeavyProcessIntCVSetting("GameTimeLimit");
    removeAllModelDots();
    // With a limit of -5 a game comes at every fifth success: the counter returns early at 1 to 4,
    // and at 5 it goes back to 0 and play continues.
    if (limit == -5) {
        if (++_successCount < 5) return;
        _successCount = 0;
    }
    // A limit of 0 turns the games off. The state is checked again because the layer may have left
    // the success during the wait.
    if (limit == 0 || !_successState) return;
    // A game prepared earlier is used as it is; otherwise the next one of the rotation is made
    // now.
    if (!_successGame) prePrepareGameSuccess();
    if (!_successGame) return;
    if (_successGame->useAccelerometer()) addAccelerometerListener();
    _successGame->start();
    if (!_successGame) return;  // the game quit at once
    if (!_successGame->isAutoUpdate()) {
        schedule([this](float dt) { updateSuccessEngine(dt); }, 1.0f / 60.0f, kKeySuccessEngine);
    }
    // A positive limit is the playing time in seconds. A negative one, -5 included, sets no timer.
    if (limit >= 1) {
        auto* timeLimit = engine::Sequence::create(engine::DelayTime::create(static_cast<float>(limit)),
                                                   callback([this] { endTimedGame(); }));
        timeLimit->setTag(kActionGameTimeLimit);
        runAction(timeLimit);
    }
}

void TracingLayer::endTimedGame() {
    // When time runs out the delegate decides in step-by-step mode; otherwise the setting chooses
    // between moving to the next letter and tracing the same one again.
    if (_stepByStepMode) {
        getStepByStepDelegate()->forcedFinishGame();
    } else if (TracingModel::shared()->getHeavyProcessBoolCVSetting("GoNextLetterAfterTimeLimit", false)) {
        if (_menuView) _menuView->nextCallback();
    } else {
        doReset();
    }
}

void TracingLayer::stopSuccessInteractions() {
    stopAllActionsByTag(kActionDemo);
    stopAllActionsByTag(kActionDotMotion);
    unschedule(kKeySuccessEngine);
    if (!_successGame) return;
    removeAccelerometerListener();
    // The member is cleared before quit, which may call back into the layer: a nested call then
    // finds no game and returns. The local pointer keeps the game reachable until its reference is
    // released.
    TracingLayerSuccessProtocol* game = _successGame;
    _successGame = nullptr;
    game->quit();
    game->release();
    CVSound::shared()->stopAllSounds();
}

// The game is over: no more frames nor tilt for it.
void TracingLayer::successInteractionshasFinished() {
    // Safe to repeat after stopSuccessInteractions, since the listener pointer is null by then and
    // the removal returns at once.
    unschedule(kKeySuccessEngine);
    removeAccelerometerListener();
}

void TracingLayer::updateSuccessEngine(float elapsed) {
    if (_successGame && !_successGame->isAutoUpdate()) _successGame->updateEngine(elapsed);
}

void TracingLayer::onAcceleration(engine::Acceleration* acceleration, engine::Event*) {
    if (_successGame && acceleration) _successGame->didAccelerate(*acceleration);
}

void TracingLayer::addAccelerometerListener() {
    // The pointer doubles as the "installed" mark, so the sensor is switched on once and one
    // listener exists at a time.
    if (_accelerometerListener) return;
    engine::Device::setAccelerometerEnabled(true);
    auto* listener = engine::EventListenerAcceleration::create(
        [this](engine::Acceleration* acceleration, engine::Event* event) { onAcceleration(acceleration, event); });
    _accelerometerListener = listener;
    // Scene graph priority ties the listener to this layer as a node.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void TracingLayer::removeAccelerometerListener() {
    // The sensor is switched off only if this layer switched it on.
    if (!_accelerometerListener) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_accelerometerListener);
    _accelerometerListener = nullptr;
    engine::Device::setAccelerometerEnabled(false);
}

engine::Vector<engine::Node*> TracingLayer::getUserTracedNodes() {
    // Without a tracing object the result is an empty list, so callers can loop over it unchecked.
    if (!_tracingObject) return {};
    return _tracingObject->getUserTracedNodes();
}

engine::Vector<engine::Node*> TracingLayer::userTracedNodesOnPoint(const engine::Vec2& point) {
    if (!_tracingObject) return {};
    return _tracingObject->userTracedNodesOnPoint(point);
}
