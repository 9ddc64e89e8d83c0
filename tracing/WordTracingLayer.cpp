/*
 * Traces a whole word in the words menu and hands nearly all other work to TracingLayer outside
 * it. startWithWord splits the word into _letters, loads one object per letter into
 * _tracingObjects and makes the first one with strokes current; initPoints then lays them out and
 * prepares their points. As each letter is finished, lastPathHasBeenCompleted moves to the next
 * object and uses the cursive rules to decide whether the pen stays down. The same rules place the
 * separators in the result string.
 */
#include "tracing/WordTracingLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "letters/CVScalePos.h"
#include "letters/FontHelp.h"
#include "letters/WordSvgHelp.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVSound.h"
#include "tracing/StepByStepDelegate.h"
#include "tracing/TracingMenuProtocol.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingResultString.h"

namespace {

bool inStopList(const std::string& letter, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), letter) != list.end();
}

// Letters after which the pen is lifted as long as their last stroke is not put off to the end of
// the word.
const std::vector<std::string>& longStopList() {
    static const std::vector<std::string> list{"i", "j", "t", "à", "é", "è", "ê", "ï", "î", "ç",
                                               "â", "ë", "ô", "ù", "ü", "-", "'"};
    return list;
}

}  // namespace

WordTracingLayer* WordTracingLayer::create() {
    return engine::createWith<WordTracingLayer>([](WordTracingLayer* layer) { return layer->initLayer(); });
}

// Asked of the shared model on each call instead of being stored, so the layer follows a change of
// menu without being rebuilt.
bool WordTracingLayer::inWords() const { return TracingModel::shared()->isWordsMenu(); }

float WordTracingLayer::getLetterTracingSpeed() const { return TracingModel::shared()->getModelLetterTracingSpeed(); }

float WordTracingLayer::getLineSize() {
    TracingModel* model = TracingModel::shared();
    const float width = model->getNotWordLineSize();
    if (!model->isWordsMenu()) return width;
    const float letters = static_cast<float>(_letters.size());
    // Longer words get thinner lines: width 10 with 5 letters gives 10 * 0.6 * 0.75 = 4.5. From 20
    // letters on the product is zero or negative and the lower bound of 1.5 applies.
    return std::clamp(width * 0.6f * (1.0f - letters / 20.0f), 1.5f, 20.0f);
}

void WordTracingLayer::startWithWord(const std::string& word) {
    CVScalePos::shared()->explicitScale = -1.0f;
    _hasAudioDescription = false;
    _word = CVHelp::trim(word);
    // A word that counts no letters is replaced by a dash, so there is something to load.
    if (CVHelp::numberOfLetter(_word) == 0) _word = "-";
    _successState = false;
    // The current path belongs to one of the objects dropped on the next line, so it is cleared
    // first.
    _currentPath = nullptr;
    _tracingObjects.clear();
    _letters = CVHelp::lettersOfWord(_word);
    TracingModel::shared()->wordLetterCount = std::max(1, static_cast<int>(_letters.size()));
    // A blank also gets an object, one without strokes. That keeps object i in step with letter i,
    // and getNextTracingObject skips it.
    for (size_t i = 0; i < _letters.size(); ++i) {
        TracingObject* object = TracingObject::create();
        object->setKey(_letters[i]);
        if (_letters[i] != " ") {
            // The file is chosen from the whole word and the position, because a letter's drawing
            // can depend on its neighbours.
            const std::string path = FontHelp::svgForWord(_letters, static_cast<int>(i));
            if (CVFileHelper::fileExistAtPath(path)) {
                object->startWithSVGFile(path);
            } else {
                // Without a file for the accented letter, the lookup is repeated with all its
                // occurrences in the word made plain, so that "été" is tried as "ete". Other
                // accented letters stay. Index i still fits as long as the plain form is a single
                // letter.
                std::string folded = _word;
                const std::string plain = FontHelp::replaceAccentedLetter(_letters[i]);
                // The search resumes after the inserted text, so it ends even if the plain form
                // contains the letter itself.
                for (size_t at = folded.find(_letters[i]); at != std::string::npos;
                     at = folded.find(_letters[i], at + plain.size())) {
                    folded.replace(at, _letters[i].size(), plain);
                }
                object->startWithSVGFile(FontHelp::svgForWord(CVHelp::lettersOfWord(folded), static_cast<int>(i)));
            }
        }
        _tracingObjects.pushBack(object);
    }
    _letter = _word;
    // A word without strokes leaves no letter of the previous item behind.
    TracingObject* first = getNextTracingObject(-1);
    if (first) {
        setTracingObject(first);
    } else if (_tracingObject) {
        _tracingObject->release();
        _tracingObject = nullptr;
    }
    initDistance();
    initPoints();
    if (_stepByStepMode) getStepByStepDelegate()->startWithSVGFile("", _word);
}

// Null means that no letter with strokes is left, which lastPathHasBeenCompleted takes as the end
// of the word.
TracingObject* WordTracingLayer::getNextTracingObject(int index) const {
    for (size_t i = static_cast<size_t>(std::max(index + 1, 0)); i < _tracingObjects.size(); ++i) {
        if (!_tracingObjects.at(i)->paths().empty()) return _tracingObjects.at(i);
    }
    return nullptr;
}

// Gives -1 when the current object is not in the list; passed to getNextTracingObject, that starts
// again from the first letter.
int WordTracingLayer::indexOfCurrentObject() const {
    for (size_t i = 0; i < _tracingObjects.size(); ++i) {
        if (_tracingObjects.at(i) == _tracingObject) return static_cast<int>(i);
    }
    return -1;
}

void WordTracingLayer::selectFirstObject() {
    if (TracingObject* first = getNextTracingObject(-1)) setTracingObject(first);
}

// Tells whether the pen stays down from the object at index to the one after it. In "le" it does;
// in "la" it does not, because the next letter is in the list of those that need a fresh start.
// The last object, added ends, capitals and digits never run on.
bool WordTracingLayer::frenchCursiveWordShouldContinueTracing(int index) const {
    if (index < 0 || index + 1 >= static_cast<int>(_tracingObjects.size())) return false;
    TracingObject* object = _tracingObjects.at(static_cast<size_t>(index));
    const std::string letter = object->getKey();
    const std::string next = _tracingObjects.at(static_cast<size_t>(index) + 1)->getKey();
    if (object->isEndOfCursiveLetterAdded() || CVHelp::isUpper(letter) || CVHelp::isDigit(letter)) return false;
    // Unlike the long list, this one lacks i, j, t, à, é, è and ù: when letter ends are traced
    // later, the pen can run on after these letters.
    static const std::vector<std::string> shortList{"ê", "ï", "î", "ç", "â", "ë", "ô", "ü", "-", "'"};
    const bool atEnd = TracingModel::shared()->isEndOfCursiveLettersTracedAtTheEnd();
    if (inStopList(letter, atEnd ? shortList : longStopList())) return false;
    return !inStopList(next, {" ", "a", "o", "c", "d", "q", "g"});
}

bool WordTracingLayer::otherStyleCursiveWordShouldContinueTracing(int index) const {
    if (index < 0 || index + 1 >= static_cast<int>(_tracingObjects.size())) return false;
    TracingObject* object = _tracingObjects.at(static_cast<size_t>(index));
    if (object->isEndOfCursiveLetterAdded()) return false;
    const std::string letter = object->getKey();
    const std::string next = _tracingObjects.at(static_cast<size_t>(index) + 1)->getKey();
    // A capital is settled by its own shape alone, before the style and the next letter are looked
    // at.
    if (CVHelp::isUpper(letter)) return WordSvgHelp::isACapitalThatConnect(letter);
    if (CVHelp::isDigit(letter)) return false;
    const int style = TracingModel::shared()->getFontStyle();
    // Styles 16 and 17 take their whole answer from a rule on the pair of letters, so the stop
    // lists below do not apply to them.
    if (style == 16) return !WordSvgHelp::isJarmanStopLetter(letter, next);
    if (style == 17) return WordSvgHelp::isSwissCursiveLetterConnectAfterAndNextLetter(letter, next);
    std::vector<std::string> stops = TracingModel::shared()->isEndOfCursiveLettersTracedAtTheEnd()
                                         ? std::vector<std::string>{"ï", "ë", "ü", "-", "'"}
                                         : longStopList();
    // These two styles also lift the pen after an x, whether or not ends are traced later.
    if (style == 10 || style == 11) stops.push_back("x");
    if (inStopList(letter, stops)) return false;
    return next != " ";
}

bool WordTracingLayer::cursiveWordShouldContinueTracing(int index) const {
    return TracingModel::shared()->isFrenchCursive() ? frenchCursiveWordShouldContinueTracing(index)
                                                     : otherStyleCursiveWordShouldContinueTracing(index);
}

void WordTracingLayer::resetCache() {
    if (!inWords()) return TracingLayer::resetCache();
    for (TracingObject* object : _tracingObjects) object->resetCache();
}

bool WordTracingLayer::shouldPlayEndOfLetterSound() {
    if (!inWords()) return TracingLayer::shouldPlayEndOfLetterSound();
    // Finishing an inner letter gives no sound here: the current object must be the last in the
    // list, and its last stroke must be the current one.
    return _tracingObject && isLastPath(_currentPath) && TracingModel::shared()->getLayerStopOnEndPoints() &&
           !_tracingObjects.empty() && _tracingObjects.back() == _tracingObject;
}

// Schedules the demonstration of the word and returns its length in seconds. Each stroke's
// duration is added to t, which is the start delay of the next, so the letters play one after
// another. A speed near zero schedules nothing and returns 0.
float WordTracingLayer::drawModel(bool lines, float speed) {
    if (!inWords()) return TracingLayer::drawModel(lines, speed);
    if (speed < 1e-7f) return 0.0f;
    float t = 0.0f;
    TracingPath* previous = nullptr;
    for (TracingObject* object : _tracingObjects) {
        for (TracingPath* path : object->paths()) {
            t += drawModelForPath(path, previous, t, lines, speed);
            previous = path;
        }
    }
    // Runs f on the layer after the delay. The tag lets the pending steps be found and stopped as
    // a group.
    const auto after = [this](float delay, std::function<void()> f, int tag) {
        auto* sequence = engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(f)));
        sequence->setTag(tag);
        runAction(sequence);
    };
    after(t, [this] { if (_tracingHand) _tracingHand->setVisible(false); }, kActionDemo);
    if (!_tracingObject || _tracingObject->paths().empty()) return t;
    TracingPath* first = _tracingObject->paths().front();
    const auto takeCube = [] {
        if (TracingModel::shared()->soundWhenTracing) CVSound::shared()->playEffect("take-cube", 0.5f, 1.0f);
    };
    // Once the demonstration is over the child is shown where to begin: with t = 3 the start mark
    // appears at 3 seconds and the end mark at 3.2.
    after(t, [first, takeCube] { first->showStart(); takeCube(); }, kActionDemoEnd);
    if (TracingModel::shared()->getLayerShowCurveExample()) {
        after(t, [first] { first->drawDotModelWithDuration(0.0f); }, kActionDemoEnd);
    }
    t += 0.2f;
    after(t, [this, first, takeCube] {
        // Checked when the delay has passed, not when it is scheduled, because the child may
        // already have gone on to a later stroke by then.
        if (_currentPathIndex != 0) return;
        first->showEnd();
        takeCube();
    }, kActionDemoEnd);
    return t;
}

// The first letter with traced nodes at the point wins; nodes of later letters there are not
// added.
engine::Vector<engine::Node*> WordTracingLayer::userTracedNodesOnPoint(const engine::Vec2& point) {
    if (!inWords()) return TracingLayer::userTracedNodesOnPoint(point);
    for (TracingObject* object : _tracingObjects) {
        engine::Vector<engine::Node*> nodes = object->userTracedNodesOnPoint(point);
        if (!nodes.empty()) return nodes;
    }
    return {};
}

engine::Vector<engine::Node*> WordTracingLayer::getUserTracedNodes() {
    if (!inWords()) return TracingLayer::getUserTracedNodes();
    engine::Vector<engine::Node*> nodes;
    nodes.reserve(300);
    for (TracingObject* object : _tracingObjects) nodes.pushBack(object->getUserTracedNodes());
    return nodes;
}

void WordTracingLayer::lastPathHasBeenCompleted(const engine::Vec2& point) {
    if (!inWords()) return TracingLayer::lastPathHasBeenCompleted(point);
    // Taken before the switch below, since the question of running on concerns the letter just
    // finished.
    const int k = indexOfCurrentObject();
    TracingObject* next = getNextTracingObject(k);
    // With no letter left, the base class ends the tracing as it does for a single letter.
    if (!next) return TracingLayer::lastPathHasBeenCompleted(point);
    setTracingObject(next);
    resetCurrentTracingPath();
    removeAllModelDots();
    if (_currentPath) {
        if (TracingModel::shared()->getLayerShowCurveExample()) _currentPath->drawDotModelWithDuration(0.0f);
        _currentPath->showEnd();
        if (_currentPath->isAPoint()) {
            _currentPath->animateEnd(true);
        } else {
            _currentPath->showStart();
        }
    }
    // The pen stays down only if the style joins the two letters and the next object is not an
    // added end, which starts with a new touch.
    const bool runOn = TracingModel::shared()->isCursive() && cursiveWordShouldContinueTracing(k) &&
                       !next->isEndOfCursiveLetterAdded();
    if (!runOn) {
        // Dropping the touch makes the child put the finger down again for the next letter. When
        // the letters join, the same touch carries on.
        _tracing = false;
        _touch = nullptr;
    }
    // Cleared so that the end sound can be played again for the new letter.
    _endSoundPlayed = false;
}

void WordTracingLayer::startDrawModel() {
    // The demonstration may be asked for in the middle of a word, so the first letter is made
    // current before the base class starts it.
    if (inWords()) selectFirstObject();
    TracingLayer::startDrawModel();
}

void WordTracingLayer::removeModel() {
    if (!inWords()) return TracingLayer::removeModel();
    removeModelBeingTraced();
    removeAllModelDots();
    resetModelAnimTexture();
    for (TracingObject* object : _tracingObjects) {
        for (TracingPath* path : object->paths()) {
            path->resetTracing(0.0f, false);
            path->removeModel();
        }
    }
    if (_tracingHand) _tracingHand->setVisible(false);
}

bool WordTracingLayer::needBottomGuidingLine() {
    if (!inWords()) return TracingLayer::needBottomGuidingLine();
    // One letter that needs the line is enough to show it for the whole word.
    return std::any_of(_letters.begin(), _letters.end(), [](const std::string& l) { return TracingLayer::needBottomGuidingLine(l); });
}

bool WordTracingLayer::needTopGuidingLine() {
    if (!inWords()) return TracingLayer::needTopGuidingLine();
    return std::any_of(_letters.begin(), _letters.end(), [](const std::string& l) { return TracingLayer::needTopGuidingLine(l); });
}

int WordTracingLayer::pointsCount() {
    if (!inWords()) return TracingLayer::pointsCount();
    int count = 0;
    for (TracingObject* object : _tracingObjects) {
        for (TracingPath* path : object->paths()) count += static_cast<int>(path->pointsCount());
    }
    return count;
}

void WordTracingLayer::drawModelNotAnimated() {
    if (!inWords()) return TracingLayer::drawModelNotAnimated();
    for (TracingObject* object : _tracingObjects) {
        for (TracingPath* path : object->paths()) path->drawModelNotAnimated(1000);
    }
}

// Takes the smallest x and the smallest y separately: letters giving (120, 40) and (200, 30) yield
// (120, 30). Without strokes the result stays at 10000 for both.
engine::Vec2 WordTracingLayer::getTranslateToZeroUserPoints() const {
    engine::Vec2 shift(10000.0f, 10000.0f);
    for (TracingObject* object : _tracingObjects) {
        for (TracingPath* path : object->paths()) {
            const engine::Vec2 own = path->getTranslateToZeroUserPoints();
            shift.x = std::min(shift.x, own.x);
            shift.y = std::min(shift.y, own.y);
        }
    }
    return shift;
}

// Builds "child||model||shift" for the word. One shift serves all letters, which keeps their
// positions relative to each other. A letter without traced points leaves the child text as it is,
// so the separator after an earlier letter is not altered on its behalf.
std::string WordTracingLayer::userPointsAsResultString() const {
    const engine::Vec2 shift = getTranslateToZeroUserPoints();
    const bool cursive = TracingModel::shared()->isCursive();
    std::string child;
    std::string model;
    const size_t count = _tracingObjects.size();
    for (size_t i = 0; i < count; ++i) {
        TracingObject* object = _tracingObjects.at(i);
        const std::string traced = object->getTracedUserPoints(shift);
        child += traced;
        const int index = static_cast<int>(i);
        // A letter followed only by added ends counts as lifted, even where the style would join
        // it, because those ends begin with a new touch.
        const bool ranOn = cursive && cursiveWordShouldContinueTracing(index) &&
                           !lastLetterBeforeEndOfCursiveLetterAdded(index);
        // A lift ends the letter's last point, as between the strokes of a
        // letter: every point keeps exactly one separator.
        if (i + 1 < count && !ranOn && !traced.empty() && child.back() == ',') child.back() = ';';
        // Added for every object after the first, even one without strokes, so a blank leaves an
        // empty place between two separators.
        if (i > 0) model += ";";
        model += object->getModelUserPoints(shift);
    }
    return child + "||" + model + "||" + TracingResultString::shiftText(shift);
}

void WordTracingLayer::saveInReports() {
    // In step-by-step mode the base class does the saving, even inside a word.
    if (!inWords() || _stepByStepMode) return TracingLayer::saveInReports();
    fileTracingRecord(_word, userPointsAsResultString());
}

void WordTracingLayer::sayLetter() {
    if (!inWords()) return TracingLayer::sayLetter();
    // Spoken as the words menu speaks it; nothing is said without the menu.
    if (_menuView && !menuHasPopup()) _menuView->sayTracedWord(_word);
}

void WordTracingLayer::showSuccessAnimation() {
    if (!inWords()) return TracingLayer::showSuccessAnimation();
    for (TracingObject* object : _tracingObjects) object->showSuccessOnPath();
}

// The order matters. Added ends are removed first, so that the layout sees each letter with all
// its strokes. The layout can move and scale the letters, so cached data is dropped before the
// points are made, and the distances must be set by then. The ends are split off last, from
// strokes whose points are ready.
void WordTracingLayer::initPoints() {
    if (!inWords()) return TracingLayer::initPoints();
    removeEndOfCursiveLetterAdded();
    WordSvgHelp::updateScaleAndPosition(_word, engine::Vector<TracingObject*>(_tracingObjects));
    resetCache();
    initDistance();
    for (TracingObject* object : _tracingObjects) {
        object->initPoints();
        object->initPointsForUserTracing();
    }
    if (TracingModel::shared()->isEndOfCursiveLettersTracedAtTheEnd()) addEndOfCursiveLetters();
}

// Sets how far apart points lie, closer together for longer words. With 4 letters and no
// correction, d is 10 - 2 = 8, halved to 4: a tablet keeps 4, another device raises it to 5, and
// one with a diagonal below 4 raises it to 10.
void WordTracingLayer::initDistance() {
    if (!inWords()) return TracingLayer::initDistance();
    CVDevice* device = CVDevice::shared();
    const float n = static_cast<float>(_letters.size());
    float d = 10.0f - n / 2.0f;
    if (std::fabs(CVScalePos::shared()->curveScale - 0.5f) < 0.001f) d *= 0.7f;
    // A content scale below 1 widens the spacing: at 0.5 it doubles.
    if (device->getContentScaleFactor() < 1.0f) d /= device->getContentScaleFactor();
    d *= 0.5f;
    if (device->isTablet()) {
        // The lower bounds also keep the distance positive for words of 20 letters or more, where
        // the formula reaches zero or less.
        d = std::max(d, 1.0f);
    } else {
        d = std::max(d, 5.0f);
        if (device->computeDiagonal() < 4.0f && d < 10.0f) d = 10.0f;
    }
    _distanceBetweenPointsForLine = d;
    _distanceBetweenPointsForUserTracing = d;
}

void WordTracingLayer::resetAndStartTracing() {
    if (inWords()) {
        // The first letter is made current before the base class restarts, otherwise tracing would
        // resume at the letter reached so far.
        selectFirstObject();
        sayLetter();
    }
    TracingLayer::resetAndStartTracing();
}

float WordTracingLayer::getFactorForMaxDistance() {
    const float f = TracingLayer::getFactorForMaxDistance();
    const float n = static_cast<float>(_letters.size());
    if (!inWords() || n < 6.0f) return f;
    // Narrows the tolerance as words get longer: with f = 1, 8 letters give 0.9, and from 32
    // letters on it stays at 0.6. Words under 6 letters keep the base value without these bounds.
    return std::clamp(f * (1.0f - n / 80.0f), 0.6f, 1.0f);
}

std::string WordTracingLayer::getCurrentLetter() const { return inWords() ? _word : TracingLayer::getCurrentLetter(); }

StepByStepDelegate* WordTracingLayer::getStepByStepDelegate() {
    if (!_stepByStepDelegate) {
        // The kind of delegate is chosen on the first call, from the menu mode at that moment. It
        // is then retained and returned by later calls.
        _stepByStepDelegate = inWords() ? StepByStepWordDelegate::createWithTracingLayer(this)
                                        : StepByStepDelegate::createWithTracingLayer(this);
        if (_stepByStepDelegate) _stepByStepDelegate->retain();
    }
    return _stepByStepDelegate;
}
