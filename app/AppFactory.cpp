#include "app/AppFactory.h"

#include "CVTest/CVTestLayer.h"
#include "engine/platform/Application.h"
#include "games/SuccessGameFactory.h"
#include "letters/CVSvgHelpAppEnvironment.h"
#include "menus/HomeLayer.h"
#include "menus/SplashLayer.h"
#include "parents/ParentsPanels.h"
#include "platform/AppDelegate.h"
#include "platform/AppMapper.h"
#include "reports/ReportsPanels.h"

namespace {

// The test screens start on the same model as the app (users, settings, word lists) and
// lead back into it: "BACK IN THE GAME" opens the home screen.
engine::Scene* testScreensScene() {
    SplashLayer::startAppModel();
    CVTestLayer::setHomeSceneFactory(&HomeLayer::createScene);
    engine::Scene* scene = CVTestLayer::createScene();
    AppMapper::appResume(true);
    return scene;
}

}  // namespace

engine::Application* cvCreateApplication() {
    // The letter services answer from the screen model and the style's files.
    CVSvgHelpAppEnvironment::install();
    // The panels the home screen and the menus open.
    registerReportsPanels();
    registerParentsPanels();
    // The games the tracing layer plays after a success.
    registerSuccessGames();
    // Developers start on the test screens with the host's --test-screens.
    if (engine::Application::getStartScreen() == "test-screens") return new AppDelegate(&testScreensScene);
    return new AppDelegate(&SplashLayer::createScene);
}
