#include "host/Screenshot.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

bool saveScreenshot(const std::string& path) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view || !engine::GLContext::isAvailable()) {
        engine::log("\n## ERROR::saveScreenshot no GL view for %s", path.c_str());
        return false;
    }
    const engine::Size& frame = view->getFrameSize();
    engine::Image* image = engine::readFramebufferPixels(0, 0, static_cast<int>(frame.width),
                                                         static_cast<int>(frame.height), true);
    if (!image) {
        engine::log("\n## ERROR::saveScreenshot cannot read the frame for %s", path.c_str());
        return false;
    }
    // The screen is opaque whatever alpha the drawing left behind.
    auto& pixels = image->getData();
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return image->saveToFile(path, false);
}

void requestScreenshot(const std::string& path, std::function<void(bool)> done) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    // The next frame is drawn even where frames are not, and the picture is
    // taken last in its draw order: after everything else of the frame.
    director->requestScreenDraw();
    renderer->addCallback(std::numeric_limits<float>::max(), [path, done](engine::Renderer&) {
        bool saved = saveScreenshot(path);
        if (done) done(saved);
    });
}

bool captureScreenshot(const std::string& path) {
    engine::Director::getInstance()->drawScene();
    return saveScreenshot(path);
}
