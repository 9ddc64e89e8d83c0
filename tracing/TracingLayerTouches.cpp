// The touch flow: which touch traces, when a stroke starts, what each move
// does, when a stroke is accepted, handed over to the next one or cancelled,
// the feedback sounds and the replay of the model after three failures.
#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "letters/CVScalePos.h"
#include "model/TracingModel.h"
#include "platform/CVDrawTextureNode.h"
#include "platform/CVSound.h"
#include "platform/RoSoundPlayer.h"
#include "tracing/StepByStepDelegate.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingLayerSuccessProtocol.h"
#include "tracing/StrokeRules.h"
#include "tracing/TracingMenuProtocol.h"
#include "tracing/TracingObject.h"

namespace {

// The progress answers of a stroke.
bool isJumpAnswer(const engine::Vec2& p) { return p.x == -1.0f && p.y == -1.0f; }
// The pairs (-1, -1) and (-100, 100) are answers, not positions, so they must be tested before the
// result of a draw is used as a point.
bool isNothingNewAnswer(const engine::Vec2& p) { return p.x == -100.0f && p.y == 100.0f; }

bool soundWhenTracing() { return TracingModel::shared()->soundWhenTracing; }
bool soundKeyPoint() { return TracingModel::shared()->soundKeyPointWhenTracing; }
bool useCurvePoints() { return TracingModel::shared()->getLayerUseCurvePoints(); }
bool easyValidation() { return TracingModel::shared()->getLayerStopOnEndPoints(); }
bool showModel() { return TracingModel::shared()->getLayerShowCurveExample(); }
int stopsMode() { return TracingModel::shared()->getLayerUserTracingMode(); }

}  // namespace

float TracingLayer::getFactorForMaxDistance() {
    return StrokeRules::baseFactorForMaxDistance(TracingModel::shared()->getLayerTracingScale());
}

bool TracingLayer::arePointsNotConnected(const engine::Vec2& a, const engine::Vec2& b) {
    // Two strokes count as joined when the gap is at most the permitted distance; the finger may
    // then go on without lifting.
    return a.distance(b) > getMaxDistanceForNotConnectedPath();
}

// --- Touch began -------------------------------------------------------------------------

void TracingLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    // The hint goes away at any touch, even during a success or when the touch is then ignored.
    removeChildByTag(kTagHintHand);
    if (_successState) {
        if (_successGame) {
            // The mark tells a touch begun during the game from the finger that finished the last
            // stroke; moves are passed on only after it is set.
            _gameTouchBegan = true;
            _successGame->onTouchesBegan(touches, event);
        }
        return;
    }
    unscheduleHand();
    unscheduleRepeatTracingModel();
    // While one finger traces, further fingers are ignored and _touch keeps pointing to the first.
    if (touches.empty() || _tracing || _inactive) return;
    _touch = touches.front();
    // A touch that starts no stroke is forgotten, so its moves and its lift have no effect.
    if (!checkUserStartTracing(_touch->getLocation())) _touch = nullptr;
}

bool TracingLayer::checkUserStartTracing(const engine::Vec2& point) {
    if (_busy) return false;
    // A new touch is judged on its own, without the tolerance left over from the previous stroke.
    _restOfLastStroke.clear();
    // After a cancel or a lift the child may start the stroke again from its start.
    if (_currentPath && _currentPath->isOnRestartPoint(point)) _currentPath->resetTracing(0.005f, true);
    if (_currentPath && _currentPath->isOnStartingPoint(point)) {
        _currentPath->holdProgress(false);
        // With stops off every start gets the key point sound; with stops allowed only a start on
        // the first key point does, and resuming further along gets the other one.
        if (stopsMode() == 0 || _currentPath->isOnFirstKeyPoint(point)) {
            if (soundKeyPoint()) CVSound::shared()->playEffect("collectedcoin", 0.4f, 1.0f);
        } else if (soundWhenTracing()) {
            CVSound::shared()->playEffect("take-cube", 0.4f, 1.0f);
        }
        _currentPath->drawToAndUseCurvePoint(point, useCurvePoints());
        // Sets the base for the first interval measured by playChime.
        _lastMoveTime = engine::Clock::now();
        _started = true;
        _tracing = true;
        // The model fades out as soon as tracing starts if it is not meant to stay visible; the
        // markers remain.
        if (!showModel()) removeModelAndRemoveStartAndEnd(true, false);
        // A dot needs no movement, so the tap is also run through the move check, which can
        // complete it. _tracing must already be true, or that check returns at once.
        if (_currentPath->isAPoint()) checkUserMoveTracing(point);
        return true;
    }
    playFailSoundLater(0.07f, point);
    return false;
}

void TracingLayer::playFailSoundLater(float delay, const engine::Vec2& point) {
    if (!soundWhenTracing() || isInsideLetterButton(point)) return;
    // One key serves both callers of the fail sound, so a newer failure replaces a waiting sound
    // instead of adding a second.
    unschedule(kKeySoundFail);
    scheduleOnce([this](float elapsed) { doSoundFail(elapsed); }, delay, kKeySoundFail);
}

bool TracingLayer::isInsideLetterButton(const engine::Vec2& point) const {
    return _menuView && _menuView->getButtonLetterBounding().containsPoint(point);
}

void TracingLayer::doSoundFail(float) { CVSound::shared()->playLong("sound/fail2", 0.2f, true, false); }

// --- Touch moved -------------------------------------------------------------------------

void TracingLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (_successState) {
        if (_gameTouchBegan && _successGame) _successGame->onTouchesMoved(touches, event);
        return;
    }
    if (!_started) return;
    for (engine::Touch* touch : touches) {
        // _touch is compared anew for each entry, since an earlier one may have ended the stroke
        // and cleared it.
        if (touch == _touch) checkUserMoveTracing(touch->getLocation());
    }
}

void TracingLayer::checkUserMoveTracing(const engine::Vec2& point) {
    if (_busy || !_tracing) return;
    if (!_currentPath) {
        cancelTracing(point);
        return;
    }
    if (_currentPath->hasStartedPath()) hideMarkersOfLayer(false, true);
    animateCurrentEnd(true);
    // Must come before stillFinishesLastStroke, because it empties the remaining points once the
    // finger has left them.
    const bool onLastStroke = carriesOnAlongLastStroke(point);
    if (_currentPath->isOnPath(point) < 0) {
        // Off the current stroke but still along the end of the last one, the point is ignored:
        // nothing is drawn and nothing fails.
        if (!onLastStroke) cancelTracing(point);
        return;
    }
    stopAllActionsByTag(kActionDemoEnd);
    // Progress is held back while the finger is still finishing the previous stroke, so that its
    // last points are not taken for the next one.
    _currentPath->holdProgress(onLastStroke && stillFinishesLastStroke(point));
    const engine::Vec2 drawn = _currentPath->drawToAndUseCurvePoint(point, useCurvePoints());
    // A jump past the limit is no progress: the stroke is cancelled.
    if (isJumpAnswer(drawn)) {
        cancelTracing(point);
        return;
    }
    // "Nothing new" carries no position: the finger stands for it.
    const engine::Vec2 reached = isNothingNewAnswer(drawn) ? point : drawn;
    if (_currentPath->isTracingComplete()) {
        if (!_endSoundPlayed) playStrokeEndSound();
        // With easy validation a complete stroke is accepted at once. Otherwise it stays current
        // until the finger enters the next stroke, turns back or is lifted.
        if (easyValidation()) {
            currentTracingPathSuccess(reached);
        } else {
            showStartEndForNextPath();
            // On success this call has already drawn the surplus points into the next stroke, so
            // they are removed from the current one to avoid double ink. The first surplus point
            // then serves as the place where the stroke ended.
            if (IfStartedNextPath()) {
                const std::vector<engine::Vec2> after = _currentPath->getPointsAddedAfterCompletion();
                if (!after.empty()) {
                    _currentPath->removeNodesAddedAfterCompletion();
                    currentTracingPathSuccess(after.front());
                }
            } else if (isGoingBackAfterSuccess()) {
                // With stops in mode 1, cancelTracing still accepts this stroke, because it is
                // complete and easy validation is off.
                cancelTracing(point);
                return;
            }
        }
    }
    playChime();
}

void TracingLayer::playStrokeEndSound() {
    if (soundKeyPoint()) {
        if (shouldPlayEndOfLetterSound()) {
            CVSound::shared()->playLong("sound/collectedcoin-success", 0.3f, true, false);
        } else {
            CVSound::shared()->playEffect("collectedcoin", 0.4f, 1.0f);
        }
    }
    // Set even when the sound is off, so the end is announced at most once per stroke. It is
    // cleared when the next stroke begins or the current one is reset.
    _endSoundPlayed = true;
}

void TracingLayer::playChime() {
    if (!soundWhenTracing() || !_chimePlayer) return;
    const double now = engine::Clock::now();
    const double since = now - _lastMoveTime;
    _lastMoveTime = now;
    // The pause is three times the gap between moves, but at least 0.12 s: moves 0.02 s apart give
    // 0.06, raised to 0.12, while moves 0.1 s apart give 0.3. A slow finger thus hears fewer
    // chimes.
    _chimePlayer->minInterval = std::max(0.12, 3.0 * since);
    _chimePlayer->playSound();
}

bool TracingLayer::IfStartedNextPath() {
    TracingPath* next = pathAfter(_currentPath);
    if (!next || !_currentPath) return false;
    const std::vector<engine::Vec2> after = _currentPath->getPointsAddedAfterCompletion();
    if (after.size() < 2) return false;
    const int first = next->getNearestUserPointIndex(after[after.size() - 2], 100);
    const int second = next->getNearestUserPointIndex(after.back(), 100);
    // The last two points must lie in the first six points of the next stroke and run forward:
    // indices 0 and 2 pass, 3 and 1 go backwards, and 0 and 0 show no advance.
    const auto inWindow = [](int index) { return index >= 0 && index <= 5; };
    if (!inWindow(first) || !inWindow(second) || second < first || second < 1) return false;
    // A positive answer changes state: the surplus points become the beginning of the next stroke,
    // so call this once per decision.
    for (const engine::Vec2& p : after) next->drawToAndUseCurvePoint(p, useCurvePoints(), false, true);
    return true;
}

// The stroke may be accepted and handed over to the next one a little before its
// end: the finger that carries on to that end is no fault. Once it leaves that
// rest of the stroke, the next stroke alone judges it.
bool TracingLayer::carriesOnAlongLastStroke(const engine::Vec2& point) {
    const float radius = StrokeRules::live().radius();
    const bool near = std::any_of(_restOfLastStroke.begin(), _restOfLastStroke.end(),
                                  [&](const engine::Vec2& p) { return p.distance(point) < radius; });
    // Clearing makes the departure final; coming back to the old end later gives no tolerance.
    if (!near) _restOfLastStroke.clear();
    return near;
}

// The finger near the rest of the last stroke that has not yet gone away from its
// end (a quarter of the radius farther than it came) is still finishing that
// stroke, whose end often lies over the next one's start.
bool TracingLayer::stillFinishesLastStroke(const engine::Vec2& point) {
    if (_restEndNearest < 0 || _restOfLastStroke.empty()) return false;
    const float distance = point.distance(_restOfLastStroke.back());
    // With a radius of 40 the slack is 10: if the finger came within 12 of the end, 22 still
    // counts as finishing and 23 does not. The -1 then keeps the answer at false until another
    // stroke is accepted.
    if (distance > _restEndNearest + 0.25f * StrokeRules::live().radius()) {
        _restEndNearest = -1;
        return false;
    }
    _restEndNearest = std::min(_restEndNearest, distance);
    return true;
}

bool TracingLayer::isGoingBackAfterSuccess() {
    if (!_currentPath) return false;
    const std::vector<engine::Vec2> after = _currentPath->getPointsAddedAfterCompletion();
    if (after.size() < 2) return false;
    // Both of the last two points must be away from the end, so a single stray sample does not
    // cancel a finished stroke.
    return !_currentPath->isOnEndingPoint(after[after.size() - 2]) && !_currentPath->isOnEndingPoint(after.back());
}

void TracingLayer::showMarkersOf(TracingPath* path) {
    path->showEnd();
    if (path->isAPoint()) {
        animateCurrentEnd(true);
    } else {
        path->showStart();
    }
}

void TracingLayer::showStartEndForNextPath() {
    // Old markers are hidden before the lookup, so after the last stroke none is left showing.
    hideMarkersOfLayer(true, false);
    hideMarkersOfLayer(false, true);
    TracingPath* next = pathAfter(_currentPath);
    if (!next) return;
    removeAllModelDots();
    next->showEnd();
    if (next->isAPoint()) {
        animateCurrentEnd(true);
        return;
    }
    next->showStart();
    if (showModel()) next->drawDotModelWithDuration(0.0f);
}

// --- Touch ended -------------------------------------------------------------------------

void TracingLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (_successState && _successGame) {
        _successGame->onTouchesEnded(touches, event);
        return;
    }
    // In a success without a game the loop finds no match, since _touch was cleared when the
    // success began.
    for (engine::Touch* touch : touches) {
        if (touch != _touch) continue;
        const engine::Vec2 point = touch->getLocation();
        if (!_currentPath) {
            cancelTracing(point);
        } else if (_currentPath->isTracingComplete() && !easyValidation() && _currentPath->isOnEndingPoint(point)) {
            TracingPath* next = pathAfter(_currentPath);
            // The next stroke was joined to this one, so lifting between them is recorded as a
            // fail point although the stroke is accepted.
            if (next && _tracingObject->arePathsConnected(_currentPath, next)) _currentPath->addFailPoint(true);
            currentTracingPathSuccess(point);
        } else {
            cancelTracing(point);
        }
        _tracing = false;
    }
}

void TracingLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    onTouchesEnded(touches, event);
}

// --- Outcome -----------------------------------------------------------------------------

void TracingLayer::currentTracingPathSuccess(const engine::Vec2& point) {
    if (!_currentPath) return;
    const std::vector<engine::Vec2>& points = _currentPath->userTracingPoints();
    // The index is limited to 0 up to the number of points, so the iterator below stays in range;
    // at the upper limit the rest is empty.
    const auto progress = std::clamp<long>(_currentPath->getCurrentIndex(), 0, static_cast<long>(points.size()));
    // With 40 points and an index of 36, the last 4 are kept as the stretch the finger may still
    // follow without fault.
    _restOfLastStroke.assign(points.begin() + progress, points.end());
    _restEndNearest = _restOfLastStroke.empty() ? -1 : point.distance(_restOfLastStroke.back());
    if (useCurvePoints()) _currentPath->finishTracingIfNeccessary();
    _strokeEnded = true;
    TracingPath* next = pathAfter(_currentPath);
    bool notConnected = true;
    if (next) {
        const std::vector<engine::Vec2> firstPoints = next->getPointsForUserTracing();
        // A next stroke without points counts as not joined, so the child has to touch again.
        notConnected = firstPoints.empty() || arePointsNotConnected(point, firstPoints.front());
    }
    hideMarkersOfLayer(true, false);
    hideMarkersOfLayer(false, true);
    // The index moves on even after the last stroke, while _currentPath stays on that stroke.
    ++_currentPathIndex;
    removeAllModelDots();
    if (!next) {
        unscheduleHand();
        lastPathHasBeenCompleted(point);
        return;
    }
    if (soundWhenTracing()) CVSound::shared()->playEffect("take-cube", 0.5f, 1.0f);
    _currentPath = next;
    next->showEnd();
    if (notConnected) {
        if (next->isAPoint()) {
            animateCurrentEnd(true);
        } else {
            next->showStart();
        }
        // For a separate stroke the finger is let go and a new touch must start it. For a joined
        // one _tracing and _touch are kept, so the same finger carries on.
        _tracing = false;
        _touch = nullptr;
    }
    if (showModel()) next->drawDotModelWithDuration(0.0f);
    _failureCount = 0;
    _endSoundPlayed = false;
}

void TracingLayer::cancelTracing(const engine::Vec2& point) {
    if (soundWhenTracing() && (!_menuView || !isInsideLetterButton(point))) {
        unschedule(kKeySoundFail);
        scheduleOnce([this](float elapsed) { doSoundFail(elapsed); }, 0.05f, kKeySoundFail);
    }
    scheduleHand(9.0f);
    _restOfLastStroke.clear();
    // Without a current stroke only the fail sound and the hint remain.
    if (!_currentPath) {
        _tracing = false;
        _touch = nullptr;
        return;
    }
    _currentPath->addFailPoint(false);
    bool succeeded = false;
    // In mode 1 the ink is kept and the child may go on from where the stroke stopped; in other
    // modes the stroke is reset and must be started again.
    if (stopsMode() == 1) {
        // A complete stroke that was only waiting for its end is accepted here and does not count
        // as a failure.
        if (!easyValidation() && _currentPath->isTracingComplete()) {
            currentTracingPathSuccess(point);
            succeeded = true;
        } else {
            _strokeEnded = true;
        }
    } else {
        _currentPath->resetTracing(0.005f, true);
        _started = false;
        _endSoundPlayed = false;
    }
    // Cleared after the acceptance above too, since that call may have left the finger active for
    // a joined stroke.
    _tracing = false;
    _touch = nullptr;
    if (!succeeded) {
        removeAllModelDots();
        if (_currentPath) {
            if (showModel()) _currentPath->drawDotModelWithDuration(0.0f);
            _currentPath->showStart();
            _currentPath->showEnd();
            animateCurrentEnd(false);
        }
        ++_failureCount;
    }
    // With the model hidden, the third failure on a stroke replays it. With the model on view the
    // failures are counted but have no effect here.
    if (_failureCount >= 3 && !showModel()) replayModelAfterFailures();
    if (!_successState && _currentPath) _currentPath->showStart();
}

void TracingLayer::replayModelAfterFailures() {
    if (!_currentPath) return;
    if (_modelLineNode) {
        // A fade still running would hide the replay, so it is stopped, the old drawing wiped and
        // full opacity restored before the model is drawn.
        _modelLineNode->stopAllActionsByTag(kActionModelFade);
        _modelLineNode->clear();
        _modelLineNode->setOpacity(255);
    }
    _currentPath->drawModel(true, "", 0.75f, 1002, true);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.9f), engine::CallFunc::create([this] {
                                           // The hand is fetched when the 0.9 s are over, so one
                                           // that no longer exists by then is skipped.
                                           if (engine::Sprite* hand = getTracingHand()) hand->setVisible(false);
                                       })));
    // Another three failures are needed before the next replay.
    _failureCount = 0;
}

void TracingLayer::doReset() {
    removeAllModelDots();
    if (_menuView) _menuView->stopNextButtonAnimation();
    // The delegate is told before the layer restarts, while the finished tracing is still in
    // place.
    if (_stepByStepMode) getStepByStepDelegate()->doResetIfFiveStarsOk();
    resetAndStartTracing();
    // The letter is spoken after the restart, except in the words menu or when the item has an
    // audio description.
    if (!TracingModel::shared()->isWordsMenu() && !_hasAudioDescription) sayLetter();
}
