#pragma once

#include <string>

namespace engine {

// Bits of the GL surface the application asks for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;

    bool operator==(const GLContextAttrs&) const = default;
};

// The app's entry object: the host creates one, asks for its GL context
// attributes, launches it and reports background and foreground changes.
// The latest constructed application is the instance.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Called before the surface is made; sets the attributes it needs.
    virtual void initGLContextAttrs() {}
    // false stops the host.
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Two lower-case letters of the device language ("en" when unknown).
    static std::string getCurrentLanguageCode();
    // Host side: the language from a locale such as "fr_CH.UTF-8" or "de".
    static void setCurrentLanguageFromLocale(const std::string& locale);
    // Back to the locale of the environment (LC_ALL, LC_MESSAGES, LANG).
    static void resetCurrentLanguage();

    // The screen a launch starts on, as the host's command line names it
    // ("" for the app's own first screen).
    static void setStartScreen(const std::string& name);
    static const std::string& getStartScreen();
};

}  // namespace engine
