#pragma once

#include <functional>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

// The app's application object: GL surface attributes, the launch that
// makes the GL view, checks the package name, sets the screen model up and
// runs the first scene (the splash, given by the app's factory), and the
// background and foreground callbacks (render loop, then the app's pause and
// resume hooks).
class AppDelegate : public engine::Application {
public:
    using SceneFactory = std::function<engine::Scene*()>;
    explicit AppDelegate(SceneFactory firstScene) : _firstScene(std::move(firstScene)) {}

    // Red, green, blue and alpha 8 bits, depth 24, stencil 8, no multisampling.
    static engine::GLContextAttrs contextAttrs();

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    static void checkPackageName();

    SceneFactory _firstScene;
};
