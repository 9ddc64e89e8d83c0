#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// Replaces the running scene with an animation. When it starts, the incoming
// scene enters and the running one is told that its exit has started; both
// are drawn (the transition's drawing is the visit of the two scenes) while
// actions on them play; at the end the director makes the incoming scene
// the running one and the outgoing scene exits. Touches and keys are off in
// between.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }

    // Ends the animation: the director replaces this transition by the
    // incoming scene at its next step.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    // Runs the animation actions; the last one calls finish().
    virtual void startTransition();
    // Which scene is drawn last.
    virtual bool isInSceneOnTop() const { return true; }
    // Brings a scene back to rest (position, scale, rotation, visibility).
    static void resetScene(Scene* scene);

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.0f;
    bool _finished = false;
};

// The outgoing scene shrinks while turning twice, then the incoming one
// grows back the same way.
class TransitionRotoZoom : public TransitionScene {
public:
    static TransitionRotoZoom* create(float duration, Scene* scene);

protected:
    void startTransition() override;
};

// The incoming scene slides in from the left edge, pushing the outgoing one out.
class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);

protected:
    void startTransition() override;
    // +1 slides towards the right, -1 towards the left.
    virtual float direction() const { return 1.0f; }
};

// The incoming scene slides in from the right edge.
class TransitionSlideInR : public TransitionSlideInL {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);

protected:
    float direction() const override { return -1.0f; }
};

}  // namespace engine
