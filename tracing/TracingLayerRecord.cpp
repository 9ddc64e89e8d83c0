// The stored result of a traced item: one "Tracing" record of the current
// user with the string "child||model||shift" and the settings in force.
#include <cmath>

#include "engine/base/Log.h"
#include "letters/CVScalePos.h"
#include "model/CVProfilesActivities.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"
#include "tracing/StepByStepDelegate.h"
#include "tracing/TracingLayer.h"
#include "tracing/TracingObject.h"
#include "tracing/TracingResultString.h"

namespace {

bool near(float value, float target) { return std::fabs(value - target) < 0.001f; }

std::string localised(const std::string& key) { return CVLocalization::getString(key, ""); }

std::string yesNo(bool value) { return localised(value ? "Yes" : "No"); }

}  // namespace

void TracingLayer::setResult(ActivityResult* result) {
    // The new record is retained before the old one is released, so passing the record already
    // held cannot destroy it in between. Null simply drops the held record.
    if (result) result->retain();
    if (_result) _result->release();
    _result = result;
}

std::string TracingLayer::getResultName() const {
    // In the form menu a letter "A" is filed as "A (Shape)", with the word in brackets localised;
    // elsewhere the bare letter is the name.
    if (TracingModel::shared()->isFormMenu()) return engine::format("%s (%s)", _letter.c_str(), localised("Shape").c_str());
    return _letter;
}

std::string TracingLayer::getSizeName() const {
    // Three scales have a name. Any other value, such as 0.6, is filed as the untranslated
    // "unknow", so a new size needs its own line here.
    const float scale = CVScalePos::shared()->curveScale;
    if (near(scale, 0.5f)) return localised("Small");
    if (near(scale, 0.75f)) return localised("Medium");
    if (near(scale, 1.0f)) return localised("Big");
    return "unknow";
}

std::string TracingLayer::getDifficultyName() const {
    // A larger permitted distance from the model is an easier setting, hence 60 for Easy down to
    // 25 for Hard.
    const float distance = TracingModel::shared()->getLayerUserMaxDistance();
    if (near(distance, 60.0f)) return localised("Easy");
    if (near(distance, 45.0f)) return localised("Medium");
    if (near(distance, 25.0f)) return localised("Hard");
    return "unknow";
}

std::string TracingLayer::getAllowStopsName() const { return yesNo(TracingModel::shared()->getLayerUserTracingMode() != 0); }
std::string TracingLayer::getIsShowModelName() const { return yesNo(TracingModel::shared()->getLayerShowCurveExample()); }
std::string TracingLayer::getEasyPointsValidationName() const {
    return yesNo(TracingModel::shared()->getLayerStopOnEndPoints());
}
std::string TracingLayer::getDrawOnlyOnModel() const { return yesNo(TracingModel::shared()->getLayerUseCurvePoints()); }

std::string TracingLayer::getCurrentSettings() const {
    // No settings text is built while the layer is busy or inactive; a record filed then carries
    // empty details.
    if (_busy || _inactive) return "";
    return localised("Size") + ": " + getSizeName() + " - " + localised("Difficulty") + ": " + getDifficultyName() +
           " - " + localised("Allow Stops") + ": " + getAllowStopsName() + " - " + localised("Show Model") + ": " +
           getIsShowModelName();
}

std::string TracingLayer::userPointsAsResultString() const {
    if (!_tracingObject) return "";
    // One shift is applied to both the child's points and the model's points, so the two drawings
    // stay aligned with each other, and it is stored as the third part of the string.
    const engine::Vec2 shift = _tracingObject->getTranslateToZeroUserPoints();
    return _tracingObject->getTracedUserPoints(shift) + "||" + _tracingObject->getModelUserPoints(shift) + "||" +
           TracingResultString::shiftText(shift);
}

bool TracingLayer::fileTracingRecord(const std::string& name, const std::string& result, const std::string& mode) {
    ActivityResult* record = ActivityResult::create();
    if (!record) return false;
    // The layer takes its own reference before the store is looked up, so the latest result stays
    // available through _result even when filing fails below.
    setResult(record);
    record->name = name;
    record->mode = mode;
    record->date = CVHelp::timeSinceZero();
    record->addResultAndResultAndDetails(_letter, result, getCurrentSettings());
    // The store exists only once the users are loaded.
    ProfilesReports* store = TracingModel::shared()->getProfilesReports();
    if (!store) {
        engine::log("\n## CVERROR::TracingLayer::saveInReports no users-and-reports store");
        return false;
    }
    CVProfilesActivities* activities = store->getActivities("Tracing");
    if (!activities) {
        engine::log("\n## CVERROR::TracingLayer::saveInReports no \"Tracing\" activities for the current user");
        return false;
    }
    activities->addActivityResult(record);
    // The record is already in the activities in memory at this point; false here means that the
    // write to disk did not succeed.
    return store->saveCurrentUserActivitiesToDisk();
}

void TracingLayer::saveInReports() {
    // In step-by-step mode the delegate files the result and the layer adds no record of its own.
    if (_stepByStepMode) {
        getStepByStepDelegate()->saveInReports();
        return;
    }
    fileTracingRecord(getResultName(), userPointsAsResultString());
}
