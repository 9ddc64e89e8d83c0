/*
 * Runs the test harness screen: a coloured background with a row of menu buttons, a way back to
 * the home scene and one open sample panel at a time. A button press stores its tag and calls
 * resetDraw, which rebuilds the background, measures the space left between menu and back button
 * and creates the chosen panel in it. Entering the screen and a frame size notification take the
 * same path, so the open panel survives both. The measured space is kept in static storage, where
 * panels read it through panelArea() without knowing the layer.
 */
#include "CVTest/CVTestLayer.h"

#include <algorithm>

#include "CVTest/CVColorTests.h"
#include "CVTest/CVTestBackground.h"
#include "CVTest/CVTestButton.h"
#include "CVTest/CVTestDevice.h"
#include "CVTest/CVTestUi.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Menu.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVLayerColor.h"

namespace {

// A function-local static is built on first use, so the factory can be set from any start-up code
// whatever the order of static initialisation. It is empty until then.
CVTestLayer::SceneFactory& homeSceneFactory() {
    static CVTestLayer::SceneFactory factory;
    return factory;
}

constexpr const char* kSquare = "cvui/cv-vuikit-square9.png";
constexpr const char* kBorder = "cvui/cv-vuikit-border9.png";
constexpr int kMenuButtons = 9;
// The background's own fill is its child at z 1: what is drawn on it stands
// one z-order higher so that it shows, in the same order among itself.
constexpr int kOnFill = 1;

// What each menu button opens: the panel (null for none), and its message.
struct PanelEntry {
    std::function<engine::Node*(CVTestLayer*)> make;
    const char* message;
};

template <class Panel>
engine::Node* withResetDraw(Panel* panel) {
    // Must run before the panel is returned: these panels draw their background in resetDraw and
    // not in their creation. A null panel passes through.
    if (panel) panel->resetDraw();
    return panel;
}

// The tag must lie in the button range, because it is turned into an array index unchecked;
// callers test it with isPanelTag first. Entries stand in menu order, so entry 0 belongs to the
// first button, which only clears the screen.
const PanelEntry& panelFor(int tag) {
    static const PanelEntry kPanels[kMenuButtons] = {
        {nullptr, "Cleaned"},
        {[](CVTestLayer* layer) { return withResetDraw(CVTestUi::create(layer)); }, "CVTestUi: some UI tests"},
        {[](CVTestLayer*) -> engine::Node* { return CVTestButton::create(); }, "CVTestButton: some button 1 tests"},
        {[](CVTestLayer*) -> engine::Node* { return CVTestButton2::create(); }, "CVTestButton: some button 2 tests"},
        {[](CVTestLayer*) -> engine::Node* { return CVTestButton3::create(); }, "CVTestButton: some button 3 tests"},
        {[](CVTestLayer* layer) { return withResetDraw(CVTestDevice::create(layer)); },
         "CVTestDevice: some device tests"},
        {[](CVTestLayer* layer) { return withResetDraw(CVTestCpp::create(layer)); },
         "CVTestCpp: some code tests (value map)"},
        {[](CVTestLayer*) -> engine::Node* { return CVColorTests::create(); }, "UI Color tests"},
        {[](CVTestLayer*) -> engine::Node* { return TestColors::create(); }, "App Color tests"},
    };
    return kPanels[tag - CVTestLayer::kFirstButtonTag];
}

bool isPanelTag(int tag) { return tag >= CVTestLayer::kFirstButtonTag && tag <= CVTestLayer::kLastButtonTag; }

// False for the first button, which has a valid tag but no panel to make.
bool entryOpensPanel(int tag) { return isPanelTag(tag) && panelFor(tag).make != nullptr; }

constexpr int kMenuTag = 13010005;
constexpr int kBackButtonTag = 13010006;
constexpr int kTestPictureTag = 13010007;

engine::Rect& lastPanelArea() {
    static engine::Rect area;
    return area;
}

engine::Rect& lastBackButtonBox() {
    static engine::Rect box;
    return box;
}

}  // namespace

engine::Rect CVTestLayer::panelArea() {
    const engine::Rect& area = lastPanelArea();
    // An empty area means that no harness is on screen or that menu and back button leave no room.
    // The whole visible screen is returned in both cases, so panels never divide up a zero height.
    if (area.size.width > 0 && area.size.height > 0) return area;
    CVDevice* device = CVDevice::shared();
    return engine::Rect(device->getOrigin(), engine::Size(device->sizeWidth(), device->sizeHeight()));
}

engine::Rect CVTestLayer::backButtonBox() { return lastBackButtonBox(); }

engine::Scene* CVTestLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    CVTestLayer* layer = engine::createDefault<CVTestLayer>();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

void CVTestLayer::setHomeSceneFactory(SceneFactory factory) { homeSceneFactory() = std::move(factory); }

bool CVTestLayer::init() {
    if (!CVLayer::init()) return false;
    CVDevice* device = CVDevice::shared();
    if (CVLayerColor* background = CVLayerColor::create({42, 137, 255, 255}, device->sizeWidth(),
                                                        device->sizeHeight())) {
        addChild(background, 0, kBackgroundTag);
    }
    // Both labels start empty and are only found again by tag; resetDraw and openSelectedPanel
    // give them text and position.
    if (engine::Label* size = CVHelp::createSysLabel("")) addChild(size, 1, kSizeLabelTag);
    if (engine::Label* message = CVHelp::createSysLabel("")) addChild(message, 1, kMessageLabelTag);
    CVNotification::shared()->setNotificationListener(this, "CVTestLayer");
    return true;
}

// The layer holds its own reference to the listener, which has to be given back here.
CVTestLayer::~CVTestLayer() { removeAccelerometerListener(); }

void CVTestLayer::onExit() {
    // Panels made with no harness on the screen lay out on the whole visible area.
    lastPanelArea() = engine::Rect::ZERO;
    lastBackButtonBox() = engine::Rect::ZERO;
    CVLayer::onExit();
}

void CVTestLayer::onEnter() {
    CVLayer::onEnter();
    // Drawn on each entry and not in init, because onExit clears the measured area and it has to
    // be filled again before a panel is made.
    resetDraw();
}

void CVTestLayer::resetDraw() {
    CVDevice* device = CVDevice::shared();
    setContentSize(device->getWinSize());
    // Read before anything is drawn, as the marks, menu, ruler and bottom labels all use it.
    _padding = device->getPadding();
    if (engine::Node* background = getChildByTag(kBackgroundTag)) {
        // Also takes away the previous menu, ruler, picture and back button, so the calls below
        // start from the bare fill.
        resetTestBackground(background, device->getWinSize(), device->getOrigin());
        drawDecorations(background);
        // The menu is built first, as the argument, and its right end tells the ruler where free
        // space begins.
        addRuler(background, addMenu(background));
        addBackButton(background);
        // Needs the menu, picture and back button in place, and must come before
        // openSelectedPanel, since panels read the area while they are created.
        updatePanelArea(background);
        // Clears the whole range because the selected tag has already changed by now and no longer
        // names the panel that was open.
        for (int tag = kFirstButtonTag; tag <= kLastButtonTag; ++tag) CVHelp::removeByTag(this, tag);
        openSelectedPanel();
    }
    setLabelString(engine::format("size: %i x  %i", static_cast<int>(device->sizeWidth()),
                                  static_cast<int>(device->sizeHeight())));
}

// Corner marks and the test picture.
void CVTestLayer::drawDecorations(engine::Node* background) {
    CVDevice* device = CVDevice::shared();
    const float w = device->sizeWidth();
    const float h = device->sizeHeight();
    const float p = _padding;
    for (const engine::Vec2& corner : {engine::Vec2(0, 0), engine::Vec2(w - p, 0), engine::Vec2(w - p, h - p),
                                       engine::Vec2(0, h - p)}) {
        if (CVLayerColor* mark = CVLayerColor::create({255, 255, 255, 255}, p, p)) {
            mark->setPosition(corner);
            background->addChild(mark, kOnFill, kCornerTag);
        }
    }
    if (engine::Sprite* picture = engine::Sprite::create("cvtest/cv-test.png")) {
        picture->setAnchorPoint(engine::Vec2::ZERO);
        picture->setPosition(p, p);
        background->addChild(picture, kOnFill, kTestPictureTag);
    }
}

// Draws the screen diagonal as text with a one-inch bar below it, centred between the end of the
// menu and the right side of the screen.
void CVTestLayer::addRuler(engine::Node* background, const engine::Vec2& menuEnd) {
    // The diagonal and the bar stand where the panels are laid out: drawn
    // only while none is open.
    if (entryOpensPanel(_selectedTag)) return;
    CVDevice* device = CVDevice::shared();
    engine::Vec2 centre((menuEnd.x + device->sizeWidth()) / 2, menuEnd.y);
    engine::Label* diagonal = CVHelp::createSysLabel(engine::format("1\" on %.2f\" device", device->computeDiagonal()));
    if (diagonal) {
        diagonal->setSystemFontSize(device->getFontSize());
        diagonal->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        // A narrow screen has no room right of the menu: the row above it, centred.
        const float half = std::max(diagonal->getContentSize().width, device->oneInchPixelValue()) / 2;
        // With the menu ending at 300, a padding of 10 and a width of 500, the centre is 400. A
        // half width of 80 starts at 320 and fits; a half width of 100 would start at 300, short
        // of 310, so the centre moves to 250 and above the menu.
        if (centre.x - half < menuEnd.x + _padding) {
            centre = engine::Vec2(device->sizeWidth() / 2, menuEnd.y + 2 * diagonal->getContentSize().height + 20);
        }
        diagonal->setPosition(centre);
        background->addChild(diagonal, kOnFill + 1);
    }
    if (engine::Scale9Sprite* bar = engine::Scale9Sprite::create(kSquare)) {
        bar->setContentSize(engine::Size(device->oneInchPixelValue(), 4));
        // Uses the centre as it stands after the check above, so the bar moves along with the
        // label.
        bar->setPosition(centre.x, centre.y - 20);
        background->addChild(bar, kOnFill);
    }
}

// Builds the button row and returns its right end and vertical centre, from which the ruler is
// placed.
engine::Vec2 CVTestLayer::addMenu(engine::Node* background) {
    engine::Vector<engine::ui::MenuItem*> items;
    for (int i = 0; i < kMenuButtons; ++i) {
        engine::ui::MenuItemImage* item =
            engine::ui::MenuItemImage::create(kSquare, kBorder, [this](engine::Ref* sender) { buttonAction(sender); });
        if (!item) continue;
        // The tag comes from the loop counter and not from the list size, so a button that could
        // not be made does not shift the panels of those after it.
        item->setTag(kFirstButtonTag + i);
        items.pushBack(item);
    }
    if (items.empty()) return engine::Vec2(0, _padding + 10);
    const engine::Size first = items.at(0)->getContentSize();
    // With nine buttons 40 wide and 40 high and a padding of 10, the centre is (236, 80). Half the
    // row is 220, so it spans 16 to 456 and 456 is returned as its end.
    const engine::Vec2 at((kMenuButtons * first.width + kMenuButtons * _padding) / 2 + 11,
                          _padding + 10 + 1.5f * first.height);
    // Counts the buttons really made, so the returned end stays right when some are missing.
    const float halfWidth = (items.size() * first.width + (items.size() - 1) * _padding) / 2;
    engine::ui::Menu* menu = engine::ui::Menu::createWithArray(items);
    if (!menu) return at;
    menu->alignItemsHorizontallyWithPadding(_padding);
    menu->setPosition(at);
    background->addChild(menu, kOnFill + 1, kMenuTag);
    return engine::Vec2(at.x + halfWidth, at.y);
}

void CVTestLayer::addBackButton(engine::Node* background) {
    CVButton* back = CVButton::buttonWithTitle("BACK IN THE GAME", 0);
    if (!back) return;
    CVDevice* device = CVDevice::shared();
    back->setPosition(device->sizeWidth() / 2, device->sizeHeight() - back->getContentSize().height);
    back->addTouchEventListener([](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // The listener is told of every phase of a touch; acting on the end alone switches the
        // scene once per tap.
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // Looked up at the moment of the tap, so a factory set after this button was drawn still
        // counts. With no factory, or one that returns null, the harness stays on screen and logs
        // it.
        const SceneFactory& factory = homeSceneFactory();
        engine::Scene* home = factory ? factory() : nullptr;
        if (!home) {
            engine::log("CVTestLayer: no home scene to go back to");
            return;
        }
        engine::Director::getInstance()->replaceScene(engine::TransitionSlideInL::create(0.0f, home));
    });
    background->addChild(back, kOnFill + 1, kBackButtonTag);
}

// Takes as bottom the highest top edge among menu buttons and picture, and as top the lower edge
// of the back button, all in world coordinates. On a screen 600 high with buttons up to 100, the
// picture up to 140 and the back button at 560, the area runs from 140 to 560.
void CVTestLayer::updatePanelArea(engine::Node* background) {
    engine::Node* menu = background->getChildByTag(kMenuTag);
    engine::Node* back = background->getChildByTag(kBackButtonTag);
    CVDevice* device = CVDevice::shared();
    const engine::Vec2 origin = device->getOrigin();
    float bottom = origin.y;
    float top = origin.y + device->sizeHeight();
    if (menu) {
        // The buttons are measured one by one, and each box is converted from the menu's
        // coordinates to the world's.
        for (engine::Node* item : menu->getChildren()) {
            const engine::Rect box = item->getBoundingBox();
            bottom = std::max(bottom, menu->convertToWorldSpace(engine::Vec2(0, box.getMaxY())).y);
        }
    }
    // The test picture under the menu shows whole.
    if (engine::Node* picture = background->getChildByTag(kTestPictureTag)) {
        const engine::Rect box = picture->getBoundingBox();
        bottom = std::max(bottom, background->convertToWorldSpace(engine::Vec2(0, box.getMaxY())).y);
    }
    // Cleared first, so a missing back button leaves an empty box and not the one from the last
    // drawing.
    lastBackButtonBox() = engine::Rect::ZERO;
    if (back) {
        const engine::Rect box = back->getBoundingBox();
        const engine::Vec2 low = background->convertToWorldSpace(box.origin);
        lastBackButtonBox() = engine::Rect(low, box.size);
        top = std::min(top, low.y);
    }
    // Clamped at zero when the two edges cross; panelArea() then falls back to the visible screen.
    lastPanelArea() = engine::Rect(origin.x, bottom, device->sizeWidth(), std::max(top - bottom, 0.0f));
}

void CVTestLayer::openSelectedPanel() {
    // Nothing is opened until a menu button has set a tag within the range.
    if (!isPanelTag(_selectedTag)) return;
    const PanelEntry& entry = panelFor(_selectedTag);
    engine::Node* panel = entry.make ? entry.make(this) : nullptr;
    // Set even when no panel results, which is how the first button reports "Cleaned".
    setMessaString(entry.message);
    // The panel takes the tag of its button, by which the next resetDraw finds and removes it.
    if (panel) addChild(panel, kPanelZOrder, _selectedTag);
}

void CVTestLayer::buttonAction(engine::Ref* sender) {
    engine::log("CVTestLayer::buttonAction");
    // A sender that is not a node leaves the selection as it was, and the current panel is simply
    // rebuilt.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) _selectedTag = node->getTag();
    resetDraw();
}

void CVTestLayer::placeBottomLabel(int tag, const std::string& text, int linesUp) {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(tag));
    if (!label) return;
    CVDevice* device = CVDevice::shared();
    // Font size and text are set before the label is measured, since both change the width and
    // height used below.
    label->setSystemFontSize(device->getFontSize());
    label->setString(text);
    const engine::Vec2 origin = device->getOrigin();
    // A line taller than the padding would lay the two labels over each other.
    const float line = std::max(_padding, label->getContentSize().height);
    label->setPosition(origin.x + 3 * _padding + label->getContentSize().width / 2,
                       origin.y + _padding + linesUp * line);
}

void CVTestLayer::setMessaString(const std::string& text) { placeBottomLabel(kMessageLabelTag, text, 0); }

void CVTestLayer::setLabelString(const std::string& text) { placeBottomLabel(kSizeLabelTag, text, 1); }

void CVTestLayer::newNotification(const std::string& name) {
    engine::log("CVTestLayer::newNotification %s", name.c_str());
    if (name != "FRAMESIZE") return;
    engine::log("  > framesize change");
    // The whole screen is laid out again for the new size, and the selected panel is created anew
    // in the new area.
    resetDraw();
}

void CVTestLayer::addAccelerometerListener() {
    // A second call changes nothing, so only one listener is ever registered and retained.
    if (_accelerometerListener) return;
    engine::Device::setAccelerometerEnabled(true);
    _accelerometerListener = engine::EventListenerAcceleration::create([](engine::Acceleration*, engine::Event*) {});
    if (!_accelerometerListener) return;
    // The member is a plain pointer, so the layer takes its own reference to keep the listener
    // alive until removeAccelerometerListener releases it.
    _accelerometerListener->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_accelerometerListener, this);
}

void CVTestLayer::removeAccelerometerListener() {
    if (!_accelerometerListener) return;
    // Unregistered before the release, so the pointer is still valid when the dispatcher receives
    // it.
    if (getEventDispatcher()) getEventDispatcher()->removeEventListener(_accelerometerListener);
    _accelerometerListener->release();
    // Cleared so that the destructor does not release it again after an explicit call, and so that
    // a listener can be added anew.
    _accelerometerListener = nullptr;
}
