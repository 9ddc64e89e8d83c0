// The application used when the app provides none: an empty scene.

#include "app/AppFactory.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Launching makes sure of a view before it runs a scene. A view the director already has is
// reused, and a view or scene that cannot be made ends the launch with false.
class DefaultApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        if (!director->getOpenGLView()) {
            engine::GLView* view = engine::GLView::create("Rozezer Pomaline");
            if (!view) return false;
            director->setOpenGLView(view);
        }
        engine::Scene* scene = engine::Scene::create();
        if (!scene) return false;
        director->runWithScene(scene);
        return true;
    }
};

}  // namespace

// Each call allocates a new application that the caller must delete; DesktopHost::run keeps it in
// a unique_ptr.
engine::Application* cvCreateApplication() { return new DefaultApp(); }
