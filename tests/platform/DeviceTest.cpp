/*
 * Checks what the device object derives from the size of the frame: resource folder, content
 * scale, search paths, visible area, interface metrics and scale rules, and beside them the
 * version and its folders. A test usually calls setFrame first and then reads results back through
 * device(), director() and files(), so what it sees belongs to the last frame set. The design area
 * is 1024 x 768, and many expected numbers follow from fitting the frame to it. The texture limit
 * is static engine state, which is why the fixture puts it back after a test.
 */
#include <cmath>

#include "ScreenFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/platform/Device.h"
#include "platform/AppHelper.h"

namespace {

using engine::Size;

class DeviceTest : public ScreenTest {
protected:
    // One test lowers the limit to 1000 through a static setter, and that value would outlive the
    // fixture. Putting 2048 back here keeps later tests independent of the order they run in.
    void TearDown() override {
        engine::Device::setMaxTextureSize(2048);
        ScreenTest::TearDown();
    }
};

// Compares within 0.01 a side, because visible sizes come out of divisions by the view scale and
// need not be exact floats: a 1024 x 1000 frame shows 786.432 x 768, for example.
void expectSize(const Size& actual, float width, float height) {
    EXPECT_NEAR(actual.width, width, 0.01f);
    EXPECT_NEAR(actual.height, height, 0.01f);
}

// The rows run on one device without a reset, so they also show that a new frame replaces the
// folder and scale of the one before.
TEST_F(DeviceTest, TheFrameChoosesTheResourceFolderAndContentScale) {
    struct Case {
        float width, height;
        const char* folder;
        float scale;
    };
    // The rows sit on both sides of each limit. A frame is "sd" only while it is at most 480 wide
    // and at most 360 high; one pixel more on either side gives "ipad", and one pixel over 1024 or
    // 768 gives "ipadhd". The scale is the folder's width over the design width: 480 / 1024 =
    // 0.46875 and 2048 / 1024 = 2. It depends on the folder, not on the exact frame, so 481 x 360
    // already has 1.0.
    const Case cases[] = {{480, 360, "sd", 0.46875f},   {481, 360, "ipad", 1.0f},   {480, 361, "ipad", 1.0f},
                          {1024, 768, "ipad", 1.0f},    {1024, 769, "ipadhd", 2.0f}, {1025, 768, "ipadhd", 2.0f},
                          {2048, 1536, "ipadhd", 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        setFrame(c.width, c.height);
        EXPECT_EQ(device()->getResourceFolder(), c.folder);
        EXPECT_FLOAT_EQ(device()->getContentScaleFactor(), c.scale);
        // The director must hold the same scale as the device, or textures would be drawn at a
        // size other than the one the layout was computed for.
        EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), c.scale);
        EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), Size(c.width, c.height));
        // The design resolution stays the same for every frame; only the frame size and the
        // content scale change.
        EXPECT_EQ(director()->getOpenGLView()->getDesignResolutionSize(), Size(1024, 768));
        // Index 4 is the first entry that depends on the folder, after four fixed ones; the next
        // test lists the whole order.
        EXPECT_EQ(files()->getSearchPaths().at(4), std::string("cvres/") + c.folder);
    }
}

// The second call must leave the same ten entries, not twenty, so the list is replaced and not
// appended to. Comparing whole vectors also fixes the order, which matters because a search path
// list is tried from the front.
TEST_F(DeviceTest, SearchPathsAreReplacedWholeInTheirOrder) {
    AppHelper::loadResolutionPaths("ipad");
    AppHelper::loadResolutionPaths("ipad");
    const std::vector<std::string> expected = {"cvbase",   "base",          "base/particle", "base/fonts",
                                               "cvres/ipad", "cvres/ipad/fnt", "res/ipad",   "res/ipad/anim",
                                               "cur-res/ipad", "cur"};
    EXPECT_EQ(files()->getSearchPaths(), expected);
}

TEST_F(DeviceTest, AnUnchangedFrameSizeChangesNothingUnlessForced) {
    setFrame(1024, 768);
    // A marker that no set-up would produce: if it is still there after the call, the paths were
    // not rebuilt, and ten entries mean that they were.
    files()->setSearchPaths({"untouched"});
    device()->updateScreenView(Size(1024, 768), false);
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{"untouched"});

    device()->updateScreenView(Size(1024, 768), true);
    EXPECT_EQ(files()->getSearchPaths().size(), 10u);

    files()->setSearchPaths({"untouched"});
    device()->updateScreenView(Size(800, 600), false);  // a new size is always set up
    EXPECT_EQ(files()->getSearchPaths().size(), 10u);
    expectSize(device()->getFrameSize(), 800, 600);
}

TEST_F(DeviceTest, LargestTextureSideFollowsTheGLLimit) {
    // The rows fit half the limit, held between 256 and 4096: 8194 / 2 = 4097 is cut to 4096, 8193
    // / 2 gives 4096 in integer division, 4096 gives 2048, and 300 / 2 = 150 is raised to 256.
    const std::pair<int, int> cases[] = {{8192, 4096}, {16384, 4096}, {8194, 4096}, {8193, 4096},
                                         {4096, 2048}, {300, 256}};
    for (const auto& [limit, side] : cases) {
        EXPECT_EQ(CVDevice::maxTextureSideForLimit(limit), side) << limit;
    }
    // Half of 1000 is 500, so the result is not rounded to a power of two.
    engine::Device::setMaxTextureSize(1000);
    setFrame(1024, 768);
    EXPECT_EQ(device()->getMaxTextureSize(), 500);
}

// The modal size is the visible area less the padding on both sides: 1024 - 2 x 24 = 976 and 768 -
// 2 x 24 = 720 in landscape, 576 - 2 x 18 = 540 and 768 - 2 x 18 = 732 in portrait. Phones use
// that size for alerts and mode popups too. A tablet has a fixed 600 x 400 alert, and in landscape
// alone its mode popup is narrowed to 500. The font depends on the device kind and the padding on
// the orientation.
TEST_F(DeviceTest, UIMetricsFollowOrientationAndDevice) {
    struct Case {
        const char* name;
        float frameWidth, frameHeight;
        bool tablet;
        float visibleWidth, visibleHeight, font, padding;
        Size modal, alert, modePopup;
    };
    // Portrait frames show 576 x 768 of the design area; a square frame 768 x 768.
    const Case cases[] = {
        {"phone landscape", 1024, 768, false, 1024, 768, 28, 24, {976, 720}, {976, 720}, {976, 720}},
        {"tablet landscape", 1024, 768, true, 1024, 768, 23, 24, {976, 720}, {600, 400}, {500, 720}},
        {"phone portrait", 768, 1024, false, 576, 768, 28, 18, {540, 732}, {540, 732}, {540, 732}},
        {"tablet portrait", 768, 1024, true, 576, 768, 23, 18, {540, 732}, {600, 400}, {540, 732}},
        {"square is landscape", 768, 768, false, 768, 768, 28, 24, {720, 720}, {720, 720}, {720, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFrame(c.frameWidth, c.frameHeight, c.tablet);
        EXPECT_EQ(device()->isTablet(), c.tablet);
        expectSize(device()->getWinSize(), c.visibleWidth, c.visibleHeight);
        EXPECT_FLOAT_EQ(device()->getFontSize(), c.font);
        EXPECT_FLOAT_EQ(device()->getPadding(), c.padding);
        expectSize(device()->getModalTableSize(), c.modal.width, c.modal.height);
        expectSize(device()->getParentControlNodeSize(), c.modal.width, c.modal.height);
        expectSize(device()->getAlertSize(), c.alert.width, c.alert.height);
        expectSize(device()->getModePopupSize(), c.modePopup.width, c.modePopup.height);
        // The visible height is 768 in every row, so this is 384 throughout.
        EXPECT_FLOAT_EQ(device()->getCellHeightForReportDetail(), c.visibleHeight / 2);
        EXPECT_FLOAT_EQ(device()->getScaleForMenuLangButton(), c.tablet ? 1.0f : 1.2f);
    }
    // The fixed metrics.
    EXPECT_FLOAT_EQ(device()->getTitleHeight(), 60);
    EXPECT_FLOAT_EQ(device()->getCellHeight(), 60);
    EXPECT_FLOAT_EQ(device()->getCellHeaderHeight(), 80);
    EXPECT_FLOAT_EQ(device()->getCellFooterHeight(), 94);
    EXPECT_FLOAT_EQ(device()->getButtonFooterHeight(), 80);
    EXPECT_FLOAT_EQ(device()->getCellPadding(), 24);
    EXPECT_FLOAT_EQ(device()->getButtonSpacer(), 8);
    EXPECT_FLOAT_EQ(device()->getCellFontSize(), 26);
    EXPECT_EQ(device()->getAlertButtonSize(), Size(160, 40));
    EXPECT_EQ(device()->getButtonSize(), Size(220, 44));
    EXPECT_EQ(device()->getLargeButtonTextImageSize(), Size(310, 42));
}

TEST_F(DeviceTest, TheVisibleAreaAndOriginComeFromTheDirector) {
    setFrame(1024, 576);  // wider than the design: the top and bottom are cropped
    expectSize(device()->getWinSize(), 1024, 576);
    // The crop is shared evenly between top and bottom: (768 - 576) / 2 = 96.
    EXPECT_NEAR(device()->getOrigin().y, 96, 0.01f);
    EXPECT_FLOAT_EQ(device()->sizeWidth(), 1024);
    EXPECT_FLOAT_EQ(device()->sizeHeight(), 576);
}

TEST_F(DeviceTest, BasicScaleRules) {
    setFrame(1024, 768);
    EXPECT_FLOAT_EQ(device()->basicScaledHeight(false), 1.0f);

    // Near square (visible 786.4 x 768): the side ratio decides.
    setFrame(1024, 1000);
    const float ratio = device()->sizeHeight() / device()->sizeWidth();
    EXPECT_NEAR(device()->basicScaledHeight(false), 0.8f + 0.2f * (1.0f - ratio), 1e-5f);
    // The line above takes its ratio from the device itself, so a wrong visible size could pass
    // it. This one is fixed by hand: 768 / 786.432 = 0.9766, and 0.8 + 0.2 x 0.0234 = 0.8047.
    EXPECT_NEAR(device()->basicScaledHeight(false), 0.8047f, 1e-3f);

    // Portrait 576 x 768: width / 1024, clamped at 0.6, or 1 with the flag.
    setFrame(768, 1024);
    EXPECT_FLOAT_EQ(device()->basicScaledHeight(true), 1.0f);
    // 576 / 1024 = 0.5625 lies under the lower bound and is raised to 0.6.
    EXPECT_FLOAT_EQ(device()->basicScaledHeight(false), 0.6f);
    // The side ratio 0.75 over 1.2 is 0.625, log2(1.625) is about 0.700, and its power of 1.3 is
    // about 0.63. In landscape the scale is simply 1.
    const float r = std::log2(1.0f + 768.0f / (1.2f * 1024.0f));
    EXPECT_NEAR(device()->smallScaleForPortraitLike(), std::pow(r, 1.3f), 1e-5f);
    setFrame(1024, 768);
    EXPECT_FLOAT_EQ(device()->smallScaleForPortraitLike(), 1.0f);
}

TEST_F(DeviceTest, ButtonScalesOnTabletsAndSmallPhones) {
    setFrame(1024, 768, true);
    EXPECT_FLOAT_EQ(device()->basicButtonScaledHeight(false), 1.0f);
    EXPECT_FLOAT_EQ(device()->basicButtonScaledHeight(true), 1.2f);
    EXPECT_FLOAT_EQ(device()->smallerBasicButtonScale(), 0.85f);
    setFrame(1024, 576, true);  // a wide frame: big buttons x 1.3
    // 0.75 is the visible height over the design height, 576 / 768, so the result is 0.975 where
    // the 4:3 tablet frame gave 1.2.
    EXPECT_FLOAT_EQ(device()->basicButtonScaledHeight(true), 0.75f * 1.3f);

    setFrame(1024, 768, false);  // 1.28 inches across: a small phone
    // On a small phone the flag makes no difference: both calls give 1.1.
    EXPECT_FLOAT_EQ(device()->basicButtonScaledHeight(true), 1.1f);
    EXPECT_FLOAT_EQ(device()->basicButtonScaledHeight(false), 1.1f);
}

// The arguments are a start scale, the content size, then the least and the greatest size. In the
// first case 200 / 100 asks for 2, but 400 x 2 exceeds 300, so 300 / 400 = 0.75 wins although the
// width ends at 75. In the last, the height needs 150 / 100 = 1.5, and the width of 150 may pass
// its bound of 120. The middle case already fits and keeps its scale.
TEST_F(DeviceTest, AutoScalingLetsTheHeightBoundsWin) {
    // Too narrow (raised to 2), then too tall at that scale (lowered to 0.75).
    EXPECT_FLOAT_EQ(CVDevice::autoScaling(1.0f, Size(100, 400), Size(200, 0), Size(1000, 300)), 0.75f);
    EXPECT_FLOAT_EQ(CVDevice::autoScaling(1.0f, Size(100, 100), Size(50, 50), Size(200, 200)), 1.0f);
    EXPECT_FLOAT_EQ(CVDevice::autoScaling(1.0f, Size(100, 100), Size(0, 150), Size(120, 300)), 1.5f);
}

// Height over width is 0.75, then 400 / 1024 = 0.39, then 90 / 1024 = 0.088. The second frame is
// stretched a bit but not too much, so the two tests have separate limits.
TEST_F(DeviceTest, ShapeTests) {
    setFrame(1024, 768);
    EXPECT_FALSE(device()->isPortraitLayout());
    EXPECT_FALSE(device()->isNearSquareSize());
    EXPECT_FALSE(device()->isBitStretched());
    setFrame(1024, 400);  // visible 1024 x 400
    EXPECT_TRUE(device()->isBitStretched());
    EXPECT_FALSE(device()->isTooStretched(true));
    setFrame(1024, 90);  // visible 1024 x 90, below 0.1 of the width
    EXPECT_TRUE(device()->isTooStretched(true));
}

// The diagonal of 1024 x 768 is 1280 pixels, and with a dpi of 1 that is also the result. Dividing
// by the zero as given would yield infinity.
TEST_F(DeviceTest, ADpiOfZeroBecomesOne) {
    setFrame(1024, 768);
    device()->setDpi(0);
    EXPECT_FLOAT_EQ(device()->computeDiagonal(), 1280.0f);
    EXPECT_EQ(device()->getDpi(), 1);
    EXPECT_FLOAT_EQ(device()->oneInchPixelValue(), 1.0f);
}

TEST_F(DeviceTest, PrepareVersionFillsTheFoldersAndTheVersion) {
    // The line break at the end of the file must not become part of the version.
    writeResource("base/base/version.txt", "3.2.1\n");
    setFrame(1024, 768);
    device()->prepareVersion();
    EXPECT_EQ(device()->getVersion(), "3.2.1");
    EXPECT_EQ(device()->getAppRoot(), resourceRoot() + "base/");
    EXPECT_EQ(device()->getUserRoot(), userFolder());
    EXPECT_EQ(device()->getSharableRoot(), userFolder());  // no activity: the user folder
}

// The app root depends on finding the version file and stays empty without it, while the user root
// is filled all the same. The capture has to exist before the call to see the logged error.
TEST_F(DeviceTest, AMissingVersionFileLeavesEmptyVersionAndAppRoot) {
    setFrame(1024, 768);
    engine::LogCapture log;
    device()->prepareVersion();
    EXPECT_EQ(device()->getVersion(), "");
    EXPECT_EQ(device()->getAppRoot(), "");
    EXPECT_EQ(device()->getUserRoot(), userFolder());
    EXPECT_TRUE(log.contains("CVERROR::CVDevice::prepareVersion"));
}

TEST_F(DeviceTest, OrientationAndFirstCallAreStoredAsGiven) {
    device()->orientationChanged(3);
    EXPECT_EQ(device()->getOrientation(), 3);
    device()->setFirstCallEnd();
    EXPECT_FALSE(device()->isFirstCall());
}

}  // namespace
