/*
 * Runs a five-step tracing exercise on one item, with size, tolerance and aids read from the
 * settings for each step. startWithSVGFile begins at step 1, a completed tracing shows a star and
 * offers the next step, and nextStepCallback moves on through restartStep. Settings are written to
 * the shared TracingModel, after which the layer samples its points again. Results go into two
 * records, one held by the layer and one retained here; both are dropped at the start so that a
 * new item gets new ones.
 */
#include "tracing/StepByStepDelegate.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "model/CVProfilesActivities.h"
#include "model/CVSettingsHelper.h"
#include "model/TracingModel.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesReports.h"
#include "tracing/WordTracingLayer.h"

namespace {

// A key's value, or the default when it is missing or empty.
const engine::Value* stepValue(const engine::ValueMap& settings, const std::string& key) {
    const auto it = settings.find(key);
    if (it == settings.end() || it->second.isNull()) return nullptr;
    if (it->second.getType() == engine::Value::Type::STRING && it->second.asString().empty()) return nullptr;
    // The pointer leads into the caller's map, so it must not be used after that map is changed or
    // destroyed.
    return &it->second;
}

int paramInt(const engine::ValueMap& settings, const std::string& key, int fallback) {
    const engine::Value* value = stepValue(settings, key);
    return value ? value->asInt() : fallback;
}

bool paramBool(const engine::ValueMap& settings, const std::string& key, bool fallback) {
    const engine::Value* value = stepValue(settings, key);
    return value ? value->asBool() : fallback;
}

void addStarSheet() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(StepByStepDelegate::kStarSheet); }

CVProfilesActivities* activitiesNamed(const std::string& name) {
    ProfilesReports* store = TracingModel::shared()->getProfilesReports();
    CVProfilesActivities* activities = store ? store->getActivities(name) : nullptr;
    if (!activities) engine::log("\n## CVERROR::StepByStepDelegate::saveInReports no \"%s\" activities", name.c_str());
    return activities;
}

}  // namespace

// The layer argument is not used: layer() asks the model for the current one at each use, so no
// pointer is kept that could outlive it.
StepByStepDelegate* StepByStepDelegate::createWithTracingLayer(TracingLayer*) {
    return engine::createWith<StepByStepDelegate>([](StepByStepDelegate* d) { return d->initStepByStep(); });
}

StepByStepWordDelegate* StepByStepWordDelegate::createWithTracingLayer(TracingLayer*) {
    return engine::createWith<StepByStepWordDelegate>([](StepByStepWordDelegate* d) { return d->initStepByStep(); });
}

StepByStepDelegate::~StepByStepDelegate() { setStarsRecord(nullptr); }

bool StepByStepDelegate::initStepByStep() {
    _stars.clear();
    // Step 0 means not started: no step parameters are loaded for it and its name is "unknow".
    _step = 0;
    addStarSheet();
    return true;
}

TracingLayer* StepByStepDelegate::layer() const { return TracingModel::shared()->getUniqueTracingLayer(); }

void StepByStepDelegate::setStarsRecord(ActivityResult* record) {
    // Retained before the old record is released, so that passing the record already held does not
    // destroy it.
    if (record) record->retain();
    if (_starsRecord) _starsRecord->release();
    _starsRecord = record;
}

// --- Steps and their settings --------------------------------------------------------------

void StepByStepDelegate::setUpForStepByStep() { updateSettingsAccordingToStep(); }

void StepByStepDelegate::disableStepByStep() {
    removeStars();
    // Out of the mode the next-step button is never offered.
    _nextOffered = false;
    hideNextStepButton();
}

void StepByStepDelegate::startWithSVGFile(const std::string&, const std::string&) {
    addStarSheet();
    _stepWon = false;
    _nextOffered = false;
    // Set before the settings are updated, because only step 1 sets up the animation and creates
    // the next-step button.
    _step = 1;
    if (TracingLayer* owner = layer()) owner->setResult(nullptr);
    setStarsRecord(nullptr);
    updateSettingsAccordingToStep();
    createStars();
}

void StepByStepDelegate::loadParameters(int step) {
    const engine::ValueMap settings = CVSettingsHelper::currentPlistValues();
    // Builds keys such as "LetterSize_Step3".
    const auto key = [step](const char* name) { return engine::format("%s_Step%i", name, step); };
    TracingModel* model = TracingModel::shared();
    static const float kSizes[] = {1.0f, 0.75f, 0.5f};
    static const float kDistances[] = {60.0f, 45.0f, 25.0f};
    const int size = paramInt(settings, key("LetterSize"), 0);
    // An index outside 0 to 2 leaves the model's present scale, which may be the one set by the
    // previous step. A missing key gives index 0, the full size.
    if (size >= 0 && size <= 2) model->setLayerTracingScale(kSizes[size]);
    const int difficulty = paramInt(settings, key("Difficulty"), 1);
    // A higher difficulty allows a smaller distance: 0 gives 60, the default 1 gives 45 and 2
    // gives 25.
    if (difficulty >= 0 && difficulty <= 2) model->setLayerUserMaxDistance(kDistances[difficulty]);
    model->setLayerTracingType(paramBool(settings, key("Style"), true) ? 3 : 5);
    model->setLayerUserTracingMode(paramInt(settings, key("AllowStops"), 1) != 0 ? 1 : 0);
    model->setLayerStopOnEndPoints(paramBool(settings, key("EasyPoint"), true));
    model->setLayerUseCurvePoints(paramBool(settings, key("DrawOnlyOnModel"), true));
    model->setLayerShowCurveExample(paramBool(settings, key("ShowModel"), true));
}

void StepByStepDelegate::updateSettingsAccordingToStep() {
    if (_step == 1) {
        initAnim();
        createNextStepButton();
        loadParameters(1);
    } else if (_step >= 2 && _step <= 5) {
        loadParameters(_step);
    }
    TracingLayer* owner = layer();
    // The points are sampled again only after the new parameters are in the model, or they would
    // still follow the old size. Without a tracing object there is nothing to sample.
    if (owner && owner->getTracingObject()) {
        owner->resetCache();
        owner->initPoints();
    }
}

void StepByStepDelegate::willBeInactivated() {
    setStarsRecord(nullptr);
    stopAllStepActions();
    disableStepByStep();
}

void StepByStepDelegate::lastPathHasBeenCompleted() {
    // The first completion of step 5 shows its star like any other step. Only a further completion
    // before a restart finds _stepWon set and shows the finale; at steps 1 to 4 it shows the star
    // again.
    if (_stepWon && _step >= 5) {
        _step = 5;
        showGrandFinale(1.0f);
    } else {
        showStarSuccessForStep(_step);
    }
    _stepWon = true;
    _nextOffered = true;
}

void StepByStepDelegate::restartStep() {
    _stepWon = false;
    _nextOffered = false;
    updateSettingsAccordingToStep();
    // Has to follow the settings update, which creates the button anew at step 1.
    hideNextStepButton();
    updateCurrentStar();
    if (TracingLayer* owner = layer()) owner->resetAndStartTracing();
}

void StepByStepDelegate::nextStepCallback() {
    // Held at 5, so a request at the last step starts that step again.
    if (_step < 5) ++_step;
    restartStep();
}

// At step 5 the time-up traces step 5 again.
void StepByStepDelegate::forcedFinishGame() {
    if (_step < 5) {
        nextStepCallback();
    } else {
        restartStep();
    }
}

std::string StepByStepDelegate::getCurrentStepName() const {
    if (_step < 1 || _step > 5) return "unknow";
    return CVLocalization::getString(engine::format("Step %i", _step), "");
}

// --- Records -----------------------------------------------------------------------------

std::string StepByStepDelegate::tracingString() const {
    TracingLayer* owner = layer();
    return owner ? owner->userPointsAsResultString() : "";
}

std::string StepByStepWordDelegate::tracingString() const {
    WordTracingLayer* owner = TracingModel::shared()->getUniqueTracingLayer();
    return owner ? owner->userPointsAsResultString() : "";
}

void StepByStepDelegate::fileStep(const std::string& result) {
    TracingLayer* owner = layer();
    if (!owner) return;
    const std::string item = owner->getCurrentLetter();
    TracingModel* model = TracingModel::shared();
    // An empty result on the layer marks the first filing for this item; later steps add to the
    // same record. If the activities list is missing, the record is still kept on the layer but is
    // not listed.
    if (!owner->getResult()) {
        ActivityResult* record = ActivityResult::create();
        record->name = item;
        record->mode = "StepbyStepMode";
        record->date = CVHelp::timeSinceZero();
        if (CVProfilesActivities* tracing = activitiesNamed("Tracing")) tracing->addActivityResult(record);
        owner->setResult(record);
    }
    ActivityResult* record = owner->getResult();
    const std::string stepName = getCurrentStepName();
    record->addResultAndResultAndDetails(stepName, result, owner->getCurrentSettings());
    // The step keeps its own name ("Step 1" to "Step 5").
    if (!record->results.empty()) record->results.back()->name = stepName;

    const std::string style = model->getFontStyleString();
    if (!_starsRecord) {
        ActivityResult* stars = ActivityResult::create();
        stars->name = item;
        stars->mode = style;
        stars->date = CVHelp::timeSinceZero();
        if (CVProfilesActivities* starsList = activitiesNamed("TracingStars")) starsList->addActivityResult(stars);
        // The retain taken here keeps the record for the next steps even when no list took it.
        setStarsRecord(stars);
    }
    // The star entry is filed under the item, with the step number as its result and the style as
    // its details: step 3 gives "3".
    _starsRecord->addResultAndResultAndDetails(item, engine::format("%i", _step), style);
    // Written to disk at each filing, after both records are updated, so finished steps are kept
    // if the exercise is left early.
    if (ProfilesReports* store = model->getProfilesReports()) store->saveCurrentUserActivitiesToDisk();
}

// Has to run before nextStepCallback, which raises _step; otherwise the tracing would be filed
// under the following step.
void StepByStepDelegate::saveInReports() { fileStep(tracingString()); }
