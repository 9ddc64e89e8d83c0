#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Draws a stroke's model as segments into the layer's model animation
// texture: each step renders only the segments reached since the last one.
class TraceModelAction : public engine::ActionInterval {
public:
    static TraceModelAction* create(float duration, const std::vector<engine::Vec2>& points, bool tick,
                                    bool endOfStroke, bool unused);
    bool init(float duration, const std::vector<engine::Vec2>& points, bool tick, bool endOfStroke);
    TraceModelAction* clone() const override;
    bool isDone() const override;
    void update(float t) override;
    int lastIndexReached() const { return _lastIndex; }

private:
    std::vector<engine::Vec2> _points;
    int _lastIndex = 0;
    float _lineRadius = 1.0f;
    engine::Color4F _dotColor = engine::Color4F::WHITE;
    bool _tick = false;
    bool _endOfStroke = false;
};

// Lays the dots of a dotted model, each point once.
class TraceDotModelAction : public engine::ActionInterval {
public:
    static TraceDotModelAction* create(float duration, const std::vector<engine::Vec2>& points,
                                       const std::string& frameName, const engine::Color3B& color, float scale,
                                       engine::Node* parent, int zOrder, int tag);
    TraceDotModelAction* clone() const override;
    bool isDone() const override;
    void update(float t) override;

private:
    void addDot(size_t index) const;

    std::vector<engine::Vec2> _points;
    std::string _frameName;
    engine::Color3B _color = engine::Color3B::WHITE;
    float _scale = 1.0f;
    engine::Node* _parent = nullptr;  // not retained
    int _zOrder = 0;
    int _dotTag = 0;
    int _lastIndex = 0;
    bool _started = false;
};

// Moves a sprite along a point list (plus an offset).
class MovingSpriteAction : public engine::ActionInterval {
public:
    static MovingSpriteAction* create(float duration, engine::Sprite* sprite, const std::vector<engine::Vec2>& points,
                                      const engine::Vec2& offset);
    MovingSpriteAction* clone() const override;
    void update(float t) override;

private:
    engine::Sprite* _sprite = nullptr;  // not retained
    std::vector<engine::Vec2> _points;
    engine::Vec2 _offset;
};
