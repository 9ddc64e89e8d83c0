/*
 * Builds the colour, button and device panels one by one and checks their layout by exact
 * positions, then checks the code samples by the lines they log. No panel is added to a scene
 * here; their children are read straight after creation. In the log tests the LogCapture has to
 * exist before the call, as it is what the expectations read. ValueMapTest swaps the shipped
 * resources for a root of its own, and the StringChecks tests need no fixture at all.
 */
#include <algorithm>

#include "CVTest/CVColorTests.h"
#include "CVTest/CVTestButton.h"
#include "CVTest/CVTestDevice.h"
#include "CVTest/Cpp/CVStringTest.h"
#include "CVTest/Cpp/CVTestVexa.h"
#include "HarnessFixture.h"
#include "engine/scene/Sprite.h"
#include "toolkit/CVMultiButton.h"

namespace {

using PanelsTest = HarnessTest;

TEST_F(PanelsTest, ToolkitSwatchesFillTwentyRowsAColumn) {
    CVColorTests* swatches = CVColorTests::create();
    ASSERT_NE(swatches, nullptr);
    const auto& children = swatches->getChildren();
    ASSERT_EQ(children.size(), 31u);
    // Rows go down by 28 from 680, so row 19 lies at 680 - 532 = 148. Index 20 opens the next
    // column, 300 further right and back at the top, which leaves 11 of the 31 swatches there.
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_FLOAT_EQ(children.at(i)->getPositionX(), 40.0f) << i;
        EXPECT_FLOAT_EQ(children.at(i)->getPositionY(), 680.0f - 28.0f * i) << i;
    }
    EXPECT_FLOAT_EQ(children.at(19)->getPositionY(), 148.0f);
    EXPECT_FLOAT_EQ(children.at(20)->getPositionX(), 340.0f);
    EXPECT_FLOAT_EQ(children.at(20)->getPositionY(), 680.0f);
    ASSERT_NE(TestColors::create(), nullptr);
    EXPECT_EQ(TestColors::create()->getChildren().size(), 10u);
}

TEST_F(PanelsTest, SwatchShowsTheRgbPartOfItsColour) {
    struct Case {
        engine::Node* swatch;
        engine::Color3B expected;
    };
    // Alpha is dropped from the four-part colours. A half is 127.5 of 255, and the expected 127
    // means that it is cut, not rounded up.
    const Case cases[] = {
        {CVColorTests::addColor3B("CV_ALMOSTWHITE_COLOR", CV_ALMOSTWHITE_COLOR), {90, 90, 90}},
        {CVColorTests::addColor4B("CV_VIEW_BACK_ROOTNODE_COLOR", CV_VIEW_BACK_ROOTNODE_COLOR), {30, 30, 30}},
        {CVColorTests::addColor4F("half", engine::Color4F(0.5f, 1.0f, 0.0f, 1.0f)), {127, 255, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.swatch, nullptr);
        engine::Sprite* circle = nullptr;
        engine::Label* name = nullptr;
        // Circle and name are told apart by type, so their order among the children doesn't
        // matter.
        for (engine::Node* child : c.swatch->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) circle = sprite;
            if (auto* label = dynamic_cast<engine::Label*>(child)) name = label;
        }
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->getColor(), c.expected);
        ASSERT_NE(name, nullptr);
        // The name starts exactly where the circle ends, without a gap.
        EXPECT_FLOAT_EQ(name->getBoundingBox().getMinX(), circle->getBoundingBox().getMaxX());
    }
}

TEST_F(PanelsTest, ButtonSamplesBuildTheirRowsAndColumn) {
    CVTestButton* rows = CVTestButton::create();
    ASSERT_NE(rows, nullptr);
    EXPECT_FLOAT_EQ(rows->getButtonArea().width, 0.7f * 1024);
    int multiButtons = 0;
    for (engine::Node* row : rows->getChildren()) {
        // Rows may differ in width, but all end at the right edge of the screen.
        EXPECT_FLOAT_EQ(row->getBoundingBox().getMaxX(), 1024.0f);
        for (engine::Node* child : row->getChildren()) multiButtons += dynamic_cast<CVMultiButton*>(child) ? 1 : 0;
    }
    EXPECT_EQ(multiButtons, 3);

    CVTestButton2* column = CVTestButton2::create();
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->getChildren().size(), 8u);
    // The running upper edge for the next button. It starts at 758; a button 60 high would end at
    // 698 and put the next edge at 688. The children must therefore be in order from top to
    // bottom.
    float top = 768.0f - 10.0f;
    for (engine::Node* button : column->getChildren()) {
        const engine::Rect box = button->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), 30.0f, 0.01f);
        EXPECT_NEAR(box.getMaxY(), top, 0.01f);
        top = box.getMinY() - 10.0f;
    }
    ASSERT_NE(CVTestButton3::create(), nullptr);
    // The third sample can be created but has no children.
    EXPECT_TRUE(CVTestButton3::create()->getChildren().empty());
}

TEST_F(PanelsTest, DeviceTextStartsWithADash) {
    const std::string text = CVTestDevice::deviceText();
    // rfind with position 0 can match at the very start only, which makes it a test for the
    // prefix.
    EXPECT_EQ(text.rfind(" - 1024x768 - ", 0), 0u) << text;
    EXPECT_NE(text.find("\" | size:1024x768"), std::string::npos) << text;
    engine::LogCapture log;
    CVTestDevice* panel = CVTestDevice::create(nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log.contains("CVDebugNode::init"));
    panel->resetDraw();
    EXPECT_NE(panel->getChildByTag(CVTestDevice::kBackgroundTag), nullptr);
}

TEST_F(PanelsTest, SystemTestsLogEveryBridgeAnswer) {
    engine::LogCapture log;
    CVTestDevice::systemTests();
    // Only the labels are looked for, not the answers after them or their order, since the answers
    // depend on the machine.
    for (const char* line : {"CVTestDevice::systemTests", "  > isOnline", "  > packageName", "  > externalPath",
                             "  > isOkToWriteOnExternal", "  > pathExistAt", "  > megaFreeOnStorage",
                             "  > listFiles"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

class ValueMapTest : public HarnessTest {
protected:
    // The base SetUp points at the built resources, so the test's own root has to be set after it.
    void SetUp() override {
        HarnessTest::SetUp();
        // The test's own resource root, without the shipped market file.
        files()->setDefaultResourceRootPath(resourceRoot());
        setFrame(1024, 768);
    }
};

TEST_F(ValueMapTest, LogsTheTextsEachApplicationHasAndSkipsTheRest) {
    // The array mixes a map with both texts, an entry that is no map, and a map with a single
    // text.
    writeResource("base/market/market.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>Applications</key><array>
<dict><key>App</key><string>Letters</string><key>Bundle</key><string>org.letters</string></dict>
<string>not a map</string>
<dict><key>Short</key><string>Num</string></dict>
</array></dict></plist>)");
    setFrame(1024, 768);
    engine::LogCapture log;
    CVTestVexa::testValueMap();
    // Comparing the whole list shows that the plain string and the keys missing from the third
    // entry log nothing, not even an empty line.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"  > App Letters", "  > Bundle org.letters", "  > Short Num"}));
}

// No market file is written here, so the lookup finds nothing to read.
TEST_F(ValueMapTest, MissingFileDoesNothing) {
    engine::LogCapture log;
    CVTestVexa::testValueMap();
    EXPECT_TRUE(log.lines().empty());
}

TEST(StringChecks, AFullRunLogsNothing) {
    engine::LogCapture log;
    CVStringTest::doAll();
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(StringChecks, AWrongLetterCountLogsOneLinePerWord) {
    engine::LogCapture log;
    // This text has four letters, not ten, and the empty one below has none. Each call logs a
    // single line with the function name and number passed in, whatever the size of the
    // difference.
    CVStringTest::checkTenLetters("a b ,  cd", "doLetterOfWordStringTest", 7);
    CVStringTest::checkTenLetters("", "doLetterOfWordStringTest", 8);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"CVStringTest.cpp function:doLetterOfWordStringTest line:7",
                                                     "CVStringTest.cpp function:doLetterOfWordStringTest line:8"}));
}

}  // namespace
