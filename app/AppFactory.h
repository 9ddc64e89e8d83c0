#pragma once

namespace engine {
class Application;
}

// Makes the app's application object; the host owns and deletes it. The
// app provides it; the host carries a default that runs an empty scene.
engine::Application* cvCreateApplication();
