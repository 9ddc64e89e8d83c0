/*
 * Fills the desktop Java side with handlers for the app's system and permission calls, each under
 * a class, a method name and a Java signature. Plain queries are answered at once from the side's
 * settings and country. Spell checks and permission requests take two steps: the handler returns
 * first, and the real answer goes through postToEngine to a native entry point. The handlers keep
 * a reference to the side, so it must outlive its registrations.
 */
#include "engine/base/Log.h"
#include "host/java/DesktopJavaSide.h"
#include "platform/CVJavaNames.h"

using engine::JavaValue;

namespace {

// A missing argument reads as empty text here and as 0 in argInt, so a handler called with too few
// arguments still runs.
std::string argText(const std::vector<JavaValue>& args, size_t i) { return i < args.size() ? args[i].asString() : ""; }
int argInt(const std::vector<JavaValue>& args, size_t i) { return i < args.size() ? args[i].asInt() : 0; }

// The app's language, else the desktop's.
std::string spellCheckLanguage(const DesktopJavaSide& side) {
    // An entry point that was never set is an empty std::function; calling it would throw, so it
    // is tested first.
    const auto& appLanguage = side.natives().appIsoLanguage;
    return appLanguage ? appLanguage() : side.language();
}

}  // namespace

// CVSystemHelp (device state and actions) and CVPermHelp.
void registerDesktopSystem(DesktopJavaSide& side) {
    const std::string S = CVJAVA_S;
    const std::string A = CVJAVA_A;
    const std::string C = CVJAVA_C;
    const char* cls = CVJava::kSystemHelp;
    // Checked now in the app's language; the answer comes back like a device's, later.
    side.registerMethod(cls, "spellCheck", "(" + A + S + ")Z", [&side](const auto& args) {
        const std::string word = argText(args, 1);
        const int result = side.spellChecker().check(spellCheckLanguage(side), word);
        // The entries are copied: the answer may run after the side is gone.
        DesktopJavaSide::postToEngine([answer = side.natives().spellCheckerResult, word, result] {
            if (answer) answer(word, result);
        });
        return JavaValue(true);
    });
    side.registerMethod(cls, "resumeSystem", "(" + A + "I)Z", [](const auto& args) {
        engine::log("DesktopJavaSide: resumeSystem %s", argInt(args, 1) ? "first start" : "back to the foreground");
        return JavaValue(true);
    });
    side.registerMethod(cls, "isOnline", "(" + C + ")Z",
                        [&side](const auto&) { return JavaValue(side.settings().online); });
    side.registerMethod(cls, "getUserCountry", "(" + A + ")" + S,
                        [&side](const auto&) { return JavaValue(side.country()); });
    side.registerMethod(cls, "goToAppSettings", "(" + A + ")Z", [&side](const auto&) {
        side.logAction("app settings: nothing to open on a desktop");
        return JavaValue(true);
    });
    // No PDF writer on the desktop: nothing is written.
    side.registerMethod(cls, "createPdfFromImages", "(" + A + S + "II)Z", [&side](const auto& args) {
        side.logAction("pdf not made from " + argText(args, 1));
        return JavaValue(false);
    });

    const char* perm = CVJava::kPermHelp;
    side.registerMethod(perm, "requestPermission", "(" + A + "I)I", [&side](const auto& args) {
        const int type = argInt(args, 1);
        const int result = side.settings().grantPermissions ? 1 : 0;
        DesktopJavaSide::postToEngine([answer = side.natives().permissionResult, type, result] {
            if (answer) answer(type, result);
        });
        // 0 is only the direct return value. The outcome follows later as permissionResult(type,
        // 1) for a grant or permissionResult(type, 0) for a refusal.
        return JavaValue(0);
    });
    // The permission type passed in is not looked at: one setting answers for all types.
    side.registerMethod(perm, "isPermissionByInt", "(" + A + "I)Z",
                        [&side](const auto&) { return JavaValue(side.settings().grantPermissions); });
}
