#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaSide.h"
#include "host/java/DesktopSafeFiles.h"
#include "host/java/DesktopSpellChecker.h"

// The native entry points the desktop Java side calls back. The host fills
// them with the app's functions (see NativeBindings.h); an empty one is not
// called. The answers are always run on the engine thread; appIsoLanguage is
// asked on the thread of the call that needs it.
struct DesktopNatives {
    std::function<void(const std::string& path, const std::string& type)> didImport;
    std::function<void(int type, int result)> permissionResult;
    std::function<void(const std::string& word, int result)> spellCheckerResult;
    std::function<void()> didStopRecord;
    std::function<std::string()> appIsoLanguage;  // the app language for spell checks
    // Where a phone would show its dialog: a text with one "%s" (in English,
    // the key of the app's string tables) and the value that takes its place.
    std::function<void(const std::string& format, const std::string& value)> showNotice;
};

// What the desktop answers where a device would ask the system or the user.
struct DesktopSettings {
    std::string appId;           // packageName
    std::string resourcePath;    // appBundleDirectory; "": the file utilities' resource root
    std::string writablePath;    // the app's own folder; "": $XDG_DATA_HOME/<app id>/ or ~/.local/share/<app id>/
    std::string importFile;      // the file importFile picks; "": the newest file of <writable>/inbox/
    std::string locale;          // "": LC_ALL, then LANG; e.g. "fr_CH.UTF-8"
    std::string dictionaryPath;  // hunspell dictionaries; "": /usr/share/hunspell
    bool online = false;
    bool grantPermissions = true;
};

// The app's Java side on a desktop: every static method the system calls,
// looked up by class, name and signature in a table of handlers. Each group
// of classes registers its handlers (DesktopPaths, DesktopFiles, DesktopZip,
// DesktopServices, DesktopSystem here; the sound classes from DesktopAudio).
class DesktopJavaSide : public engine::JavaSide {
public:
    using Handler = std::function<engine::JavaValue(const std::vector<engine::JavaValue>& args)>;

    // Registers every group but the sound one.
    explicit DesktopJavaSide(DesktopSettings settings = {});
    ~DesktopJavaSide() override;

    // Adds or replaces the handler of a method; the class name is dotted.
    void registerMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                        Handler handler);
    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) override;
    engine::JavaValue callStaticMethod(const engine::JavaMethodInfo& method,
                                       const std::vector<engine::JavaValue>& args) override;

    const DesktopSettings& settings() const { return _settings; }
    void setWritablePath(const std::string& path);
    void setImportFile(const std::string& path);
    void setLocale(const std::string& locale);
    void setOnline(bool online);
    void setGrantPermissions(bool grant);

    void setNatives(DesktopNatives natives);
    const DesktopNatives& natives() const { return _natives; }
    // Tells the person at the desktop what a phone's dialog would have shown
    // (on the engine thread, after the call).
    void showNotice(const std::string& format, const std::string& value) const;

    // The app's folder, ending with "/", created when missing.
    std::string writablePath() const;
    // <writable>/sharable/, <writable>/outbox/, <writable>/inbox/ (created when missing).
    std::string sharablePath() const;
    std::string outboxPath() const;
    std::string inboxPath() const;
    std::string resourcePath() const;
    // Lower-case country and language of the desktop locale ("us", "en" by default).
    std::string country() const;
    std::string language() const;

    // The spell checker of the configured dictionary folder.
    DesktopSpellChecker& spellChecker() { return _spellChecker; }

    // Runs a native entry on the engine thread.
    static void postToEngine(std::function<void()> work);

    // A line in <outbox>/log.txt (actions that have no desktop equivalent).
    void logAction(const std::string& line) const;

    // Whether the path, once ".", ".." and symbolic links are resolved, lies
    // in the app's own folders: the writable one (with the sharable, outbox,
    // inbox and temporary folders) and, for reading only, the resources. A
    // refusal is logged with the operation's name. The folder and file
    // operations (clear, delete, copy, zip and unzip targets) ask it first.
    enum class PathUse { READ, WRITE };
    bool ownsPath(const std::string& path, PathUse use, const char* operation) const;
    // The resolved app folder that holds the path and the path below it.
    struct OwnedPath {
        std::filesystem::path root;
        std::filesystem::path relative;
    };
    std::optional<OwnedPath> resolveOwned(const std::string& path, PathUse use, const char* operation) const;
    // The owned folder opened element by element below its root without
    // following links (made when missing with `create`); not open, and
    // logged, when it is outside or a link lies on the way.
    DesktopSafeFiles::Folder openOwnedFolder(const std::string& path, bool create, const char* operation) const;
    // Whether the path is the file the last import picked (read from anywhere).
    bool isPickedImport(const std::string& path) const;

private:
    static std::string keyOf(const std::string& className, const std::string& methodName,
                             const std::string& signature);

    mutable std::mutex _mutex;
    std::map<std::string, Handler> _handlers;
    DesktopSettings _settings;
    DesktopNatives _natives;
    DesktopSpellChecker _spellChecker;
};

// Registration of each group of classes; DesktopJavaSide's constructor calls them.
void registerDesktopPaths(DesktopJavaSide& side);     // CVPathHelp, CVHelp
void registerDesktopFiles(DesktopJavaSide& side);     // CVFileHelper, CVStringHelp, CVSystemHelp folders
void registerDesktopZip(DesktopJavaSide& side);       // CVSystemHelp zipFilePaths / unzipFilePaths
void registerDesktopServices(DesktopJavaSide& side);  // CVServices, CVSystemHelp export / import
void registerDesktopSystem(DesktopJavaSide& side);    // CVSystemHelp others, CVPermHelp
