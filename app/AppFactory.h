#pragma once

namespace engine {
class Application;
}

// Makes the application object the host runs; the host owns and deletes it.
// Each program links exactly one definition: the app's (AppFactory.cpp), the
// host's empty-scene default when the app is not part of the build
// (host/DefaultApp.cpp), or a demo program's own.
engine::Application* cvCreateApplication();
