#pragma once

#include <string>

#include "engine/java/JavaValue.h"
#include "platform/CVSingleton.h"

// Keeps a Java object alive beyond the call that handed it over (a JNI
// global reference on a device). The default keeps the handle as it is.
class CVJavaReferences {
public:
    virtual ~CVJavaReferences() = default;
    virtual engine::JavaObject newGlobalRef(engine::JavaObject object) { return object; }
    virtual void deleteGlobalRef(engine::JavaObject) {}
};

// Calls into the app's Java side that go through the current activity (passed
// first). Without an activity, or when the Java side lacks the method, every
// call gives false, 0 or "" ("us" for the country, true for the microphone).
class CVSystemContext : public CVSingleton<CVSystemContext> {
public:
    // Activity life cycle, set by the native entry points.
    void setActivityAvailable(bool available);
    bool isActivityAvailable() const { return _available; }
    // Keeps a new reference of the activity and releases the one it replaces;
    // a null activity is stored too (and logged).
    void setActivity(engine::JavaObject activity);
    engine::JavaObject getActivity() const { return _activity; }
    bool hasActivity() const { return _activity.handle != nullptr; }
    // Who makes and drops the activity references; nullptr: the default.
    void setReferences(CVJavaReferences* references);

    // CVSystemHelp. Outcomes of spell checks and imports come back through the
    // native entry points.
    void spellCheck(const std::string& word);
    void spellChecked(const std::string& word, bool ok);
    void resumeSystem(bool firstStart);
    bool isOnline();
    std::string getUserCountry();  // lower case; "us" without an activity
    void exportFile(const std::string& path, const std::string& mimeType);
    // Asks the platform to pick a file for an import; false when it found none.
    bool importFile(const std::string& folder);
    // True when the Java side wrote the whole archive / unpacked every entry.
    bool zipFilePaths(const std::string& paths, const std::string& zipPath);
    bool unzipFilePaths(const std::string& zipPath, const std::string& folder);
    void createPdfFromImages(const std::string& path, int first, int second);
    void goToAppSettings();
    bool createSubFolders(const std::string& root, const std::string& name, bool flag);
    void clearDirectory(const std::string& folder, bool flag);
    bool deleteFile(const std::string& path);

    // CVPathHelp.
    std::string packageName();
    std::string appBundleDirectory();
    std::string userDirectory();
    std::string getSharablePath();

    // CVPermHelp: type 0 record audio, 1 read, 2 write external storage
    // (CVJava::PermissionType). The answer comes back through cppPermissionResult.
    void requestPermission(int type);
    bool isPermission(int type);

    // CVAudio.
    bool playMusic(const std::string& path, float volume);
    void resumeMusic();
    void pauseMusic();
    void stopMusic();
    // The first flag is not passed on; only the loop flag is. "" plays nothing.
    bool playSound(const std::string& path, float volume, bool unused, bool loop);
    bool stopPlayer();
    void loadPoolSound(const std::string& path, const std::string& name);
    bool playPool(const std::string& path, const std::string& name, float volume, float rate);
    std::string tmpSoundPath();
    bool hasMicrophone();
    bool record();
    bool stopRecord();
    int durationForFile(const std::string& path, bool inUserFolder);  // milliseconds
    bool stopAllSounds();

    // CVServices.
    bool sendEmail(const std::string& address, const std::string& subject, const std::string& body);
    bool sendReports(const std::string& path, const std::string& subject, const std::string& body);
    bool openIntentUrl(const std::string& url);
    bool sendEmailFile(const std::string& path, const std::string& mimeType, const std::string& text,
                       const std::string& otherText);

private:
    friend class CVSingleton<CVSystemContext>;
    CVSystemContext() = default;

    bool _available = false;
    engine::JavaObject _activity;
    CVJavaReferences* _references = nullptr;
};
