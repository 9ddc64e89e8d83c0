#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Math.h"

namespace engine {
class Node;
}

// Keeps its target at the followed node's position plus an offset, every
// frame, with no boundary clamping; done once the followed node stops
// running. The boundary is only kept and handed on by clone().
class CVFollow : public engine::Action {
public:
    static CVFollow* create(engine::Node* followed, const engine::Rect& boundary = engine::Rect::ZERO);
    static CVFollow* createWithOffset(engine::Node* followed, float x, float y,
                                      const engine::Rect& boundary = engine::Rect::ZERO);
    ~CVFollow() override;

    bool initWithTarget(engine::Node* followed, const engine::Rect& boundary = engine::Rect::ZERO);
    bool initWithTargetAndOffset(engine::Node* followed, float x, float y,
                                 const engine::Rect& boundary = engine::Rect::ZERO);

    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    CVFollow* clone() const override;
    CVFollow* reverse() const override;

    engine::Node* getFollowedNode() const { return _followed; }
    const engine::Vec2& getOffset() const { return _offset; }
    const engine::Rect& getBoundary() const { return _boundary; }

private:
    engine::Node* _followed = nullptr;
    engine::Vec2 _offset;
    engine::Rect _boundary;
};
