// The demonstration of the model (strokes drawn in time with the hand), the
// hint hand every 9 s, the optional replay, and the model texture drawing.
#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/Sprite.h"
#include "letters/CVScalePos.h"
#include "model/TracingModel.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"
#include "platform/CVDrawTextureNode.h"
#include "platform/CVSound.h"
#include "platform/RoSoundPlayer.h"
#include "tracing/StrokeRules.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingMenuProtocol.h"
#include "tracing/TracingObject.h"

namespace {

// Delayed actions drive the demonstration: drawModel walks the strokes once, adds up their start
// times and queues each movement, stroke and closing marker on the layer through later(), which
// raises negative delays to zero. Tags group these actions, so removeModelBeingTraced can stop the
// demonstration while a queued replay has its own tag and its own cancel method. The hint hand
// runs on a separate keyed schedule that starts after the demonstration. The other methods build
// model pictures in nodes, restore the drawing order and keep one hand sprite for reuse.
engine::Action* later(float delay, std::function<void()> f, int tag) {
    auto* sequence = engine::Sequence::create(engine::DelayTime::create(std::max(0.0f, delay)),
                                              engine::CallFunc::create(std::move(f)));
    sequence->setTag(tag);
    return sequence;
}

void playTakeCube() {
    if (TracingModel::shared()->soundWhenTracing) CVSound::shared()->playEffect("take-cube", 0.5f, 1.0f);
}

}  // namespace

void TracingLayer::startDrawModel() {
    TracingModel* model = TracingModel::shared();
    if (!model->isFormMenu()) showGuidingLine();
    const float total = drawModel(model->useLinesForModel(), model->getLayerLetterTracingSpeed());
    // drawModel returns the seconds until its last marker, so the hint schedule starts 5 s after
    // the demonstration, not 5 s after this call.
    scheduleHand(total + 5.0f);
    if (model->getHeavyProcessBoolCVSetting("RepeatModelTracing", false)) {
        // The replay comes 2 s after the start of the hint schedule. doReset runs in a later
        // action, so this method does not call itself.
        runAction(later(total + 7.0f, [this] { doReset(); }, kActionRepeatModel));
    }
}

float TracingLayer::drawModel(float speed) { return drawModel(TracingModel::shared()->useLinesForModel(), speed); }

float TracingLayer::drawModel(bool lines, float speed) {
    // Speed divides every distance below, so zero, tiny and negative values leave before anything
    // is queued.
    if (speed < 1e-7f) return 0.0f;
    if (!TracingModel::shared()->isWordsMenu() && _hasAudioDescription && _menuView && !menuHasPopup()) {
        CVAudioRecordHelper::shared()->playContextDescription();
    }
    if (!_tracingObject) return 0.0f;
    // The pause after each stroke shrinks above 1000 units/s and never goes negative.
    const float gap = speed <= 1000.0f ? 0.5f : std::max(0.0f, 0.5f * (2.0f - speed / 1000.0f));
    // Running time in seconds from this call. Two connected strokes of 300 units at speed 600 take
    // 0.5 s each plus a 0.5 s pause, so the second starts at 1.0 and t ends at 2.0.
    float t = 0.0f;
    TracingPath* previous = nullptr;
    // The queued actions keep raw path pointers, so they must be stopped before the paths are
    // destroyed.
    for (TracingPath* path : _tracingObject->paths()) {
        if (!path) continue;
        // The call receives t as it was before the addition, which is this stroke's start. A
        // stroke that returns 0 still adds its pause.
        t += drawModelForPath(path, previous, t, lines, speed) + gap;
        previous = path;
    }
    runAction(later(t, [this] { if (_tracingHand) _tracingHand->setVisible(false); }, kActionDemo));
    runAction(later(t, [this] { showStartPath(); }, kActionDemoEnd));
    if (_tracingObject->paths().empty()) return 0.0f;
    TracingPath* first = _tracingObject->paths().front();
    // The end marker normally comes 0.6 s after the strokes. With the curve example, the dots are
    // drawn at 0.1 s and the marker follows at 0.3 s.
    float total = t + 0.6f;
    if (TracingModel::shared()->getLayerShowCurveExample()) {
        runAction(later(t + 0.1f, [first] { first->drawDotModelWithDuration(0.0f); }, kActionDemoEnd));
        total = t + 0.3f;
    }
    runAction(later(total, [this, first] {
        // Tested when the action fires, not when it is queued: by then the user may be on a later
        // stroke, where the first stroke's end marker would be out of place.
        if (_currentPathIndex != 0) return;
        playTakeCube();
        first->showEnd();
    }, kActionDemoEnd));
    return total;
}

// Queues one stroke and returns the seconds it takes from start, including the hand's journey but
// not the pause afterwards. Zero means that no stroke was queued.
float TracingLayer::drawModelForPath(TracingPath* path, TracingPath* previous, float start, bool lines, float speed) {
    if (!path) return 0.0f;
    removeAllModelDots();
    if (lines) {
        // A missing or zero-sized drawing target makes the stroke be skipped.
        CVDrawTextureNode* node = getDrawModelLineNode(1000);
        if (!node || node->getContentSize().width == 0.0f || node->getContentSize().height == 0.0f) return 0.0f;
    } else if (!_modelAnimTexture || _modelAnimTexture->getContentSize().width == 0.0f ||
               _modelAnimTexture->getContentSize().height == 0.0f) {
        return 0.0f;
    }
    float travel = 0.0f;
    if (previous) {
        const std::vector<engine::Vec2> before = previous->getPointsForModelTracing();
        const std::vector<engine::Vec2> mine = path->getPointsForModelTracing();
        if (before.empty() || mine.empty()) return 0.0f;
        const engine::Vec2 p = before.back();
        const engine::Vec2 q = mine.front();
        const float distance = p.distance(q);
        // Only a real jump between strokes moves the hand; closer ends count as connected and the
        // next stroke begins at once.
        if (distance > getMaxDistanceForNotConnectedPath()) {
            const float move = distance / speed;
            // The pause is 0.2 s at the configured tracing speed and shrinks when the
            // demonstration runs faster. For a jump of 400 at speed 800, with 800 configured, move
            // is 0.5 and pause 0.2, so travel is 0.9 s.
            const float pause = 0.2f * TracingModel::shared()->getLayerLetterTracingSpeed() / speed;
            runAction(later(start, [path, p, q, move, pause] { path->moveDrawingHand(p, q, move, pause); },
                            kActionDemo));
            travel = move + 2.0f * pause;
        }
    }
    float duration = path->length() / speed;
    // A dot has next to no length to divide by the speed, so it gets a fixed time that keeps it
    // visible as a step.
    if (path->isAPoint()) duration = TracingModel::shared()->isWordsMenu() ? 0.1f : 0.5f;
    runAction(later(start + travel, [path, lines, duration] {
        if (lines) {
            path->drawModelWithLines(duration);
        } else {
            path->drawModelWithSpriteNamed("", duration);
        }
    }, kActionDemo));
    return travel + duration;
}

void TracingLayer::drawModelNotAnimated() {
    if (!_tracingObject) return;
    for (TracingPath* path : _tracingObject->paths()) path->drawModelNotAnimated(1000);
}

int TracingLayer::pointsCount() {
    int count = 0;
    if (_tracingObject) {
        for (TracingPath* path : _tracingObject->paths()) count += static_cast<int>(path->pointsCount());
    }
    return count;
}

// Adds the strokes only; jumps between them are not counted.
float TracingLayer::length() {
    float total = 0.0f;
    if (_tracingObject) {
        for (TracingPath* path : _tracingObject->paths()) total += path->length();
    }
    return total;
}

void TracingLayer::showStartPath() {
    // drawModel calls this from a delayed action, so the index is checked again in case the user
    // has already passed the first stroke.
    if (_currentPathIndex != 0 || !_tracingObject || _tracingObject->paths().empty()) return;
    _tracingObject->paths().front()->showStart();
    playTakeCube();
}

// --- Hints -------------------------------------------------------------------------------

void TracingLayer::scheduleHand(float delay) {
    // A key scheduled again keeps its old delay: start afresh.
    unschedule(kKeyHand);
    schedule([this](float elapsed) { showHand(elapsed); }, 9.0f, engine::Node::kRepeatForever, delay, kKeyHand);
}

void TracingLayer::unscheduleHand() { unschedule(kKeyHand); }

void TracingLayer::showHand(float) {
    if (!_currentPath) return;
    _currentPath->showSpriteNameOnUserPath(getHandImageName(), getHandHotPointDelta(), 130.0f, 2.0f,
                                                 kTagHintHand);
    // The hint is looked up by tag because the path call may have left none.
    if (engine::Node* hint = getChildByTag(kTagHintHand)) reorderChild(hint, 2010);
    reorderAllLayers();
}

void TracingLayer::unscheduleRepeatTracingModel() { stopAllActionsByTag(kActionRepeatModel); }

void TracingLayer::removeModelBeingTraced() {
    // Many actions share a tag, at least one for each queued stroke, and any left behind would go
    // on drawing. kActionRepeatModel is not in this list, so a pending replay survives.
    for (int tag : {kActionDemo, kActionDotMotion, kActionDemoEnd}) {
        while (getActionByTag(tag)) stopAllActionsByTag(tag);
    }
    // Hidden, not removed, so that getTracingHand can hand out the same sprite again.
    if (_tracingHand) _tracingHand->setVisible(false);
}

// Stops the layer's dot actions first, then each dot's own, and only then removes the nodes. The
// container stays in place for the next demonstration.
void TracingLayer::removeAllModelDots() {
    stopAllActionsByTag(kActionDotMotion);
    engine::Node* dots = getChildByTag(kTagDotModel);
    if (!dots) return;
    // Fetching the first remaining match on each pass avoids walking the child list while it
    // shrinks.
    while (engine::Node* dot = dots->getChildByTag(kTagDot)) {
        dot->stopAllActions();
        dots->removeChild(dot);
    }
    dots->removeAllChildren();
}

void TracingLayer::sayDescription() {
    if (_menuView && !menuHasPopup()) CVAudioRecordHelper::shared()->playContextDescription();
}

float TracingLayer::getMaxDistanceForNotConnectedPath() { return StrokeRules::maxDistanceForNotConnectedPath(); }

// The limit is exclusive: a speed of exactly 1800 gives false.
bool TracingLayer::doEndPathMultimediaWhenDrawingModel() const {
    TracingModel* model = TracingModel::shared();
    return model->getLayerLetterTracingSpeed() < 1800.0f && !model->isWordsMenu();
}

void TracingLayer::playTick() {
    if (_tickPlayer) _tickPlayer->playSound();
}

// --- Model pictures ----------------------------------------------------------------------

CVDrawTextureNode* TracingLayer::getNewModelTextureNode() { return getNewModelTextureNode(false); }

CVDrawTextureNode* TracingLayer::getNewModelTextureNode(bool useCache) {
    const engine::Size size = CVDevice::shared()->getWinSize();
    return getNewModelTextureNode(useCache, size.width, size.height, 0.0f, 0.0f);
}

// Without a tracing object the result is a blank node, not null; null means that creation failed.
// The node has no parent yet, so the caller must attach it.
CVDrawTextureNode* TracingLayer::getNewModelTextureNode(bool useCache, float width, float height, float dx, float dy) {
    CVDrawTextureNode* node = CVDrawTextureNode::createWithWidthAndHeight(width, height);
    if (!node || !_tracingObject) return node;
    for (TracingPath* path : _tracingObject->paths()) {
        path->drawOfflineModelInTexture(node, useCache, dx, dy);
    }
    return node;
}

CVDrawNode* TracingLayer::getNewModelCVDrawNode(bool useCache, float dx, float dy) {
    CVDrawNode* node = CVDrawNode::create();
    if (!node || !_tracingObject) return node;
    const float width = TracingModel::shared()->getLineSize();
    const engine::Vec2 offset(dx, dy);
    for (TracingPath* path : _tracingObject->paths()) {
        const std::vector<engine::Vec2>& points = useCache ? path->getCachePoints() : path->modelPoints();
        // A lone point has no segment, so without this dot it would be missing from the picture.
        // Four points give three segments, and an empty list draws nothing.
        if (points.size() == 1) node->drawDot(points.front() + offset, width, engine::Color4F::WHITE);
        for (size_t i = 1; i < points.size(); ++i) {
            node->drawSegment(points[i - 1] + offset, points[i] + offset, width, engine::Color4F::WHITE);
        }
    }
    return node;
}

void TracingLayer::drawInModelAnimTexture(engine::DrawNode* node) {
    if (_inactive || !_modelAnimTexture || !node) return;
    _modelAnimTexture->begin();
    // The visit between begin and end renders the node into the texture without adding it to the
    // scene. The identity matrix adds no parent transform.
    node->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, 0);
    _modelAnimTexture->end();
}

void TracingLayer::reorderAllLayers() {
    if (_inactive || !_modelAnimTexture) return;
    // Higher values are drawn on top: both hands at 2010 cover the success batch at 2007, which
    // covers the start arrow at 2005. The stars at 30 stay beneath them all.
    const std::pair<engine::Node*, int> order[] = {
        {getChildByTag(kTagDotModel), 1500},  {static_cast<engine::Node*>(_particleBatchNode), 2000},
        {static_cast<engine::Node*>(_animSpriteBatchNode), 2000},         {getChildByTag(kTagStartArrow), 2005},
        {getChildByTag(kTagEndMarker), 2004}, {static_cast<engine::Node*>(_successBatchNode), 2007},
        {getChildByTag(kTagHintHand), 2010},  {getChildByTag(kTagHand), 2010},
        {getChildByTag(kTagStars), 30},
    };
    for (const auto& [node, z] : order) {
        // An entry may be null or belong to another parent, and reorderChild is meant for direct
        // children.
        if (node && node->getParent() == this) reorderChild(node, z);
    }
    if (_modelAnimContainer) _modelAnimContainer->reorderChild(_modelAnimTexture, 1000);
    if (_menuView) {
        engine::Node* menu = _menuView->getMenuNode();
        if (engine::Node* popup = menu->getChildByTag(kTagOptionsPopup)) menu->reorderChild(popup, 6000);
    }
}

// --- The hand ----------------------------------------------------------------------------

std::string TracingLayer::getHandImageName() {
    return TracingModel::shared()->getLeftHanded() ? "ui/hand-left.png" : "ui/hand.png";
}

engine::Vec2 TracingLayer::getHandHotPointDelta() {
    // The left-handed offset is the right-handed one mirrored in x.
    return TracingModel::shared()->getLeftHanded() ? engine::Vec2(-17.0f, -54.0f) : engine::Vec2(17.0f, -54.0f);
}

// Returns false outside 0 to 5 and leaves tint untouched, so getHandSprite then keeps the
// picture's own colours.
bool TracingLayer::handTint(int handColor, engine::Color3B& tint) {
    static const engine::Color3B kTints[] = {{255, 255, 255}, {70, 70, 70},  {126, 68, 29},
                                             {241, 194, 125}, {80, 198, 78}, {85, 156, 255}};
    // The upper bound must follow the length of the table if a colour is added.
    if (handColor < 0 || handColor > 5) return false;
    tint = kTints[handColor];
    return true;
}

engine::Sprite* TracingLayer::getHandSprite() {
    engine::Sprite* hand = engine::Sprite::create(getHandImageName());
    engine::Color3B tint;
    if (hand && handTint(TracingModel::shared()->handColor, tint)) hand->setColor(tint);
    return hand;
}

engine::Sprite* TracingLayer::getTracingHand() {
    TracingModel* model = TracingModel::shared();
    // The cached sprite is valid only for the handedness and colour it was made with, so a change
    // in either setting rebuilds it.
    if (_tracingHand && _handLeftHanded == model->getLeftHanded() && _handColor == model->handColor) return _tracingHand;
    if (_tracingHand) {
        _tracingHand->removeFromParent();
        _tracingHand = nullptr;
    }
    engine::Sprite* hand = getHandSprite();
    if (!hand) return nullptr;
    // Parked far outside the view until something moves it to a stroke.
    hand->setPosition(engine::Vec2(-1000.0f, -1000.0f));
    addChild(hand, 2010, kTagHand);
    _tracingHand = hand;
    _handLeftHanded = model->getLeftHanded();
    _handColor = model->handColor;
    return _tracingHand;
}
