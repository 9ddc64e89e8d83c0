// The model object: its life cycle, the listener and its events, and the
// questions answered from the live app settings at each call.
#include "model/TracingModel.h"

#include <new>

#include "engine/scene/Node.h"
#include "model/CVSettingsHelper.h"
#include "model/ModelListener.h"
#include "model/WordList.h"
#include "platform/AppHelper.h"
#include "platform/CVHelp.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"
#include "tracing/AnimationPreset.h"
#include "tracing/VectorAnimPreset.h"
#include "tracing/WordTracingLayer.h"

void TracingModel::resetForTests() {
    TracingModel* model = shared();
    model->~TracingModel();
    new (model) TracingModel();
}

TracingModel::TracingModel() = default;

TracingModel::~TracingModel() {
    clearListener();
    _animationPresets.clear();
    _letterPresets.clear();
    if (_currentAnimationPreset) _currentAnimationPreset->release();
    _currentAnimationPreset = nullptr;
    if (_currentWordList) _currentWordList->release();
    _currentWordList = nullptr;
    if (_profilesReports) _profilesReports->release();
    _profilesReports = nullptr;
    if (_tracingLayer) _tracingLayer->release();
    _tracingLayer = nullptr;
    _wordLists.clear();
}

void TracingModel::addModelListener(engine::Node* node) {
    // Retained before the earlier ones go, so a node registered again lives on.
    if (node) node->retain();
    std::vector<engine::Node*> earlier;
    earlier.swap(_listeners);
    for (engine::Node* listener : earlier) listener->release();
    if (node) _listeners.push_back(node);
}

void TracingModel::clearListener() {
    std::vector<engine::Node*> earlier;
    earlier.swap(_listeners);
    for (engine::Node* listener : earlier) listener->release();
}

void TracingModel::debugListener(engine::Node*) {}

engine::Node* TracingModel::getModelListener() const { return _listeners.empty() ? nullptr : _listeners.front(); }

void TracingModel::notifyEvent(int event) {
    engine::Node* listener = getModelListener();
    if (!listener) return;
    // The listener may replace itself while it handles the event: keep it
    // alive until the call returns, and send nothing to the newcomer.
    listener->retain();
    if (auto* protocol = dynamic_cast<ModelListener*>(listener)) protocol->modelChanged(event);
    listener->release();
}

PX_Language TracingModel::getLanguage() {
    const engine::ValueMap live = CVSettingsHelper::currentPlistValues();
    return static_cast<PX_Language>(CVHelp::intFromValueMap(live, "Language", PX_Language_English));
}

PX_Language TracingModel::getLanguageFromLanguageCode(const std::string& code) {
    return AppHelper::getLanguageFromIsoSuffix(code);
}

std::string TracingModel::getLanguageCodeFromLanguage() { return AppHelper::getLanguageIsoSuffix(getLanguage()); }

bool TracingModel::getHeavyProcessBoolCVSetting(const std::string& key, bool defaultValue) {
    return CVHelp::boolFromValueMap(CVSettingsHelper::currentPlistValues(), key, defaultValue);
}

int TracingModel::getHeavyProcessIntCVSetting(const std::string& key) {
    return CVHelp::intFromValueMap(CVSettingsHelper::currentPlistValues(), key, 1);
}

bool TracingModel::isEndOfCursiveLettersTracedAtTheEnd() {
    return getHeavyProcessBoolCVSetting("TraceEndOfIJTAfter", true);
}
