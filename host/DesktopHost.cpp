/*
 * Carries an application from its options to an exit code. The constructor settles the options,
 * run checks the input, prepares paths, log, view creator, clock and random seed, and launches the
 * application. runFrames then loops: it handles window events, advances the script, feeds the tilt
 * and steps the director until something ends the run. The set-up order matters, as later steps
 * use what earlier ones put in place.
 */
#include "host/DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

#include "app/AppFactory.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "host/DesktopGLView.h"
#include "host/HostInput.h"
#include "host/HostLog.h"
#include "host/SceneDump.h"
#include "host/ScriptParser.h"
#include "host/ScriptRunner.h"
#include "host/Screenshot.h"

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {
    // Settled before the frame count, whose default depends on whether the run is headless.
    if (!_options.headless && !desktopHasDisplay()) _options.headless = true;
    if (_options.frames < 0) {
        // A negative count means none was given. Without a script 0 means no limit, so a headless
        // run gets a finite default; with a script, the script decides the end.
        _options.frames = _options.headless && _options.script.empty() ? HostOptions::kDefaultHeadlessFrames : 0;
    }
}

DesktopHost::~DesktopHost() = default;

int DesktopHost::run() {
    // Exit code 2 marks unusable input files; 1 marks a failed launch or scene dump.
    if (!checkInputFiles()) return 2;
    // Has to come before the log, whose default path is taken from the writable path set here.
    setUpFiles();
    // Declared before the application so that it is destroyed after it and can still take its last
    // messages.
    HostLog log(logFilePath(), _options.verbose);
    // Must be in place before the launch, during which the application may create its view, as
    // DefaultApp does.
    installViewCreator();
    // Headless frames run back to back without sleeping, so they go by virtual time.
    engine::Clock::setVirtual(_options.headless);
    if (_options.seed >= 0) engine::setRandomSeed(static_cast<uint32_t>(_options.seed));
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
    // Written while the application still exists, after the last frame has been stepped.
    if (!_options.dump.empty() && !writeSceneDump(_options.dump)) return 1;
    return 0;
}

// The script and the files the run writes are checked before anything starts.
bool DesktopHost::checkInputFiles() {
    for (const auto& [option, path] : {std::pair{"--dump", &_options.dump}, {"--screenshot", &_options.screenshot}}) {
        if (!path->empty() && !isWritableFilePath(*path)) {
            std::fprintf(stderr, "%s %s: cannot write the file\n", option, path->c_str());
            return false;
        }
    }
    if (_options.script.empty()) return true;
    Script script;
    std::string error;
    if (!::loadScript(_options.script, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // Parsed once here, before launch, so a faulty script ends the run without opening a view.
    _script = std::make_unique<ScriptRunner>(std::move(script));
    return true;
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
    // Size and mode are captured by value, so the creator stays valid even if it is called after
    // this host is gone.
    engine::GLView::setCreator([frame, headless](const std::string& title, const engine::Rect& rect) {
        const engine::Rect r = rect.size.width > 0 && rect.size.height > 0 ? rect : frame;
        return createDesktopView(title, headless, static_cast<int>(r.size.width), static_cast<int>(r.size.height));
    });
}

std::string DesktopHost::logFilePath() const {
    if (!_options.logFile.empty()) return _options.logFile;
    return engine::FileUtils::getInstance()->getWritablePath() + "pomaline.log";
}

// With a script, the frames count from the one its last command ran in:
// the script always runs to its end.
bool DesktopHost::isLastFrame(int frame) {
    // Frames count from 0: with 3 frames the last is number 2. A count of 0 never matches.
    if (!_script) return _options.frames > 0 && frame + 1 == _options.frames;
    if (!_script->finished()) return false;
    // Remembers the first frame in which the script was finished. If that is 40 and the count is
    // 5, frame 45 is the last; with a count of 0 it is frame 40 itself.
    if (_scriptEndFrame < 0) _scriptEndFrame = frame;
    return frame == _scriptEndFrame + _options.frames;
}

void DesktopHost::runFrames() {
    using Steady = std::chrono::steady_clock;
    engine::Director* director = engine::Director::getInstance();
    // Nobody sees a headless frame but the ones a screenshot takes.
    director->setDrawsEveryFrame(!_options.headless || _options.drawEveryFrame);
    const auto frameDuration = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(kFrameTime));
    auto nextFrame = Steady::now();
    for (int frame = 0;; ++frame) {
        if (director->isEnded()) break;
        engine::GLView* view = director->getOpenGLView();
        if (view) {
            view->pollEvents();
            if (view->windowShouldClose()) break;
        }
        // The script starts once the first scene is there.
        if (_script && director->getRunningScene()) _script->update(engine::Clock::now());
        feedHostTilt();
        // Asked after the script update, so a script that finishes in this frame is noticed at
        // once.
        const bool last = isLastFrame(frame);
        // Requested before step, which draws the frame the screenshot is to take.
        if (!_options.screenshot.empty() && last) requestScreenshot(_options.screenshot);
        director->step(kFrameTime);
        if (last) break;
        if (!_options.headless) {
            // The deadline advances by a fixed amount instead of starting from the current time,
            // so small sleep errors do not add up.
            nextFrame += frameDuration;
            std::this_thread::sleep_until(nextFrame);
            // After a delay of more than ten frames the schedule restarts from now; otherwise the
            // loop would race through the missed frames without sleeping.
            if (Steady::now() - nextFrame > 10 * frameDuration) nextFrame = Steady::now();
        }
    }
}
