/*
 * Timed actions that walk along a list of points: one inks the stroke piece by piece, one drops a
 * sprite at each point, one carries a sprite along. Each update turns the time share t into a
 * point index, and the two that draw remember the last index so that a step adds only what is new.
 * This relies on t rising from 0 to 1 during a run. The ink goes through the tracing layer, asked
 * from the model at each use, while the other two work on the nodes handed to them.
 */
#include "tracing/TraceModelActions.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawNode.h"
#include "tracing/WordTracingLayer.h"

namespace {

// Integer part of n x t - 1, truncated toward zero.
int reachedIndex(size_t count, float t) { return static_cast<int>(static_cast<float>(count) * t - 1.0f); }

TracingLayer* tracingLayer() { return TracingModel::shared()->getUniqueTracingLayer(); }

}  // namespace

// --- TraceModelAction --------------------------------------------------------------------

TraceModelAction* TraceModelAction::create(float duration, const std::vector<engine::Vec2>& points, bool tick,
                                           bool endOfStroke, bool) {
    // The last, unnamed parameter of create has no effect.
    return engine::createWith<TraceModelAction>(
        [&](TraceModelAction* action) { return action->init(duration, points, tick, endOfStroke); });
}

bool TraceModelAction::init(float duration, const std::vector<engine::Vec2>& points, bool tick, bool endOfStroke) {
    if (!initWithDuration(duration)) return false;
    _points = points;
    _tick = tick;
    _endOfStroke = endOfStroke;
    // The line width is read once here, so a change of the setting during the animation doesn't
    // alter the stroke being drawn.
    _lineRadius = TracingModel::shared()->getLineSize();
    return true;
}

TraceModelAction* TraceModelAction::clone() const {
    // Built from the creation arguments, so the drawing progress isn't carried over.
    TraceModelAction* copy = create(_duration, _points, _tick, _endOfStroke, false);
    if (copy) copy->setTag(getTag());
    return copy;
}

// Besides answering, each query has an active layer reorder its parts.
bool TraceModelAction::isDone() const {
    TracingLayer* layer = tracingLayer();
    if (layer && !layer->getInactive()) layer->reorderAllLayers();
    return ActionInterval::isDone();
}

void TraceModelAction::update(float t) {
    // With 10 points, t = 0.5 gives index 4 and t = 1 gives 9, the last point. Below index 1 there
    // is no segment to draw yet.
    const int end = reachedIndex(_points.size(), t);
    if (_points.empty() || end < 1) return;
    CVDrawNode* node = CVDrawNode::create();
    const engine::Vec2 origin = CVDevice::shared()->getOrigin();
    // Starts where the previous step ended, so the new segments join on to the earlier ones. The
    // points are shifted by the screen origin for the drawing.
    for (int i = _lastIndex; i < end && i + 1 < static_cast<int>(_points.size()); ++i) {
        const engine::Vec2 from = _points[static_cast<size_t>(i)] - origin;
        const engine::Vec2 to = _points[static_cast<size_t>(i) + 1] - origin;
        // Points that nearly coincide give a segment without a usable direction, so a dot is drawn
        // instead.
        if (from.distance(to) < 0.05f) {
            node->drawDot(to, _lineRadius, _dotColor);
        } else {
            node->drawSegment(from, to, _lineRadius, engine::Color4F::WHITE);
        }
    }
    TracingLayer* layer = tracingLayer();
    // The tick falls silent for the last twentieth of the run.
    if (t < 0.95f && _tick && layer) layer->playTick();
    // Advances even when the layer is absent or inactive; segments passed in that time are not
    // drawn later.
    _lastIndex = end;
    if (layer && !layer->getInactive()) {
        layer->drawInModelAnimTexture(node);
        layer->reorderAllLayers();
    }
}

// --- TraceDotModelAction -----------------------------------------------------------------

TraceDotModelAction* TraceDotModelAction::create(float duration, const std::vector<engine::Vec2>& points,
                                                 const std::string& frameName, const engine::Color3B& color,
                                                 float scale, engine::Node* parent, int zOrder, int tag) {
    return engine::createWith<TraceDotModelAction>([&](TraceDotModelAction* action) {
        if (!action->initWithDuration(duration)) return false;
        action->_points = points;
        action->_frameName = frameName;
        action->_color = color;
        action->_scale = scale;
        action->_parent = parent;
        action->_zOrder = zOrder;
        action->_dotTag = tag;
        return true;
    });
}

TraceDotModelAction* TraceDotModelAction::clone() const {
    TraceDotModelAction* copy = create(_duration, _points, _frameName, _color, _scale, _parent, _zOrder, _dotTag);
    if (copy) copy->setTag(getTag());
    return copy;
}

// Skips quietly without a parent, a point or a sprite frame, so a missing picture leaves gaps but
// doesn't stop the action.
void TraceDotModelAction::addDot(size_t index) const {
    if (!_parent || index >= _points.size()) return;
    engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(_frameName);
    if (!dot) return;
    dot->setColor(_color);
    dot->setTag(_dotTag);
    dot->setScale(_scale);
    dot->setPosition(_points[index]);
    _parent->addChild(dot, _zOrder);
}

void TraceDotModelAction::update(float t) {
    const int m = reachedIndex(_points.size(), t);
    if (m < 1) return;
    // _started tells "no dot yet" from "dot 0 placed". With 10 points, t = 0.5 places dots 0 to 4,
    // and t = 0.75 then adds 5 and 6.
    const int from = _started ? _lastIndex + 1 : 0;
    for (int i = from; i <= m && i < static_cast<int>(_points.size()); ++i) addDot(static_cast<size_t>(i));
    _started = true;
    _lastIndex = m;
}

bool TraceDotModelAction::isDone() const {
    if (!ActionInterval::isDone()) return false;
    // The points after the last one a step reached; all of them when no step reached
    // any (a single point never reaches one).
    auto* self = const_cast<TraceDotModelAction*>(this);
    // With a single point the index at t = 1 is 0, which update ignores, so its dot is placed
    // here.
    for (int i = _started ? _lastIndex + 1 : 0; i < static_cast<int>(_points.size()); ++i) {
        self->addDot(static_cast<size_t>(i));
    }
    // Marks all points as done, so asking again adds no second set of dots.
    self->_started = true;
    self->_lastIndex = static_cast<int>(_points.size()) - 1;
    return true;
}

// --- MovingSpriteAction ------------------------------------------------------------------

MovingSpriteAction* MovingSpriteAction::create(float duration, engine::Sprite* sprite,
                                               const std::vector<engine::Vec2>& points, const engine::Vec2& offset) {
    return engine::createWith<MovingSpriteAction>([&](MovingSpriteAction* action) {
        if (!action->initWithDuration(duration)) return false;
        action->_sprite = sprite;
        action->_points = points;
        action->_offset = offset;
        return true;
    });
}

MovingSpriteAction* MovingSpriteAction::clone() const {
    // The copy moves the same sprite as the original.
    MovingSpriteAction* copy = create(_duration, _sprite, _points, _offset);
    if (copy) copy->setTag(getTag());
    return copy;
}

void MovingSpriteAction::update(float t) {
    if (_points.empty() || !_sprite) return;
    // At t = 0 the index is -1; it is raised to 0 before the cast, so the sprite waits at the
    // first point.
    const size_t i = static_cast<size_t>(std::max(0, reachedIndex(_points.size(), t)));
    if (i < _points.size()) _sprite->setPosition(_points[i] + _offset);
}
