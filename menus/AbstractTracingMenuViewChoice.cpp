// The choice of an item, its hand-over to the one tracing layer, Next, Back,
// the way home, and the menu's answers to notifications and model events.
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "letters/CVScalePos.h"
#include "letters/CVSvgHelp.h"
#include "menus/AbstractTracingMenuView.h"
#include "menus/HomeLayer.h"
#include "menus/ScreenParts.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVDrawTextureNode.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVSound.h"
#include "toolkit/CVAlertNode.h"
#include "tracing/WordTracingLayer.h"

namespace {

engine::ActionInterval* easeOut2(engine::ActionInterval* action) { return engine::EaseOut::create(action, 2.0f); }
engine::ActionInterval* easeIn2(engine::ActionInterval* action) { return engine::EaseIn::create(action, 2.0f); }

// Compares with a tolerance, since a computed float scale may miss 0.75 or 0.5 by a rounding
// error.
bool near(float value, float target) { return std::fabs(value - target) < 0.001f; }

// The final scale of the flight for the current curve scale.
float flightScale(float curveScale, bool sameScale) {
    // Without a common scale the result is inversely proportional to the curve scale: 0.5 gives
    // 0.16. A zero or negative scale falls back to 0.08 and avoids the division. With a common
    // scale, 0.75 gives 0.2, 0.5 gives 0.3 and other values give 0.15.
    if (!sameScale) return curveScale > 0 ? 0.08f / curveScale : 0.08f;
    float f = near(curveScale, 0.75f) ? 0.2f : 0.15f;
    if (near(curveScale, 0.5f)) f *= 2.0f;
    return f;
}

}  // namespace

void AbstractTracingMenuView::createTracingLayer() {
    TracingModel* model = TracingModel::shared();
    // The model prepares the tracing layer and is handed this menu; later code fetches the layer
    // again through getUniqueTracingLayer. Learning mode 0 is the step-by-step mode, which alone
    // shows stars.
    model->layerPrepareWithMenu(this);
    if (model->getLearningMode() == 0) createStepByStepStars();
}

void AbstractTracingMenuView::prepareTracingLayer(int index) {
    CVSvgHelp* svg = CVSvgHelp::shared();
    // The same index is used for _letters and for the SVG file list, so the two must run in
    // parallel. An index outside either list starts no preparation, though the font test menu is
    // still removed.
    if (index >= 0 && index < static_cast<int>(_letters.size()) && index < static_cast<int>(svg->letterFiles.size())) {
        TracingModel::shared()->traPrepareAndStartWithSVGFile(svg->fileNameForIndex(index), _letters[index]);
    }
    removeChildByTag(kTagFontTestMenu);
}

// The reduced scale needs all four conditions at once: words, landscape, French cursive and an
// unstretched screen. Flight, replay and placement all read it here, so the chosen item keeps one
// size and its position matches that size.
float AbstractTracingMenuView::getScaleForSelectedMenu() const {
    CVDevice* device = CVDevice::shared();
    const bool words = _viewType == PX_ViewType_Words;
    if (words && !device->isPortraitLayout() && TracingModel::shared()->isFrenchCursive() &&
        !device->isBitStretched()) {
        return 0.6f;
    }
    return 1.0f;
}

void AbstractTracingMenuView::buttonChoiceDone(int index, int tag) {
    // While tracing, a tap on an item replays its bounce and chooses nothing new. The button is
    // found by its tag, and index is not used on this path.
    if (_inTracing) {
        forEachButton([&](int, ButtonMenu* button) {
            if (button->getTag() == tag) doletterTouchedInTracing(button);
        });
        return;
    }
    TracingModel* model = TracingModel::shared();
    CVSound::shared()->stopBackground();
    // This must come before the buttons get their new actions, because it stops all button actions
    // and puts the buttons back to their plain state.
    unscheduleAndResetLettersAnimation(true, false);
    _inTracing = true;
    // The index is set before moveSelectedLetterMenu runs, which reads it to find the duration of
    // the spoken name.
    _selectedIndex = index;
    prepareTracingLayer(index);
    const bool forms = model->isFormMenu();
    if (!forms) model->traShowGuidingLine();
    forEachButton([&](int i, ButtonMenu* button) {
        if (i != index) {
            button->runAction(easeIn2(engine::ScaleTo::create(0.2f, 0.0f)));
            button->setEnabled(false);
        } else if (forms) {
            // In a form menu the chosen button simply vanishes, without flight or spoken name.
            button->setEnabled(false);
            button->setScale(0.0f);
        } else {
            moveSelectedLetterMenu(button, true);
        }
    });
    if (_decorationNode) _decorationNode->setVisible(false);
    removeAllStars();
    updateButtonsVisibility();
    enableAllLayoutButtons(false, true, true);
    postLetterTouched();
    // Starting comes last because its delay is read from _selectedAnimationDuration, which
    // moveSelectedLetterMenu has just set for items that fly.
    startTracingLayer();
}

void AbstractTracingMenuView::moveSelectedLetterMenu(ButtonMenu* button, bool) {
    if (!button || buttonCount() == 0) return;
    _selectionFlying = true;
    const engine::Vec2 target = positionForButtonMenuSelection(button);
    TracingModel* model = TracingModel::shared();
    const float f = flightScale(CVScalePos::shared()->curveScale, model->sameScaleForEachLetter);
    if (_letters.empty()) {
        engine::log("CVError::AbstractTracingMenuView::getCurrentLetterNameDuration _letters is empty");
    }
    const float d = _letters.empty() ? 0.0f : getLetterNameDuration(getLetterAtIndex(_selectedIndex));
    // The name gets at least 1.5 s. For a name of 2 s the flight lands at 0.5 + 2 + 0.5 = 3.0 s
    // and the stored duration is 3.2 s; startTracingLayer adds 0.2 s, so tracing starts 0.4 s
    // after the landing.
    const float o = std::max(d, 1.5f);
    const float hold = std::max(o, 1.0f);
    _selectedAnimationDuration = 0.5f + 0.5f + o + 0.2f;

    // The tag serves both a flight node and a timeline action on the menu, so both are cleared.
    // Otherwise an earlier flight could still land after the new choice.
    removeChildByTag(kTagFlight);
    stopAllActionsByTag(kTagFlight);
    // The callback holds a counted reference, so the button stays alive until the landing even if
    // the menu drops it in the meantime.
    engine::RefPtr<ButtonMenu> keep(button);
    auto land = engine::CallFunc::create([this, keep] {
        // A button disabled during the flight is no longer the chosen one, and its landing is
        // ignored. The box is taken at this moment, when the button already stands at its target.
        if (keep->getEnabled()) afterShowSelectedLetterAnim(keep->getBoundingBox());
    });
    auto say = engine::CallFunc::create([this] { sayCurrentLetterName(); });
    CVDrawTextureNode* flight = model->getTraNewModelTextureNode();
    if (flight) {
        flight->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        flight->setScale(0.0f);
        flight->setPosition(button->getPosition());
        addChild(flight, 5, kTagFlight);
        const engine::Size win = CVDevice::shared()->getWinSize();
        // The end point lies half the scaled window size left of and below the target. For a
        // window of 1000 by 600 and f = 0.15 that is 75 and 45.
        const engine::Vec2 end = target - engine::Vec2(win.width * f / 2, win.height * f / 2);
        // Movement and scaling run side by side with the same steps of 0.5 s, hold and 0.5 s.
        // Changing a time in one sequence requires the same change in the other, and in the
        // timeline used without a picture.
        flight->runAction(engine::Spawn::create(
            engine::Sequence::create(easeOut2(engine::MoveTo::create(0.5f, engine::Vec2::ZERO)), say,
                                     engine::DelayTime::create(hold), easeOut2(engine::MoveTo::create(0.5f, end)), land,
                                     nullptr),
            engine::Sequence::create(easeOut2(engine::ScaleTo::create(0.5f, 1.0f)), engine::DelayTime::create(hold),
                                     easeOut2(engine::ScaleTo::create(0.5f, f)), nullptr),
            nullptr));
    } else {
        // No model picture: the same timeline without the picture, so the hand-over still comes.
        engine::Action* timeline =
            engine::Sequence::create(engine::DelayTime::create(0.5f), say, engine::DelayTime::create(hold),
                                     engine::DelayTime::create(0.5f), land, nullptr);
        // This action runs on the menu, so removing a flight node would not end it; the tag lets
        // finishTracing and the next flight stop it.
        timeline->setTag(kTagFlight);
        runAction(timeline);
    }
    // The real button goes to its target at once, but hidden, while the picture flies. It has to
    // be enabled already, because the landing callback tests that before it shows the button.
    _selectedVisible = false;
    button->setVisible(false);
    button->setPosition(target);
    button->setScale(getScaleForSelectedMenu());
    button->setEnabled(true);
}

// Ends the flight: the picture goes, the real button appears in its place and its box is stored.
// The button is looked up by _selectedIndex and may be null.
void AbstractTracingMenuView::afterShowSelectedLetterAnim(const engine::Rect& box) {
    removeChildByTag(kTagFlight);
    _selectedVisible = true;
    _selectionFlying = false;
    if (ButtonMenu* selected = buttonAt(_selectedIndex)) {
        selected->setEnabled(true);
        selected->setVisible(true);
    }
    _buttonLetterBounding = box;
}

engine::Vec2 AbstractTracingMenuView::positionForButtonMenuSelection(ButtonMenu* button) const {
    CVDevice* device = CVDevice::shared();
    const float k = getScaleForSelectedMenu();
    const engine::Size V = device->getWinSize();
    const engine::Vec2 origin = device->getOrigin();
    const float p = device->getPadding();
    const engine::Size size = button ? button->getContentSize() : engine::Size::ZERO;
    // In portrait, and for the item "m" in landscape too, the place is top centre. With height
    // 800, centre 400, button height 100, padding 20 and k = 1 the y value is 740, so the upper
    // edge stays 10 below the top.
    if (device->isPortraitLayout() || (button && button->getName() == "m")) {
        const engine::Vec2 centre = CVHelp::centerOfScreen();
        return {centre.x, centre.y + V.height / 2 - k * size.height / 2 - p / 2};
    }
    // Otherwise the item stands at the left, halfway up. With k = 0.6, padding 20 and width 200
    // the centre is 72 from the origin, and the scaled left edge 12.
    return {origin.x + k * (p + size.width / 2), origin.y + V.height / 2};
}

void AbstractTracingMenuView::startTracingLayer() {
    TracingModel* model = TracingModel::shared();
    if (WordTracingLayer* layer = model->getUniqueTracingLayer()) {
        layer->updateButtons();
        layer->willbeActivated();
    }
    // Cancelling the pending start first means that just the latest choice begins tracing.
    stopAllActionsByTag(kActionStartTracing);
    engine::Action* start = engine::Sequence::create(
        engine::DelayTime::create(_selectedAnimationDuration + 0.2f), engine::CallFunc::create([] {
            // The layer is fetched again when the delay ends rather than captured, since it may be
            // gone by then.
            if (WordTracingLayer* layer = TracingModel::shared()->getUniqueTracingLayer()) {
                layer->resetAndStartTracing();
                layer->activated();
            }
        }),
        nullptr);
    start->setTag(kActionStartTracing);
    runAction(start);
}

void AbstractTracingMenuView::doletterTouchedInTracing(ButtonMenu* button) {
    const float k = getScaleForSelectedMenu();
    // The peak is relative to the selected scale, so at 0.6 the item grows to 0.84 and returns to
    // 0.6.
    replayChosenBounce(button, engine::ScaleTo::create(0.4f, 1.4f * k), engine::ScaleTo::create(0.4f, k), 15.0f);
}

void AbstractTracingMenuView::replayChosenBounce(ButtonMenu* button, engine::FiniteTimeAction* grow,
                                                 engine::FiniteTimeAction* shrink, float drop) {
    const engine::Vec2 p = positionForButtonMenuSelection(button);
    // Each replay begins from the resting scale and position. Without this reset, fast taps would
    // pile up actions and start from a half-finished bounce.
    button->stopAllActions();
    button->setScale(getScaleForSelectedMenu());
    button->setPosition(p);
    // Item tags are the index plus kItemTagBase, so the name is spoken just for the item being
    // traced.
    if (button->getTag() == _selectedIndex + kItemTagBase) sayCurrentLetterName();
    // Scale and drop run together. The drop takes 0.4 + 1.2 + 0.4 = 2 s, and grow and shrink need
    // 0.4 s each to stay in step with it.
    button->runAction(engine::Spawn::create(
        engine::Sequence::create(grow, engine::DelayTime::create(1.2f), shrink, nullptr),
        engine::Sequence::create(engine::MoveTo::create(0.4f, p + engine::Vec2(0, -drop)),
                                 engine::DelayTime::create(1.2f), engine::MoveTo::create(0.4f, p), nullptr),
        nullptr));
    button->setEnabled(true);
    button->setVisible(true);
}

void AbstractTracingMenuView::nextCallback() {
    if (_inTracing) traceNextWord();
}

void AbstractTracingMenuView::traceNextWord() {
    stopNextButtonAnimation();
    const int n = itemCount();
    const int previous = _selectedIndex;
    // The next item that has a button, wrapping on the item count.
    int next = previous;
    // With 5 items, previous 3 and no button at 4, the candidates are 4 and then 0, and 0 is
    // taken. The last step comes back to the previous item, so a sole item is chosen again; an
    // empty menu leaves the index unchanged.
    for (int step = 1; step <= n; ++step) {
        const int candidate = (previous + step) % std::max(1, n);
        if (buttonAt(candidate)) {
            next = candidate;
            break;
        }
    }
    _selectedIndex = next;
    // The start still pending for the previous item is dropped before the model prepares the next
    // one.
    stopAllActionsByTag(kActionStartTracing);
    TracingModel* model = TracingModel::shared();
    model->traPrepareTraceNextWord();
    prepareTracingLayer(next);
    const bool forms = model->isFormMenu();
    if (!forms) model->traShowGuidingLine();
    // When the same item comes round again there is no swap and no flight; the tracing is merely
    // prepared and started anew.
    if (next != previous) {
        if (ButtonMenu* old = buttonAt(previous)) {
            old->setEnabled(false);
            old->stopAllActions();
            const engine::Vec2 home = _homePositions[previous];
            // The old button is put back home only after it has shrunk to nothing, so the jump is
            // not seen.
            old->runAction(engine::Sequence::create(easeIn2(engine::ScaleTo::create(0.5f, 0.0f)),
                                                    engine::Place::create(home), nullptr));
        }
        ButtonMenu* chosen = buttonAt(next);
        if (chosen && !forms) {
            chosen->setVisible(true);
            chosen->runAction(easeIn2(engine::ScaleTo::create(0.4f, getScaleForSelectedMenu())));
            // The flight has to be set up before startTracingLayer below, which waits for the
            // duration computed there.
            moveSelectedLetterMenu(chosen, true);
            chosen->setEnabled(true);
        }
    }
    startTracingLayer();
}

void AbstractTracingMenuView::finishTracing() {
    TracingModel* model = TracingModel::shared();
    model->traWillBeInactivated();
    // The flag is cleared before the stars are made further down, since createStepByStepStars
    // returns at once while tracing is on.
    _inTracing = false;
    if (!_paged) {
        forEachButton([&](int i, ButtonMenu* button) {
            button->setVisible(true);
            button->setEnabled(true);
            // Shrinking or a replay may still be running and would fight the return. After the
            // stop the chosen item glides home in 0.5 s, and the others are placed there directly.
            button->stopAllActions();
            if (i == _selectedIndex) {
                button->runAction(engine::Spawn::create(easeIn2(engine::ScaleTo::create(0.5f, 1.0f)),
                                                        easeIn2(engine::MoveTo::create(0.5f, _homePositions[i])),
                                                        nullptr));
            } else {
                button->setPosition(_homePositions[i]);
                button->setScale(1.0f);
            }
        });
    }
    // Leaving early can catch a start or a landing still pending. Both are cancelled, or tracing
    // would begin after the menu is back.
    stopAllActionsByTag(kActionStartTracing);
    stopAllActionsByTag(kTagFlight);
    removeChildByTag(kTagFlight);
    _selectionFlying = false;
    updateButtonsVisibility();
    postTracingDeactivated();
    if (model->getLearningMode() == 0) createStepByStepStars();
    // The choice of an item ended the idle chain, so it is started afresh here.
    scheduleNextLetterAnimation(kIdleDelay);
    startBackgroundMusic();
    if (_decorationNode) _decorationNode->setVisible(true);
}

void AbstractTracingMenuView::menuBackAction() {
    if (_inTracing) {
        // An open options popup uses up this press, and tracing goes on.
        if (getChildByTag(kTagOptionsPopup)) {
            closeTopPanel(kTagOptionsPopup);
            return;
        }
        if (WordTracingLayer* layer = TracingModel::shared()->getUniqueTracingLayer()) layer->stopAllActions();
        // This stops all actions of the menu itself, so it must precede the delayed re-enabling
        // below, which would otherwise be cancelled too.
        stopAllActions();
        if (auto* back = dynamic_cast<engine::ui::Widget*>(getChildByTag(kTagBackButton))) {
            // Back is off for 0.2 s, so a double tap does not leave tracing and then the menu as
            // well. The callback looks the button up again by tag, as it may have been replaced.
            back->setEnabled(false);
            runAction(engine::Sequence::create(
                engine::DelayTime::create(0.2f), engine::CallFunc::create([this] {
                    if (auto* b = dynamic_cast<engine::ui::Widget*>(getChildByTag(kTagBackButton))) {
                        b->setEnabled(true);
                    }
                }),
                nullptr));
        }
        finishTracing();
        return;
    }
    // One press closes one panel, the first found in this order. The menu is left when none of
    // them is open.
    for (int tag :
         {kTagPlayModePopup, kTagWordListModal, kTagLetterSoundModal, kTagRecordHint, kTagImportAlert, kTagLoading}) {
        if (getChildByTag(tag)) {
            closeTopPanel(tag);
            return;
        }
    }
    // Back stays disabled from here on, so the way home cannot be started twice. The actions are
    // stopped before exitToHomepage adds its own delayed one.
    if (auto* back = dynamic_cast<engine::ui::Widget*>(getChildByTag(kTagBackButton))) back->setEnabled(false);
    stopAllActions();
    exitToHomepage();
}

void AbstractTracingMenuView::closeTopPanel(int tag) {
    engine::Node* panel = getChildByTag(tag);
    if (!panel) return;
    // A view panel closes as with its cross, through dismissByViewNode.
    auto* view = dynamic_cast<CVViewNode*>(panel);
    if (view && view->delegate == this) {
        // A panel already on its way out is not dismissed a second time.
        if (!view->isHiding()) view->dismiss();
        return;
    }
    // Removal may release the last reference, while dismissByViewNode still needs the panel, so it
    // is held until the end of this method.
    engine::RefPtr<engine::Node> keep(panel);
    removeChildByTag(tag);
    if (tag == kTagLoading) {
        // Closing the loading panel does not go through dismissByViewNode. The menu registers
        // itself as notification listener again and has its buttons restored a little later.
        CVNotification::shared()->setNotificationListener(this, "AbstractTracingMenuView");
        restoreButtonsAfterAShortWhile();
    } else {
        dismissByViewNode(panel);
    }
}

void AbstractTracingMenuView::exitToHomepage() {
    stopAllActionsByTag(kActionStartTracing);
    removeChildByTag(kTagFlight);
    updateButtonsVisibility();
    postTracingDeactivated();
    removeChildByTag(kTagTracingLayer);
    CVSound::shared()->stopBackground();
    // No item may be chosen while the menu waits to leave.
    forEachButton([](int, ButtonMenu* button) { button->setEnabled(false); });
    // The change of scene waits 0.4 s. The buttons are hidden just before it, and the home layer
    // is told of its activation before the transition begins.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.4f), engine::CallFunc::create([this] {
            forEachButton([](int, ButtonMenu* button) {
                button->setEnabled(false);
                button->setVisible(false);
            });
            engine::Scene* scene = HomeLayer::createScene();
            if (!scene) return;
            if (auto* home = dynamic_cast<HomeLayer*>(scene->getChildByTag(HomeLayer::kLayerTag))) {
                home->activatedSoon();
            }
            engine::Director::getInstance()->replaceScene(engine::TransitionSlideInL::create(0.6f, scene));
        }),
        nullptr));
}

void AbstractTracingMenuView::changeFontStyle() {
    // The cached letter shapes are reset before the redraw, or the items could be drawn in the
    // former style. Transforms are not reset, as resetDraw follows.
    CVSvgHelp::shared()->resetCache("");
    unscheduleAndResetLettersAnimation(false, false);
    resetDraw();
}

void AbstractTracingMenuView::startNextButtonAnimation() {
    // The Next button is a child of the tracing layer, not of the menu, so it is reached through
    // the model. Without a layer or button there is nothing to animate.
    WordTracingLayer* layer = TracingModel::shared()->getUniqueTracingLayer();
    engine::Node* next = layer ? layer->getChildByTag(kTagNextButton) : nullptr;
    if (!next) return;
    next->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.0f, 1.5f * _navButtonScale),
                                 engine::ScaleTo::create(1.0f, 0.8f * _navButtonScale), nullptr)));
}

void AbstractTracingMenuView::stopNextButtonAnimation() {
    WordTracingLayer* layer = TracingModel::shared()->getUniqueTracingLayer();
    engine::Node* next = layer ? layer->getChildByTag(kTagNextButton) : nullptr;
    if (!next) return;
    next->stopAllActions();
    // Stopping mid-pulse leaves a scale between 0.8 and 1.5 times the normal one, so the normal
    // scale is restored.
    next->setScale(_navButtonScale);
}

// --- notifications and model events ----------------------------------------------------------

void AbstractTracingMenuView::newNotification(const std::string& name) {
    if (name == CV_NOTIFICATION_FRAMESIZE) {
        resetDraw();
    } else if (name == CV_NOTIFICATION_PERM_RECORD_AUDIO_GRANTED || name == CV_NOTIFICATION_PERM_RECORD_AUDIO_REFUSED) {
        // Both answers are stored, 1 for granted and 0 for refused, and both lead on to the word
        // list.
        AppMapper::setOkToRecord(name == CV_NOTIFICATION_PERM_RECORD_AUDIO_GRANTED ? 1 : 0);
        // An opening already pending is cancelled first, so two answers in quick succession open
        // the list once, 0.5 s after the later one.
        unschedule(&AbstractTracingMenuView::openWordLetterListWithDelay);
        scheduleOnce(&AbstractTracingMenuView::openWordLetterListWithDelay, 0.5f);
    }
}

void AbstractTracingMenuView::modelChanged(int event) {
    TracingModel* model = TracingModel::shared();
    // Shared by the change of mode and the change of user, so the step-by-step flag, the stars and
    // the mode button stay in agreement with the learning mode.
    auto learningModeChanged = [&] {
        model->setTraStepByStepMode(model->getLearningMode() == 0);
        removeAllStars();
        if (model->getLearningMode() == 0) createStepByStepStars();
        updateModeButton();
    };
    switch (event) {
        case ModelEvent_FontStyle:
            changeFontStyle();
            break;
        case ModelEvent_LearningMode:
            learningModeChanged();
            break;
        case ModelEvent_UserSelected:
            // A new user may bring other settings, so these reach the tracing layer before mode
            // and font style are applied.
            updateTracingLayerSettingsFromModel();
            learningModeChanged();
            changeFontStyle();
            break;
        case ModelEvent_SettingsReloaded:
            updateModeButton();
            model->resetTraForLanguage();
            break;
        case ModelEvent_ImportSucceeded:
        case ModelEvent_ImportFailed:
            // Success and failure use the same alert and tag, and the comparison tells it which
            // text applies.
            ScreenParts::addImportAlert(this, kTagImportAlert, event == ModelEvent_ImportSucceeded, this);
            break;
        default:
            break;
    }
    // Runs after each event, even an unhandled one, because a redraw or an alert may have added
    // nodes over an open panel.
    reorderPanels();
}

void AbstractTracingMenuView::reorderPanels() {
    for (int tag : {kTagPlayModePopup, kTagWordListModal, kTagLetterSoundModal, kTagLoading}) {
        // Panels that are not open are skipped; the others are raised to 6000, far above the
        // flight at 5.
        if (engine::Node* panel = getChildByTag(tag)) reorderChild(panel, 6000);
    }
}
