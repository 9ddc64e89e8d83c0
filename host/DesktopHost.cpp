#include "host/DesktopHost.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "host/AppFactory.h"
#include "host/DesktopGLView.h"
#include "host/Screenshot.h"

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {
    if (!_options.headless && !desktopHasDisplay()) _options.headless = true;
    if (_options.frames < 0) _options.frames = _options.headless ? HostOptions::kDefaultHeadlessFrames : 0;
}

int DesktopHost::run() {
    setUpFiles();
    installViewCreator();
    engine::Clock::setVirtual(_options.headless);
    engine::Application::setStartScreen(_options.testScreens ? "test-screens" : "");

    std::unique_ptr<engine::Application> app(cvCreateApplication());
    if (!app) {
        engine::log("\n## CVERROR::DesktopHost::run no application");
        return 1;
    }
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        engine::log("\n## CVERROR::DesktopHost::run the application did not launch");
        return 1;
    }
    runFrames();
    return 0;
}

void DesktopHost::setUpFiles() const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!_options.resourcePath.empty()) files->setDefaultResourceRootPath(_options.resourcePath);
    if (!_options.writablePath.empty()) files->setWritablePath(_options.writablePath);
}

// Views asked for by the app get the frame size of the options unless they
// name their own.
void DesktopHost::installViewCreator() const {
    const engine::Rect frame(0, 0, static_cast<float>(_options.width), static_cast<float>(_options.height));
    const bool headless = _options.headless;
    engine::GLView::setCreator([frame, headless](const std::string& title, const engine::Rect& rect) {
        const engine::Rect r = rect.size.width > 0 && rect.size.height > 0 ? rect : frame;
        return createDesktopView(title, headless, static_cast<int>(r.size.width), static_cast<int>(r.size.height));
    });
}

void DesktopHost::runFrames() const {
    using Steady = std::chrono::steady_clock;
    engine::Director* director = engine::Director::getInstance();
    const auto frameDuration = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(kFrameTime));
    auto nextFrame = Steady::now();
    for (int frame = 0; _options.frames == 0 || frame < _options.frames; ++frame) {
        if (director->isEnded()) break;
        engine::GLView* view = director->getOpenGLView();
        if (view) {
            view->pollEvents();
            if (view->windowShouldClose()) break;
        }
        if (!_options.screenshot.empty() && isLastFrame(frame)) requestScreenshot(_options.screenshot);
        director->step(kFrameTime);
        if (!_options.headless) {
            nextFrame += frameDuration;
            std::this_thread::sleep_until(nextFrame);
            if (Steady::now() - nextFrame > 10 * frameDuration) nextFrame = Steady::now();
        }
    }
}
