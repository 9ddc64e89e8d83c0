/*
 * Keeps the current application pointer and the process-wide GL attributes, language code and
 * start screen. The language is worked out lazily: the first read after a reset takes it from the
 * environment, while a locale given by the host replaces it at once. One mutex guards the
 * attributes and the language.
 */
#include "engine/platform/Application.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

Application* gInstance = nullptr;

struct AppState {
    std::mutex mutex;
    GLContextAttrs attrs;
    // Empty means not worked out yet; getCurrentLanguageCode then fills it.
    std::string language;
};

AppState& state() {
    static AppState instance;
    return instance;
}

// "fr_CH.UTF-8" -> "fr"; anything without a two-letter language -> "en".
std::string languageOfLocale(const std::string& locale) {
    size_t length = 0;
    while (length < locale.size() && std::isalpha(static_cast<unsigned char>(locale[length]))) ++length;
    // Three-letter languages fall back too: "fil_PH" counts 3 letters and gives "en", as "C" does
    // with 1.
    if (length != 2) return "en";
    std::string code = locale.substr(0, 2);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string environmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the next name is tried.
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

Application::Application() { gInstance = this; }

Application::~Application() {
    // A newer application may hold the slot by now, and destroying an older one must not clear it.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    std::lock_guard lock(state().mutex);
    state().attrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    std::lock_guard lock(state().mutex);
    return state().attrs;
}

std::string Application::getCurrentLanguageCode() {
    std::lock_guard lock(state().mutex);
    if (state().language.empty()) state().language = languageOfLocale(environmentLocale());
    return state().language;
}

void Application::setCurrentLanguageFromLocale(const std::string& locale) {
    std::lock_guard lock(state().mutex);
    state().language = languageOfLocale(locale);
}

void Application::resetCurrentLanguage() {
    std::lock_guard lock(state().mutex);
    state().language.clear();
}

namespace {
std::string& startScreen() {
    static std::string name;
    return name;
}
}  // namespace

void Application::setStartScreen(const std::string& name) { startScreen() = name; }

const std::string& Application::getStartScreen() { return startScreen(); }

}  // namespace engine
