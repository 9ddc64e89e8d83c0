#include "menus/WordsMenuView.h"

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
#include "tracing/TracingObject.h"

WordsMenuView* WordsMenuView::create() { return engine::createDefault<WordsMenuView>(); }

void WordsMenuView::sayWord(const std::string& word) {
    if (!TracingModel::shared()->soundLetterNameAndPhonics) return;
    CVAudioRecordHelper* audio = CVAudioRecordHelper::shared();
    audio->updateContext(word, "");
    audio->playContextFile();
}

std::string WordsMenuView::sampleWordForStyle(int style) {
    if (style == PX_FontStyle_SV) return "gÁÄÀÂ";
    if (style == PX_FontStyle_SwissGerman) return "gGÄ";
    return "gfa";
}

float WordsMenuView::wordHeightForStyle(float lineHeight, int style) {
    float factor = 1.0f;
    if (style == PX_FontStyle_CursiveFR || style == PX_FontStyle_CursiveFRNoLoop) factor = 0.7f;
    if (style == PX_FontStyle_CursiveUK || style == PX_FontStyle_CursiveJarman) factor = 1.4f;
    if (style == PX_FontStyle_CursiveHWT) factor = 1.2f;
    return 0.8f * lineHeight * factor;
}

void WordsMenuView::initLetters(PX_SvgType) {
    WordList* list = TracingModel::shared()->getCurrentWordList();
    std::vector<std::string> words = list ? list->getWords() : std::vector<std::string>();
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
    if (event == ModelEvent_WordList) updateWords();
    PaginationView::modelChanged(event);
}

void WordsMenuView::updateWords() {
    WordList* list = TracingModel::shared()->getCurrentWordList();
    if (!list) return;
    _words = list->getWords();
    unscheduleAndResetLettersAnimation(false, true);
    clearAllMenus();
    doLoading();
    scheduleNextLetterAnimation(kIdleDelay);
}

void WordsMenuView::prepareTracingLayer(int index) {
    removeSwipeListener();
    if (index >= 0 && index < static_cast<int>(_words.size())) TracingModel::shared()->traStartWithWord(_words[index]);
    removeChildByTag(kTagFontTestMenu);
}

engine::Vec2 WordsMenuView::positionForButtonMenuSelection(ButtonMenu* button) const {
    CVDevice* device = CVDevice::shared();
    const engine::Vec2 centre = CVHelp::centerOfScreen();
    const float h = button ? button->getContentSize().height : 0.0f;
    return {centre.x,
            centre.y + device->sizeHeight() / 2 - 0.5f * h * getScaleForSelectedMenu() - device->getPadding() / 4};
}

void WordsMenuView::moveSelectedLetterMenu(ButtonMenu* button, bool) {
    if (!button) return;
    _selectionFlying = true;
    const float d = 0.5f;
    button->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseOut::create(engine::ScaleTo::create(d, getScaleForSelectedMenu()), 2.0f),
                              engine::MoveTo::create(d, positionForButtonMenuSelection(button)), nullptr),
        engine::CallFunc::create([this] { _selectionFlying = false; }), nullptr));
    button->setEnabled(true);
    _selectedVisible = true;
    button->setVisible(true);
}

void WordsMenuView::doletterTouchedInTracing(ButtonMenu* button) {
    replayChosenBounce(button, engine::ScaleBy::create(0.4f, 2.0f), engine::ScaleBy::create(0.4f, 0.5f), 20.0f);
}

void WordsMenuView::checkVisibilityAndPositionInTracingMode() {
    if (!_inTracing) return;
    removeChildByTag(kTagListArrow);
    CVScalePos::shared()->explicitScale = -1.0f;
    TracingModel::shared()->resetTraCacheAndInit();
    if (ButtonMenu* chosen = buttonAt(_selectedIndex)) {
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
    removeChildByTag(kTagListArrow);
    engine::Node* lists = getChildByTag(kTagListButton);
    if (!lists) return;
    engine::Sprite* arrow = engine::Sprite::create("ui/arrowShowFeature.png");
    if (!arrow) return;
    addChild(arrow, 1010, kTagListArrow);
    const engine::Vec2 p = positionToShowButton(kTagListButton);
    const engine::Vec2 at(p.x, p.y - lists->getContentSize().height);
    arrow->setPosition(at);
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
    svg->prepareWord(sample);
    svg->computeExtremeStats();
    CVDevice* device = CVDevice::shared();
    const float P = device->getPadding();
    const engine::Vec2 O = device->getOrigin();
    const float H = device->sizeHeight();
    engine::Node* mode = getChildByTag(kTagPlayModeButton);
    const float topBand = mode ? 1.2f * mode->getContentSize().height * mode->getScale() : 0.0f;
    const float lineH = (H - 2 * topBand) / (device->isTablet() ? 4.0f : 3.0f);
    const float wordH = wordHeightForStyle(lineH, style);
    CVScalePos::shared()->explicitScale = wordH / H;
    WordSvgHelp::updateScaleAndPosition(sample, {});

    beginPages();
    Flow flow;
    flow.rowStartX = O.x + 3.5f * P;
    flow.firstRowY = H + O.y - topBand - wordH / 2;
    flow.rowHeight = lineH;
    flow.rightMargin = 3.5f * P;
    flow.x = flow.rowStartX;
    flow.y = flow.firstRowY;
    for (int i = 0; i < static_cast<int>(_words.size()); ++i) {
        ButtonMenu* button = ButtonMenu::createWithWord(i, CVHelp::trim(_words[i]));
        if (!button) continue;
        const engine::Size size = button->getContentSize();
        flow.pageBottom = size.height / 1.6f;
        addItemButton(button, i, flowPlace(flow, i, size));
        button->setEnabled(false);
        button->setPosition(-1000, -1000);
    }
    checkIfShowListArrow();
    endPages();
}
