/*
 * Runs installHostServices() once with filled options and checks where each one ends up: the
 * writable path in FileUtils, the locale in the application language and the user's country, the
 * online and permission flags in CVSystemContext. The language and the DPI are set to other values
 * beforehand, so their checks pass only if the installation changes them. The Java side is
 * registered for the whole process, so the test unregisters it before it removes its folder.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "engine/java/JavaSide.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "host/setup/HostServices.h"
#include "platform/AppMapper.h"
#include "platform/CVSystemContext.h"

namespace fs = std::filesystem;

namespace {

// The set-up holds its Java side for the whole process: installed once here.
TEST(HostServicesTest, TheCommandLineReachesTheJavaSideTheFilesAndTheDeviceLanguage) {
    // SDL's dummy driver needs no sound device; it has to be chosen before the services start the
    // audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path folder = fs::temp_directory_path() / ("cv-host-" + std::to_string(getpid()));
    fs::remove_all(folder);
    HostOptions options;
    options.writablePath = (folder / "writable").string();
    options.resourcePath = (folder / "resources").string();
    // One string gives two results: the language "fr" and the country, expected in lower case as
    // "ch".
    options.locale = "fr_CH.UTF-8";
    options.online = true;
    options.refusePermissions = true;
    engine::Application::setCurrentLanguageFromLocale("en_US");
    engine::Device::setDPI(0);
    installHostServices(options);
    EXPECT_EQ(engine::Device::getDPI(), kDesktopDpi) << "an inch is more than one unit";

    const std::string writable = options.writablePath + "/";
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), writable);
    EXPECT_EQ(engine::Application::getCurrentLanguageCode(), "fr");

    // The desktop activity is attached: the package check of the launch passes.
    CVSystemContext* context = CVSystemContext::shared();
    EXPECT_TRUE(context->hasActivity());
    EXPECT_EQ(context->packageName(), AppMapper::bundleAppId());
    EXPECT_EQ(context->getUserCountry(), "ch");
    EXPECT_TRUE(context->isOnline());
    EXPECT_FALSE(context->isPermission(0));
    EXPECT_EQ(context->getSharablePath(), writable + "sharable/");
    // The sound methods are there too, recording into the writable folder.
    EXPECT_EQ(context->tmpSoundPath(), writable + "tmp");
    EXPECT_TRUE(fs::is_directory(writable + "tmp"));

    engine::registerJavaSide(nullptr);
    fs::remove_all(folder);
}

}  // namespace
