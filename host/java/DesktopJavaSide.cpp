/*
 * Holds the table that stands in for the app's static Java methods, along with the settings,
 * folders and locale its handlers draw on. The constructor lets each group register its handlers;
 * callStaticMethod then finds one by class, name and signature and runs it. Folder and locale
 * answers are worked out anew on each call, so a changed setting shows at the next one. The mutex
 * guards the handler table only, so settings and natives should be set while no call is using
 * them.
 */
#include "host/java/DesktopJavaSide.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/base/EngineQueue.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WholeFile.h"

namespace fs = std::filesystem;

namespace {

const char* const kDefaultAppId = "org.vexa.cursive";

// Folder paths in this class end with "/", so callers can append a name directly. An empty path
// stays empty rather than becoming the root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The path is returned even when the folder could not be made; the failure is only logged, and
// shows again when the folder is used.
std::string ensureFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) engine::log("\n## CVERROR::DesktopJavaSide can not create %s", path.c_str());
    return path;
}

// A folder the app makes inside its own: a link found in its place is
// removed (never what it points to) and a real folder made.
std::string ensureAppFolder(const std::string& path) {
    std::error_code error;
    // With the trailing slash, the link test would look at the link's target instead of the link.
    const fs::path folder = fs::path(path).parent_path();  // the path ends with "/"
    if (fs::is_symlink(folder, error)) {
        engine::log("\n## CVERROR::DesktopJavaSide::appFolder a link stood in place of %s: replaced by a folder", path.c_str());
        fs::remove(folder, error);
    }
    return ensureFolder(path);
}

// Changes A to Z only, so the result doesn't depend on the process locale as tolower's would.
std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// "fr_CH.UTF-8@euro" -> language "fr", country "ch".
void splitLocale(const std::string& locale, std::string& language, std::string& country) {
    // Without "." or "@" the search gives npos, and substr then keeps the whole name.
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    const size_t underscore = name.find('_');
    language = lowerAscii(name.substr(0, underscore));
    country = underscore == std::string::npos ? "" : lowerAscii(name.substr(underscore + 1));
}

// The configured locale, else the desktop's (LC_ALL, then LANG).
std::string effectiveLocale(const std::string& configured) {
    // A variable that is set but empty is passed over: LC_ALL="" with LANG="fr_CH.UTF-8" gives the
    // latter.
    if (!configured.empty()) return configured;
    for (const char* name : {"LC_ALL", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return "";
}

}  // namespace

// The spell checker reads its path from _settings, since the parameter has been moved from by
// then. This relies on _settings being declared before _spellChecker in the class. The app id gets
// its default before any group registers, so writablePath() never builds a folder without one.
DesktopJavaSide::DesktopJavaSide(DesktopSettings settings)
    : _settings(std::move(settings)), _spellChecker(_settings.dictionaryPath) {
    if (_settings.appId.empty()) _settings.appId = kDefaultAppId;
    registerDesktopPaths(*this);
    registerDesktopFiles(*this);
    registerDesktopZip(*this);
    registerDesktopServices(*this);
    registerDesktopSystem(*this);
}

DesktopJavaSide::~DesktopJavaSide() {
    // Only withdraws itself: if another Java side has been registered since, that one stays in
    // place.
    if (engine::getJavaSide() == this) engine::registerJavaSide(nullptr);
}

// With the signature in the key, overloads of one method have separate handlers: "A.b(I)Z" and
// "A.b()Z" are two entries.
std::string DesktopJavaSide::keyOf(const std::string& className, const std::string& methodName,
                                   const std::string& signature) {
    return className + "." + methodName + signature;
}

void DesktopJavaSide::registerMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, Handler handler) {
    std::lock_guard<std::mutex> lock(_mutex);
    _handlers[keyOf(className, methodName, signature)] = std::move(handler);
}

bool DesktopJavaSide::hasStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _handlers.count(keyOf(className, methodName, signature)) > 0;
}

engine::JavaValue DesktopJavaSide::callStaticMethod(const engine::JavaMethodInfo& method,
                                                    const std::vector<engine::JavaValue>& args) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto found = _handlers.find(keyOf(method.className, method.methodName, method.signature));
        // An unknown method gives a default JavaValue rather than an error; hasStaticMethod tells
        // the two cases apart.
        if (found == _handlers.end()) return engine::JavaValue();
        // Copied, so the handler stays valid during its run even if another thread replaces the
        // entry. Calling it under the lock would deadlock as soon as it registered a method,
        // because the mutex is not recursive.
        handler = found->second;
    }
    // Run unlocked: a handler may register methods or call back.
    return handler(args);
}

void DesktopJavaSide::setWritablePath(const std::string& path) { _settings.writablePath = path; }

void DesktopJavaSide::setImportFile(const std::string& path) { _settings.importFile = path; }

void DesktopJavaSide::setLocale(const std::string& locale) { _settings.locale = locale; }

void DesktopJavaSide::setOnline(bool online) { _settings.online = online; }

void DesktopJavaSide::setGrantPermissions(bool grant) { _settings.grantPermissions = grant; }

void DesktopJavaSide::setNatives(DesktopNatives natives) { _natives = std::move(natives); }

// A configured path is used as it is, without the app id. Otherwise the base is XDG_DATA_HOME,
// then HOME, each only when absolute, then the temporary folder. With HOME=/home/u alone and the
// default id, the result is /home/u/.local/share/org.vexa.cursive/.
std::string DesktopJavaSide::writablePath() const {
    std::string path = _settings.writablePath;
    if (path.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') path = xdg;
        else if (const char* home = std::getenv("HOME"); home && *home == '/') path = std::string(home) + "/.local/share";
        else path = fs::temp_directory_path().string();
        path = withSlash(path) + _settings.appId;
    }
    return ensureFolder(withSlash(path));
}

std::string DesktopJavaSide::sharablePath() const { return ensureAppFolder(writablePath() + "sharable/"); }

std::string DesktopJavaSide::outboxPath() const { return ensureAppFolder(writablePath() + "outbox/"); }

std::string DesktopJavaSide::inboxPath() const { return ensureAppFolder(writablePath() + "inbox/"); }

std::string DesktopJavaSide::resourcePath() const {
    if (!_settings.resourcePath.empty()) return withSlash(_settings.resourcePath);
    return withSlash(engine::FileUtils::getInstance()->getDefaultResourceRootPath());
}

std::string DesktopJavaSide::country() const {
    std::string language, region;
    splitLocale(effectiveLocale(_settings.locale), language, region);
    // "fr" has no country and gives "us", although language() still answers "fr".
    return region.empty() ? "us" : region;
}

std::string DesktopJavaSide::language() const {
    std::string language, region;
    splitLocale(effectiveLocale(_settings.locale), language, region);
    // Anything but a two-letter code falls back to English, which covers the "C" and "POSIX"
    // locales and an empty one.
    return language.size() == 2 ? language : "en";
}

void DesktopJavaSide::postToEngine(std::function<void()> work) { engine::EngineQueue::post(std::move(work)); }

void DesktopJavaSide::showNotice(const std::string& format, const std::string& value) const {
    // Everything is captured by value because the work runs after this call has returned. It keeps
    // the showNotice function set at this moment, even if setNatives replaces it before the work
    // runs.
    postToEngine([show = _natives.showNotice, format, value] {
        if (show) show(format, value);
    });
}

void DesktopJavaSide::logAction(const std::string& line) const {
    engine::log("DesktopJavaSide: %s", line.c_str());
    std::time_t now = std::time(nullptr);
    // The stamp takes 20 characters and a terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    const DesktopSafeFiles::Folder outbox = openOwnedFolder(outboxPath(), true, "logAction");
    // The file is opened relative to the folder already opened, so swapping the outbox path for a
    // link in between has no effect. O_NOFOLLOW refuses a link at log.txt itself, and O_APPEND
    // puts each write at the end of the file.
    const int fd = outbox.isOpen() ? ::openat(outbox.fd(), "log.txt", O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW |
                                                                          O_CLOEXEC, 0644)
                                   : -1;
    if (fd < 0) {
        engine::log("\n## CVERROR::DesktopJavaSide::logAction can not open %slog.txt (a link?)", outboxPath().c_str());
        return;
    }
    const std::string text = std::string(stamp) + " " + line + "\n";
    engine::WholeFile::writeAll(fd, text.data(), text.size());
    ::close(fd);
}
