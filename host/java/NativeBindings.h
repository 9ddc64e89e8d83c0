#pragma once

#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopNotice.h"
#include "platform/LocalizedText.h"
#include "platform/NativeEntryPoints.h"

// The app's native entry points for the desktop Java side; included where
// the host sets the side up (which links the app's libraries).
inline DesktopNatives appNativeEntryPoints() {
    DesktopNatives natives;
    natives.didImport = [](const std::string& path, const std::string& type) { cppDidImport(path, type); };
    natives.permissionResult = [](int type, int result) { cppPermissionResult(type, result); };
    natives.spellCheckerResult = [](const std::string& word, int result) { cppSpellCheckerResult(word, result); };
    natives.didStopRecord = [] { cppDidStopRecord(); };
    natives.appIsoLanguage = [] { return cppAppIsoLanguageForSpellCheckin(); };
    // In the app's language, as the phone's own dialog would be.
    natives.showNotice = [](const std::string& format, const std::string& value) {
        DesktopNotice::show(localizedWith(format, {value}));
    };
    return natives;
}

// The desktop's stand-in for the app's activity: attached once at start so
// that the activity-bound calls reach the desktop Java side.
inline void attachDesktopActivity() {
    static const char activity = 0;
    cppAndroidActivityStart(engine::JavaObject{&activity});
}

// Sets the side up for the app: its answers reach the native entry points,
// every static Java call goes to it, and the desktop activity is attached.
// (The sound methods are added with registerDesktopAudio.)
inline void installDesktopJavaSide(DesktopJavaSide& side) {
    side.setNatives(appNativeEntryPoints());
    engine::registerJavaSide(&side);
    attachDesktopActivity();
}
