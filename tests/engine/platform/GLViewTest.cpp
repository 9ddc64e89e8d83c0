/*
 * Checks how GLView fits a fixed design area into frames of different shapes, and how it converts
 * scissor boxes and touches between pixels and design units. Each test sets a frame and a design
 * resolution with a policy, then reads back scale, visible area and viewport. Views made by the
 * factories are released by clearing the autorelease pool at the end of the test, so their
 * pointers must not be used after that.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLView.h"

using engine::GLView;
using engine::Rect;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

namespace {

// Keeps the pixel box the base class hands to the renderer.
class ScissorView : public GLView {
public:
    // The -1 values cannot be mistaken for a box that was really applied.
    int box[4] = {-1, -1, -1, -1};

protected:
    void applyScissor(int x, int y, int w, int h) override {
        box[0] = x;
        box[1] = y;
        box[2] = w;
        box[3] = h;
    }
};

// One expected fit: frame is in pixels, visible and origin are in design units, and scale holds
// for both axes.
struct FrameCase {
    Size frame;
    Size visible;
    Vec2 origin;
    float scale;
};

// NO_BORDER takes the larger of the two axis ratios and crops the rest. For 1920 x 1080 the ratios
// are 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625, so the scale is 1.875. The visible height is
// 1080 / 1.875 = 576, and half of the hidden 192 units gives the origin y of 96. The tall 800 x
// 1280 frame crops the width instead: 480 units are visible, starting at (1024 - 480) / 2 = 272.
TEST(GLViewTest, NoBorderVisibleAreaForCommonFrames) {
    const FrameCase cases[] = {
        {{1024, 768}, {1024, 768}, {0, 0}, 1.0f},
        {{2048, 1536}, {1024, 768}, {0, 0}, 2.0f},
        {{1920, 1080}, {1024, 576}, {0, 96}, 1.875f},
        {{800, 1280}, {480, 768}, {272, 0}, 1280.0f / 768.0f},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height);
        GLView* view = GLView::createWithRect("Rozezer Pomaline", Rect(0, 0, c.frame.width, c.frame.height));
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NO_BORDER);
        EXPECT_EQ(view->getFrameSize(), c.frame);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 1e-3);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
        // The design area covers the frame, centred.
        const Rect viewPort = view->getViewPortRect();
        EXPECT_NEAR(viewPort.getMidX(), c.frame.width / 2, 1e-3);
        EXPECT_NEAR(viewPort.getMidY(), c.frame.height / 2, 1e-3);
        EXPECT_GE(viewPort.size.width + 1e-3, c.frame.width);
        EXPECT_GE(viewPort.size.height + 1e-3, c.frame.height);
    }
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(GLViewTest, FrameChangeRefitsTheDesignResolution) {
    GLView* view = GLView::create("Rozezer Pomaline");
    EXPECT_EQ(view->getTitle(), "Rozezer Pomaline");
    // Before a design resolution, design units are pixels.
    view->setFrameSize(800, 600);
    EXPECT_EQ(view->getVisibleSize(), Size(800, 600));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(800, 600));
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NO_BORDER);
    // The design resolution is not set again: the view has to keep size and policy and fit them
    // anew whenever the frame changes.
    view->setFrameSize(1920, 1080);
    EXPECT_NEAR(view->getVisibleSize().height, 576, 1e-3);
    view->setFrameSize(1024, 768);
    EXPECT_EQ(view->getVisibleSize(), Size(1024, 768));
    EXPECT_FALSE(view->isOpenGLReady());
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(GLViewTest, OtherPoliciesShowTheWholeDesign) {
    GLView* view = GLView::createWithRect("t", Rect(0, 0, 1920, 1080));
    // SHOW_ALL takes the smaller ratio, 1.40625. The design is then 1024 * 1.40625 = 1440 pixels
    // wide, which leaves a bar of 240 pixels on each side.
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getVisibleSize(), Size(1024, 768));
    EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.40625f);
    EXPECT_NEAR(view->getViewPortRect().origin.x, (1920 - 1440) / 2.0f, 1e-3);

    // EXACT_FIT scales each axis by its own ratio, so the viewport equals the frame and the
    // picture is stretched.
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::EXACT_FIT);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.875f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 1.40625f);
    EXPECT_EQ(view->getViewPortRect(), Rect(0, 0, 1920, 1080));
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(GLViewTest, ScissorAndTouchesConvertBetweenPixelsAndDesignUnits) {
    // This view lives on the stack and bypasses the factories, so the pool plays no part here.
    ScissorView view;
    view.initWithRect("t", Rect(0, 0, 1920, 1080));
    view.setDesignResolutionSize(1024, 768, ResolutionPolicy::NO_BORDER);

    // The visible area in design units is the whole frame in pixels.
    view.setScissorInPoints(0, 96, 1024, 576);
    EXPECT_EQ(std::vector<int>(view.box, view.box + 4), (std::vector<int>{0, 0, 1920, 1080}));
    // At scale 1.875 the viewport starts at y = (1080 - 1440) / 2 = -180. The box is x = 187.5, y
    // = 375 - 180 = 195, width 562.5 and height 187.5; the halves round up to 188, 563 and 188.
    view.setScissorInPoints(100, 200, 300, 100);
    EXPECT_EQ(std::vector<int>(view.box, view.box + 4), (std::vector<int>{188, 195, 563, 188}));
    EXPECT_EQ(view.getScissorRect(), Rect(100, 200, 300, 100));

    // Window pixels have y down; design units y up.
    const Vec2 topLeft = view.convertToDesign(Vec2(0, 0));
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    // The top of the frame is the upper edge of the visible area: 96 + 576 = 672.
    EXPECT_NEAR(topLeft.y, 672, 1e-3);
    const Vec2 centre = view.convertToDesign(Vec2(960, 540));
    EXPECT_NEAR(centre.x, 512, 1e-3);
    EXPECT_NEAR(centre.y, 384, 1e-3);
}

}  // namespace

namespace {

TEST(GLViewTest, TheHostsCreatorMakesTheViews) {
    std::vector<std::string> asked;
    GLView::setCreator([&](const std::string& title, const Rect& rect) -> GLView* {
        asked.push_back(title);
        auto* view = new ScissorView();
        // GLView::create names no size, so the rect arrives without a width and the creator picks
        // the frame itself.
        view->initWithRect(title, rect.size.width > 0 ? rect : Rect(0, 0, 1920, 1080));
        view->autorelease();
        return view;
    });
    GLView* view = GLView::create("Rozezer Pomaline");
    // The creator refers to the local list, so it must be removed before the test returns. With it
    // gone, the later create falls back to a plain view.
    GLView::setCreator(nullptr);

    ASSERT_NE(dynamic_cast<ScissorView*>(view), nullptr);
    EXPECT_EQ(view->getFrameSize(), Size(1920, 1080));
    EXPECT_EQ(asked, std::vector<std::string>{"Rozezer Pomaline"});
    EXPECT_EQ(dynamic_cast<ScissorView*>(GLView::create("plain")), nullptr);
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
