#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "host/EGLHeadlessView.h"

// A 200 x 150 offscreen frame whose design size is its pixel size, so that
// node positions are pixel positions (origin bottom left).
class RenderTest : public ::testing::Test {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;

    struct Pixel {
        int r, g, b, a;
    };

    void SetUp() override {
        static EGLHeadlessView* view = [] {
            EGLHeadlessView* v = EGLHeadlessView::create("render tests", kWidth, kHeight);
            if (v) {
                v->retain();
                v->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::EXACT_FIT);
            }
            return v;
        }();
        ASSERT_NE(view, nullptr) << "no headless EGL context";
        engine::Director::getInstance()->setOpenGLView(view);
        engine::FileUtils::getInstance()->addSearchPath(CV_TEST_DATA_DIR);
        renderer()->setClearColor(engine::Color4F(0, 0, 0, 1));
        renderer()->clearCommands();
    }

protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

public:
    engine::Renderer* renderer() const { return engine::Director::getInstance()->getRenderer(); }

    // Visits the node as the root of a frame, renders and reads the frame back.
    engine::Image* draw(engine::Node* root) {
        if (root) root->visit(renderer(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        renderer()->render();
        return engine::readFramebufferPixels(0, 0, kWidth, kHeight, false);
    }

    // x from the left, y from the bottom, as node positions are given.
    static Pixel at(engine::Image* image, int x, int y) {
        unsigned char p[4];
        image->getPixel(x, image->getHeight() - 1 - y, p);
        return {p[0], p[1], p[2], p[3]};
    }
    static bool near(const Pixel& p, int r, int g, int b, int tolerance = 3) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& out, const RenderTest::Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}
