/*
 * Carries the calls that need an Android activity to static Java methods. setActivity stores a
 * global reference; callWithActivity looks a method up by class, name and signature and invokes it
 * with that reference in front of the other arguments. Without an activity or the method, a call
 * quietly gives false, 0 or "", except that getUserCountry, importFile and hasMicrophone choose
 * their own answers. An activity therefore has to be set before a call can have any effect.
 */
#include "platform/CVSystemContext.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/java/JavaCall.h"
#include "platform/CVHelp.h"
#include "platform/CVJavaNames.h"

using engine::JavaCall;
using engine::JavaObject;
using engine::JavaValue;

namespace {

CVJavaReferences& defaultReferences() {
    // Built on first use and shared from then on; it serves as long as setReferences has supplied
    // nothing else.
    static CVJavaReferences references;
    return references;
}

// One activity-bound call: VOID (read as false / 0 / "") without an
// activity or when the Java side lacks the method.
JavaValue callWithActivity(JavaObject activity, const char* className, const char* method, const char* signature,
                           std::vector<JavaValue> args = {}) {
    if (!activity.handle) return JavaValue();
    engine::JavaMethodInfo info = JavaCall::findStaticMethod(className, method, signature);
    if (!info) return JavaValue();
    std::vector<JavaValue> all;
    all.reserve(args.size() + 1);
    // The signatures passed in open with A or C, so the activity must come first: {path, volume}
    // is sent as activity, path, volume.
    all.emplace_back(activity);
    // args was taken by value, so its elements can be moved out without touching the caller's.
    for (JavaValue& arg : args) all.push_back(std::move(arg));
    return JavaCall::invoke(info, std::move(all));
}

int flag(bool value) { return value ? 1 : 0; }

}  // namespace

#define A CVJAVA_A
#define C CVJAVA_C
#define S CVJAVA_S

void CVSystemContext::setActivityAvailable(bool available) { _available = available; }

// A plain pointer that is not deleted here, so the object must outlive its use; null selects the
// default one. Change it only while no activity is held, because setActivity deletes the old
// reference through whichever object is set at that moment.
void CVSystemContext::setReferences(CVJavaReferences* references) { _references = references; }

void CVSystemContext::setActivity(JavaObject activity) {
    CVJavaReferences& refs = _references ? *_references : defaultReferences();
    // The old reference is deleted last. _activity thus never holds a deleted one, and passing the
    // activity already held still works, since its new reference is made while the old one is
    // valid.
    const JavaObject previous = _activity;
    if (!activity.handle) {
        engine::log("  > setActivity: a is null !");
        _activity = JavaObject{};
    } else {
        // A local JNI reference ends when the native method that received it returns; a global one
        // stays valid until it is deleted.
        _activity = refs.newGlobalRef(activity);
    }
    // The reference it replaces is no longer used by anything.
    if (previous.handle) refs.deleteGlobalRef(previous);
}

// CVSystemHelp

void CVSystemContext::spellCheck(const std::string& word) {
    callWithActivity(_activity, CVJava::kSystemHelp, "spellCheck", "(" A S ")Z", {word});
}

void CVSystemContext::spellChecked(const std::string&, bool) {}

void CVSystemContext::resumeSystem(bool firstStart) {
    callWithActivity(_activity, CVJava::kSystemHelp, "resumeSystem", "(" A "I)Z", {flag(firstStart)});
}

bool CVSystemContext::isOnline() {
    return callWithActivity(_activity, CVJava::kSystemHelp, "isOnline", "(" C ")Z").asBool();
}

std::string CVSystemContext::getUserCountry() {
    // Stays "us" without an activity or the method. Once Java has been asked, its answer replaces
    // the default even when empty, a difference callWithActivity would hide.
    std::string country = "us";
    if (_activity.handle) {
        engine::JavaMethodInfo info = JavaCall::findStaticMethod(CVJava::kSystemHelp, "getUserCountry", "(" A ")" S);
        if (info) country = JavaCall::invoke(info, {JavaValue(_activity)}).asString();
    }
    return CVHelp::toLower(country);
}

void CVSystemContext::exportFile(const std::string& path, const std::string& mimeType) {
    callWithActivity(_activity, CVJava::kSystemHelp, "exportFile", "(" A S S ")Z", {path, mimeType});
}

bool CVSystemContext::importFile(const std::string& folder) {
    // The type matters before the value: without an activity or the method the answer is VOID, not
    // BOOLEAN, and the result is true, where asBool alone would give false.
    const engine::JavaValue answer =
        callWithActivity(_activity, CVJava::kSystemHelp, "importFile", "(" A S ")Z", {folder});
    // Only a Java side that answers false found nothing to pick.
    return answer.getType() != engine::JavaValue::Type::BOOLEAN || answer.asBool();
}

bool CVSystemContext::zipFilePaths(const std::string& paths, const std::string& zipPath) {
    return callWithActivity(_activity, CVJava::kSystemHelp, "zipFilePaths", "(" A S S ")Z", {paths, zipPath})
        .asBool();
}

bool CVSystemContext::unzipFilePaths(const std::string& zipPath, const std::string& folder) {
    return callWithActivity(_activity, CVJava::kSystemHelp, "unzipFilePaths", "(" A S S ")Z", {zipPath, folder})
        .asBool();
}

void CVSystemContext::createPdfFromImages(const std::string& path, int first, int second) {
    callWithActivity(_activity, CVJava::kSystemHelp, "createPdfFromImages", "(" A S "II)Z", {path, first, second});
}

void CVSystemContext::goToAppSettings() {
    callWithActivity(_activity, CVJava::kSystemHelp, "goToAppSettings", "(" A ")Z");
}

bool CVSystemContext::createSubFolders(const std::string& root, const std::string& name, bool flagValue) {
    return callWithActivity(_activity, CVJava::kSystemHelp, "createSubFolders", "(" A S S "I)Z",
                            {root, name, flag(flagValue)})
        .asBool();
}

void CVSystemContext::clearDirectory(const std::string& folder, bool flagValue) {
    // Java's boolean is dropped, so the caller does not learn whether the folder was cleared.
    callWithActivity(_activity, CVJava::kSystemHelp, "clearDirectory", "(" A S "I)Z", {folder, flag(flagValue)});
}

bool CVSystemContext::deleteFile(const std::string& path) {
    return callWithActivity(_activity, CVJava::kSystemHelp, "deleteFile", "(" A S ")Z", {path}).asBool();
}

// CVPathHelp

std::string CVSystemContext::packageName() {
    return callWithActivity(_activity, CVJava::kPathHelp, "packageName", "(" C ")" S).asString();
}

std::string CVSystemContext::appBundleDirectory() {
    return callWithActivity(_activity, CVJava::kPathHelp, "appBundleDirectory", "(" C ")" S).asString();
}

std::string CVSystemContext::userDirectory() {
    // Empty until an activity is set, so no path should be built from it before then.
    return callWithActivity(_activity, CVJava::kPathHelp, "userDirectory", "(" C ")" S).asString();
}

std::string CVSystemContext::getSharablePath() {
    return callWithActivity(_activity, CVJava::kPathHelp, "getSharablePath", "(" C ")" S).asString();
}

// CVPermHelp

void CVSystemContext::requestPermission(int type) {
    // callWithActivity makes the same test but returns without a log line.
    if (!_activity.handle) {
        engine::log("requestPermission: activity is null !!!");
        return;
    }
    // The int from Java is not passed on; isPermission asks for the current state.
    callWithActivity(_activity, CVJava::kPermHelp, "requestPermission", "(" A "I)I", {type});
}

bool CVSystemContext::isPermission(int type) {
    return callWithActivity(_activity, CVJava::kPermHelp, "isPermissionByInt", "(" A "I)Z", {type}).asBool();
}

// CVAudio

bool CVSystemContext::playMusic(const std::string& path, float volume) {
    return callWithActivity(_activity, CVJava::kAudio, "playMusic", "(" A S "F)Z", {path, volume}).asBool();
}

// Resume, pause and stop drop Java's answer, which is why CVSound keeps a playing flag of its own.
void CVSystemContext::resumeMusic() { callWithActivity(_activity, CVJava::kAudio, "resumeMusic", "(" A ")Z"); }

void CVSystemContext::pauseMusic() { callWithActivity(_activity, CVJava::kAudio, "pauseMusic", "(" A ")Z"); }

void CVSystemContext::stopMusic() { callWithActivity(_activity, CVJava::kAudio, "stopMusic", "(" A ")Z"); }

bool CVSystemContext::playSound(const std::string& path, float volume, bool, bool loop) {
    // An empty path is refused before Java is asked. The unnamed bool is not sent: "FZ" covers
    // just the volume and the loop.
    if (CVHelp::stringEquals(path, "")) return false;
    return callWithActivity(_activity, CVJava::kAudio, "playSound", "(" A S "FZ)Z", {path, volume, loop}).asBool();
}

bool CVSystemContext::stopPlayer() {
    return callWithActivity(_activity, CVJava::kAudio, "stopPlayer", "(" A ")Z").asBool();
}

void CVSystemContext::loadPoolSound(const std::string& path, const std::string& name) {
    callWithActivity(_activity, CVJava::kAudio, "loadPoolSound", "(" A S S ")Z", {path, name});
}

bool CVSystemContext::playPool(const std::string& path, const std::string& name, float volume, float rate) {
    // Volume and rate go to Java as given, with no range check here.
    return callWithActivity(_activity, CVJava::kAudio, "playPool", "(" A S S "FF)Z", {path, name, volume, rate})
        .asBool();
}

std::string CVSystemContext::tmpSoundPath() {
    return callWithActivity(_activity, CVJava::kAudio, "tmpSoundPath", "(" C ")" S).asString();
}

bool CVSystemContext::hasMicrophone() {
    // True whenever Java cannot be asked. Through callWithActivity those cases would give false
    // and look like a device without a microphone.
    if (!_activity.handle) return true;
    engine::JavaMethodInfo info = JavaCall::findStaticMethod(CVJava::kAudio, "hasMicrophone", "(" A ")Z");
    if (!info) return true;
    return JavaCall::invoke(info, {JavaValue(_activity)}).asBool();
}

bool CVSystemContext::record() { return callWithActivity(_activity, CVJava::kAudio, "record", "(" A ")Z").asBool(); }

bool CVSystemContext::stopRecord() {
    return callWithActivity(_activity, CVJava::kAudio, "stopRecord", "(" A ")Z").asBool();
}

int CVSystemContext::durationForFile(const std::string& path, bool inUserFolder) {
    // 0 is also the result without an activity or the method, so it does not prove that the file
    // is empty.
    return callWithActivity(_activity, CVJava::kAudio, "durationForFile", "(" A S "Z)I", {path, inUserFolder})
        .asInt();
}

bool CVSystemContext::stopAllSounds() {
    // CVSound::stopAllSounds does not come here: it ends in stopMusic, and only when music is
    // playing.
    return callWithActivity(_activity, CVJava::kAudio, "stopAllSounds", "(" A ")Z").asBool();
}

// CVServices

bool CVSystemContext::sendEmail(const std::string& address, const std::string& subject, const std::string& body) {
    // The Java method has a different name, sendAndroidEmail; renaming either side means changing
    // this string.
    return callWithActivity(_activity, CVJava::kServices, "sendAndroidEmail", "(" C S S S ")Z",
                            {address, subject, body})
        .asBool();
}

bool CVSystemContext::sendReports(const std::string& path, const std::string& subject, const std::string& body) {
    return callWithActivity(_activity, CVJava::kServices, "sendReports", "(" C S S S ")Z", {path, subject, body})
        .asBool();
}

bool CVSystemContext::openIntentUrl(const std::string& url) {
    return callWithActivity(_activity, CVJava::kServices, "openIntentUrl", "(" C S ")Z", {url}).asBool();
}

bool CVSystemContext::sendEmailFile(const std::string& path, const std::string& mimeType, const std::string& text,
                                    const std::string& otherText) {
    // The lookup matches the whole signature, so a parameter added or removed must change in the
    // signature, in the argument list and in the Java method together.
    return callWithActivity(_activity, CVJava::kServices, "sendEmailFile", "(" C S S S S ")Z",
                            {path, mimeType, text, otherText})
        .asBool();
}
