/*
 * Receives the Java side's calls, hands each to the device, audio, context or app object
 * concerned, and announces many of them by a named notification. Where an entry both changes state
 * and posts, the state changes first, so a listener already reads the new values. Nothing is
 * queued or locked here.
 */
#include "platform/NativeEntryPoints.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "platform/AppMapper.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVNotification.h"
#include "platform/CVSystemContext.h"

namespace {

void post(const char* name) { CVNotification::shared()->notify(name); }

// Start and resume both come here, so listeners can get "ACT_START" twice for one launch and must
// tolerate the repeat.
void activityStarted(engine::JavaObject activity) {
    CVSystemContext* context = CVSystemContext::shared();
    context->setActivityAvailable(true);
    context->setActivity(activity);
    post("ACT_START");
}

}  // namespace

std::string cppApplicationId() { return AppMapper::bundleAppId(); }

void cppAssetsCopyDone(int value) { post(value == 1 ? "ASSET_COPY_DONE_OK" : "ASSET_COPY_DONE_KO"); }

void cppOrientationChanged(int orientation) {
    CVDevice::shared()->orientationChanged(orientation);
    post("ORIENTATION");
}

std::string cppCommunicationTest() { return "CVSystemJNI: cpp communication seems fine"; }

std::string cppGetUserRoot() { return CVDevice::shared()->getUserRoot(); }

void cppUpdateLoadingIndicator(const std::string& text) {
    AppMapper::updateLoadingIndicator(text);
    post("UPDATE_LOADING_INDIC");
}

void cppFrameSizeChanged(int width, int height) {
    CVDevice::shared()->updateScreenView(engine::Size(static_cast<float>(width), static_cast<float>(height)), false);
    post("FRAMESIZE");
}

// Posts the size notification without changing the size in CVDevice, so listeners work with the
// one already known.
void cppForceRedraw() { post("FRAMESIZE"); }

void cppDidImport(const std::string& path, const std::string& type) { AppMapper::appDidImport(path, type); }

void cppAndroidActivityStart(engine::JavaObject activity) { activityStarted(activity); }

void cppAndroidActivityResume(engine::JavaObject activity) { activityStarted(activity); }

void cppAndroidActivityStop() {
    // Clears the flag but keeps the activity reference, so hasActivity can still be true while
    // isActivityAvailable is false.
    CVSystemContext::shared()->setActivityAvailable(false);
    post("ACT_STOP");
}

std::string cppAppIsoLanguageForSpellCheckin() { return AppMapper::getAppIsoLanguage(); }

void cppPermissionResult(int type, int result) {
    const bool granted = result == 1;
    // Only the audio answer is stored, as the raw result and before the post; the storage answers
    // are just announced. An unknown type is logged and posts nothing.
    switch (type) {
        case 2: post(granted ? "PERM_WRITE_EXTERNAL_GRANTED" : "PERM_WRITE_EXTERNAL_REFUSED"); break;
        case 1: post(granted ? "PERM_READ_EXTERNAL_GRANTED" : "PERM_READ_EXTERNAL_REFUSED"); break;
        case 0:
            AppMapper::setOkToRecord(result);
            post(granted ? "PERM_RECORD_AUDIO_GRANTED" : "PERM_RECORD_AUDIO_REFUSED");
            break;
        default: engine::log("  > no notification !!!"); break;
    }
}

void cppDidStopRecord() { CVAudioRecordHelper::shared()->didStopRecord(); }

void cppSpellCheckerResult(const std::string& word, int result) {
    // With its own copy, the word stays unchanged during the call even if the caller's string is
    // modified meanwhile.
    const std::string copy = word;
    AppMapper::spellCheckerDid(copy, result == 1);
}
