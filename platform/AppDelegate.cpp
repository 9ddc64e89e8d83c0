/*
 * Starts the application and passes its pause and resume on to the render loop and AppMapper. The
 * launch runs in a fixed order: GL view, frame rate, package check, screen model, first scene. A
 * missing view or scene is logged and the launch still returns true.
 */
#include "platform/AppDelegate.h"

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVSystemContext.h"

engine::GLContextAttrs AppDelegate::contextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    return attrs;
}

// contextAttrs is static and separate, so the attributes can be read without an application
// object.
void AppDelegate::initGLContextAttrs() { engine::Application::setGLContextAttrs(contextAttrs()); }

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        // The string tables are still empty here: the title is the untranslated key.
        view = engine::GLView::create(AppMapper::appTitle());
        if (view) {
            director->setOpenGLView(view);
        } else {
            engine::log("\n## CVERROR::AppDelegate::applicationDidFinishLaunching no GL view");
        }
    }
    director->setAnimationInterval(1.0 / 60.0);

    checkPackageName();

    CVDevice* device = CVDevice::shared();
    // Without a view the screen model still gets a size, zero by zero, instead of a null
    // dereference.
    const engine::Size frame = view ? view->getFrameSize() : engine::Size::ZERO;
    device->updateScreenView(frame, true);
    device->prepareVersion();

    // The factory is tested before the call because calling an empty std::function throws.
    engine::Scene* first = _firstScene ? _firstScene() : nullptr;
    if (first) {
        director->runWithScene(first);
    } else {
        engine::log("\n## CVERROR::AppDelegate::applicationDidFinishLaunching no first scene");
    }
    return true;
}

void AppDelegate::checkPackageName() {
    const std::string appId = AppMapper::bundleAppId();
    const std::string package = CVSystemContext::shared()->packageName();
    // A mismatch only produces the two log lines; the launch goes on.
    if (CVHelp::stringEquals(package, appId)) return;
    engine::log("\nWarning!!!!!!!!!!! Issue with package name %s", appId.c_str());
    engine::log(" > CVSystemContext::shared()->packageName() %s", package.c_str());
}

// The render loop stops first, then the sound and the ready flag.
void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    AppMapper::appPause();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    // False marks a return to the app, so AppMapper resumes the model's listener and the music
    // instead of posting the bootstrap event.
    AppMapper::appResume(false);
}
