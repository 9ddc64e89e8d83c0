/*
 * Animates ink nodes with engine actions instead of a physics world. Touches and a repeating
 * example timer both end in pointTouched, which finds the nodes at a point, works out an offset
 * for each and starts a knock. The tag on the running actions keeps a node from being knocked
 * twice at once. The active flag is set by initGameSuccess and cleared by quit; it gates both
 * touches and delayed sounds.
 */
#include "games/TracingLayerSuccess.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/events/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "model/TracingModel.h"
#include "platform/CVDrawNode.h"
#include "platform/RoSoundPlayer.h"
#include "tracing/TracingLayer.h"

namespace {

// Compared with a node's tag before it is cast, so the values must match the tags given where the
// ink nodes are made.
constexpr int kTagLineInk = 6792;
constexpr int kTagParticleInk = 6793;

float uniform() { return static_cast<float>(engine::random01()); }

// Plays the knock sound while the game is active.
engine::CallFunc* knockSound(engine::RefPtr<RoSoundPlayer> player, std::shared_ptr<bool> active) {
    // The lambda owns a reference to the player and a share of the flag, so it can still run after
    // the game object is gone.
    return engine::CallFunc::create([player, active] {
        if (player && *active) player->playSound();
    });
}

}  // namespace

TracingLayerSuccess* TracingLayerSuccess::createWithTracingLayer(TracingLayer* layer) {
    return engine::createWith<TracingLayerSuccess>([layer](TracingLayerSuccess* game) {
        // The layer is stored before initialisation; a null layer returns false without calling
        // initGameSuccess, which leaves _movePlayer null for the destructor.
        game->_layer = layer;
        return layer && game->initGameSuccess();
    });
}

TracingLayerSuccess::~TracingLayerSuccess() {
    // The layer may be gone already: nothing here touches it (its example
    // timer keeps this game alive).
    *_active = false;
    if (_movePlayer) _movePlayer->release();
}

bool TracingLayerSuccess::initGameSuccess() {
    _movePlayer = RoSoundPlayer::createWithSoundFiles({"move-1", "move-2", "move-3"}, PX_SoundEffect_None);
    _movePlayer->retain();
    // Read once: turning the setting on or off later does not change ready for this game.
    _movePlayer->ready = TracingModel::shared()->soundGame;
    _movePlayer->volume = 0.3;
    *_active = true;
    return true;
}

void TracingLayerSuccess::start() { scheduleExample(0.0f); }

void TracingLayerSuccess::scheduleExample(float delay) {
    if (!_layer) return;
    // The callback holds a reference to the game, so the timer can never call a destroyed object;
    // unscheduling it lets that reference go.
    engine::RefPtr<TracingLayerSuccess> self(this);
    _layer->schedule([self](float dt) { self->showExample(dt); }, kExampleInterval, engine::Node::kRepeatForever, delay,
                     kExampleKey);
}

void TracingLayerSuccess::unscheduleExample() {
    if (_layer) _layer->unschedule(kExampleKey);
}

void TracingLayerSuccess::quit() {
    unscheduleExample();
    *_active = false;
    // The layer is told last, when the timer is removed and the flag is off, so a touch arriving
    // during this call no longer moves ink.
    if (_layer) _layer->successInteractionshasFinished();
}

void TracingLayerSuccess::showExample(float) {
    if (!_layer || !*_active) return;
    const engine::Vector<engine::Node*> nodes = _layer->getUserTracedNodes();
    if (nodes.empty()) return;
    const int count = static_cast<int>(nodes.size());
    // The clamp covers a random value of exactly 1: with 4 nodes the product would be 4, one past
    // the last index.
    const int index = std::clamp(static_cast<int>(uniform() * static_cast<float>(count)), 0, count - 1);
    engine::Node* node = nodes.at(static_cast<size_t>(index));
    if (!node) return;
    engine::Vec2 point = node->getPosition();
    if (node->getTag() == kTagLineInk) {
        if (auto* line = dynamic_cast<CVDrawNode*>(node)) point += line->getLastPos();
    }
    // Passing the same point twice makes this a tap, so the sprite goes in a random direction.
    pointTouched(point, point, nullptr);
}

// A still axis counts as a slow backward one (-50).
float TracingLayerSuccess::swipeSpeed(float delta) {
    // A delta of 2 gives 20 and is raised to 50; a delta of 60 gives 600 and is cut to 400.
    const float speed = 10.0f * delta;
    if (speed > 0.0f) return std::clamp(speed, 50.0f, 400.0f);
    return std::clamp(speed, -400.0f, -50.0f);
}

engine::Vec2 TracingLayerSuccess::knockOffset(const engine::Vec2& swipe, bool tap) {
    // Taps need their own branch: a zero swipe would pass through swipeSpeed as -50 on both axes
    // and always throw y by -50.
    if (tap) {
        const float u1 = uniform();
        const float u2 = uniform();
        return {450.0f * (u1 - 0.5f), 450.0f * (u2 - 0.5f)};
    }
    const float vx = swipeSpeed(swipe.x);
    const float vy = swipeSpeed(swipe.y);
    const float u = uniform();
    // The signed speeds pick the axis that is thrown; the other is spread.
    if (vx > vy) return {vx, vy + 10.0f * vy * (u - 0.5f)};
    return {vx + 10.0f * vx * (u - 0.5f), vy};
}

bool TracingLayerSuccess::pointTouched(const engine::Vec2& from, const engine::Vec2& to, engine::Touch*) {
    // Nothing moves once the game has quit.
    if (!_layer || !*_active) return false;
    const engine::Vector<engine::Node*> nodes = _layer->userTracedNodesOnPoint(from);
    if (nodes.empty()) return false;
    const engine::Vec2 swipe = from - to;
    // A small tolerance, since the points are floats and may differ slightly without a real move.
    const bool tap = std::abs(swipe.x) < 0.001f && std::abs(swipe.y) < 0.001f;
    for (engine::Node* node : nodes) {
        // A node in mid-flight must be skipped: knock would take its displaced position as home
        // and the node would never return to its place.
        if (!node || node->getActionByTag(kTagKnock)) continue;
        if (node->getTag() == kTagParticleInk) {
            if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node)) {
                // Switched before the move starts so that particles already emitted travel with
                // the node.
                particles->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
            }
        }
        knock(node, knockOffset(swipe, tap));
    }
    // True means ink was hit, even if each node was skipped because it was still moving.
    return true;
}

void TracingLayerSuccess::knock(engine::Node* node, const engine::Vec2& offset) {
    const engine::Vec2 home = node->getPosition();
    // Both targets are absolute, so the node ends exactly at home after 1 s out and 1 s back.
    engine::Action* move = engine::Sequence::create(engine::EaseBounceOut::create(engine::MoveTo::create(1.0f, home + offset)),
                                                    engine::EaseBounceOut::create(engine::MoveTo::create(1.0f, home)));
    move->setTag(kTagKnock);
    node->runAction(move);
    if (_movePlayer && *_active) _movePlayer->playSound();
    // The second knock sounds at 1.5 s, halfway through the way back. It is a separate action, so
    // the movement does not wait for it.
    engine::Action* echo =
        engine::Sequence::create(engine::DelayTime::create(1.5f), knockSound(engine::RefPtr<RoSoundPlayer>(_movePlayer), _active));
    echo->setTag(kTagKnock);
    node->runAction(echo);
}

void TracingLayerSuccess::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
        if (!touch) break;
        pointTouched(touch->getLocation(), touch->getLocation(), touch);
    }
}

void TracingLayerSuccess::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
        if (!touch) break;
        // The current location goes in as from, so nodes are looked up where the finger is now and
        // from - to points along its motion.
        pointTouched(touch->getLocation(), touch->getPreviousLocation(), touch);
    }
}

void TracingLayerSuccess::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
        if (!touch) break;
        _activatedNodes.erase(touch->getId());
    }
}

void TracingLayerSuccess::addSpriteActivatedForTouch(engine::Node* node, engine::Touch* touch) {
    if (!node || !touch) return;
    // The first node of a touch creates its list; later ones are appended until onTouchesEnded
    // erases the entry for that id.
    VectorNode* nodes = _activatedNodes.at(touch->getId());
    if (!nodes) {
        nodes = VectorNode::create();
        _activatedNodes.insert(touch->getId(), nodes);
    }
    nodes->getVector().pushBack(node);
}

VectorNode* TracingLayerSuccess::getActivatedNodesForTouch(engine::Touch* touch) const {
    return touch ? _activatedNodes.at(touch->getId()) : nullptr;
}
