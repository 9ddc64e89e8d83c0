#include "host/setup/HostServices.h"

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "host/java/DesktopAudio.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/NativeBindings.h"
#include "platform/AppMapper.h"

void installHostServices(const HostOptions& options) {
    DesktopSettings settings;
    settings.appId = AppMapper::bundleAppId();
    settings.resourcePath = options.resourcePath;
    settings.writablePath = options.writablePath;
    settings.importFile = options.importFile;
    settings.locale = options.locale;
    settings.online = options.online;
    settings.grantPermissions = !options.refusePermissions;

    // A desktop monitor's density, unless one was named: without it an inch
    // would be a single design unit (the gate's keys would shrink to nothing).
    if (engine::Device::getDPI() <= 0) engine::Device::setDPI(kDesktopDpi);

    // The device language follows the configured locale as the country does.
    if (!options.locale.empty()) engine::Application::setCurrentLanguageFromLocale(options.locale);

    // Both live for the whole run: the Java side is called until exit.
    static DesktopJavaSide side(settings);
    static DesktopAudio audio;
    engine::FileUtils::getInstance()->setWritablePath(side.writablePath());
    registerDesktopAudio(side, audio);
    installDesktopJavaSide(side);
}
