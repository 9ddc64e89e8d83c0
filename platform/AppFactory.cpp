#include "host/AppFactory.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "menus/SplashLayer.h"
#include "platform/AppDelegate.h"

engine::Application* cvCreateApplication() {
    // The letter services answer from the screen model and the style's files.
    CVSvgHelpAppEnvironment::install();
    return new AppDelegate(&SplashLayer::createScene);
}
