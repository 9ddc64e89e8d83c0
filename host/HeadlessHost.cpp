/*
 * Takes the app through a whole run without a window: run() prepares the files, the view creator
 * and the clock, launches the app and then steps the director. The setup comes first so that it is
 * in place for whatever the app asks for while launching. Each step is a fixed time and not a
 * measured one, so the speed of the machine does not change it.
 */
#include "host/HeadlessHost.h"

#include <memory>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "host/AppFactory.h"

int HeadlessHost::run() {
    setUpFiles();
    installViewCreator();
    engine::Clock::setVirtual(true);

    std::unique_ptr<engine::Application> app(cvCreateApplication());
    if (!app) {
        engine::log("\n## CVERROR::HeadlessHost::run no application");
        return 1;
    }
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        engine::log("\n## CVERROR::HeadlessHost::run the application did not launch");
        return 1;
    }
    runFrames();
    return 0;
}

void HeadlessHost::setUpFiles() const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!_options.resourcePath.empty()) files->setDefaultResourceRootPath(_options.resourcePath);
    if (!_options.writablePath.empty()) files->setWritablePath(_options.writablePath);
}

// Views asked for by the app get the frame size of the options.
void HeadlessHost::installViewCreator() const {
    const engine::Rect frame(0, 0, static_cast<float>(_options.width), static_cast<float>(_options.height));
    // The frame is captured by value, as the creator is called after this method has returned.
    engine::GLView::setCreator([frame](const std::string& title, const engine::Rect& rect) {
        return engine::createWith<engine::GLView>([&](engine::GLView* view) {
            // A rect with either side at 0, such as 640 x 0, is replaced whole by the frame.
            return view->initWithRect(title, rect.size.width > 0 && rect.size.height > 0 ? rect : frame);
        });
    });
}

void HeadlessHost::runFrames() const {
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; _options.frames == 0 || frame < _options.frames; ++frame) {
        if (director->isEnded()) break;
        director->step(kFrameTime);
    }
}
