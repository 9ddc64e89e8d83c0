/*
 * Builds the button sample pages of the test harness. CVTestButton stacks three white rows, each
 * holding a segmented button, and CVTestButton2 flows a set of single buttons into columns. Both
 * place their content inside CVTestLayer::panelArea(), which they read once during init, so the
 * harness must have measured that area before it creates them. CVTestButton3 only takes the screen
 * size.
 */
#include "CVTest/CVTestButton.h"

#include <algorithm>
#include <vector>

#include "CVTest/CVTestLayer.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVMultiButton.h"

namespace {

constexpr const char* kHeaderBack = "cvui/cv-table-header-back.png";
const engine::Size kSmallButton(160.0f, 20.0f);
constexpr float kColumnIndent = 30.0f;
constexpr float kColumnGap = 10.0f;
constexpr int kRows = 3;

bool initOnVisibleSize(engine::Node* node) {
    // The qualified call skips virtual dispatch. A plain node->init() would land in the panel's
    // own init, which calls this helper, and never return.
    if (!node->engine::Node::init()) return false;
    node->setContentSize(CVDevice::shared()->getWinSize());
    return true;
}

// Makes the buttons in display order. The keep helper drops whatever a factory failed to make, so
// the caller can use every entry without a null check.
std::vector<engine::Node*> sampleButtons() {
    std::vector<engine::Node*> buttons;
    auto keep = [&](engine::Node* button) {
        if (button) buttons.push_back(button);
    };
    keep(CVButton::buttonWithTitleSizeAndColors("With colors bt", kSmallButton, {10, 222, 29}, {0, 183, 211},
                                                {222, 0, 49}, {0, 183, 211}, {10, 222, 29}));
    keep(CVButton::buttonWithTitle("With title bt inv", 1));
    keep(CVButton::buttonWithTitleAndSize("With title and size bt", kSmallButton, 0));
    if (CVButton* add = CVButton::createWithImage("cvui/cv-add.png", engine::Size::ZERO, 1)) {
        add->colorImage({0, 183, 211});
        keep(add);
    }
    if (CVButton* close = CVButton::createWithImageAlone("cvui/cv-table-close-circle.png", engine::Size::ZERO)) {
        close->setScaleType(CV_BT_ScaleType_Basic);
        // Scaled before the caller measures it, so the column is laid out with the final size.
        close->setScale(CVDevice::shared()->basicButtonScaledHeight(false));
        keep(close);
    }
    keep(CVButton::createWithImageAloneAndSelected("ui/options-button-small.png",
                                                   "ui/options-button-small-selected.png", engine::Size::ZERO));
    keep(CVButton::createWithTitleAndImage("With title and img", "cvui/cv-folder.png", kSmallButton, 4));
    keep(CVButton::warningButtonWithTitle("Warning bt", kSmallButton));
    return buttons;
}

}  // namespace

CVTestButton* CVTestButton::create() { return engine::createDefault<CVTestButton>(); }

bool CVTestButton::init() {
    if (!initOnVisibleSize(this)) return false;
    CVDevice* device = CVDevice::shared();
    // Set before the three test methods run, since they size their buttons by it and addRow sizes
    // and places the white rows by it.
    _buttonArea = engine::Size(0.7f * device->sizeWidth(), 2.0f * device->getCellHeight());
    testImageOnly();
    testTextOnly();
    testTextImage();
    return true;
}

// Centres a row in its slot. With a free area 600 high each slot is 200, so rowsUp 2 puts the
// centre 500 above the bottom of the area, and half the row height is then taken off to get the
// row's lower edge.
void CVTestButton::addRow(int rowsUp, engine::Node* button, int z) {
    CVDevice* device = CVDevice::shared();
    CVLayerColor* row = CVLayerColor::create({255, 255, 255, 255}, _buttonArea.width, _buttonArea.height);
    if (!row) return;
    const engine::Vec2 origin = device->getOrigin();
    // Rows spread evenly over the harness's free area, bottom up.
    const engine::Rect area = CVTestLayer::panelArea();
    const float slot = area.size.height / kRows;
    row->setPosition(origin.x + device->sizeWidth() - _buttonArea.width,
                     area.getMinY() + (rowsUp + 0.5f) * slot - _buttonArea.height / 2);
    // Added before the button is checked, so a button that could not be made still leaves its
    // white row visible.
    addChild(row, 0);
    if (!button) return;
    button->setPosition(CVHelp::cellDecoratorPositionAtRight(_buttonArea, button->getBoundingBox().size));
    row->addChild(button, z);
}

void CVTestButton::testImageOnly() {
    CVMultiButton* button = CVMultiButton::createWithImage({kHeaderBack, kHeaderBack, kHeaderBack}, _buttonArea,
                                                           engine::Size(_buttonArea.height, _buttonArea.height), true);
    if (button) button->setButtonSelected(1);
    addRow(2, button, 2);
}

void CVTestButton::testTextOnly() {
    CVMultiButton* button = CVMultiButton::createWithText({"Button A", "Button B"}, _buttonArea, true, 1.6f);
    if (button) button->setButtonSelected(1);
    addRow(1, button, 1);
}

void CVTestButton::testTextImage() {
    CVMultiButton* button =
        CVMultiButton::createWithBoth({"Button A", "Button B"}, {kHeaderBack, kHeaderBack}, _buttonArea, true);
    if (button) button->setButtonSelected(1);
    addRow(0, button, 1);
}

CVTestButton2* CVTestButton2::create() { return engine::createDefault<CVTestButton2>(); }

bool CVTestButton2::init() {
    if (!initOnVisibleSize(this)) return false;
    CVDevice* device = CVDevice::shared();
    const engine::Vec2 origin = device->getOrigin();
    const engine::Rect area = CVTestLayer::panelArea();
    float top = area.getMaxY() - kColumnGap;
    float left = origin.x + kColumnIndent;
    // Zero means the current column is still empty. A button taller than the whole area is then
    // placed anyway, instead of opening one empty column after another.
    float widest = 0.0f;
    for (engine::Node* button : sampleButtons()) {
        const engine::Rect box = button->getBoundingBox();
        // A button that would reach below the area starts the next column.
        if (widest > 0 && top - box.size.height < area.getMinY()) {
            top = area.getMaxY() - kColumnGap;
            left += widest + kColumnIndent;
            widest = 0.0f;
        }
        // Distance from the button's position to the lower left corner of its box, which makes the
        // placement independent of anchor and scale. A 100 by 20 box centred on its position gives
        // (-50, -10); with left 30 and top 490 the button goes to (80, 480) and its box spans 30
        // to 130 and 470 to 490.
        const engine::Vec2 anchorOffset(box.origin.x - button->getPositionX(), box.origin.y - button->getPositionY());
        // Left edge at the column, top edge at the cursor.
        button->setPosition(left - anchorOffset.x, top - box.size.height - anchorOffset.y);
        addChild(button);
        top -= box.size.height + kColumnGap;
        widest = std::max(widest, box.size.width);
    }
    return true;
}

CVTestButton3* CVTestButton3::create() { return engine::createDefault<CVTestButton3>(); }

bool CVTestButton3::init() { return initOnVisibleSize(this); }
