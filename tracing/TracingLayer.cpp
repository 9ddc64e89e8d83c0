// Life cycle of the tracing layer: preparation for a menu, loading a model,
// the three-step reset pipeline, activation and deactivation, release.
#include "tracing/TracingLayer.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "letters/CVScalePos.h"
#include "model/TracingModel.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawTextureNode.h"
#include "platform/RoSoundPlayer.h"
#include "reports/ActivityResult.h"
#include "tracing/CVParticleManager.h"
#include "tracing/StepByStepDelegate.h"
#include "tracing/StrokeRules.h"
#include "tracing/TracingHeldButtonProtocol.h"
#include "tracing/TracingLayerSuccessProtocol.h"
#include "tracing/TracingMenuProtocol.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingSprites.h"

namespace {

// The layer whose hit-radius factor the strokes read.
const TracingLayer* factorLayer = nullptr;

// Takes the member itself by reference, so the caller's pointer ends up null and a second clean-up
// finds nothing to release. An empty slot is accepted.
template <class T>
void releaseAndClear(T*& slot) {
    if (slot) slot->release();
    slot = nullptr;
}

}  // namespace

// The factor source captures this layer, so it has to go before the layer does. When another layer
// was activated later, factorLayer points to that one and its source is left in place.
TracingLayer::~TracingLayer() {
    if (factorLayer == this) {
        StrokeRules::setFactorSource({});
        factorLayer = nullptr;
    }
    releaseAll();
    _tracingObjects.clear();
}

// The one place where the base node is initialised; init() forwards here, so a subclass extends
// this method instead of init().
bool TracingLayer::initLayer() { return engine::Node::init(); }

// Takes down what works or is on screen first (games, listeners, batch nodes, children) and drops
// the layer's own references afterwards. Pointers are nulled on the way, so the destructor can run
// it again after an explicit call.
void TracingLayer::releaseAll() {
    stopSuccessInteractions();
    removeAccelerometerListener();
    removeTouchListener();
    removeAnimSpriteBatchNodeIfNeeded();
    removeParticleBatchNodeIfNeeded();
    removeSuccessBatchNodeIfNeeded();
    removeChildByTag(kTagModelLineNode);
    // This texture node hangs under the container, not under the layer, so removing it by tag from
    // the layer would not find it.
    if (_modelAnimContainer) _modelAnimContainer->removeChildByTag(kTagModelAnimTexture);
    for (int tag : {kTagGuidingLines, kTagGuidingShapes, kTagDotModel}) removeChildByTag(tag);
    // Balances the retain in prepareWithMenu. The reference is counted on the menu's node, because
    // the protocol pointer is only a view of it.
    if (_menuView) _menuView->getMenuNode()->release();
    _menuView = nullptr;
    releaseAndClear(_chimePlayer);
    releaseAndClear(_tickPlayer);
    releaseAndClear(_modelAnimTexture);
    releaseAndClear(_particleManager);
    releaseAndClear(_modelLineNode);
    releaseAndClear(_tracingObject);
    releaseAndClear(_tracingSprites);
    releaseAndClear(_stepByStepDelegate);
    releaseAndClear(_result);
    // The current path is borrowed from the tracing object released just above, so it must not
    // outlive it.
    _currentPath = nullptr;
    // The caches are purged last: textures that the layer's own objects still referred to would
    // otherwise count as used and stay in memory.
    engine::Director::getInstance()->purgeCachedData();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void TracingLayer::resizeToVisibleArea() { setContentSize(CVDevice::shared()->getWinSize()); }

// Retains the new player before releasing the old one, so passing the player already in the slot
// cannot destroy it. A null player just empties the slot.
void TracingLayer::replacePlayer(RoSoundPlayer*& slot, RoSoundPlayer* player) {
    if (player) player->retain();
    if (slot) slot->release();
    slot = player;
}

// Must run before a model is loaded and shown: it makes the sound players, the dot node, the
// animation container and the particle pool. With a null menu only the size and the sprite frames
// are set, and the former menu stays in place.
void TracingLayer::prepareWithMenu(TracingMenuProtocol* menu) {
    resizeToVisibleArea();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("TP-white_circle.plist");
    if (!menu) {
        engine::log("\n## CVERROR::TracingLayer::prepareWithMenu menu==nullptr");
        return;
    }
    // Retained before the former menu is released, so preparing twice with the same menu keeps it
    // alive.
    menu->getMenuNode()->retain();
    if (_menuView) _menuView->getMenuNode()->release();
    _menuView = menu;

    // The placement object is shared, so values left by an earlier menu are cleared before the
    // next model is placed.
    CVScalePos* placement = CVScalePos::shared();
    placement->sameScale = 0.0f;
    placement->explicitScale = -1.0f;
    placement->baseScale = 0.0f;
    placement->shift = engine::Vec2::ZERO;

    RoSoundPlayer* chime = RoSoundPlayer::createWithSoundFile("chime", PX_SoundEffect_Chime);
    if (chime) {
        chime->pitchSweep = true;
        chime->volume = 0.09;
        chime->minInterval = 0.15;
    }
    replacePlayer(_chimePlayer, chime);
    RoSoundPlayer* tick = RoSoundPlayer::createWithSoundFile("tick", PX_SoundEffect_Tick);
    if (tick) {
        tick->pitchSweep = true;
        // The tick is half as loud in the words menu, 0.2 against 0.4.
        tick->volume = TracingModel::shared()->isWordsMenu() ? 0.2 : 0.4;
        tick->minInterval = 0.07;
    }
    replacePlayer(_tickPlayer, tick);

    // The old dot node goes first, since two children with one tag would make getNodeForDot()
    // ambiguous. At 1500 the new one is drawn above the animation container at 1000.
    removeChildByTag(kTagDotModel);
    addChild(engine::Node::create(), 1500, kTagDotModel);
    // The container is owned by the layer as its child and not retained separately, so the pointer
    // is replaced at once after the removal.
    if (_modelAnimContainer) _modelAnimContainer->removeFromParent();
    _modelAnimContainer = engine::Node::create();
    addChild(_modelAnimContainer, 1000, kTagModelAnimContainer);

    CVParticleManager* pool = CVParticleManager::create();
    if (pool) pool->retain();
    if (_particleManager) _particleManager->release();
    _particleManager = pool;

    // Learning mode 0 selects step-by-step. The flag is set before the buttons are updated, the
    // same order as in setStepByStepMode.
    _stepByStepMode = TracingModel::shared()->getLearningMode() == 0;
    updateButtons();
}

// Null is ignored, so a failed creation keeps the former model. It does not touch _currentPath,
// which may still point into the old object; startWithSVGFile clears it beforehand.
void TracingLayer::replaceTracingObject(TracingObject* object) {
    if (!object || object == _tracingObject) return;
    object->retain();
    if (_tracingObject) _tracingObject->release();
    _tracingObject = object;
}

void TracingLayer::setTracingObject(TracingObject* object) { replaceTracingObject(object); }

// Loads the model and its points but starts nothing: the demonstration begins only when the reset
// pipeline or waitForPrepareToStart reaches startBranchOfStepThree.
void TracingLayer::startWithSVGFile(const std::string& modelPath, const std::string& letter) {
    CVAudioRecordHelper* audio = CVAudioRecordHelper::shared();
    audio->updateContext(letter, "");
    _hasAudioDescription = audio->hasDescriptionFile;
    _successState = false;
    // Cleared before the swap below, because this path belongs to the object about to be released.
    _currentPath = nullptr;
    _letter = letter;
    _svgFile = modelPath;
    if (TracingObject* object = TracingObject::create()) {
        object->startWithSVGFile(modelPath);
        replaceTracingObject(object);
    }
    initDistance();
    initPoints();
    if (_stepByStepMode) getStepByStepDelegate()->startWithSVGFile(modelPath, letter);
    resetTextures();
}

// Goes back to the first stroke and forgets the failures. Without an object, or with one that has
// no strokes, the current path stays null and the touch code must cope with that.
void TracingLayer::resetCurrentTracingPath() {
    _currentPathIndex = 0;
    _failureCount = 0;
    _currentPath = nullptr;
    if (_tracingObject && !_tracingObject->paths().empty()) _currentPath = _tracingObject->paths().at(0);
}

// --- The reset pipeline ----------------------------------------------------------------

void TracingLayer::unscheduleResetSteps() {
    // Any of the three may be waiting, depending on how far the pipeline got, so all the keys are
    // cancelled together.
    unschedule(kKeyStepOne);
    unschedule(kKeyStepTwo);
    unschedule(kKeyStepThree);
}

// Asks for a full reset. The three delays add up to 0.02 + 0.02 + 0.01 = 0.05 seconds at least,
// and a repeated call cancels the steps still waiting, so only the last request runs to its end.
void TracingLayer::resetDraw() {
    _fullResetPending = true;
    if (_menuView) _menuView->getMenuNode()->removeChildByTag(kTagOptionsPopup);
    resizeToVisibleArea();
    removeAllKindOfActions();
    scheduleOnce([this](float) { resetDrawStepOne(); }, 0.02f, kKeyStepOne);
}

// Clears the screen and marks the layer busy; the mark stays until step three, which keeps a new
// touch from holding buttons meanwhile.
void TracingLayer::resetDrawStepOne() {
    _busy = true;
    // Buttons that are all present are kept on a light reset; one missing button, or a full reset,
    // has them updated.
    const bool buttonsThere = getChildByTag(kTagResetButton) && getChildByTag(kTagOptionsButton) &&
                              getChildByTag(kTagNextButton);
    if (!buttonsThere || _fullResetPending) updateButtons();
    removeAllKindOfActions();
    removeAllKindOfSprites();
    resetTextures();
    removeModel();
    removeAllKindOfBatch();
    if (_particleManager) _particleManager->removeAll();
    // Scheduled last, because removeAllKindOfActions above cancels every reset step, including
    // this one if it were already queued.
    scheduleOnce([this](float) { resetDrawStepTwo(); }, 0.02f, kKeyStepTwo);
}

// Prepares the batch node. In a full reset it also takes over the settings, rebuilds the points
// and clears the screen once more, since what step one left was based on the former settings.
void TracingLayer::resetDrawStepTwo() {
    prepareNextBatchNode();
    if (_stepByStepMode) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("anim/stepbystep-star-sheet.plist");
    }
    if (_fullResetPending) {
        TracingModel::shared()->updateModelFromTracingLayerSettings();
        resetCache();
        initPoints();
        // Runs step one again at once; its step two is replaced by the step three below.
        resetAndStartTracing();
        // The nested step one has queued this step again. Left in the scheduler, it would run a
        // second time beside step three and queue yet another one.
        unschedule(kKeyStepTwo);
    }
    scheduleOnce([this](float) { resetDrawStepThree(); }, 0.01f, kKeyStepThree);
}

// Ends the pipeline. The full-reset flag is read for the buttons before it is cleared, and _busy
// drops before the demonstration starts.
void TracingLayer::resetDrawStepThree() {
    setUpAnimationBatchNodeStepThree();
    if (_fullResetPending) showAllButton();
    _busy = false;
    _fullResetPending = false;
    // Only a reset that was asked to start goes on to the demonstration; the branch clears the
    // flag, so a later plain run does not start it again.
    if (_startAfterReset) startBranchOfStepThree();
    willbeActivated();
    if (_stepByStepMode) getStepByStepDelegate()->redraw();
}

void TracingLayer::startBranchOfStepThree() {
    _startAfterReset = false;
    _successState = false;
    _endSoundPlayed = false;
    _gameTouchBegan = false;
    _strokeEnded = false;
    _started = false;
    _tracing = false;
    // The first stroke has to be chosen before the next call, which acts on the current path and
    // does nothing when there is none.
    resetCurrentTracingPath();
    animateCurrentEnd(false);
    startDrawModel();
}

// Step one runs before this returns; steps two and three follow from the scheduler, so the
// demonstration has not begun yet when the caller continues.
void TracingLayer::resetAndStartTracing() {
    resizeToVisibleArea();
    _startAfterReset = true;
    resetDrawStepOne();
}

void TracingLayer::waitForPrepareToStart() { startBranchOfStepThree(); }

// Also cancels the pending reset steps, so a caller that wants a step to follow must schedule it
// after this call.
void TracingLayer::removeAllKindOfActions() {
    unscheduleResetSteps();
    unscheduleHand();
    stopAllActions();
    if (_tracingHand) _tracingHand->setVisible(false);
    removeModelBeingTraced();
    removeAllModelDots();
    stopSuccessInteractions();
    // Tests the pointer instead of using the getter, which would create a delegate just to stop
    // it.
    if (_stepByStepMode && _stepByStepDelegate) _stepByStepDelegate->stopAllStepActions();
}

// Empties the animation container but keeps it, since it is only made in prepareWithMenu and later
// demonstrations draw under it.
void TracingLayer::removeAllKindOfSprites() {
    removeUserTracing();
    removeChildByTag(kTagHintHand);
    if (_modelAnimContainer) _modelAnimContainer->removeAllChildren();
}

void TracingLayer::removeUserTracing() {
    if (!_tracingObject) return;
    _tracingObject->removeAllUserLines();
    for (TracingPath* path : _tracingObject->paths()) path->resetTracing(0.0f, false);
}

// Leaves _busy false whatever it was before. Step two and basicParamChangedForceReset both go on
// to step one, which raises it again.
void TracingLayer::resetCache() {
    _busy = true;
    if (_tracingObject) _tracingObject->resetCache();
    _busy = false;
}

// --- Activation --------------------------------------------------------------------------

void TracingLayer::willbeActivated() {
    // Runs at the end of every reset too, so the colour turn starts from 0 again each time.
    _lineColorTurn = 0;
    if (_stepByStepMode) {
        getStepByStepDelegate()->willBeActivated();
        placeButton(kTagResetButton, true);
        return;
    }
    for (int tag : {kTagOptionsButton, kTagResetButton, kTagNextButton}) placeButton(tag, true);
}

void TracingLayer::activated() {
    // The strokes' hit radius follows this layer's factor (the word layer has its own).
    StrokeRules::setFactorSource([this] { return getFactorForMaxDistance(); });
    // Remembered so that the destructor removes the source only if it is still this layer's own.
    factorLayer = this;
    resizeToVisibleArea();
    addTouchListener();
    _inactive = false;
}

void TracingLayer::addTouchListener() {
    // A clean-up of the layer (its menu left the scene) drops its listeners: start afresh.
    removeTouchListener();
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    listener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesCancelled(t, e);
    };
    _touchListener = listener;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    // Served before any button: a touch that begins on the stroke's start holds the
    // buttons; the guard follows that touch (without swallowing it) to give them back.
    auto* guard = engine::EventListenerTouchOneByOne::create();
    // The result decides whether the guard follows this touch: after false it gets neither the end
    // nor the cancel callback, and there is nothing to give back.
    guard->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return holdButtonsOverTheStart(touch->getLocation());
    };
    guard->onTouchEnded = [this](engine::Touch*, engine::Event*) { releaseHeldButtons(); };
    guard->onTouchCancelled = [this](engine::Touch*, engine::Event*) { releaseHeldButtons(); };
    _startGuardListener = guard;
    dispatcher->addEventListenerWithFixedPriority(guard, -1);
}

void TracingLayer::removeTouchListener() {
    // Must come first: once the guard is gone, the end of the touch is no longer reported to it
    // and the held buttons would stay disabled.
    releaseHeldButtons();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (_startGuardListener) dispatcher->removeEventListener(_startGuardListener);
    _startGuardListener = nullptr;
    if (!_touchListener) return;
    dispatcher->removeEventListener(_touchListener);
    _touchListener = nullptr;
}

bool TracingLayer::holdButtonsOverTheStart(const engine::Vec2& point) {
    // Another finger's touch holds them already.
    if (!_heldButtons.empty()) return false;
    if (_successState || _inactive || _tracing || _busy || !isVisible()) return false;
    // The options popup over the layer takes every touch: its buttons answer.
    if (menuHasPopup()) return false;
    if (!_currentPath || !(_currentPath->isOnStartingPoint(point) || _currentPath->isOnRestartPoint(point))) {
        return false;
    }
    // The layer's buttons and the menu's, the layer being one of the menu's children:
    // neither this finger nor another one presses any while it traces.
    holdButtonsUnder(_menuView ? _menuView->getMenuNode() : this);
    // False when no enabled button was found: the guard then lets the touch go, as it has nothing
    // to restore.
    return !_heldButtons.empty();
}

void TracingLayer::holdButtonsUnder(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        // A hidden node is skipped with its whole subtree, as none of its buttons can be pressed.
        if (!child->isVisible()) continue;
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(child)) {
            // Only enabled buttons are recorded, so one that was disabled for another reason is
            // not switched on by releaseHeldButtons.
            if (widget->isEnabled()) {
                widget->setEnabled(false);
                _heldButtons.pushBack(widget);
            }
        } else if (auto* item = dynamic_cast<TracingHeldButtonProtocol*>(child)) {
            if (item->getEnabled()) {
                item->setEnabled(false);
                // The node is stored, not the protocol pointer, because the list holds nodes;
                // releaseHeldButtons casts it back.
                _heldButtons.pushBack(child);
            }
        }
        holdButtonsUnder(child);
    }
}

// Given back when the touch that held them ends or is cancelled.
void TracingLayer::releaseHeldButtons() {
    for (engine::Node* held : _heldButtons) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(held)) widget->setEnabled(true);
        if (auto* item = dynamic_cast<TracingHeldButtonProtocol*>(held)) item->setEnabled(true);
    }
    _heldButtons.clear();
}

// Uses step one as a clean-up and then cancels what it queued, leaving the layer blank, without
// listeners and with its buttons hidden.
void TracingLayer::willBeInactivated() {
    _inactive = true;
    _touch = nullptr;
    setResult(nullptr);
    if (_stepByStepMode) getStepByStepDelegate()->willBeInactivated();
    removeUserTracing();
    stopSuccessInteractions();
    if (_particleManager) _particleManager->removeAll();
    unscheduleHand();
    unscheduleRepeatTracingModel();
    // Cleared before step one, which would otherwise update the buttons even when all of them are
    // there.
    _fullResetPending = false;
    removeAllKindOfActions();
    resetDrawStepOne();
    // The hidden layer must not rebuild its buttons or start a demonstration.
    unscheduleResetSteps();
    // Step one set this and the step that clears it was just cancelled, so without this line the
    // layer would stay busy.
    _busy = false;
    resetModelAnimTexture();
    removeTouchListener();
    removeAllModelDots();
    removeAllKindOfSprites();
    if (_menuView) _menuView->stopNextButtonAnimation();
    removeChildByTag(kTagGuidingLines);
    removeChildByTag(kTagGuidingShapes);
    // Done at the end, because step one may have updated the buttons on its way.
    for (int tag : {kTagOptionsButton, kTagResetButton, kTagNextButton}) placeButton(tag, false);
}

// --- Settings changes --------------------------------------------------------------------

void TracingLayer::setStepByStepMode(bool on) {
    _stepByStepMode = on;
    // Switching off does not create a delegate that was never used, while switching on makes one
    // when needed.
    if (!on) {
        if (_stepByStepDelegate) _stepByStepDelegate->disableStepByStep();
        if (_menuView) _menuView->updateTracingLayerSettingsFromModel();
    } else {
        getStepByStepDelegate()->setUpForStepByStep();
    }
    updateButtons();
}

void TracingLayer::typeChanged() {
    TracingModel::shared()->updateModelFromTracingLayerSettings();
    resetAndStartTracing();
}

// Restarts only when a stroke has ended. Otherwise the new settings are in the model and the
// current tracing goes on undisturbed.
void TracingLayer::basicParamChanged() {
    TracingModel::shared()->updateModelFromTracingLayerSettings();
    if (_strokeEnded) resetAndStartTracing();
}

void TracingLayer::basicParamChangedForceReset() {
    // Makes step two go through its full branch as well, so the settings, cache and points are
    // refreshed again there and all buttons are shown at the end.
    _fullResetPending = true;
    TracingModel::shared()->updateModelFromTracingLayerSettings();
    resetCache();
    initPoints();
    resetAndStartTracing();
}

void TracingLayer::resetForLanguage() {
    if (_menuView) _menuView->getMenuNode()->removeChildByTag(kTagOptionsPopup);
}

// Created on first use and retained until releaseAll; a call after that makes a new one.
StepByStepDelegate* TracingLayer::getStepByStepDelegate() {
    if (!_stepByStepDelegate) {
        _stepByStepDelegate = StepByStepDelegate::createWithTracingLayer(this);
        if (_stepByStepDelegate) _stepByStepDelegate->retain();
    }
    return _stepByStepDelegate;
}

// --- Small accessors ---------------------------------------------------------------------

void TracingLayer::setDistanceBetweenPoints(float value) {
    // Without a loaded object the value is simply kept.
    _distanceBetweenPoints = value;
    if (_tracingObject) _tracingObject->initPoints();
}

void TracingLayer::setDistanceBetweenPointsForUserTracing(float value) {
    _distanceBetweenPointsForUserTracing = value;
    if (_tracingObject) _tracingObject->initPointsForUserTracing();
}

StrokeExtent TracingLayer::getMinMax() {
    if (!_tracingObject) return StrokeExtent{0, 0, 0, 0, 0, 0};
    return _tracingObject->getMinMax();
}

// Null for the last stroke, for one that is not in the list and for null input. With three strokes
// i takes 0 and 1, so stroke 2 has no successor; writing the bound as i + 1 also avoids the
// unsigned underflow of size() - 1 on an empty list.
TracingPath* TracingLayer::pathAfter(TracingPath* path) const {
    if (!_tracingObject || !path) return nullptr;
    const auto& paths = _tracingObject->paths();
    for (size_t i = 0; i + 1 < paths.size(); ++i) {
        if (paths.at(i) == path) return paths.at(i + 1);
    }
    return nullptr;
}

// The empty test comes before back(), which is undefined on an empty list.
bool TracingLayer::isLastPath(TracingPath* path) const {
    return _tracingObject && !_tracingObject->paths().empty() && _tracingObject->paths().back() == path;
}

// --- Scene dump --------------------------------------------------------------------------

void TracingLayer::addDumpFields(engine::ValueMap& fields) const {
    engine::ValueMap tracing;
    tracing["item"] = engine::Value(getCurrentLetter());
    tracing["active"] = engine::Value(!_inactive);
    engine::ValueVector strokes;
    // Each stroke becomes a list of [x, y] pairs: points (1, 2) and (3, 4) give [[1, 2], [3, 4]].
    // An untraced stroke gives an empty list, so positions in the result still match the strokes.
    const auto addStrokesOf = [&strokes](TracingObject* object) {
        for (TracingPath* path : object->paths()) {
            engine::ValueVector points;
            for (const engine::Vec2& p : path->userTracingPoints()) {
                points.push_back(engine::Value(engine::ValueVector{engine::Value(p.x), engine::Value(p.y)}));
            }
            strokes.push_back(engine::Value(points));
        }
    };
    // A filled object list takes precedence over the single object, and its strokes are joined
    // into one flat list in order.
    if (!_tracingObjects.empty()) {
        for (TracingObject* object : _tracingObjects) addStrokesOf(object);
    } else if (_tracingObject) {
        addStrokesOf(_tracingObject);
    }
    tracing["strokes"] = engine::Value(strokes);
    tracing["current"] = engine::Value(_currentPathIndex);
    tracing["completed"] = engine::Value(_successState);
    tracing["failures"] = engine::Value(_failureCount);
    // -1 tells "no current stroke" apart from progress at index 0.
    tracing["progress"] = engine::Value(_currentPath ? _currentPath->getCurrentIndex() : -1);
    fields["tracing"] = engine::Value(tracing);
}

void TracingLayer::animateCurrentEnd(bool animate) {
    if (_currentPath) _currentPath->animateEnd(animate);
}

// Removal by tag takes one child at a time and several markers can share a tag, so each kind is
// removed until none is left.
void TracingLayer::hideMarkersOfLayer(bool end, bool start) {
    if (end) {
        while (getChildByTag(kTagEndMarker)) removeChildByTag(kTagEndMarker);
    }
    if (start) {
        while (getChildByTag(kTagStartArrow)) removeChildByTag(kTagStartArrow);
    }
}
