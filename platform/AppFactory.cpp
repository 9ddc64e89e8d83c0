#include "host/AppFactory.h"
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
    return new AppDelegate(&SplashLayer::createScene);
}
