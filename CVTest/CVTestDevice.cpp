/*
 * Provides two diagnostic panels. CVTestDevice draws its page of system, screen, app and folder
 * facts once, while it is initialised, and its systemTests writes a series of platform answers to
 * the log instead. CVTestCpp runs its code test while it is created and draws nothing until
 * resetDraw. Both panels share replaceBackground and setLabelAt, which find their nodes by the
 * tags each panel passes in.
 */
#include "CVTest/CVTestDevice.h"

#include "CVTest/Cpp/CVTestVexa.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNodeMaker.h"
#include "platform/CVSystem.h"
#include "platform/CVSystemContext.h"
#include "toolkit/CVLayerColor.h"

namespace {

const engine::Color4B kBlack{0, 0, 0, 255};
const engine::Color4B kHeadingGrey{179, 179, 179, 255};
const engine::Color4B kTranslucentWhite{255, 255, 255, 100};

// A centred text label of the page.
engine::Label* pageLabel(engine::Node* page, const std::string& text, float fontSize, const engine::Color4B& colour) {
    // May return null. The two edge helpers below accept that, so their calls can wrap this one
    // directly.
    engine::Label* label = CVNodeMaker::titleWithString(text);
    if (!label) return nullptr;
    label->setSystemFontSize(fontSize);
    label->setTextColor(colour);
    page->addChild(label);
    return label;
}

void placeLeftEdge(engine::Label* label, float x, float y) {
    if (!label) return;
    // Labels are positioned by their centre, so half the width is added: a label 80 wide with its
    // left edge at 100 goes to 140. The right edge variant subtracts the half and would give 60.
    label->setPosition(x + label->getContentSize().width / 2, y);
}

void placeRightEdge(engine::Label* label, float x, float y) {
    if (!label) return;
    label->setPosition(x - label->getContentSize().width / 2, y);
}

void addSeparator(engine::Node* page, const engine::Size& size, float y) {
    // At 95 percent of the width and shifted by 2.5 percent, the line is centred: on a page 400
    // wide it is 380 long with 10 free on each side.
    CVLayerColor* line = CVNodeMaker::tinyBorderWithSize(engine::Size(0.95f * size.width, 0.95f * size.height));
    if (!line) return;
    line->setPosition(0.025f * size.width, y * size.height);
    page->addChild(line, 300);
}

void logOkKo(const char* name, bool ok) { engine::log("  > %s %s", name, ok ? "OK" : "KO"); }

// A translucent white background of the visible size under `tag`.
void replaceBackground(engine::Node* panel, int tag, const engine::Vec2& position) {
    // Removing the old background first keeps repeated redraws from piling up translucent layers,
    // which would make the page more and more opaque.
    CVHelp::removeByTag(panel, tag);
    CVDevice* device = CVDevice::shared();
    CVLayerColor* background = CVLayerColor::create(kTranslucentWhite, device->sizeWidth(), device->sizeHeight());
    if (!background) return;
    background->setPosition(position);
    panel->addChild(background, 0, tag);
}

void setLabelAt(engine::Node* panel, int tag, const std::string& text, const engine::Vec2& origin) {
    // Gives null both when no child has the tag and when the child is not a label; the call then
    // does nothing.
    auto* label = dynamic_cast<engine::Label*>(panel->getChildByTag(tag));
    if (!label) return;
    // The text goes in before the size is read, because the position below depends on the width
    // and height of the new text.
    label->setString(text);
    const float padding = CVDevice::shared()->getPadding();
    label->setPosition(origin.x + 4 * padding + label->getContentSize().width / 2,
                       origin.y + padding + label->getContentSize().height / 2);
}

}  // namespace

CVTestDevice* CVTestDevice::create(engine::Node* /*layer*/) {
    return engine::createWith<CVTestDevice>([](CVTestDevice* panel) { return panel->initTest(); });
}

bool CVTestDevice::initTest() {
    if (!initWithTitleAndDismissString(CVLocalization::getString("Help", ""), CVLocalization::getString("Cancel", ""),
                                       false)) {
        return false;
    }
    // Runs only after the base has been set up with its title and dismiss text, since it lays out
    // and fills the base's content page.
    iniTestDevice();
    return true;
}

// A frame of 1170 by 2532, a diagonal of 6.06 and a visible size of 390 by 844 give " - 1170x2532
// - 6.06" | size:390x844". The sizes are cut to whole numbers, not rounded.
std::string CVTestDevice::deviceText() {
    CVDevice* device = CVDevice::shared();
    const engine::Size frame = device->getFrameSize();
    return engine::format(" - %ix%i - %.2f\" | size:%ix%i", static_cast<int>(frame.width),
                          static_cast<int>(frame.height), device->computeDiagonal(),
                          static_cast<int>(device->sizeWidth()), static_cast<int>(device->sizeHeight()));
}

void CVTestDevice::iniTestDevice() {
    engine::log("CVDebugNode::init");
    CVDevice* device = CVDevice::shared();
    // The layout is prepared before the content page is fetched, as everything below is measured
    // from that page's size. Without a page the panel stays empty but its creation still succeeds.
    prepareLayoutWithSize(device->getParentControlNodeSize());
    engine::Node* page = getContentSprite(false);
    if (!page) return;
    const engine::Size s = page->getContentSize();
    const float p = device->getPadding();
    const float f = device->getFontSize();
    // The page is split into fifths: section titles end one padding before the first fifth and
    // their values start at it. With a width of 500 and a padding of 10, titles end at 90 and
    // values begin at 100.
    const float column = s.width / 5;

    if (auto* heading = pageLabel(page, CVLocalization::getString("Have a suggestion,...", ""), 0.8f * f, kBlack)) {
        heading->setPosition(0.5f * s.width, 0.95f * s.height);
    }
    if (auto* second = pageLabel(page, "", f, kBlack)) second->setPosition(0.5f * s.width, 0.9f * s.height);

    struct Section {
        const char* title;
        std::string text;
        float separatorY;
        float y;
    };
    // Both numbers are fractions of the page height. Each separator value is 0.05 above that of
    // its text, and sections follow each other in steps of 0.1.
    const Section sections[] = {
        {"SYSTEM", CVSystem::systemName() + " ", 0.85f, 0.8f},
        {"DEVICE", deviceText(), 0.75f, 0.7f},
        {"APP",
         AppMapper::bundleAppId() + " - " + AppMapper::appShortType() + " - " +
             engine::format("v:%s", device->getVersion().c_str()),
         0.65f, 0.6f},
    };
    for (const Section& section : sections) {
        addSeparator(page, s, section.separatorY);
        placeRightEdge(pageLabel(page, section.title, f, kHeadingGrey), column - p, section.y * s.height);
        placeLeftEdge(pageLabel(page, section.text, 0.8f * f, kBlack), column, section.y * s.height);
    }

    const std::string folders =
        "root: " + device->getAppRoot() + "\n" + "data: " + device->getUserRoot() + "\n\n";
    if (auto* label = pageLabel(page, folders, 0.7f * f, kBlack)) {
        // The width limit is set before the size is read for placing, since wrapping changes the
        // height. Starting at one fifth and 3.6 fifths wide, the block leaves 0.4 of a fifth free
        // on the right. Its top edge sits at half the page height.
        label->setDimensions(3.6f * column, 0.0f);
        label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        label->setPosition(column + label->getContentSize().width / 2,
                           0.5f * s.height - label->getContentSize().height / 2);
    }
}

void CVTestDevice::resetDraw() { replaceBackground(this, kBackgroundTag, CVDevice::shared()->getOrigin()); }

void CVTestDevice::setLabelString(const std::string& text) {
    setLabelAt(this, kLabelTag, text, CVDevice::shared()->getOrigin());
}

// Runs straight through: a KO is logged and does not stop the later calls. The external path is
// read once and used again for the existence check and both listings. The spell check and the
// permission request are only triggered; nothing they return is logged here.
void CVTestDevice::systemTests() {
    engine::log("CVTestDevice::systemTests");
    CVSystemContext* context = CVSystemContext::shared();
    logOkKo("isOnline", context->isOnline());
    engine::log("  > packageName %s", context->packageName().c_str());
    context->spellCheck("mondy");
    context->requestPermission(0);
    engine::log("  > javaCommunicationTest %s", CVSystem::javaCommunicationTest().c_str());
    const std::string external = CVSystem::externalPath();
    engine::log("  > externalPath %s", external.c_str());
    logOkKo("isOkToWriteOnExternal", CVSystem::isOkToWriteOnExternal());
    logOkKo("isOkToReadOnExternal", CVSystem::isOkToReadOnExternal());
    logOkKo("pathExistAt", CVSystem::fileExists(external));
    engine::log("  > megaFreeOnStorage %i", CVSystem::megaFreeOnStorage(CVDevice::shared()->getUserRoot()));
    engine::log("  > buildVersionSdk %s", CVSystem::buildVersionSdk().c_str());
    engine::log("  > deviceInfos %s", CVSystem::deviceInfos().c_str());
    engine::log("  > listDirectory %s", CVSystem::listDirectory(external).c_str());
    engine::log("  > listFiles %s", CVSystem::listFiles(external).c_str());
}

void CVTestDevice::logAndroidPaths() { engine::log("CVTestDevice::logAndroidPaths"); }

CVTestCpp* CVTestCpp::create(engine::Node* layer) {
    return engine::createWith<CVTestCpp>([layer](CVTestCpp* panel) { return panel->initTest(layer); });
}

bool CVTestCpp::initTest(engine::Node* /*layer*/) {
    if (!engine::Node::init()) return false;
    engine::log("CVTestCpp::init");
    // Runs at creation, before the harness calls resetDraw, so each opening of the panel repeats
    // the test.
    doMainTests();
    return true;
}

void CVTestCpp::doMainTests() { CVTestVexa::testValueMap(); }

// Replaces the background and the label, so it can be called repeatedly. The label has a higher
// z-order than the background and must be added before setLabelString, which looks it up by tag
// and places it.
void CVTestCpp::resetDraw() {
    CVDevice* device = CVDevice::shared();
    replaceBackground(this, kBackgroundTag, device->getOrigin());
    CVHelp::removeByTag(this, kLabelTag);
    if (engine::Label* label = CVHelp::createSysLabel("")) {
        label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        addChild(label, 1, kLabelTag);
    }
    setLabelString("");
}

void CVTestCpp::setLabelString(const std::string& text) {
    setLabelAt(this, kLabelTag, text, CVDevice::shared()->getOrigin());
}
