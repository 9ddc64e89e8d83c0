/*
 * Exercises the process-wide state behind the static calls of Device and Application: what a host
 * feeds in and what the engine reads back. That state outlives a single test, so the Device cases
 * start and end with a reset, and the Application cases put the language and the context
 * attributes back as their last step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"

using engine::Application;
using engine::Device;

namespace {

TEST(DeviceTest, AccelerationReachesTheHandlerOnlyWhenEnabled) {
    Device::reset();
    std::vector<double> seen;
    // The lambda writes to a local by reference, so no sample may be fed to it once this test has
    // returned.
    Device::setAccelerationHandler([&](double x, double y, double z, double t) { seen = {x, y, z, t}; });

    EXPECT_FALSE(Device::feedAcceleration(0.1, 0.2, 0.3, 1.0));
    EXPECT_TRUE(seen.empty());
    Device::setAccelerometerEnabled(true);
    EXPECT_TRUE(Device::feedAcceleration(0.1, 0.2, -1.0, 2.0));
    EXPECT_EQ(seen, (std::vector<double>{0.1, 0.2, -1.0, 2.0}));

    Device::reset();
    EXPECT_FALSE(Device::isAccelerometerEnabled());
}

TEST(DeviceTest, DefaultsAndHostValues) {
    Device::reset();
    EXPECT_EQ(Device::getDPI(), 0);
    EXPECT_EQ(Device::getMaxTextureSize(), 2048);
    Device::setDPI(264);
    Device::setMaxTextureSize(16384);
    Device::setMaxTextureSize(0);  // refused
    EXPECT_EQ(Device::getDPI(), 264);
    EXPECT_EQ(Device::getMaxTextureSize(), 16384);
    Device::reset();
}

TEST(ApplicationTest, LanguageCodeFromLocale) {
    // The code is the part before the underscore, in lower case: "EN_us" gives "en". "C" and
    // "POSIX" name no language and fall back to "en".
    const std::pair<const char*, const char*> cases[] = {
        {"fr_CH.UTF-8", "fr"}, {"de", "de"}, {"EN_us", "en"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"},
    };
    for (const auto& [locale, code] : cases) {
        Application::setCurrentLanguageFromLocale(locale);
        EXPECT_EQ(Application::getCurrentLanguageCode(), code) << locale;
    }
    Application::resetCurrentLanguage();
}

class LaunchingApp : public Application {
public:
    void initGLContextAttrs() override {
        engine::GLContextAttrs attrs;
        attrs.stencilBits = 0;
        setGLContextAttrs(attrs);
    }
};

TEST(ApplicationTest, TheLatestApplicationIsTheInstance) {
    {
        // The inner block ends the life of app, so the check after it sees what the destructor
        // leaves behind: no instance, not a dangling pointer.
        LaunchingApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        app.initGLContextAttrs();
        EXPECT_EQ(Application::getGLContextAttrs().stencilBits, 0);
        EXPECT_TRUE(app.applicationDidFinishLaunching());
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    Application::setGLContextAttrs(engine::GLContextAttrs());
}

}  // namespace
