// The added letter ends of a word: the dots of i and j, the bars of t, the
// crosses of x and the accents leave their letters and are traced at the
// end of their part of the word (before the next blank, or last).
#include <algorithm>
#include <initializer_list>

#include "letters/WordSvgHelp.h"
#include "model/TracingModel.h"
#include "platform/CVHelp.h"
#include "tracing/TracingObject.h"
#include "tracing/WordTracingLayer.h"

namespace {

bool isOneOf(const std::string& letter, std::initializer_list<const char*> texts) {
    return std::any_of(texts.begin(), texts.end(), [&letter](const char* text) { return CVHelp::stringEquals(letter, text); });
}

// True when the letter's last stroke is traced at the end of the word in
// the current style; next is the key of the object after the letter.
bool lastStrokeGoesToTheEnd(const std::string& letter, const std::string& next) {
    TracingModel* model = TracingModel::shared();
    const int style = model->getFontStyle();
    if ((model->isFrenchCursive() || style == 5) && isOneOf(letter, {"à", "é", "è", "ù", "ê", "ô", "â", "î"})) return true;
    if ((model->isDNorZBCursive() || style == 11) && isOneOf(letter, {"x"})) return true;
    if (!isOneOf(letter, {"i", "j", "t"})) return false;
    return style != 16 || !WordSvgHelp::isJarmanStopLetter(letter, next);
}

// A new object holding the letter's last stroke, which the letter keeps aside.
TracingObject* moveLastStrokeToAnEnd(TracingObject* letter) {
    TracingPath* last = letter->paths().back();
    TracingObject* end = TracingObject::create();
    end->setKey(letter->getKey() + "EndAdded");
    end->setShift(letter->getShift());
    end->addPath(last);
    letter->erasePath(last);
    letter->setDeferredPath(last);
    return end;
}

}  // namespace

void WordTracingLayer::addEndOfCursiveLetters() {
    removeEndOfCursiveLetterAdded();
    engine::Vector<TracingObject*> collected;
    for (size_t i = 0; i < _tracingObjects.size(); ++i) {
        TracingObject* object = _tracingObjects.at(i);
        if (object->isEndOfCursiveLetterAdded()) continue;
        const std::string& key = object->getKey();
        if (isSeparationLetterForEndOfCursiveLetterAdded(key)) {
            for (TracingObject* end : collected) _tracingObjects.insert(i++, end);
            collected.clear();
            continue;
        }
        const std::string next = i + 1 < _tracingObjects.size() ? _tracingObjects.at(i + 1)->getKey() : "";
        if (!lastStrokeGoesToTheEnd(key, next) || !object->hasStrokes()) continue;
        collected.pushBack(moveLastStrokeToAnEnd(object));
    }
    _tracingObjects.pushBack(collected);
}

void WordTracingLayer::removeEndOfCursiveLetterAdded() {
    // The removed ends hold the set-aside strokes until their letters have them back.
    engine::Vector<TracingObject*> removed;
    for (size_t i = _tracingObjects.size(); i-- > 0;) {
        if (!_tracingObjects.at(i)->isEndOfCursiveLetterAdded()) continue;
        removed.pushBack(_tracingObjects.at(i));
        _tracingObjects.erase(i);
    }
    for (TracingObject* object : _tracingObjects) {
        if (TracingPath* deferred = object->getDeferredPath()) {
            object->addPath(deferred);
            object->setDeferredPath(nullptr);
        }
    }
}

bool WordTracingLayer::lastLetterBeforeEndOfCursiveLetterAdded(int index) const {
    const int count = static_cast<int>(_tracingObjects.size());
    for (int i = index + 1; i < count; ++i) {
        TracingObject* object = _tracingObjects.at(static_cast<size_t>(i));
        if (isSeparationLetterForEndOfCursiveLetterAdded(object->getKey())) return true;
        if (!object->isEndOfCursiveLetterAdded()) return false;
    }
    return true;
}

bool WordTracingLayer::isSeparationLetterForEndOfCursiveLetterAdded(const std::string& letter) {
    return CVHelp::stringEquals(letter, " ");
}
