#include "host/AppFactory.h"
#include "CVTest/CVTestLayer.h"
#include "engine/platform/Application.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "menus/SplashLayer.h"
#include "parents/ParentsPanels.h"
#include "platform/AppDelegate.h"
#include "reports/ReportsPanels.h"

engine::Application* cvCreateApplication() {
    // The letter services answer from the screen model and the style's files.
    CVSvgHelpAppEnvironment::install();
    // The panels the home screen and the menus open.
    registerReportsPanels();
    registerParentsPanels();
    // Developers start on the test screens with the host's --test-screens.
    if (engine::Application::getStartScreen() == "test-screens") return new AppDelegate(&CVTestLayer::createScene);
    return new AppDelegate(&SplashLayer::createScene);
}
