// The dump's box of every kind of node is where it is drawn and where a touch
// hits it: each node is placed (anchor, scale, rotation) under a moved and
// scaled parent, dumped, then its box is probed on a headless frame (pixels
// inside, background just outside) or tapped through the event dispatcher.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/base/Random.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "host/EGLHeadlessView.h"
#include "host/SceneDump.h"

using namespace engine;

namespace {

// The frame and the design resolution have the same size, so one unit of a dumped box is one pixel
// of the frame.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Every byte is 255, so the picture is opaque white and stands out from the black background when
// pixels are probed.
Texture2D* whiteTexture(int width, int height) {
    const std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 255);
    return Texture2D::createWithData(pixels.data(), width, height, Texture2D::PixelFormat::RGBA8888, true);
}

// Width and height differ, so a box that fails to swap its sides on a quarter turn misses the
// drawn pixels.
Node* sprite() { return Sprite::createWithTexture(whiteTexture(20, 10)); }

Node* layerColor() { return LayerColor::create(Color4B(255, 255, 255, 255), 30, 16); }

Node* scale9() {
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(whiteTexture(8, 8), Rect(0, 0, 8, 8)), Rect(2, 2, 4, 4));
    // Larger than the 8 by 8 texture, so the box has to follow the panel's content size and not
    // the picture's.
    panel->setContentSize(Size(40, 20));
    return panel;
}

// Ink away from the node's origin, as the tracing ink lies.
Node* drawNode() {
    DrawNode* ink = DrawNode::create();
    // The segment runs from x 30 to 60 at height 20, so a box that started at the node's origin
    // would take in empty background.
    ink->drawSegment(Vec2(30, 20), Vec2(60, 20), 4, Color4F(1, 1, 1, 1));
    return ink;
}

// Adapting to content is switched off first, because otherwise the widget would take its size from
// its own content and not from the 36 by 22 set here.
Node* withSize(ui::Widget* widget) {
    widget->ignoreContentAdaptWithSize(false);
    widget->setContentSize(Size(36, 22));
    return widget;
}

const Vec2 kCentred(0.5f, 0.5f);
const Vec2 kCorner(0.0f, 0.0f);
// Off centre and different on each axis, so a mix-up of the axes or a wrong sign shifts the box
// visibly.
const Vec2 kOdd(0.8f, 0.2f);

struct BoxCase {
    std::string name;
    // A function and not a node, because the cases are built when the tests are registered, before
    // SetUp has made a view.
    std::function<Node*()> make;
    Vec2 anchor;
    float scale;
    float rotation;  // quarter turns keep the box exact
    bool drawn;      // probed by pixels, else by a tap
};

// gtest prints parameters through this operator; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const BoxCase& c) { return out << c.name; }

// Puts a node on a headless scene, reads its box from the dump, then offers two probes in the same
// coordinates: the brightness of a drawn pixel and a tap through the dispatcher.
class DumpBoxTest : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override {
        // Created once and shared by all tests. It is retained because TearDown clears the
        // autorelease pool, which would otherwise let go of it. A failed creation is not tried
        // again, so each test then stops at the assertion.
        static EGLHeadlessView* view = [] {
            EGLHeadlessView* v = EGLHeadlessView::create("dump boxes", kWidth, kHeight);
            if (v) {
                v->retain();
                v->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::EXACT_FIT);
            }
            return v;
        }();
        ASSERT_NE(view, nullptr) << "no headless EGL context";
        director()->setOpenGLView(view);
        director()->reset();
        // Black, so that a lit pixel can only come from the node.
        director()->getRenderer()->setClearColor(Color4F(0, 0, 0, 1));
    }
    void TearDown() override {
        // The director lets go of the scene first; clearing the pool then drops the autoreleased
        // objects of this test.
        director()->reset();
        AutoreleasePool::getInstance()->clear();
    }
    static Director* director() { return Director::getInstance(); }

    // The node under a moved and scaled parent on a running scene.
    Node* place(const BoxCase& c) {
        Scene* scene = Scene::create();
        Node* parent = Node::create();
        parent->setPosition(60, 40);
        parent->setScale(1.5f);
        scene->addChild(parent);
        Node* node = c.make();
        node->setAnchorPoint(c.anchor);
        // Under a parent at (60, 40) scaled by 1.5, this point lands at (60 + 75, 40 + 60) = (135,
        // 100). The centred sprite, 20 by 10 at scale 2, then covers 60 by 30 pixels: x from 105
        // to 165, y from 85 to 115.
        node->setPosition(50, 40);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        parent->addChild(node);
        director()->runWithScene(scene);
        director()->step(0.0);
        return node;
    }

    // Reads the box through the JSON text as a reader of the dump would: x, y, width, height.
    static Rect boxOf(const Node* node) {
        rapidjson::Document dump;
        dump.Parse(nodeDumpJson(node).c_str());
        const rapidjson::Value& box = dump["box"];
        return Rect(box[0].GetFloat(), box[1].GetFloat(), box[2].GetFloat(), box[3].GetFloat());
    }

    static bool lit(Image* frame, float x, float y, int threshold = 300) {
        unsigned char p[4];
        // The image counts rows from the top while the scene counts y from the bottom, so y = 0
        // reads row 239. The point must lie inside the frame.
        frame->getPixel(static_cast<int>(x), kHeight - 1 - static_cast<int>(y), p);
        // The sum goes up to 765, so with the default of 300 a dim edge pixel counts as
        // background.
        return p[0] + p[1] + p[2] > threshold;
    }

    static bool tapHits(ui::Widget* widget, const Vec2& at) {
        bool clicked = false;
        widget->addClickEventListener([&](Ref*) { clicked = true; });
        EventDispatcher* dispatcher = director()->getEventDispatcher();
        dispatcher->handleTouchesBegin({1}, {at.x}, {at.y});
        dispatcher->handleTouchesEnd({1}, {at.x}, {at.y});
        // The listener refers to a local variable, so it has to go before the method returns.
        widget->addClickEventListener(nullptr);
        return clicked;
    }
};

TEST_P(DumpBoxTest, TheBoxIsWhatIsDrawnAndTouched) {
    const BoxCase& c = GetParam();
    Node* node = place(c);
    const Rect box = boxOf(node);
    // The inner points lie 3 pixels in from each edge, so a flat box would leave nothing to probe.
    ASSERT_GT(box.size.width, 1.0f);
    ASSERT_GT(box.size.height, 1.0f);
    const Vec2 centre(box.getMidX(), box.getMidY());
    const float out = 3.0f;
    // One point beyond the middle of each edge, so a box too small on any single side is caught.
    // The distance of 3 leaves room for rounding and soft edges.
    const std::vector<Vec2> outside = {{box.getMinX() - out, centre.y}, {box.getMaxX() + out, centre.y},
                                       {centre.x, box.getMinY() - out}, {centre.x, box.getMaxY() + out}};
    if (c.drawn) {
        // Draws the scene so that the frame buffer holds it before the pixels are read.
        director()->drawScene();
        Image* frame = readFramebufferPixels(0, 0, kWidth, kHeight, false);
        ASSERT_NE(frame, nullptr);
        const std::vector<Vec2> inside = {centre, {box.getMinX() + out, centre.y}, {box.getMaxX() - out, centre.y},
                                          {centre.x, box.getMinY() + out}, {centre.x, box.getMaxY() - out}};
        for (const Vec2& p : inside) EXPECT_TRUE(lit(frame, p.x, p.y)) << "nothing drawn in the box at " << p.x << " " << p.y;
        for (const Vec2& p : outside) EXPECT_FALSE(lit(frame, p.x, p.y)) << "drawn out of the box at " << p.x << " " << p.y;
        return;
    }
    // The widgets are created without any picture, so there is nothing to probe by pixels and the
    // touch area is tested instead.
    auto* widget = dynamic_cast<ui::Widget*>(node);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(tapHits(widget, centre)) << "the box centre misses";
    for (const Vec2& p : outside) EXPECT_FALSE(tapHits(widget, p)) << "hit outside the box at " << p.x << " " << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, DumpBoxTest,
    ::testing::Values(
        BoxCase{"sprite_centred", sprite, kCentred, 2.0f, 0.0f, true},
        BoxCase{"sprite_turned", sprite, kOdd, 1.0f, 90.0f, true},
        BoxCase{"layer_color", layerColor, kOdd, 1.0f, 0.0f, true},
        BoxCase{"layer_color_turned", layerColor, kCentred, 0.5f, -90.0f, true},
        BoxCase{"scale9", scale9, kCorner, 1.0f, 180.0f, true},
        BoxCase{"draw_node_ink_off_origin", drawNode, kCorner, 1.0f, 0.0f, true},
        BoxCase{"draw_node_turned", drawNode, kCentred, 0.5f, 90.0f, true},
        BoxCase{"button", [] { return withSize(ui::Button::create()); }, kCentred, 1.0f, 0.0f, false},
        BoxCase{"button_turned", [] { return withSize(ui::Button::create()); }, kOdd, 2.0f, 90.0f, false},
        BoxCase{"check_box", [] { return withSize(ui::CheckBox::create()); }, kCorner, 1.0f, 0.0f, false},
        BoxCase{"slider", [] { return withSize(ui::Slider::create()); }, kOdd, 1.0f, 0.0f, false},
        BoxCase{"scroll_view", [] { return withSize(ui::ScrollView::create()); }, kCentred, 1.0f, 0.0f, false}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

}  // namespace

// Particles fly away from the emitter: the box holds every one of them, and
// nothing is drawn outside it.
TEST_F(DumpBoxTest, AParticleSystemsBoxHoldsItsParticles) {
    // The same seed gives the same particles on every run, so it is set before the system is
    // created.
    setRandomSeed(7);
    ParticleSystem* particles = ParticleSystemQuad::create(std::string(CV_SOURCE_DIR) + "/tests/engine/render/data/burst.plist");
    ASSERT_NE(particles, nullptr);
    // The case is put together by hand because a TEST_F has no parameter, and GetParam must not be
    // called here.
    Node* node = place(BoxCase{"particles", [particles] { return particles; }, kCentred, 1.0f, 0.0f, true});
    // Half a second of particle time without drawing, so the particles have left the emitter when
    // the box is taken.
    for (int i = 0; i < 30; ++i) node->update(1.0f / 60.0f);
    ASSERT_GT(particles->getParticleCount(), 3);
    const Rect box = boxOf(node);
    ASSERT_GT(box.size.width * box.size.height, 4.0f);
    director()->drawScene();
    Image* frame = readFramebufferPixels(0, 0, kWidth, kHeight, false);
    ASSERT_NE(frame, nullptr);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The low threshold of 30 also counts faint particles, which the default of 300 would
            // pass over.
            if (!lit(frame, x + 0.5f, y + 0.5f, 30)) continue;
            if (box.containsPoint(Vec2(x + 0.5f, y + 0.5f))) ++inside;
            else ++outside;
        }
    }
    // A black frame would leave the outside count at 0 too, so some particles must have been found
    // inside.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0) << "particles drawn out of the box";
}
