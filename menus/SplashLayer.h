#pragma once

#include <string>
#include <vector>

#include "platform/CVLayer.h"
#include "platform/CVNotification.h"
#include "toolkit/CVViewNode.h"

namespace engine {
class Scene;
}

// The first screen: shows the splash picture while the app model starts,
// listens to notifications, preloads the sound effects (guarded by
// "CrashAtLoad" in "crashstartfile.plist" against a preload that crashes),
// keeps the picture up for at least the minimum display time, fades it out,
// settles the handwriting style on the first launch and opens the home screen.
class SplashLayer : public CVLayer, public CVNotificationListener, public CVViewNodeDelegate {
public:
    static constexpr int kLayerTag = 19950001;
    static constexpr int kPictureTag = 19800002;
    static constexpr int kBackgroundTag = 19800003;
    static constexpr int kChooserTag = 19800004;
    static constexpr int kChooserZOrder = 200;
    static constexpr float kMinimumDisplayTime = 2.6f;
    static constexpr float kFadeDuration = 0.6f;
    static constexpr float kResizeDelay = 0.5f;
    static constexpr const char* kCrashFile = "crashstartfile.plist";
    static constexpr const char* kCrashKey = "CrashAtLoad";
    static constexpr const char* kLaunchedKey = "HasLaunchedOnce";

    // A new scene whose only child is a new splash layer (tag 19950001).
    static engine::Scene* createScene();
    static SplashLayer* create();
    SplashLayer();

    void onEnter() override;
    void newNotification(const std::string& name) override;
    void dismissByViewNode(engine::Node* node) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    // Schedules the leave step once after what is left of the minimum display time.
    void soundLoadingFinished();
    // The launch test: the style chooser on the first launch, else straight on.
    void loadFontChooser();
    // Replaces the splash by the home scene at once.
    void loadNext();

    bool isLeaveScheduled() const { return _leaveScheduled; }
    bool isChooserOpen() const { return _chooserOpen; }
    // The 16 effects preloaded at start, in order.
    static const std::vector<std::string>& preloadedEffects();
    // The style the first launch settles without asking, or -1 when the
    // chooser must ask: French gives 4, country "ch" gives 17.
    static int styleForLanguageAndCountry(bool french, const std::string& country);
    // The app model's start-up (its two parts, once per run); the splash runs it on entry and
    // the developer test screens before their first scene.
    static void startAppModel();

private:
    void startLayer();
    void resetDraw();
    void loadSoundIfNoCrash();
    void saveCrashStartFile(const std::string& path);
    void scheduleLeave();
    void scheduleAfterSplash(float dt);
    void scheduleAfterResize(float dt);
    void chooseFont();
    void doFontChooser();
    void afterFontSelected();
    static std::string crashFilePath();

    float _minimumDisplayTime = kMinimumDisplayTime;
    double _startTime = 0.0;
    bool _leaveScheduled = false;
    bool _chooserOpen = false;
    bool _leaving = false;
};
