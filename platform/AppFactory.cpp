#include "host/AppFactory.h"
#include "menus/SplashLayer.h"
#include "platform/AppDelegate.h"

engine::Application* cvCreateApplication() { return new AppDelegate(&SplashLayer::createScene); }
