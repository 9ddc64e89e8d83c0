/*
 * Lays the current list's words out as buttons and keeps the chosen one at the top of the screen,
 * clear of the buttons there, while it is traced. initLetters and updateWords copy the words into
 * _words; createMenu then measures a sample word and flows one button per word into pages. On a
 * choice, prepareTracingLayer hands the word to the model and moveSelectedLetterMenu flies its
 * button to the place worked out from the top buttons' boxes. The index into _words ties button,
 * selection and traced word together.
 */
#include "menus/WordsMenuView.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "letters/WordSvgHelp.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "platform/CVAudioRecordHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingObject.h"

WordsMenuView* WordsMenuView::create() { return engine::createDefault<WordsMenuView>(); }

void WordsMenuView::sayWord(const std::string& word) {
    if (!TracingModel::shared()->soundLetterNameAndPhonics) return;
    CVAudioRecordHelper* audio = CVAudioRecordHelper::shared();
    // The context must name the word before playContextFile, which takes no argument, is called.
    audio->updateContext(word, "");
    audio->playContextFile();
}

std::string WordsMenuView::sampleWordForStyle(int style) {
    if (style == PX_FontStyle_SV) return "gÁÄÀÂ";
    // The "g" reaches below the baseline and the accented capitals rise above plain ones, so the
    // sample spans the height a line has to hold.
    if (style == PX_FontStyle_SwissGerman) return "gGÄ";
    return "gfa";
}

float WordsMenuView::wordHeight(float lineHeight) { return 0.8f * lineHeight; }

void WordsMenuView::initLetters(PX_SvgType) {
    WordList* list = TracingModel::shared()->getCurrentWordList();
    std::vector<std::string> words = list ? list->getWords() : std::vector<std::string>();
    // A missing or empty list leaves _words as it was.
    if (words.empty()) {
        engine::log(" > words are not here!");
        return;
    }
    _words = words;
}

std::string WordsMenuView::getLetterAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_words.size())) {
        engine::log("CVError::WordsMenuView::getLetterAtIndex p_index too big %i", index);
        return "";
    }
    return _words[index];
}

void WordsMenuView::sayCurrentLetterName() {
    if (_selectedIndex >= 0 && _selectedIndex < static_cast<int>(_words.size())) sayWord(_words[_selectedIndex]);
}

void WordsMenuView::modelChanged(int event) {
    // The words are replaced before the base class handles the event, so that it works with the
    // new list.
    if (event == ModelEvent_WordList) updateWords();
    PaginationView::modelChanged(event);
}

void WordsMenuView::updateWords() {
    WordList* list = TracingModel::shared()->getCurrentWordList();
    if (!list) return;
    // Unlike initLetters, this takes over an empty list too, which leaves the menu without words.
    _words = list->getWords();
    unscheduleAndResetLettersAnimation(false, true);
    clearAllMenus();
    doLoading();
    scheduleNextLetterAnimation(kIdleDelay);
}

void WordsMenuView::prepareTracingLayer(int index) {
    removeSwipeListener();
    // An index outside the list starts no word in the model, but the swipe listener and the font
    // test menu are removed all the same.
    if (index >= 0 && index < static_cast<int>(_words.size())) TracingModel::shared()->traStartWithWord(_words[index]);
    removeChildByTag(kTagFontTestMenu);
}

engine::Vec2 WordsMenuView::positionForButtonMenuSelection(ButtonMenu* button) const {
    CVDevice* device = CVDevice::shared();
    const engine::Vec2 centre = CVHelp::centerOfScreen();
    const float scale = getScaleForSelectedMenu();
    const engine::Size size = button ? button->getContentSize() * scale : engine::Size::ZERO;
    // Puts the scaled button's top edge a quarter of the padding below the screen's. With a centre
    // of 400, a height of 800, a button 100 high and a padding of 20, y is 400 + 400 - 50 - 5 =
    // 745.
    const float y = centre.y + device->sizeHeight() / 2 - 0.5f * size.height - device->getPadding() / 4;
    return {clearOfTopButtons(centre.x, y, size), y};
}

std::vector<engine::Rect> WordsMenuView::topButtonBoxes() const {
    std::vector<engine::Rect> boxes;
    // The box of a button shown at `at` (its parent's space), in menu space.
    auto add = [&](const engine::Node* button, const engine::Vec2& at) {
        if (!button || !button->getParent()) return;
        const engine::Size size = button->getContentSize() * button->getScale();
        const engine::Node* parent = button->getParent();
        // Two opposite corners go through world space, so the size of the box also follows a scale
        // between the button's parent and this menu.
        const engine::Vec2 low = convertToNodeSpace(
            parent->convertToWorldSpace(at - engine::Vec2(size.width / 2, size.height / 2)));
        const engine::Vec2 high = convertToNodeSpace(
            parent->convertToWorldSpace(at + engine::Vec2(size.width / 2, size.height / 2)));
        boxes.emplace_back(low, engine::Size(high.x - low.x, high.y - low.y));
    };
    if (engine::Node* back = getChildByTag(kTagBackButton)) add(back, positionToShowButton(kTagBackButton));
    // The tracing layer's buttons where they show once tracing runs.
    if (auto* layer = dynamic_cast<TracingLayer*>(getChildByTag(kTagTracingLayer))) {
        for (int tag : {TracingLayer::kTagResetButton, TracingLayer::kTagOptionsButton, TracingLayer::kTagNextButton}) {
            if (engine::Node* button = layer->getChildByTag(tag)) add(button, layer->positionToShowButton(tag));
        }
    }
    return boxes;
}

float WordsMenuView::clearOfTopButtons(float x, float y, const engine::Size& size) const {
    CVDevice* device = CVDevice::shared();
    const float gap = device->getPadding() / 2;
    float left = device->getOrigin().x;
    float right = left + device->sizeWidth();
    for (const engine::Rect& box : topButtonBoxes()) {
        // A box wholly above or below the word cannot collide with it; edges that just touch do
        // not count.
        if (box.getMaxY() <= y - size.height / 2 || box.getMinY() >= y + size.height / 2) continue;
        // The box's middle decides which side it blocks. The bounds only ever move inwards, so the
        // order of the boxes does not matter.
        if (box.getMidX() < x) {
            left = std::max(left, box.getMaxX() + gap);
        } else {
            right = std::min(right, box.getMinX() - gap);
        }
    }
    // Centred when it fits there, else as near the centre as the free span lets it be.
    if (x - size.width / 2 >= left && x + size.width / 2 <= right) return x;
    // A word as wide as the span or wider is centred in it. This also keeps the clamp below valid,
    // since its lower limit must not exceed its upper one.
    if (size.width >= right - left) return (left + right) / 2;
    // With a span from 100 to 500 and a word 200 wide wanted at 150, the limits are 200 and 400,
    // so x becomes 200.
    return std::clamp(x, left + size.width / 2, right - size.width / 2);
}

void WordsMenuView::moveSelectedLetterMenu(ButtonMenu* button, bool) {
    if (!button) return;
    _selectionFlying = true;
    const float d = 0.5f;
    // Scaling and moving take the same half second, so both are over when the callback clears
    // _selectionFlying.
    button->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseOut::create(engine::ScaleTo::create(d, getScaleForSelectedMenu()), 2.0f),
                              engine::MoveTo::create(d, positionForButtonMenuSelection(button)), nullptr),
        engine::CallFunc::create([this] { _selectionFlying = false; }), nullptr));
    button->setEnabled(true);
    _selectedVisible = true;
    button->setVisible(true);
}

void WordsMenuView::doletterTouchedInTracing(ButtonMenu* button) {
    // The factors 2.0 and 0.5 multiply to 1, so the pair brings the button back to the scale it
    // started from.
    replayChosenBounce(button, engine::ScaleBy::create(0.4f, 2.0f), engine::ScaleBy::create(0.4f, 0.5f), 20.0f);
}

void WordsMenuView::checkVisibilityAndPositionInTracingMode() {
    if (!_inTracing) return;
    removeChildByTag(kTagListArrow);
    // The scale createMenu set for the list is replaced before the tracing cache is rebuilt, so
    // that the rebuild does not meet the list's scale.
    CVScalePos::shared()->explicitScale = -1.0f;
    TracingModel::shared()->resetTraCacheAndInit();
    if (ButtonMenu* chosen = buttonAt(_selectedIndex)) {
        // createMenu parks its buttons off the screen, so a menu rebuilt during tracing needs the
        // chosen one put back, here without a flight.
        chosen->setPosition(positionForButtonMenuSelection(chosen));
        chosen->setVisible(true);
    }
}

void WordsMenuView::postCreateMenu() {
    PaginationView::postCreateMenu();
    if (_inTracing) checkVisibilityAndPositionInTracingMode();
}

void WordsMenuView::postLetterTouched() { removeChildByTag(kTagListArrow); }

void WordsMenuView::postTracingDeactivated() {
    updateNextPrevioustButton();
    checkIfShowListArrow();
}

void WordsMenuView::checkIfShowListArrow() {
    if (!TracingModel::shared()->getBoolInternalTracingSetting("ShowWordListSectionArrow")) return;
    // Removing the old arrow first keeps repeated calls from piling up arrows.
    removeChildByTag(kTagListArrow);
    engine::Node* lists = getChildByTag(kTagListButton);
    if (!lists) return;
    engine::Sprite* arrow = engine::Sprite::create("ui/arrowShowFeature.png");
    if (!arrow) return;
    addChild(arrow, 1010, kTagListArrow);
    const engine::Vec2 p = positionToShowButton(kTagListButton);
    const engine::Vec2 at(p.x, p.y - lists->getContentSize().height);
    arrow->setPosition(at);
    // The arrow rises 10 units and returns, without end. createMenu adds the same 10 to the height
    // of its obstacle box, so the two numbers must change together.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(0.7f, at + engine::Vec2(0, 10)), engine::MoveTo::create(0.7f, at), nullptr)));
}

void WordsMenuView::createMenu() {
    _menuBuilding = true;
    CVSvgHelp* svg = CVSvgHelp::shared();
    svg->resetCache("-word");
    TracingModel* model = TracingModel::shared();
    const int style = model->getFontStyle();
    const std::string sample = sampleWordForStyle(style);
    // The sample is prepared and measured before the scale is set, and all of it before the first
    // button is made, since the buttons are laid out by these measures.
    svg->prepareWord(sample);
    svg->computeExtremeStats();
    CVDevice* device = CVDevice::shared();
    const float P = device->getPadding();
    const engine::Vec2 O = device->getOrigin();
    const float H = device->sizeHeight();
    engine::Node* mode = getChildByTag(kTagPlayModeButton);
    const float topBand = mode ? 1.2f * mode->getContentSize().height * mode->getScale() : 0.0f;
    // The band is taken off at top and bottom. With H 800 and a mode button 50 high at scale 1,
    // topBand is 60; a tablet line is 680 / 4 = 170 high and its word 136, which gives a scale of
    // 0.17.
    const float lineH = (H - 2 * topBand) / (device->isTablet() ? 4.0f : 3.0f);
    const float wordH = wordHeight(lineH);
    CVScalePos::shared()->explicitScale = wordH / H;
    WordSvgHelp::updateScaleAndPosition(sample, {});

    beginPages();
    Flow flow;
    flow.rowStartX = O.x + 3.5f * P;
    flow.firstRowY = H + O.y - topBand - wordH / 2;
    flow.rowHeight = lineH;
    flow.rightMargin = 3.5f * P;
    flow.obstacles = topBarBoxes();
    // The arrow hint at the word-lists button, as high as it bobs.
    checkIfShowListArrow();
    if (engine::Node* arrow = getChildByTag(kTagListArrow)) {
        engine::Rect box = arrow->getBoundingBox();
        box.size.height += 10;
        flow.obstacles.push_back(box);
    }
    flow.x = flow.rowStartX;
    flow.y = flow.firstRowY;
    for (int i = 0; i < static_cast<int>(_words.size()); ++i) {
        // The button gets the trimmed word, while _words keeps the text as it came from the list.
        ButtonMenu* button = ButtonMenu::createWithWord(i, CVHelp::trim(_words[i]));
        // A skipped word still uses up its index, so the later buttons keep matching _words.
        if (!button) continue;
        const engine::Size size = button->getContentSize();
        // Set for each word before flowPlace, as the lower limit depends on this button's height:
        // 136 gives 85.
        flow.pageBottom = size.height / 1.6f;
        addItemButton(button, i, flowPlace(flow, i, size));
        // The computed place goes to addItemButton; the button itself waits disabled, far outside
        // the screen.
        button->setEnabled(false);
        button->setPosition(-1000, -1000);
    }
    endPages(engine::Vec2(25, 0.5f * std::max(0.0f, lineH - wordH)));
}
