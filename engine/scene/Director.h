#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Math.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Runs the frames: the scene in front, its replacement (plain or through a
// transition), the scheduler and actions, the drawing and the autorelease
// pool. The host calls step(dt) once per frame; tests call it with fixed
// steps on the virtual clock.
class Director {
public:
    static Director* getInstance();

    // The view is retained; null drops it. Without a view the window is the
    // design size 1024 x 768 with its origin at 0.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _glView; }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }

    // The first scene; it enters at the next step.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next step: the new scene enters,
    // then the old one exits and is released. A transition scene plays its
    // animation first; a transition of 0 s replaces at once.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    // True while a transition scene is in front.
    bool isInTransition() const;

    // While stopped (the app in the background), step still runs the engine
    // queue, moves the virtual clock and drains the pool, but runs no timer
    // or action, changes no scene and draws nothing.
    void stopAnimation();
    void startAnimation();
    bool isAnimationStopped() const { return _animationStopped; }

    // Ends the run at the next step: the running scene exits, is cleaned up
    // and released, the view is told to end; isEnded() then answers true
    // and the host's loop stops.
    void end();
    bool isEnded() const { return _ended; }

    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Orthographic projection of the design area (window size), for the renderer.
    Mat4 getProjectionMatrix() const;

    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // Caches (textures, frames) register here; purgeCachedData runs them.
    int addPurgeListener(std::function<void()> listener);
    void removePurgeListener(int id);
    void purgeCachedData();

    // Whether each step draws the screen (the default). Off, for runs that
    // nobody watches (headless on the virtual clock), a step still visits
    // the scene and draws render textures, but draws the screen only when a
    // screen draw was requested for it (a screenshot, a pixel read).
    void setDrawsEveryFrame(bool draws) { _drawsEveryFrame = draws; }
    bool drawsEveryFrame() const { return _drawsEveryFrame; }
    // The next step draws the screen whatever the setting.
    void requestScreenDraw() { _screenDrawRequested = true; }
    // Steps whose screen was drawn.
    uint64_t getDrawnFrames() const { return _drawnFrames; }

    Renderer* getRenderer() const { return _renderer; }
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    uint64_t getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    // One frame: the engine queue, the virtual clock, the scheduler (actions
    // first), the pending scene, the visit and render, the buffer swap, then
    // the autorelease pool.
    void step(double dt);
    // Visits and renders the running scene as it is now, without moving time
    // on or swapping the buffers (a picture of the current state).
    void drawScene();

    // For tests: drops the scenes, clears the scheduler, actions, listeners,
    // touches, queue and pool, and forgets a stop or end; every frame is
    // drawn again. The view and the purge listeners stay.
    void reset();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    ~Director() = default;

    void setNextScene();
    void renderFrame();
    // Exits, cleans up and lets go of the running and the next scene.
    void dropScenes();
    void purgeDirector();
    void scheduleActionManager();

    GLView* _glView = nullptr;
    Renderer* _renderer = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;

    double _animationInterval = 1.0 / 60.0;
    float _contentScaleFactor = 1.0f;
    float _deltaTime = 0.0f;
    bool _animationStopped = false;
    bool _endRequested = false;
    bool _ended = false;
    uint64_t _totalFrames = 0;
    uint64_t _drawnFrames = 0;
    bool _drawsEveryFrame = true;
    bool _screenDrawRequested = false;

    std::map<int, std::function<void()>> _purgeListeners;
    int _nextPurgeListenerId = 1;
};

}  // namespace engine
