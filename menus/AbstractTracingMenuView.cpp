// The item menu frame: construction, stage, loading, top bar, enabling and
// the grid of the letter and digit menus.
#include "menus/AbstractTracingMenuView.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "letters/CVSvgHelp.h"
#include "letters/FontHelp.h"
#include "menus/MenuGrid.h"
#include "menus/WordsMenuView.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVSound.h"
#include "platform/LocalizationHelper.h"
#include "toolkit/CVButton.h"
#include "tracing/WordTracingLayer.h"

// A frame starts without item buttons. Entering it runs doLoading, which schedules
// createMenuDelayed; that does the one-time setup and calls the virtual createMenu, which fills
// the slots and hands over to postCreateMenu. Each item lives in two parallel lists, _buttons and
// _homePositions, which must change size together. Layout and touch cells are worked out from the
// home positions, not from where a button happens to stand. Leaving the scene drops the buttons,
// and the next entry builds them again.
AbstractTracingMenuView* AbstractTracingMenuView::create(PX_ViewType viewType) {
    return engine::createWith<AbstractTracingMenuView>(
        [&](AbstractTracingMenuView* menu) { return menu->initWithViewType(viewType); });
}

// The kind has to be stored before init(), which passes it on to the shared model.
bool AbstractTracingMenuView::initWithViewType(PX_ViewType viewType) {
    _viewType = viewType;
    return init();
}

bool AbstractTracingMenuView::init() {
    // Tags of the top-bar buttons that enableAllLayoutButtons places and setItemCell cuts the
    // touch cells around. Both skip a tag that has no child, so a menu may lack some of these
    // buttons.
    _uiTags = {kTagBackButton, kTagPreviousButton, kTagMenuNextButton, kTagPlayModeButton, kTagListButton};
    if (!TracingAbstractView::init()) return false;
    TracingModel* model = TracingModel::shared();
    model->setCurrentViewType(_viewType);
    model->initAnimations();
    return true;
}

// The list holds a reference to each button, so it has to be emptied here too. After onExit it is
// already empty and the call does nothing.
AbstractTracingMenuView::~AbstractTracingMenuView() {
    stopAllActionsByTag(kActionStartTracing);
    dropButtons();
}

void AbstractTracingMenuView::initAll() {
    TracingAbstractView::initAll();
    setContentSize(CVDevice::shared()->getWinSize());
    // Cleared before updateModeButton, which adds no buttons while tracing.
    _inTracing = false;
    // Makes the next createMenuDelayed repeat the whole setup: Next and Previous, the tracing
    // layer and the letters.
    _setupDone = false;
    dropButtons();
    updateModeButton();
}

void AbstractTracingMenuView::onEnter() {
    TracingAbstractView::onEnter();
    CVNotification::shared()->setNotificationListener(this, "AbstractTracingMenuView");
    startBackgroundMusic();
    doLoading();
}

void AbstractTracingMenuView::onExit() {
    removeChildByTag(kTagFlight);
    // The flight node is gone, so the flag must fall with it; while it is set,
    // enableAllLayoutButtons leaves the chosen button's position and scale alone.
    _selectionFlying = false;
    dropButtons();
    CVSvgHelp::shared()->resetCache("");
    TracingAbstractView::onExit();
}

void AbstractTracingMenuView::updateTracingLayerSettingsFromModel() {
    TracingModel* model = TracingModel::shared();
    // The model is shared between menus, so the kind is set again before the settings are copied
    // for it.
    model->setCurrentViewType(_viewType);
    model->updateTracingLayerSettingsFromModel();
}

void AbstractTracingMenuView::sayTracedWord(const std::string& word) { WordsMenuView::sayWord(word); }

// --- buttons by item index ------------------------------------------------------------------

ButtonMenu* AbstractTracingMenuView::buttonAt(int index) const {
    // Null stands both for an index out of range and for an item whose button could not be made. A
    // _selectedIndex of -1 may therefore be passed in unchecked.
    return index >= 0 && index < static_cast<int>(_buttons.size()) ? _buttons[index] : nullptr;
}

int AbstractTracingMenuView::buttonCount() const {
    // Counts filled slots only, so the result can be smaller than _buttons.size().
    return static_cast<int>(std::count_if(_buttons.begin(), _buttons.end(), [](ButtonMenu* b) { return b; }));
}

void AbstractTracingMenuView::forEachButton(const std::function<void(int, ButtonMenu*)>& visit) const {
    // A copy: a visit may rebuild the list.
    const std::vector<ButtonMenu*> buttons = _buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The visitor gets the item index, not a running count; empty slots leave gaps in the
        // numbers.
        if (buttons[i]) visit(static_cast<int>(i), buttons[i]);
    }
}

void AbstractTracingMenuView::dropButtons() {
    for (ButtonMenu* button : _buttons) {
        if (!button) continue;
        button->stopAllActions();
        // The parent's reference goes first and the list's own one after it, so the pointer stays
        // valid through both calls. The release pairs with the retain in addItemButton.
        button->removeFromParentAndCleanup(true);
        button->release();
    }
    _buttons.clear();
    _homePositions.clear();
}

void AbstractTracingMenuView::clearAllMenus() {
    _selectionFlying = false;
    dropButtons();
}

void AbstractTracingMenuView::resetButtonSlots() {
    dropButtons();
    // One null slot per item. The max keeps a negative count from an override from turning into a
    // huge size_t.
    _buttons.assign(static_cast<size_t>(std::max(0, itemCount())), nullptr);
    // An off-screen placeholder until addItemButton stores the real place. The layout helpers skip
    // slots without a button, so it does not enter the rows.
    _homePositions.assign(_buttons.size(), engine::Vec2(-1000, -1000));
}

void AbstractTracingMenuView::addItemButton(ButtonMenu* button, int index, const engine::Vec2& position) {
    if (!button || index < 0) return;
    // An index past the end grows both lists alike: with 3 slots, index 5 gives 6, and slots 3 and
    // 4 stay null.
    if (index >= static_cast<int>(_buttons.size())) {
        _buttons.resize(index + 1, nullptr);
        _homePositions.resize(index + 1, engine::Vec2(-1000, -1000));
    }
    button->setName(getLetterAtIndex(index));
    button->setDelegate(this);
    addChild(button, 1000, index + kItemTagBase);
    button->setPosition(position);
    // Stays hidden until enableAllLayoutButtons shows it, which postCreateMenu brings about
    // through recheckMenu.
    button->setVisible(false);
    button->retain();
    _buttons[index] = button;
    // Kept apart from the node's own position, which changes when the item is chosen, so that rows
    // and cells can still be worked out.
    _homePositions[index] = position;
}

engine::Rect AbstractTracingMenuView::homeBox(int index) const {
    ButtonMenu* button = buttonAt(index);
    if (!button) return engine::Rect::ZERO;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 home = _homePositions[index];
    // The home position is the centre of the item. A button of 40 by 60 with its home at (100,
    // 200) gives a box whose corner is (80, 170).
    return engine::Rect(home.x - size.width / 2, home.y - size.height / 2, size.width, size.height);
}

std::vector<std::vector<int>> AbstractTracingMenuView::rowsOf(const std::vector<int>& order) const {
    std::vector<std::vector<int>> rows;
    float lastX = 0;
    // Rows are read from x alone. Items at x 50, 150, 250, 50, 150 give a row of three and a row
    // of two. Empty slots are passed over and leave lastX as it was.
    for (int i : order) {
        if (!buttonAt(i)) continue;
        // An item at or left of the last one starts a new row (a column of one item a row included).
        if (rows.empty() || _homePositions[i].x <= lastX) rows.emplace_back();
        rows.back().push_back(i);
        lastX = _homePositions[i].x;
    }
    return rows;
}

std::vector<engine::Rect> AbstractTracingMenuView::homeBoxes() const {
    // One box per slot, empty ones included, so that the item numbers in the rows can index this
    // list directly.
    std::vector<engine::Rect> boxes(_buttons.size(), engine::Rect::ZERO);
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = homeBox(static_cast<int>(i));
    return boxes;
}

// A row whose pictures reach down into the next one (a tail over a wider
// row's item) moves that row and the ones under it down, so that no two
// items meet.
void AbstractTracingMenuView::dropRowsClearOfEachOther(const std::vector<int>& order, float gap) {
    // The rows can be worked out once, because the loop below changes only y and rowsOf looks only
    // at x.
    const std::vector<std::vector<int>> rows = rowsOf(order);
    for (size_t r = 1; r < rows.size(); ++r) {
        // The boxes are measured afresh for each row, since earlier drops have already moved this
        // one.
        const float drop = MenuGrid::rowDrop(homeBoxes(), rows, r, gap);
        if (drop <= 0.0f) continue;
        // All lower rows move by the same amount, which keeps their spacing. Drops add up: if row
        // 1 needs 6 and row 2 then needs 3, row 2 ends 9 lower.
        for (size_t below = r; below < rows.size(); ++below) {
            for (int i : rows[below]) {
                _homePositions[i].y -= drop;
                if (ButtonMenu* button = buttonAt(i)) button->setPosition(_homePositions[i]);
            }
        }
    }
}

void AbstractTracingMenuView::assignTouchCells(const std::vector<int>& order, const engine::Vec2& pad) {
    // Taken from the home positions, so the rows must have their final places before this runs.
    const std::vector<engine::Rect> inks = homeBoxes();
    const std::vector<std::vector<int>> rows = rowsOf(order);
    const std::vector<engine::Rect> cells = MenuGrid::cells(inks, rows, pad);
    for (const std::vector<int>& row : rows) {
        for (int i : row) setItemCell(i, cells[i]);
    }
}

void AbstractTracingMenuView::setItemCell(int index, const engine::Rect& cell) {
    ButtonMenu* button = buttonAt(index);
    if (!button) return;
    const engine::Rect ink = homeBox(index);
    engine::Rect clear = cell;
    for (int tag : _uiTags) {
        // Only the paged menus ever show Next and Previous.
        if (!_paged && (tag == kTagPreviousButton || tag == kTagMenuNextButton)) continue;
        // The bounding box is in menu space, like the cell. Each button found narrows the result
        // of the one before, so the top bar has to be in place by now.
        if (engine::Node* top = getChildByTag(tag)) clear = MenuGrid::clearOf(clear, ink, top->getBoundingBox());
    }
    // With the item's corner at (80, 170), a cell corner at (70, 160) becomes (-10, -10).
    clear.origin = clear.origin - ink.origin;  // node space: the content's corner at (0, 0)
    button->setTouchCell(clear);
    button->setTouchCellInUse(!_inTracing);
}

// --- loading and music -------------------------------------------------------------------------

void AbstractTracingMenuView::startBackgroundMusic() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([] {
                                           CVSound::shared()->preloadAndPlayBackgroundMusic("letterchoice", 0.4f);
                                       }),
                                       nullptr));
}

void AbstractTracingMenuView::doLoading() {
    // A second call while a build is pending would schedule another one. The flag falls in
    // postCreateMenu, so an override of createMenu has to reach it as well.
    if (_menuBuilding) return;
    _menuBuilding = true;
    if (engine::Label* label = CVHelp::createSysLabel(CVLocalization::getString("Loading...", ""))) {
        label->setSystemFontSize(4.0f * CVDevice::shared()->getFontSize());
        label->setColor(engine::Color3B(255, 255, 255));
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(CVHelp::centerOfScreen());
        // The label is still added, only fully transparent, so the later removal by tag is the
        // same in both cases.
        if (_inTracing || inWordList()) label->setOpacity(0);
        removeChildByTag(kTagLoading);
        addChild(label, 5996, kTagLoading);
        // Starting at -30, a turn of +60 and one of -60 make the label swing between -30 and 30
        // degrees.
        label->setRotation(-30);
        label->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateBy::create(1.0f, 60), engine::RotateBy::create(1.0f, -60), nullptr)));
    }
    // The build waits for kBuildDelay, so the loading label is on screen before the work starts.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBuildDelay),
                                       engine::CallFunc::create([this] { createMenuDelayed(); }), nullptr));
}

void AbstractTracingMenuView::createMenuDelayed() {
    // Runs once after each initAll. A later entry or rebuild goes straight to createMenu and keeps
    // the navigation buttons and the tracing layer.
    if (!_setupDone) {
        addNextPreviousButton();
        createTracingLayer();
        // Has to come before createMenu, which takes the number of slots from itemCount().
        initLetters(TracingModel::shared()->getSvgType());
        _setupDone = true;
    }
    _menuBuilding = true;
    createMenu();
}

void AbstractTracingMenuView::postCreateMenu() {
    addBackButton();
    removeChildByTag(kTagLoading);
    // Also covers a rebuild during tracing: the items then stay disabled and hidden, apart from
    // the chosen one.
    recheckMenu(!_inTracing);
    if (!_inTracing) scheduleNextLetterAnimation(kIdleDelay);
    _menuBuilding = false;
}

void AbstractTracingMenuView::recheckMenu(bool show) {
    if (TracingModel::shared()->getLearningMode() == 0) createStepByStepStars();
    // keepSelected is true, so with show false the chosen button is enabled again and, unless it
    // is in flight, put back at its tracing place and scale.
    enableAllLayoutButtons(show, true, !_inTracing);
}

// --- items ---------------------------------------------------------------------------------------

void AbstractTracingMenuView::initLetters(PX_SvgType type) {
    // Remembered so that initLetters() without an argument can load the same type again.
    _svgType = type;
    CVSvgHelp* svg = CVSvgHelp::shared();
    svg->resetCache("-letter");
    svg->prepareLetters(_letters, type);
}

std::string AbstractTracingMenuView::getLetterAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_letters.size())) {
        engine::log("CVError::AbstractTracingMenuView::getLetterAtIndex getLetterAtIndex index too big %i", index);
        return "";
    }
    return _letters[index];
}

// A screen height of 660 gives (660 - 60) / 5 = 120.
float AbstractTracingMenuView::getLineHeightForMenu() const { return (CVDevice::shared()->sizeHeight() - 60) / 5; }

float AbstractTracingMenuView::getStartYForMenu() const { return 0.84f * CVDevice::shared()->sizeHeight(); }

// --- top bar -------------------------------------------------------------------------------------

CVButton* AbstractTracingMenuView::addTopButton(const std::string& picture, int tag,
                                                void (AbstractTracingMenuView::*action)()) {
    // The old button goes first, so repeated calls replace it and one child carries the tag. If
    // the new picture cannot be made, the place stays empty.
    removeChildByTag(tag);
    CVButton* button = CVButton::createWithImageAlone(picture, engine::Size::ZERO);
    if (!button) return nullptr;
    button->addTouchEventListener([this, action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // A call through a member pointer still dispatches virtually, so an override of
        // nextCallback or previousCallback in a subclass is the one that runs.
        if (type == engine::ui::Widget::TouchEventType::ENDED) (this->*action)();
    });
    addChild(button, 1000, tag);
    return button;
}

void AbstractTracingMenuView::addBackButton() {
    if (CVButton* back = addTopButton("ui/backButton.png", kTagBackButton, &AbstractTracingMenuView::menuBackAction)) {
        // The factor 1.05 appears again in positionToShowButton for this tag; the two must stay
        // equal or the margin to the screen edge changes.
        back->setScaleRef(1.05f * CVDevice::shared()->basicButtonScaledHeight(true));
        back->setPosition(positionToShowButton(kTagBackButton));
    }
}

void AbstractTracingMenuView::updateModeButton() {
    // Both buttons are removed before the tracing check, so calling this while tracing leaves
    // neither of them.
    removeChildByTag(kTagPlayModeButton);
    removeChildByTag(kTagListButton);
    if (_inTracing) return;
    const float scale = CVDevice::shared()->basicButtonScaledHeight(true);
    auto place = [&](CVButton* button, int tag) {
        if (!button) return;
        button->setScale(scale);
        button->setScaleType(CV_BT_ScaleType_Big);
        // The position depends on the content size of the child with this tag, so the button must
        // have been added already, as addTopButton does.
        button->setPosition(positionToShowButton(tag));
    };
    // The mode button comes before the list button, whose place is measured from it; without it
    // the list button would land at the origin.
    place(addTopButton(LocalizationHelper::localizePNG("ui/modeButton"), kTagPlayModeButton,
                       &AbstractTracingMenuView::doPopupMode),
          kTagPlayModeButton);
    // Word lists and letter sounds share kTagListButton, so a menu has one or the other. Kinds
    // outside these two cases get no list button.
    if (_viewType == PX_ViewType_Words) {
        place(addTopButton(LocalizationHelper::localizePNG("ui/listsButton"), kTagListButton,
                           &AbstractTracingMenuView::doWordLists),
              kTagListButton);
    } else if (_viewType >= PX_ViewType_Upper && _viewType <= PX_ViewType_Numbers) {
        place(addTopButton(LocalizationHelper::localizePNG("ui/audioButton"), kTagListButton,
                           &AbstractTracingMenuView::doAudioList),
              kTagListButton);
    }
}

void AbstractTracingMenuView::addNextPreviousButton() {
    _navButtonScale = CVDevice::shared()->basicButtonScaledHeight(true);
    const std::pair<const char*, int> buttons[] = {{"ui/tracing-next-button.png", kTagMenuNextButton},
                                                   {"ui/tracing-previous-button.png", kTagPreviousButton}};
    for (const auto& [picture, tag] : buttons) {
        CVButton* button = addTopButton(picture, tag,
                                        tag == kTagMenuNextButton ? &AbstractTracingMenuView::nextCallback
                                                                  : &AbstractTracingMenuView::previousCallback);
        if (!button) continue;
        button->setScale(_navButtonScale);
        button->setScaleType(CV_BT_ScaleType_Big);
        button->setPosition(positionToShowButton(tag));
        // Present but hidden; this is why setItemCell has to leave these two out for menus without
        // pages.
        button->setVisible(false);
    }
}

engine::Vec2 AbstractTracingMenuView::positionToShowButton(int tag) const {
    engine::Node* button = getChildByTag(tag);
    CVDevice* device = CVDevice::shared();
    const engine::Vec2 origin = device->getOrigin();
    if (!button) return tag == kTagListButton ? origin : engine::Vec2::ZERO;
    // The test relies on the top-bar tags being consecutive, from kTagBackButton to
    // kTagListButton.
    const float s = device->basicButtonScaledHeight(tag >= kTagBackButton && tag <= kTagListButton);
    const float e = 0.5f * device->getPadding();
    const engine::Size size = button->getContentSize();
    const engine::Size V = device->getWinSize();
    switch (tag) {
        case kTagBackButton:
            return origin + engine::Vec2(e + 1.05f * s * size.width / 2, V.height - e - 1.05f * s * size.height / 2);
        case kTagPreviousButton:
            return origin + engine::Vec2(e + s * size.width / 2, e + V.height / 2);
        case kTagMenuNextButton:
            return origin + engine::Vec2(V.width - s * size.width / 2 - e, V.height / 2);
        case kTagPlayModeButton:
            return origin + engine::Vec2(V.width - s * size.width / 2 - e, V.height - s * size.height / 2 + 5);
        case kTagListButton: {
            engine::Node* mode = getChildByTag(kTagPlayModeButton);
            if (!mode) return origin;
            const engine::Vec2 m = positionToShowButton(kTagPlayModeButton);
            const float w13 = mode->getContentSize().width;
            // Places the button left of the mode button with a gap of e. With s = 0.5, e = 10, a
            // list width of 80 and a mode width of 100, the centres are 10 + 20 + 25 = 55 apart.
            return {m.x - (e + s * size.width / 2 + s * w13 / 2), m.y - 1};
        }
        default:
            return origin;
    }
}

// --- enabling and showing ----------------------------------------------------------------------

void AbstractTracingMenuView::enableAllLayoutButtons(bool enable, bool keepSelected, bool showItems) {
    for (int tag : _uiTags) {
        auto* button = dynamic_cast<CVButton*>(getChildByTag(tag));
        if (!button) continue;
        // The back button keeps its state, so this call does not block the way out of the menu.
        if (tag != kTagBackButton) button->setEnabled(enable);
        button->setPosition(positionToShowButton(tag));
    }
    forEachButton([&](int, ButtonMenu* button) {
        button->setEnabled(enable);
        // Tracing hides the items whatever showItems says; the chosen one can be shown again
        // below.
        button->setVisible(!_inTracing && showItems);
        // While an item is traced its button answers only on what is seen of it.
        button->setTouchCellInUse(!_inTracing);
    });
    // Must follow the loop, which has just disabled and hidden this button together with the
    // others.
    ButtonMenu* selected = buttonAt(_selectedIndex);
    if (selected && keepSelected && !enable && !TracingModel::shared()->isFormMenu()) {
        selected->setEnabled(true);
        selected->setVisible(_selectedVisible);
        // During the flight its position and scale are left alone.
        if (_inTracing && !_selectionFlying) {
            selected->setPosition(positionForButtonMenuSelection(selected));
            selected->setScale(getScaleForSelectedMenu());
        }
    }
}

void AbstractTracingMenuView::updateButtonsVisibility() {
    const int hidden[] = {kTagPlayModeButton, kTagListButton, kTagPreviousButton, kTagMenuNextButton};
    if (_inTracing) {
        for (int tag : hidden) CVHelp::hideNodeWithTag(this, tag);
        // With keepSelected false the chosen button is disabled and hidden too.
        enableAllLayoutButtons(false, false, true);
    } else {
        // Next and Previous are not shown again here, although the tracing branch hides them.
        CVHelp::showNodeWithTag(this, kTagPlayModeButton);
        CVHelp::showNodeWithTag(this, kTagListButton);
        enableAllLayoutButtons(true, false, true);
    }
}

void AbstractTracingMenuView::restoreButtonsAfterAShortWhile() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0.01f),
                                       engine::CallFunc::create([this] { enableAllLayoutButtons(true, false, true); }),
                                       nullptr));
}

// --- the grid of the letter and digit menus -------------------------------------------------------

void AbstractTracingMenuView::createMenu() {
    _menuBuilding = true;
    _selectionFlying = false;
    resetButtonSlots();
    CVDevice* device = CVDevice::shared();
    TracingModel* model = TracingModel::shared();
    CVSvgHelp* svg = CVSvgHelp::shared();
    const bool digits = _viewType == PX_ViewType_Numbers;
    const engine::Size V = device->getWinSize();
    const engine::Vec2 origin = device->getOrigin();
    const float g = model->biggerMargins ? 1.3f : 1.0f;
    const float m = g * (device->isTablet() ? 40.0f : 20.0f);
    float h = _topBandHeight > 0 ? _topBandHeight : 0.0f;
    if (engine::Node* mode = getChildByTag(kTagPlayModeButton)) {
        h = (digits ? 3.0f : 2.0f * g) * mode->getContentSize().height * mode->getScale();
        // Kept because updateModeButton removes the mode button while tracing; a rebuild then
        // falls back on the last measured band.
        _topBandHeight = h;
    }
    const int R = (digits ? 2 : 5) + (device->isPortraitLayout() ? 1 : 0);
    // Height of one row. With a screen height of 768, a band of 100 and five rows of letters it is
    // (768 - 150) / 5 = 123.6.
    const float r = (V.height - (digits ? 2.0f : 1.5f) * h) / R;
    float T = FontHelp::scaleForMenu(_viewType) * r * 0.92f * device->smallScaleForPortraitLike();
    float rowStep = r;
    if (digits) {
        T *= 0.5f;
        rowStep = 0.8f * r;
    }
    svg->penWidth = ButtonMenu::setThumbnailPen(T / V.height * FontHelp::strokeCoefForSvgMenu() * 84.0f, T, T);
    svg->doTextures(T);
    const float k = svg->scale / device->getContentScaleFactor();
    const int n = itemCount();
    const std::vector<int> rows = MenuGrid::rowCounts(n, R);
    // Room for the item centres, one item size less than the space between the margins. With a
    // width of 1024, m = 40 and T = 120 it is 824; the first centre is at 100, and a last one at
    // 924 ends at 984, the right margin.
    const float available = V.width - 2 * m - T;
    const bool letterMenu = _viewType >= PX_ViewType_Upper && _viewType <= PX_ViewType_Numbers;
    float Y = origin.y + V.height - h;
    if (letterMenu && n > 0) {
        if (CVSvg* first = svg->svgForIndex(0)) Y += k * (svg->minMinY - first->sampledMaxY);
    }
    const float X = origin.x + m + T / 2;
    size_t row = 0;
    int column = 0;
    float lowering = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Never below 1, since it is the divisor of the modulo below. Past the planned rows each
        // item gets a row of its own.
        const int count = row < rows.size() ? std::max(1, rows[row]) : 1;
        // The first condition prevents a break before the first item of a row. With rows of 5, 5
        // and 4, item 5 arrives with column 5 and opens row 1 at column 0.
        if (column >= 1 && column % count == 0) {
            ++row;
            Y -= rowStep;
            column = 0;
            // Applies to the third row of the lower-case menu only. It is kept out of Y, so the
            // rows after it are not lowered as well.
            lowering = row == 2 && _viewType == PX_ViewType_Lower ? 0.15f * T : 0.0f;
        }
        // Read again because the break above may have moved on to the next row.
        const int rowItems = row < rows.size() ? rows[row] : 1;
        engine::Vec2 position(X + MenuGrid::columnOffset(column, rowItems, available), Y - lowering);
        if (letterMenu) {
            if (CVSvg* model = svg->svgForIndex(i)) {
                // Half the drawn height turns a lower edge into a centre. The second term sets a
                // picture lower the further its sampledMaxY exceeds minMaxY: with k = 0.5, values
                // of 100 and 80 give 10 units. Here model is the picture, hiding the TracingModel
                // above.
                position.y += 0.5f * k * model->drawRect.size.height + k * (svg->minMaxY - model->sampledMaxY);
            }
        }
        ButtonMenu* button = ButtonMenu::createWithIndex(i);
        // The column does not advance, so the next item takes this place and the row shows no
        // hole; the slot itself stays null.
        if (!button) continue;
        addItemButton(button, i, position);
        ++column;
    }
    std::vector<int> order(_buttons.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    dropRowsClearOfEachOther(order, kRowGap);
    // Comes before the touch cells because it adds the back button, which they must be cut clear
    // of.
    postCreateMenu();
    // The upright padding is half the space between item size and row step: a step of 123 and T =
    // 103 give 10. Items larger than the step get none.
    assignTouchCells(order, engine::Vec2(m, 0.5f * std::max(0.0f, rowStep - T)));
}
