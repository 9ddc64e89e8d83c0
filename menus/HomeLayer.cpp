/*
 * Builds the home screen, brings its buttons into view and passes taps on to their actions.
 * Entering prepares the sound and the letter data, builds the buttons and then either plays the
 * intro or shows everything after a short delay. Places are computed on demand from the size and
 * scale of the existing children and from the shared row drops and settings ceiling, so a button
 * has to be added and scaled before it is placed. A change of the window size goes through two
 * delayed steps that rebuild the buttons and show them again.
 */
#include "menus/HomeLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>


#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "letters/CVSvgManager.h"
#include "letters/TracingFontHelper.h"
#include "menus/ScreenParts.h"
#include "menus/SplashLayer.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVNodeMaker.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"
#include "platform/LocalizationHelper.h"
#include "platform/RoSoundPlayer.h"
#include "reports/ProfilesReports.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVTooStretchedMessage.h"

namespace {

// The rate of 3 makes the move start fast and slow down towards its end.
engine::ActionInterval* easeOutMove(float duration, const engine::Vec2& to) {
    return engine::EaseOut::create(engine::MoveTo::create(duration, to), 3.0f);
}

// The home pictures' transparent and shadowed edges: boxes that overlap by
// this much do not show it.
constexpr float kPictureEdge = 4.0f;

engine::Size scaledSize(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

}  // namespace

engine::Scene* HomeLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    HomeLayer* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

HomeLayer* HomeLayer::create() { return engine::createDefault<HomeLayer>(); }

HomeLayer::HomeLayer() { _buttonTags = uiTags(); }

HomeLayer::~HomeLayer() {
    removeChildByTag(kBackgroundTag);
    // Gives back the reference taken in init; the pointer is null when the sound could not be
    // made.
    if (_introSound) _introSound->release();
}

// The tags that hideAllImmediatly walks through. A tag without a child is skipped there, so
// optional buttons can be listed.
const std::vector<int>& HomeLayer::uiTags() {
    static const std::vector<int> tags = {kTitleTag,  kParentsTag,  kUsersTag,     kShapesTag,      kCapitalsTag,
                                          kDigitsTag, kWordsTag,    kSettingsTag,  kWorksheetsTag,  kUserNameTag,
                                          kRobotTag,  kRateStarTag, kMarketingTag, kSmallLettersTag};
    return tags;
}

// In spite of the name, these are the tags of panels, alerts and hints, not of the buttons in
// uiTags.
const std::vector<int>& HomeLayer::getTagsForUI() {
    static const std::vector<int> panels = {kParentsPanelTag,   kProfilesPanelTag,  kSettingsPanelTag,
                                            kWorksheetPanelTag, kMarketingPanelTag, kRateAlertTag,
                                            kNewFeaturesTag,    kRecordHintTag};
    return panels;
}

bool HomeLayer::init() {
    if (!CVHomeLayer::init()) return false;
    TracingFontHelper::shared()->initFromFiles();
    _introSound = RoSoundPlayer::createWithSoundFile("intro-sound-bulle", PX_SoundEffect_None);
    if (_introSound) {
        // Keeps the sound for the buttons of the intro, which play it long after init has
        // returned.
        _introSound->retain();
        _introSound->volume = 0.4;
    }
    return true;
}

void HomeLayer::onEnter() {
    CVHomeLayer::onEnter();
    if (!getScene()) return;
    doBackgroundImage();
    CVNotification::shared()->setNotificationListener(this, "HomeLayer");
    TracingModel::shared()->addModelListener(this);
    // Has to come before startUI, which reads the _introDue that prepareAll sets on the first
    // visit.
    prepareAll();
    startUI();

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    _touchListener = engine::EventListenerTouchOneByOne::create();
    // Claims and swallows the touches that reach this layer, so nothing lying behind the home
    // screen reacts to them.
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    // No field keeps this listener; onExit removes it together with the touch listener through
    // their common target.
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    TracingModel::shared()->redoTracingLayer();
}

void HomeLayer::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // The listener was removed with the line above, so the pointer must not be used again.
    _touchListener = nullptr;
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(getChildByTag(kParticlesTag))) {
        particles->resetSystem();
        particles->removeFromParentAndCleanup(true);
    }
    CVHomeLayer::onExit();
}

// Starts the idle animations without waiting for the intro. _leaving is cleared because
// startPostIntroAnim gives up while it is set, and _postIntro lets later calls of showAllWithDelay
// animate too.
void HomeLayer::activatedSoon() {
    _leaving = false;
    _postIntro = true;
    checkIfShowParentsArrow();
    robotAnimation();
    rateStarAnimation();
}

// The list belongs to the app type and the current font. When the bundle has no such file, the
// data loaded before stays in place.
void HomeLayer::updateSvgDataCacheForFont() {
    const std::string name = "data_svg/" + AppMapper::appShortType() + "." +
                             TracingModel::shared()->svgCurrentFontSubDirectory() + ".svg_list.txt";
    const std::string path = CVFileHelper::bundlePathForFile(name, "");
    if (CVFileHelper::fileExistAtPath(path)) CVSvgManager::shared()->clearAndLoad(path);
}

// With the base "wordsButton" and a style string "abc" the result is "ui/wordsButton-abc.png". The
// small letters pass false for ignoreLoops, while the names made through addFontStyleExtension
// pass true.
std::string HomeLayer::addFontStyleExtensionAndIgnoreFrenchCursiveBoucle(const std::string& base, bool ignoreLoops) {
    return "ui/" + base + "-" + TracingModel::shared()->getFontStyleString(ignoreLoops) + ".png";
}

std::string HomeLayer::addFontStyleExtension(const std::string& base) {
    return addFontStyleExtensionAndIgnoreFrenchCursiveBoucle(base, true);
}

std::string HomeLayer::getLowerLetterButtonName() {
    return addFontStyleExtensionAndIgnoreFrenchCursiveBoucle("lettersSmallButton", false);
}

std::string HomeLayer::getWordButtonName() { return addFontStyleExtension("wordsButton"); }

std::string HomeLayer::getTitleFilename() { return LocalizationHelper::localizePNG("ui/mainMenuTitle-cursive"); }

CVButton* HomeLayer::fastButtonWithImage(const std::string& picture) {
    CVButton* button = CVButton::createWithImageAlone(picture, engine::Size::ZERO);
    // The button stays hidden until the intro or showAllWithDelay puts it in place, so it does not
    // flash at the origin.
    if (button) button->setVisible(false);
    return button;
}

// --- Building -------------------------------------------------------------------------

void HomeLayer::doBackgroundImage() {
    removeChildByTag(kBackgroundTag);
    if (engine::Node* background = ScreenParts::mainBackground()) addChild(background, 0, kBackgroundTag);
}

void HomeLayer::updateAll() {
    // Guards against a nested call while the buttons are being replaced.
    if (_updating) return;
    _updating = true;
    updateSimpleMarketingButton();
    if (engine::Node* more = getChildByTag(kMarketingTag)) more->setVisible(false);
    updateLettersButton();
    updateLanguageButtons();
    updateProfileUserName();
    updateAndroidRobot();
    updateRateAppStar();
    // The fitting measures the title, the corner buttons and the user's name, so it follows the
    // steps that make them. Keeping the buttons clear comes after it, because it uses the new row
    // drops and shrinks from the fitted scale.
    fitLettersButtons();
    keepLettersButtonsClear();
    _updating = false;
}

// The lowest point of what the top of the screen shows: the title, the
// corner buttons, the user's name and the parents' arrow under them.
float HomeLayer::topDecorationsBottom() {
    // Starting from the top edge of the screen gives a sound result even when none of these
    // children exists.
    float bottom = CVDevice::shared()->getOrigin().y + CVDevice::shared()->sizeHeight();
    for (int tag : {kTitleTag, kUsersTag, kParentsTag, kUserNameTag}) {
        if (engine::Node* node = getChildByTag(tag)) {
            bottom = std::min(bottom, positionToShowButton(tag).y - scaledSize(node).height / 2);
        }
    }
    if (!getChildByTag(kParentsTag)) return bottom;
    if (engine::Sprite* arrow = engine::Sprite::create("ui/arrowShowFeature.png")) {
        const float height = arrow->getContentSize().height;
        // The arrow's centre lies one arrow height below the button's centre and its lower edge
        // half a height further. With the button at 700 and an arrow 60 high that edge is at 610.
        // The sprite serves for measuring only and is not added.
        bottom = std::min(bottom, positionToShowButton(kParentsTag).y - 1.5f * height);
    }
    return bottom;
}

// On a flat screen (16:10, 16:9) the top row of item-menu buttons, where it
// stands on a 4:3 screen, runs into the top decorations. The rows then move
// down (the buttons shrink only when both rows cannot fit under them), and
// the settings button beside the top row moves down with it.
void HomeLayer::fitLettersButtons() {
    // Cleared before measuring, because positionToShowButton subtracts the drops; values from an
    // earlier layout would distort the new ones. The huge ceiling means that the settings button
    // has no limit.
    _topRowDrop = _bottomRowDrop = 0.0f;
    _settingsCeiling = 1e9f;
    CVDevice* device = CVDevice::shared();
    if (device->isPortraitLayout()) return;
    auto* capitals = static_cast<CVButton*>(getChildByTag(kCapitalsTag));
    if (!capitals || capitals->getContentSize().height <= 0) return;
    const float gap = device->getPadding() * 0.25f;
    const float top = topDecorationsBottom() - gap;
    const float bottom = device->getOrigin().y + gap;
    const float topCentre = positionToShowButton(kCapitalsTag).y;
    float height = scaledSize(capitals).height;
    // An overlap of up to kPictureEdge does not show, so the rows then stay where they are.
    if (topCentre + height / 2 <= top + gap + kPictureEdge) return;
    // Two rows and the gap between them share the height. With top = 500, bottom = 10 and gap = 10
    // each row gets 240; buttons 300 high are then scaled by 0.8.
    const float room = (top - bottom - gap) / 2;
    if (room > 0 && height > room) {
        const float scale = capitals->getScaleRef() * room / height;
        for (int tag : {kShapesTag, kCapitalsTag, kSmallLettersTag, kDigitsTag, kWordsTag}) {
            if (engine::Node* button = getChildByTag(tag)) static_cast<CVButton*>(button)->setScaleRef(scale);
        }
        height = room;
    }
    // Going on with a height of 240, a top row centred at 480 reaches 600 and drops by 100. Its
    // lower edge is then at 260.
    _topRowDrop = std::max(0.0f, topCentre + height / 2 - top);
    const float rowBottom = topCentre - _topRowDrop - height / 2;
    // The digits' place still holds no drop here. Centred at 200 they reach 320, but may reach
    // only 250, so they drop by 70 and end at 10, the lower limit used above.
    _bottomRowDrop = std::max(0.0f, positionToShowButton(kDigitsTag).y + height / 2 - (rowBottom - gap));
    _settingsCeiling = rowBottom - gap;
}

namespace {

// The scale, about its own centre, at which box a overlaps box b by no more
// than `overlap` on one axis (1 when it already does not).
float clearingScale(const engine::Rect& a, const engine::Rect& b, float overlap) {
    // The distance from the centre of a to the near edge of b, with the permitted overlap added;
    // it is what half of a may measure. It turns negative when that centre lies inside b's extent
    // on this axis.
    const float dx = std::fabs(a.getMidX() - b.getMidX()) - b.size.width / 2 + overlap;
    const float dy = std::fabs(a.getMidY() - b.getMidY()) - b.size.height / 2 + overlap;
    const float sx = a.size.width > 0 ? dx / (a.size.width / 2) : 0.0f;
    const float sy = a.size.height > 0 ? dy / (a.size.height / 2) : 0.0f;
    // Being clear on one axis is enough, so the larger scale counts, and 1 keeps a from growing.
    // With a 200 wide, b 100 wide, both level and 130 apart, dx is 80 and the scale 0.8; an
    // overlap of -5 asks for a gap and gives 0.75.
    return std::min(1.0f, std::max(sx, sy));
}

}  // namespace

// Where a home button stands once shown, with the room its idle animation
// takes (the robot hops 30 units up).
engine::Rect HomeLayer::shownBox(int tag) {
    engine::Node* node = getChildByTag(tag);
    // An absent button gives an empty rectangle, which keepLettersButtonsClear recognises by its
    // width and leaves out.
    if (!node) return engine::Rect();
    const engine::Size s = scaledSize(node);
    const engine::Vec2 at = positionToShowButton(tag);
    const float hop = tag == kRobotTag ? 30.0f : 0.0f;
    return engine::Rect(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height + hop);
}

// The parents' arrow from its lowest to its highest point.
engine::Rect HomeLayer::parentsArrowBox() {
    if (!getChildByTag(kParentsTag)) return engine::Rect();
    engine::Sprite* arrow = engine::Sprite::create("ui/arrowShowFeature.png");
    if (!arrow) return engine::Rect();
    const engine::Size s = arrow->getContentSize();
    const engine::Vec2 at = positionToShowButton(kParentsTag) - engine::Vec2(0, s.height);
    // The extra 10 is the height of the bounce in checkIfShowParentsArrow; the two must change
    // together. The box is reserved whenever the parents' button exists, even if the arrow is not
    // shown at the moment.
    return engine::Rect(at.x - s.width / 2, at.y - s.height / 2, s.width, s.height + 10.0f);
}

// No item-menu button may cover another home button, whatever the shape of
// the screen (a portrait screen puts the small letters beside the robot):
// the five shrink together, each about its centre, until none does.
void HomeLayer::keepLettersButtonsClear() {
    const int items[] = {kShapesTag, kCapitalsTag, kSmallLettersTag, kDigitsTag, kWordsTag};
    // Buttons keep a gap; the arrow, a picture, may touch a button's edge.
    const float gap = CVDevice::shared()->getPadding() * 0.25f;
    std::vector<std::pair<engine::Rect, float>> others = {{parentsArrowBox(), kPictureEdge}};
    for (int tag : {kTitleTag, kUsersTag, kParentsTag, kUserNameTag, kSettingsTag, kWorksheetsTag, kRobotTag}) {
        // A negative overlap asks clearingScale for a distance instead of permitting a covering.
        others.emplace_back(shownBox(tag), -gap);
    }
    // The smallest scale over the pairs of item button and neighbour is applied to all five, so
    // they keep equal proportions.
    float factor = 1.0f;
    for (int tag : items) {
        const engine::Rect item = shownBox(tag);
        if (item.size.width <= 0) continue;
        for (const auto& [other, overlap] : others) {
            if (other.size.width > 0) factor = std::min(factor, clearingScale(item, other, overlap));
        }
    }
    constexpr float kSmallest = 0.3f;
    if (factor >= 1.0f) return;
    // The floor keeps the buttons visible when clearingScale returns a tiny or negative number:
    // 0.2 becomes 0.3, even if some overlap then remains.
    factor = std::max(factor, kSmallest);
    for (int tag : items) {
        // Multiplies the current scale, so running it twice on the same buttons would shrink them
        // twice. updateAll makes the buttons anew and scales them afresh before it comes here.
        if (auto* button = static_cast<CVButton*>(getChildByTag(tag))) button->setScaleRef(button->getScaleRef() * factor);
    }
}

// Makes a hidden picture button that calls the given member function when the touch ends on it; a
// cancelled touch does nothing. The old child with the tag goes first, so a refresh leaves one
// button per tag. The result is null when the picture gives no button, and the callers test for
// it.
engine::Node* HomeLayer::addImageButton(const std::string& picture, int tag, int zOrder, void (HomeLayer::*action)()) {
    removeChildByTag(tag);
    CVButton* button = fastButtonWithImage(picture);
    if (!button) return nullptr;
    button->addTouchEventListener([this, action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) (this->*action)();
    });
    addChild(button, zOrder, tag);
    return button;
}

void HomeLayer::updateLettersButton() {
    struct Item {
        int tag;
        std::string picture;
        void (HomeLayer::*action)();
    };
    const Item items[] = {
        {kCapitalsTag, addFontStyleExtension("lettersCapButton"), &HomeLayer::doUppercase},
        {kSmallLettersTag, getLowerLetterButtonName(), &HomeLayer::doLowercase},
        {kDigitsTag, addFontStyleExtension("numbersButton"), &HomeLayer::doNumbers},
        {kWordsTag, getWordButtonName(), &HomeLayer::doWords},
        {kShapesTag, "ui/formsButton.png", &HomeLayer::doForms},
    };
    std::vector<engine::Node*> made;
    for (const Item& item : items) {
        if (engine::Node* button = addImageButton(item.picture, item.tag, 6, item.action)) made.push_back(button);
    }
    engine::Node* capitals = getChildByTag(kCapitalsTag);
    // The capitals set the scale for the whole group; without them the others keep the scale they
    // were created with.
    if (!capitals) return;
    const engine::Size c = capitals->getContentSize();
    const engine::Size w = CVDevice::shared()->getWinSize();
    // One scale for the five buttons keeps the rows even. In the last size, a window 1024 wide and
    // a picture 300 wide give the smaller of 337.9 and 420.
    const float scale = CVDevice::autoScaling(
        CVDevice::shared()->basicScaledHeight(true), c, engine::Size(0.3f * w.width, 0.2f * c.height),
        engine::Size(std::min(0.33f * w.width, 1.4f * c.width), std::min(0.33f * w.height, 1.4f * c.height)));
    for (engine::Node* button : made) static_cast<CVButton*>(button)->setScaleRef(scale);
}

void HomeLayer::updateLanguageButtons() {
    struct Item {
        int tag;
        const char* base;
        int zOrder;
        void (HomeLayer::*action)();
    };
    const Item items[] = {
        {kUsersTag, "ui/profilesButton", 2, &HomeLayer::doProfiles},
        {kSettingsTag, "ui/settingsButton", 2, &HomeLayer::doSettings},
        {kWorksheetsTag, "worksheet/worksheetButton", 5, &HomeLayer::doWorksheet},
        {kParentsTag, "ui/forParentsButton", 2, &HomeLayer::doParents},
    };
    std::vector<engine::Node*> made;
    for (const Item& item : items) {
        engine::Node* button =
            addImageButton(LocalizationHelper::localizePNG(item.base), item.tag, item.zOrder, item.action);
        if (button) made.push_back(button);
    }
    CVDevice* device = CVDevice::shared();
    const engine::Size w = device->getWinSize();
    // The users button sets the scale of the four corner buttons, as the capitals do for the item
    // buttons. The picture names depend on the language, so the buttons are made again rather than
    // adjusted.
    if (engine::Node* users = getChildByTag(kUsersTag)) {
        const engine::Size c = users->getContentSize();
        const float scale = CVDevice::autoScaling(device->smallScaleForPortraitLike(), c,
                                                  engine::Size(0.05f * w.width, 0.1f * c.height),
                                                  engine::Size(0.28f * w.width, 1.1f * c.height));
        for (engine::Node* button : made) static_cast<CVButton*>(button)->setScaleRef(scale);
    }
    removeChildByTag(kTitleTag);
    if (engine::Sprite* title = engine::Sprite::create(getTitleFilename())) {
        const engine::Size t = title->getContentSize();
        // A window that is nearly square or upright gets a smaller title: 1024 x 768 stays at 1,
        // since 768 is below 819.2, while 1000 x 900 takes 0.8.
        const float f = w.height > 0.8f * w.width ? 0.8f : 1.0f;
        title->setScale(CVDevice::autoScaling(f * device->basicButtonScaledHeight(false), t,
                                              engine::Size(0.2f * w.width, 0.1f * t.height),
                                              engine::Size(0.48f * w.width, 1.1f * t.height)));
        title->setVisible(false);
        addChild(title, 2, kTitleTag);
    }
}

void HomeLayer::updateProfileUserName() {
    removeChildByTag(kUserNameTag);
    ProfilesReports* reports = TracingModel::shared()->getProfilesReports();
    // Without reports the button gets an empty title instead of reading through a null pointer.
    const std::string name = reports ? reports->getCurrentUser() : std::string();
    CVButton* button = CVButton::buttonWithTitle(name, CV_BT_Type_Default);
    if (!button) return;
    button->setScale(CVDevice::shared()->basicButtonScaledHeight(false));
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) doProfiles();
    });
    addChild(button, 4, kUserNameTag);
    // This button is not made invisible like the picture buttons, so it waits at its hiding place.
    // That place depends on its size and on the child lookup by tag, hence after the scaling and
    // addChild.
    button->setPosition(positionToHideButton(kUserNameTag));
}

void HomeLayer::updateAndroidRobot() {
    if (engine::Node* robot = addImageButton(LocalizationHelper::christmasPNG("ui/android-robot-menu"), kRobotTag, 2,
                                             &HomeLayer::doAndroidRobot)) {
        robot->setScale(CVDevice::shared()->basicButtonScaledHeight(false));
    }
}

void HomeLayer::updateRateAppStar() {
    if (!TracingModel::shared()->shouldHaveRateButton()) return;
    removeChildByTag(kRateStarTag);
    // The old star is already gone at this point, so a refresh without a connection leaves the
    // screen without one.
    if (!CVSystemContext::shared()->isOnline()) return;
    if (engine::Node* star = addImageButton("ui/star_rate.png", kRateStarTag, 2, &HomeLayer::doRateAppView)) {
        star->setScale(CVDevice::shared()->basicButtonScaledHeight(false));
    }
}

// --- Positions ----------------------------------------------------------------------------

engine::Vec2 HomeLayer::positionToShowButton(int tag) {
    // Returns the centre of a button in the layer's coordinates, worked out from its current
    // scaled size. Other methods call it for measuring as well as for placing, so it moves
    // nothing. A tag without a child gives zero.
    engine::Node* node = getChildByTag(tag);
    if (!node) return engine::Vec2::ZERO;
    CVDevice* device = CVDevice::shared();
    const engine::Vec2 origin = device->getOrigin();
    const float W = device->sizeWidth();
    const float H = device->sizeHeight();
    const bool portrait = device->isPortraitLayout();
    const float pad = device->getPadding() * (device->isTablet() ? 0.5f : 0.25f);
    const engine::Size s = scaledSize(node);
    const engine::Rect box = node->getBoundingBox();
    // The item places are design coordinates, and an upright screen swaps their axes. The capitals
    // at (512, 260) with a shift of 40 go to x = 346.7 - 40 = 306.7 and y = 384 + 10 = 394 before
    // fromPhotoshop converts them.
    auto itemPoint = [portrait](float x, float y, float portraitShift) {
        return portrait ? CVHelp::fromPhotoshop(engine::Vec2(4.0f / 3.0f * y - portraitShift, 0.75f * x + 10.0f))
                        : CVHelp::fromPhotoshop(engine::Vec2(x, y));
    };
    // Takes the origin off again, because the return at the end adds it; otherwise a button placed
    // beside another would be shifted by it twice.
    auto relative = [this](int other) {
        return getChildByTag(other) ? positionToShowButton(other) - CVDevice::shared()->getOrigin()
                                    : engine::Vec2(-1e9f, 0.0f);
    };
    engine::Vec2 p;
    switch (tag) {
        case kTitleTag:
            p = {box.size.width / 2, H - box.size.height / 2};
            break;
        case kShapesTag:
            p = itemPoint(185, 260, 40) - engine::Vec2(0, _topRowDrop);
            break;
        case kCapitalsTag:
            p = itemPoint(512, 260, 40) - engine::Vec2(0, _topRowDrop);
            break;
        case kSmallLettersTag:
            p = itemPoint(839, 260, 40) - engine::Vec2(0, _topRowDrop);
            break;
        case kDigitsTag:
            p = itemPoint(342, 564.5f, 20) - engine::Vec2(0, _bottomRowDrop);
            break;
        case kWordsTag:
            p = itemPoint(679, 564.5f, 20) - engine::Vec2(0, _bottomRowDrop);
            break;
        case kUsersTag:
            p = {W - pad - s.width / 2, H + 3 - s.height / 2};
            break;
        case kParentsTag:
        // Both hang on the users button: the parents' button to its left at the same height, the
        // name below it.
        case kUserNameTag: {
            engine::Node* users = getChildByTag(kUsersTag);
            if (!users) return origin;
            const engine::Vec2 u = relative(kUsersTag);
            const engine::Size us = scaledSize(users);
            // The name grows to the left. With the users button at 900 and 100 wide, pad = 5 and a
            // name 160 wide, the centre is 865 and the right edge 945, one pad inside the users
            // button's edge at 950.
            p = tag == kParentsTag ? engine::Vec2(u.x - pad - us.width / 2 - s.width / 2, u.y)
                                   : engine::Vec2(u.x - pad - (s.width / 2 - us.width / 2),
                                                  u.y - 1.2f * pad - us.height / 2 - s.height / 2);
            break;
        }
        case kSettingsTag:
            p = {W - s.width / 2, 0.43f * H + (portrait ? 0.1f * H : 0.0f)};
            // The ceiling includes the origin while p does not yet, so it is subtracted. Half the
            // height keeps the top edge, not just the centre, under the top row.
            p.y = std::min(p.y, _settingsCeiling - origin.y - s.height / 2);
            break;
        case kWorksheetsTag: {
            engine::Node* settings = getChildByTag(kSettingsTag);
            if (!settings) return origin;
            const engine::Vec2 st = relative(kSettingsTag);
            // Placed from the settings button, so it moves down with it when the ceiling applies.
            p = {W - s.width / 2, st.y - scaledSize(settings).height / 2 - s.height / 2 - pad};
            break;
        }
        case kRobotTag:
            p = {0.05f * W + s.width / 2, s.height / 2};
            break;
        case kRateStarTag:
            p = {0.51f * W - s.width / 2, 1.1f * s.height / 2};
            break;
        case kMarketingTag:
            p = {W - box.size.width / 2, box.size.height / 2};
            break;
        default:
            p = engine::Vec2::ZERO;
            break;
    }
    return origin + p;
}

// Gives the starting point of a slide: the shown place moved towards a nearby edge by a multiple
// of the button's size. A robot 100 high waits 150 lower. It builds on positionToShowButton, so it
// follows the row drops and the screen shape too.
engine::Vec2 HomeLayer::positionToHideButton(int tag) {
    engine::Node* node = getChildByTag(tag);
    if (!node) return engine::Vec2::ZERO;
    const engine::Vec2 show = positionToShowButton(tag);
    const engine::Size s = scaledSize(node);
    switch (tag) {
        case kRobotTag:
        case kRateStarTag:
            return {show.x, show.y - 1.5f * s.height};
        case kSettingsTag:
        case kWorksheetsTag:
            return {show.x + 1.5f * s.width, show.y};
        case kUserNameTag:
            return {show.x + 0.5f * CVDevice::shared()->sizeWidth(), show.y};
        case kTitleTag:
            return {show.x - 50 - s.width, show.y};
        case kParentsTag:
        case kUsersTag:
            return {show.x, show.y + 1.3f * s.height};
        case kMarketingTag:
            return {show.x, show.y - 1.5f * node->getBoundingBox().size.height};
        default:
            // The five item buttons do not slide; the intro makes them grow from nothing at their
            // final place.
            return show;
    }
}

// --- Showing --------------------------------------------------------------------------------

void HomeLayer::prepareAll() {
    setContentSize(CVDevice::shared()->getWinSize());
    CVDevice* device = CVDevice::shared();
    // On the first call the music waits for the intro, which starts it after the item buttons; on
    // later visits it starts almost at once.
    if (device->isFirstCall()) {
        _introDue = true;
        device->setFirstCallEnd();
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.05f),
                                           engine::CallFunc::create([this] { startBackgroundMusic(); }), nullptr));
    }
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    updateSvgDataCacheForFont();
}

void HomeLayer::startUI() {
    removeChildByTag(kParticlesTag);
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("data/home_particle.plist")) {
        particles->setPosition(CVHelp::centerOfScreen());
        addChild(particles, 1, kParticlesTag);
    }
    _leaving = false;
    // The buttons have to exist before the intro or the delayed showing can place them.
    if (!_updating) updateAll();
    if (_introDue) {
        // The buttons are moved to their hiding places first, so none can be seen before its own
        // part of the intro begins.
        hideAllImmediatly();
        startIntroAnim();
        if (!AppMapper::isOkToRecord()) educateUserAudio();
    } else {
        // Dropping a pending call first means that two starts in quick succession show the screen
        // once.
        unschedule(&HomeLayer::showAllWithDelay);
        scheduleOnce(&HomeLayer::showAllWithDelay, 0.2f);
    }
}

void HomeLayer::startShow() { startUI(); }

void HomeLayer::hideAllImmediatly() {
    for (int tag : uiTags()) {
        if (engine::Node* node = getChildByTag(tag)) {
            node->setPosition(positionToHideButton(tag));
            node->setVisible(false);
        }
    }
}

void HomeLayer::startIntroAnim() {
    // T is when the item buttons begin. The title slides from 0.6 to 1.1 seconds, so with T = 0.5
    // the first button already grows while the title is coming in.
    float T = 0.0f;
    if (engine::Node* title = getChildByTag(kTitleTag)) {
        title->setPosition(positionToHideButton(kTitleTag));
        title->setVisible(true);
        title->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                  engine::CallFunc::create([this] { ting(); }),
                                                  easeOutMove(0.5f, positionToShowButton(kTitleTag)), nullptr));
        T = 0.5f;
    }
    float D = T;
    const std::pair<int, float> items[] = {
        {kShapesTag, 0.0f}, {kCapitalsTag, 0.3f}, {kSmallLettersTag, 0.57f}, {kDigitsTag, 0.84f}, {kWordsTag, 1.11f}};
    for (const auto& [tag, extra] : items) {
        engine::Node* button = getChildByTag(tag);
        if (!button) continue;
        // The fitted scale is read before it is set to 0, since it is the size the button has to
        // grow back to.
        const float scale = button->getScale();
        button->setScale(0.0f);
        button->setPosition(positionToShowButton(tag));
        button->setVisible(true);
        button->runAction(engine::Sequence::create(engine::DelayTime::create(T), engine::DelayTime::create(extra),
                                                   engine::EaseOut::create(engine::ScaleTo::create(0.2f, scale), 3.0f),
                                                   engine::CallFunc::create([this] {
                                                       if (_introSound) _introSound->playSound();
                                                   }),
                                                   nullptr));
        // Adds up 0.2 per button present. With the title and all five buttons D reaches 1.5, so
        // the music starts at 1.7 seconds.
        D += 0.2f;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(D + 0.2f),
                                       engine::CallFunc::create([this] { startBackgroundMusic(); }), nullptr));
    float t = D + 0.2f;
    struct Corner {
        int tag;
        float move;
        float extra;
    };
    const Corner corners[] = {{kParentsTag, 0.4f, 0},  {kUsersTag, 0.4f, 0},      {kUserNameTag, 0.4f, 0},
                              {kSettingsTag, 0.4f, 0}, {kWorksheetsTag, 0.2f, 0}, {kMarketingTag, 0.2f, 0},
                              {kRobotTag, 0.2f, 0.05f}};
    // The corner buttons come one after the other, and an absent one takes no time. With all of
    // them the parents' button starts at 1.7 seconds, the robot at 3.75, and t ends at 3.9.
    for (const Corner& corner : corners) {
        engine::Node* button = getChildByTag(corner.tag);
        if (!button) continue;
        button->setPosition(positionToHideButton(corner.tag));
        button->setVisible(true);
        button->runAction(
            engine::Sequence::create(engine::DelayTime::create(t), engine::DelayTime::create(corner.extra),
                                     easeOutMove(corner.move, positionToShowButton(corner.tag)), nullptr));
        t += corner.move;
    }
    // Half a second after t, thus 4.4 seconds in the full case, the idle animations are started.
    const float E = t + 0.5f;
    _introEnd = E;
    engine::Node* star = getChildByTag(kRateStarTag);
    if (star && TracingModel::shared()->shouldHaveRateButton()) {
        star->setPosition(positionToHideButton(kRateStarTag));
        star->setVisible(true);
        star->runAction(engine::Sequence::create(engine::DelayTime::create(E), engine::DelayTime::create(0.3f),
                                                 easeOutMove(0.3f, positionToShowButton(kRateStarTag)), nullptr));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(E),
                                       engine::CallFunc::create([this] { startPostIntroAnim(); }), nullptr));
}

void HomeLayer::startPostIntroAnim() {
    // A menu opened during the intro: no idle animations on the way out.
    if (_leaving) return;
    // From here on showAllWithDelay restarts the idle animations as well.
    _postIntro = true;
    checkIfShowParentsArrow();
    robotAnimation();
    rateStarAnimation();
}

void HomeLayer::showAllWithDelay(float) {
    // The buttons are shown before the arrow and the animations, which work from the shown places.
    showAllImmediatly(true);
    checkIfShowParentsArrow();
    // Later visits animate the robot and the star once their buttons exist.
    if (_postIntro) {
        robotAnimation();
        rateStarAnimation();
    }
}

void HomeLayer::startBackgroundMusic() { CVSound::shared()->preloadAndPlayBackgroundMusic("homepage", 0.4f); }

const std::vector<std::string>& HomeLayer::longSounds() {
    static const std::vector<std::string> sounds = {
        "sound/ting-long", "sound/choose-font", "sound/cloche1",           "sound/fail2",
        "sound/success",   "sound/success-big4", "sound/collectedcoin-success"};
    return sounds;
}

void HomeLayer::testSound() {
    CVSound* sound = CVSound::shared();
    for (const std::string& name : longSounds()) sound->playLong(name, 0.4f, true, false);
    for (const std::string& effect : SplashLayer::preloadedEffects()) {
        sound->playEffect(effect, 0.4f, 1.0f);
        sound->playEffect(effect, 0.4f, 1.0f);
    }
}

void HomeLayer::testSound2() { testSound(); }

void HomeLayer::ting() { CVSound::shared()->playLong("sound/ting-long", 0.2f, true, false); }

void HomeLayer::robotAnimation() {
    engine::Node* robot = getChildByTag(kRobotTag);
    if (!robot) return;
    // Ends an earlier loop first, so repeated calls do not leave two moves pulling at the robot.
    // The new loop goes up 30 units and back in 2.15 seconds; shownBox reserves the same 30.
    robot->stopAllActions();
    const engine::Vec2 show = positionToShowButton(kRobotTag);
    robot->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(1.2f, show + engine::Vec2(0, 30)), engine::MoveTo::create(0.95f, show), nullptr)));
}

void HomeLayer::rateStarAnimation() {
    engine::Node* star = getChildByTag(kRateStarTag);
    if (!star || !TracingModel::shared()->shouldHaveRateButton()) return;
    // The pulse replaces any earlier action on the star. Its scales of 0.4 and 1.1 are absolute,
    // so they take over from the scale set when the star was made.
    star->stopAllActions();
    star->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(3.9f, 0.4f), engine::ScaleTo::create(1.4f, 1.1f), nullptr)));
}

void HomeLayer::removeSafelyArrowParentTag() {
    // The bounce repeats forever, so it is stopped by its tag before the arrow is taken away.
    if (engine::Node* arrow = getChildByTag(kParentsArrowTag)) arrow->stopAllActionsByTag(kParentsArrowActionTag);
    removeChildByTag(kParentsArrowTag);
}

void HomeLayer::checkIfShowParentsArrow() {
    if (!TracingModel::shared()->getBoolInternalTracingSetting("ShowParentsSectionArrow")) return;
    // The arrow is made anew each time, so its bounce starts from where the parents' button now
    // stands.
    removeSafelyArrowParentTag();
    if (!getChildByTag(kParentsTag)) return;
    engine::Sprite* arrow = engine::Sprite::create("ui/arrowShowFeature.png");
    if (!arrow) return;
    const engine::Vec2 parents = positionToShowButton(kParentsTag);
    const engine::Vec2 at(parents.x, parents.y - arrow->getContentSize().height);
    arrow->setPosition(at);
    addChild(arrow, 3, kParentsArrowTag);
    engine::Action* bounce = engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(0.7f, at + engine::Vec2(0, 10)), engine::MoveTo::create(0.7f, at), nullptr));
    // The tag lets removeSafelyArrowParentTag find this action later.
    bounce->setTag(kParentsArrowActionTag);
    arrow->runAction(bounce);
}

void HomeLayer::resetSvgWithDelay(float) { updateSvgDataCacheForFont(); }

// Waits until the window size has been quiet for 0.3 seconds. The rebuilding follows 0.1 seconds
// later and the buttons are shown 0.2 seconds after that, so about 0.6 seconds pass after the last
// change.
void HomeLayer::scheduleRedraw() {
    unschedule(&HomeLayer::resetDrawWithDelayFirst);
    scheduleOnce(&HomeLayer::resetDrawWithDelayFirst, 0.3f);
}

// The first step only takes away the arrow, whose place is outdated, and adopts the new size; the
// costly rebuilding is left to the second step.
void HomeLayer::resetDrawWithDelayFirst(float) {
    removeSafelyArrowParentTag();
    setContentSize(CVDevice::shared()->getWinSize());
    if (engine::Node* particles = getChildByTag(kParticlesTag)) reorderChild(particles, 1);
    scheduleOnce(&HomeLayer::resetDrawWithDelay, 0.1f);
}

void HomeLayer::resetDrawWithDelay(float) {
    // Open panels were laid out for the old window, so they are closed before the screen under
    // them is rebuilt.
    removeAllViewNode();
    doBackgroundImage();
    if (!_updating) updateAll();
    unschedule(&HomeLayer::showAllWithDelay);
    scheduleOnce(&HomeLayer::showAllWithDelay, 0.2f);
    // The message is removed and tested for again at each relayout, so it disappears once the
    // window has a fitting shape. At 7000 it lies above the buttons, which are rebuilt beneath it
    // all the same.
    removeChildByTag(kTooStretchedTag);
    if (CVDevice::shared()->isTooStretched(false)) {
        if (CVTooStretchedMessage* message = CVTooStretchedMessage::create()) {
            message->delegate = this;
            addChild(message, 7000, kTooStretchedTag);
        }
    }
}
