#pragma once

#include <string>
#include <vector>

#include "platform/CVLayer.h"
#include "platform/CVNotification.h"

namespace engine {
class Scene;
}

// The first screen: shows the splash picture while the app model starts,
// listens to notifications, preloads the sound effects once per installation
// (guarded by "CrashAtLoad" in "crashstartfile.plist") and keeps the picture
// up for at least the minimum display time before fading it out.
class SplashLayer : public CVLayer, public CVNotificationListener {
public:
    static constexpr int kLayerTag = 19950001;
    static constexpr int kPictureTag = 19800002;
    static constexpr int kBackgroundTag = 19800003;
    static constexpr float kMinimumDisplayTime = 2.6f;
    static constexpr float kFadeDuration = 0.6f;
    static constexpr const char* kCrashFile = "crashstartfile.plist";
    static constexpr const char* kCrashKey = "CrashAtLoad";

    // A new scene whose only child is a new splash layer (tag 19950001).
    static engine::Scene* createScene();
    static SplashLayer* create();
    SplashLayer();

    void onEnter() override;
    void newNotification(const std::string& name) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    bool isLeaveScheduled() const { return _leaveScheduled; }
    // The 16 effects preloaded on the first start, in order.
    static const std::vector<std::string>& preloadedEffects();

private:
    void startLayer();
    void resetDraw();
    void loadSoundIfNoCrash();
    void saveCrashStartFile(const std::string& path);
    void scheduleAfterSplash(float dt);

    double _startTime = 0.0;
    bool _leaveScheduled = false;
};
