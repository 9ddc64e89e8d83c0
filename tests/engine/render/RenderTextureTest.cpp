/*
 * Draws into render textures and checks them three ways: shown on the frame, saved as PNG and read
 * back, or read directly with newImage(). Drawing goes between beginWithClear() and end(), which
 * record commands; the pixels exist after the renderer has run, and so does a saved file. The
 * tests therefore call draw(nullptr) or renderOffscreen() before they look. Row order is the
 * recurring trap: node y runs up, image rows run down. Files go to a fresh writable folder for
 * each test.
 */
#include "RenderFixture.h"

#include <cstdio>
#include <filesystem>

#include "engine/render/NanoVG.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A half-filled picture shows which way up it is, which a single colour could not. The caller
// visits the node, since nothing is drawn before that.
DrawNode* lowerHalfRed(int width, int height) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(0, 0), Vec2(static_cast<float>(width), height / 2.0f), Color4F(1, 0, 0, 1));
    return node;
}

// The folder is named after the running test and emptied first, so a file from an earlier run
// cannot make a test pass. The path is read back from FileUtils, because callers append file names
// directly and the folder set here has no slash at its end.
std::string freshWritableFolder() {
    std::string folder = testing::TempDir() + "render-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FileUtils::getInstance()->setWritablePath(folder);
    return FileUtils::getInstance()->getWritablePath();
}

}  // namespace

TEST_F(RenderTest, RenderTextureSpriteShowsTheDrawingUpright) {
    RenderTexture* target = RenderTexture::create(40, 40);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(0, 0, 1, 1);
    lowerHalfRed(40, 40)->visit(renderer(), Mat4::IDENTITY, 0);
    target->end();
    target->setPosition(100, 75);  // centred: covers 80..119 x 55..94
    Image* frame = draw(target);
    // The target's lower edge is at y 55, so y 60 lies in its red half (55 to 74) and y 90 in the
    // clear blue above. x 75 is left of its edge at 80 and stays background.
    EXPECT_TRUE(near(at(frame, 100, 60), 255, 0, 0)) << at(frame, 100, 60);
    EXPECT_TRUE(near(at(frame, 100, 90), 0, 0, 255)) << at(frame, 100, 90);
    EXPECT_TRUE(near(at(frame, 75, 75), 0, 0, 0));

    // A plain sprite of the texture shows it the other way up.
    Sprite* plain = Sprite::createWithTexture(target->getTexture());
    plain->setPosition(100, 75);
    Image* flipped = draw(plain);
    EXPECT_TRUE(near(at(flipped, 100, 60), 0, 0, 255));
    EXPECT_TRUE(near(at(flipped, 100, 90), 255, 0, 0));
}

TEST_F(RenderTest, RenderTextureSavesAPngThatReadsBack) {
    std::string folder = freshWritableFolder();
    RenderTexture* target = RenderTexture::create(32, 24);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(0, 1, 0, 1);
    lowerHalfRed(32, 24)->visit(renderer(), Mat4::IDENTITY, 0);
    target->end();
    std::string calledWith;
    // A true result means that the save was accepted; the callback later reports the path once the
    // file is written.
    ASSERT_TRUE(target->saveToFile("page.png", RenderTexture::ImageFormat::PNG, true,
                                   [&](RenderTexture* rt, const std::string& path) {
                                       EXPECT_EQ(rt, target);
                                       calledWith = path;
                                   }));
    EXPECT_TRUE(calledWith.empty()) << "the file is written when the frame renders";
    // With no root node, this just runs the commands already queued: the drawing into the target
    // and then the save.
    draw(nullptr);
    EXPECT_EQ(calledWith, folder + "page.png");

    Image* image = Image::createWithFile(calledWith);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 32);
    EXPECT_EQ(image->getHeight(), 24);
    unsigned char top[4], bottom[4];
    image->getPixel(16, 2, top);
    // Row 21 of 24 is near the bottom of the file and row 2 near the top, both well away from the
    // colour change in the middle.
    image->getPixel(16, 21, bottom);
    EXPECT_EQ(top[1], 255) << "green on top";
    EXPECT_EQ(bottom[0], 255) << "red at the bottom";
    EXPECT_EQ(bottom[3], 255);

    // Unlike saveToFile(), this gives the pixels at once, with no further frame rendered.
    Image* now = target->newImage();
    ASSERT_NE(now, nullptr);
    now->getPixel(16, 21, bottom);
    EXPECT_EQ(bottom[0], 255);
}

TEST_F(RenderTest, RenderTextureSavesHalfTransparentPixelsStraightAndUpright) {
    std::string folder = freshWritableFolder();
    const int w = 9, h = 7;  // odd: the middle row stays where it is
    RenderTexture* target = RenderTexture::create(w, h);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(0, 0, 0, 0);
    DrawNode* node = DrawNode::create();
    // Alpha 0.5 is stored as about 128, and premultiplied red would be about 128 too. The file
    // must hold red near 255 instead, so a missing division shows as half the expected value.
    node->drawSolidRect(Vec2(0, 0), Vec2(static_cast<float>(w), 1), Color4F(1, 0, 0, 0.5f));  // bottom row
    node->drawSolidRect(Vec2(0, h - 1.0f), Vec2(static_cast<float>(w), h), Color4F(0, 0, 1, 1));  // top row
    node->visit(renderer(), Mat4::IDENTITY, 0);
    target->end();
    ASSERT_TRUE(target->saveToFile("half.png", true));
    draw(nullptr);

    Image* image = Image::createWithFile(folder + "half.png");
    ASSERT_NE(image, nullptr);
    unsigned char p[4];
    // Steps of 4 over a width of 9 test x 0, 4 and 8: both edges and the centre.
    for (int x = 0; x < w; x += 4) {
        image->getPixel(x, h - 1, p);  // file rows start at the top
        EXPECT_NEAR(p[0], 255, 2) << "straight red at x " << x;
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
        EXPECT_NEAR(p[3], 128, 1);
        image->getPixel(x, 0, p);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[2], 255) << "opaque blue on top at x " << x;
        EXPECT_EQ(p[3], 255);
        // h / 2 is 3, the middle of rows 0 to 6. Turning the image over leaves this row in place,
        // and its zero alpha must not lead to a division.
        image->getPixel(x, h / 2, p);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(p[c], 0) << "transparent middle at x " << x;
    }

    Image* now = target->newImage();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->isPremultipliedAlpha());
    now->getPixel(4, h - 1, p);
    EXPECT_NEAR(p[0], 255, 2) << "the read-back is straight too";
    EXPECT_NEAR(p[3], 128, 1);
}

TEST_F(RenderTest, RenderTextureRefusesNamesOutsideTheWritableFolder) {
    freshWritableFolder();
    RenderTexture* target = RenderTexture::create(8, 8);
    // Three ways out are tried: a parent step, an absolute path, and a path that enters a folder
    // first but climbs two levels, one more than it went down.
    LogCapture capture;
    EXPECT_FALSE(target->saveToFile("../escape.png", true));
    EXPECT_FALSE(target->saveToFile("/tmp/escape.png", true));
    EXPECT_FALSE(target->saveToFile("a/../../escape.png", true));
    EXPECT_TRUE(capture.contains("refused"));
    // A target without width is refused with null, not made empty.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTest, RenderTextureCanBeFilledDuringTheVisitOfAnotherNode) {
    // The pattern of a node that redraws its texture from its own draw().
    class TextureLayer : public Node {
    public:
        RenderTexture* target = nullptr;
        DrawNode* drawing = nullptr;
        // Runs in the middle of the frame's visit, while screen commands are being recorded. begin
        // and end must divert just the commands between them, so that what follows goes to the
        // screen again.
        void draw(Renderer* renderer, const Mat4&, uint32_t) override {
            target->beginWithClear(0, 0, 0, 0);
            drawing->visit(renderer, Mat4::IDENTITY, 0);
            target->end();
        }
    };
    // Made with plain new, so it has to join the autorelease pool itself; the fixture's TearDown
    // then drops it like the nodes from create().
    auto* layer = new TextureLayer();
    layer->init();
    layer->autorelease();
    layer->target = RenderTexture::create(kWidth, kHeight);
    layer->drawing = lowerHalfRed(kWidth, kHeight);
    layer->target->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    // As a child the target is visited with the layer and shows its texture. Centred and as large
    // as the frame, it covers it exactly, so the red half is y 0 to 74.
    layer->addChild(layer->target);
    Image* frame = draw(layer);
    EXPECT_TRUE(near(at(frame, 100, 20), 255, 0, 0)) << at(frame, 100, 20);
    EXPECT_TRUE(near(at(frame, 100, 130), 0, 0, 0));
}

// NanoVG makes its own GL calls, so its drawing has to run inside a custom command, at the moment
// the renderer reaches it between the page's begin and end.
TEST_F(RenderTest, NanoVGDrawsARectangleAndTextIntoARenderTexture) {
    NVGcontext* vg = createNanoVGContext(NANOVG_ANTIALIAS | NANOVG_STENCIL_STROKES | NANOVG_DEBUG);
    ASSERT_NE(vg, nullptr);
    const int w = 120, h = 80;
    RenderTexture* page = RenderTexture::create(w, h);
    page->beginWithClear(1, 0, 1, 1);
    CustomCommand command;
    // The page's own global order keeps the command with the page's commands; another value could
    // sort it out from between begin and end.
    command.init(page->getGlobalZOrder());
    int font = -1;
    // The lambda holds references to locals and the renderer gets the command's address, so all of
    // them must live until draw(nullptr) has run.
    command.func = [&]() {
        nvgBeginFrame(vg, w, h, 1.0f);
        nvgBeginPath(vg);
        nvgRect(vg, 0, 0, w, h);
        nvgFillColor(vg, nvgRGBA(255, 255, 255, 255));
        nvgFill(vg);
        // A stroked path exercises the stencil buffer.
        nvgBeginPath(vg);
        nvgMoveTo(vg, 10, 70);
        nvgLineTo(vg, 110, 70);
        nvgStrokeWidth(vg, 4);
        nvgStrokeColor(vg, nvgRGBA(0, 0, 255, 255));
        nvgStroke(vg);
        font = nvgCreateFont(vg, "sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        nvgFontFace(vg, "sans");
        nvgFontSize(vg, 30);
        nvgFillColor(vg, nvgRGBA(0, 0, 0, 255));
        nvgTextAlign(vg, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE);
        nvgText(vg, 10, 25, "Hi", nullptr);
        nvgEndFrame(vg);
        // NanoVG changes GL state without the renderer knowing. The cache is reset after
        // nvgEndFrame(), which is where NanoVG issues its drawing; reset earlier, it would be
        // stale again.
        resetGLStateCache();
    };
    renderer()->addCommand(&command);
    page->end();
    draw(nullptr);
    // nvgCreateFont() returns -1 on failure, the same as the start value, so this fails both for a
    // missing font file and for a command that never ran.
    EXPECT_GE(font, 0);

    Image* image = page->newImage();  // top row first, as NanoVG's y runs down
    ASSERT_NE(image, nullptr);
    unsigned char p[4];
    image->getPixel(100, 40, p);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255) << "the white rectangle covers the magenta clear colour";
    // A stroke of width 4 around y 70 covers 68 to 72, so this point is at its centre, free of
    // antialiased edges.
    image->getPixel(60, 70, p);
    EXPECT_LT(p[0], 40);
    EXPECT_GT(p[2], 200) << "the blue stroke";
    int dark = 0;
    // The window surrounds text that starts at x 10 and is centred on y 25. It ends well above the
    // stroke, and asking for three low channels would leave blue out anyway.
    for (int y = 5; y < 45; ++y) {
        for (int x = 5; x < 60; ++x) {
            image->getPixel(x, y, p);
            if (p[0] < 100 && p[1] < 100 && p[2] < 100) ++dark;
        }
    }
    EXPECT_GT(dark, 30) << "the text";
    // Deleted last, since the queued command used the context during the frame.
    deleteNanoVGContext(vg);
}

TEST_F(RenderTest, AFrameNobodyWatchesStillFillsRenderTexturesAndSavesThemButLeavesTheScreen) {
    std::string folder = freshWritableFolder();
    // The screen as the last watched frame left it: blue.
    renderer()->setClearColor(Color4F(0, 0, 1, 1));
    draw(nullptr);
    // Black from here on: if the unwatched frame cleared the screen, the blue would be lost and
    // the check below would see it.
    renderer()->setClearColor(Color4F(0, 0, 0, 1));

    // A render texture filled inside a clipping group, and a saved target.
    auto* root = Node::create();
    RenderTexture* target = RenderTexture::create(32, 24);
    ASSERT_NE(target, nullptr);
    // The target's commands sit inside a group, so the renderer has to look into groups for
    // offscreen work and not just at the top level.
    renderer()->pushGroup(0, [](Renderer&) { return true; }, [](Renderer&) {});
    target->beginWithClear(0, 1, 0, 1);
    lowerHalfRed(32, 24)->visit(renderer(), Mat4::IDENTITY, 0);
    target->end();
    renderer()->popGroup();
    bool saved = false;
    ASSERT_TRUE(target->saveToFile("unwatched.png", RenderTexture::ImageFormat::PNG, true,
                                   [&](RenderTexture*, const std::string&) { saved = true; }));
    lowerHalfRed(kWidth, kHeight)->visit(renderer(), Mat4::IDENTITY, 0);  // screen drawing: skipped
    root->visit(renderer(), Mat4::IDENTITY, 0);
    renderer()->renderOffscreen();
    EXPECT_EQ(renderer()->getCommandCount(), 0u) << "the frame's commands are gone";
    EXPECT_TRUE(saved);

    // Read directly, because draw() would render a watched frame and replace what is being tested.
    // At y 20 the skipped drawing would have left red, a clear black; blue rules out both.
    Image* screen = readFramebufferPixels(0, 0, kWidth, kHeight, false);
    EXPECT_TRUE(near(at(screen, 100, 20), 0, 0, 255)) << at(screen, 100, 20);
    Image* file = Image::createWithFile(folder + "unwatched.png");
    ASSERT_NE(file, nullptr);
    unsigned char top[4], bottom[4];
    file->getPixel(16, 2, top);
    file->getPixel(16, 21, bottom);
    EXPECT_EQ(top[1], 255) << "green on top";
    EXPECT_EQ(bottom[0], 255) << "red at the bottom";
}
