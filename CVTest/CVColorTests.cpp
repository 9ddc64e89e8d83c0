/*
 * Builds two palette pages from one table of named colours: CVColorTests shows the first 31
 * entries and TestColors the rest. Both init methods hand their slice to layOutSwatches, which
 * sizes the page to the screen and stacks one swatch per colour in columns. The addColor methods
 * all end in addColor3B, so the look of a swatch is decided there.
 */
#include "CVTest/CVColorTests.h"

#include <span>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVColors.h"

namespace {

constexpr size_t kToolkitColourCount = 31;
constexpr const char* kSwatchPicture = "cvui/cv-slider-circle.png";
constexpr float kRowPitch = 28.0f;
constexpr float kTopMargin = 60.0f;
constexpr float kColumnFloor = 160.0f;
constexpr float kColumnWidth = 300.0f;
constexpr float kSwatchIndent = 40.0f;

// Columns from the top of the visible screen: rows 28 apart; once the cursor
// has fallen below 160 the next swatch opens a column 300 to the right.
void layOutSwatches(engine::Node* panel, std::span<const CVNamedColor> colours) {
    CVDevice* device = CVDevice::shared();
    panel->setContentSize(device->getWinSize());
    panel->setPosition(device->getOrigin());
    const float top = device->sizeHeight() - kTopMargin;
    float cursor = top;
    float columnX = 0.0f;
    float previousHeight = 0.0f;
    for (const CVNamedColor& named : colours) {
        // The test looks at the previous swatch's cursor, so the last row of a column may end
        // below the floor. With a top of 580 and swatches of zero height, rows stand at 552, 524
        // and so on down to 132, and the 17th swatch opens the next column.
        if (cursor < kColumnFloor) {
            columnX += kColumnWidth;
            cursor = top;
            previousHeight = 0.0f;
        }
        engine::Node* swatch = CVColorTests::addColor4B(std::string(named.name), named.color);
        // Skipped before the cursor moves, so a failed swatch leaves no gap.
        if (!swatch) continue;
        cursor -= previousHeight + kRowPitch;
        const engine::Size size = swatch->getContentSize();
        swatch->setPosition(columnX + kSwatchIndent + size.width / 2, cursor - size.height / 2);
        panel->addChild(swatch);
        previousHeight = size.height;
    }
}

}  // namespace

CVColorTests* CVColorTests::create() { return engine::createDefault<CVColorTests>(); }

bool CVColorTests::init() {
    if (!engine::Node::init()) return false;
    // The palette must hold at least 31 entries, as first() requires.
    layOutSwatches(this, std::span(CV_NAMED_COLORS).first(kToolkitColourCount));
    return true;
}

engine::Node* CVColorTests::addColor3B(const std::string& name, const engine::Color3B& color) {
    engine::Node* swatch = engine::Node::create();
    if (!swatch) return nullptr;
    float circleRight = 0.0f;
    if (engine::Sprite* circle = engine::Sprite::create(kSwatchPicture)) {
        circle->setColor(color);
        swatch->addChild(circle);
        // Stays 0 when the picture can't be loaded, and the name then starts at the node's origin.
        circleRight = circle->getContentSize().width / 2;
    }
    if (engine::Label* label = CVHelp::createSysLabel(name)) {
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPosition(circleRight, 0.0f);
        swatch->addChild(label);
    }
    return swatch;
}

engine::Node* CVColorTests::addColor4B(const std::string& name, const engine::Color4B& color) {
    return addColor3B(name, engine::Color3B(color.r, color.g, color.b));
}

engine::Node* CVColorTests::addColor4F(const std::string& name, const engine::Color4F& color) {
    // Truncates, so 0.5 gives 127. Channels must lie within 0 to 1 to fit the byte.
    auto channel = [](float value) { return static_cast<uint8_t>(value * 255.0f); };
    return addColor3B(name, engine::Color3B(channel(color.r), channel(color.g), channel(color.b)));
}

TestColors* TestColors::create() { return engine::createDefault<TestColors>(); }

bool TestColors::init() {
    if (!engine::Node::init()) return false;
    layOutSwatches(this, std::span(CV_NAMED_COLORS).subspan(kToolkitColourCount));
    return true;
}
