/*
 * Takes a snapshot of the tracing model's settings for judging a stroke; a later change of
 * settings shows only in a new call of live(). The hit-radius factor comes from the registered
 * source if there is one, else from the base rule.
 */
#include "tracing/StrokeRules.h"

#include <utility>

#include "letters/CVScalePos.h"
#include "model/TracingModel.h"

namespace {

std::function<float()>& factorSource() {
    static std::function<float()> source;
    return source;
}

}  // namespace

StrokeRules StrokeRules::live() {
    TracingModel* model = TracingModel::shared();
    StrokeRules rules;
    rules.maxDistance = model->getLayerUserMaxDistance();
    const std::function<float()>& source = factorSource();
    rules.factor = source ? source() : baseFactorForMaxDistance(model->getLayerTracingScale());
    rules.stopsMode = model->getLayerUserTracingMode();
    rules.minPointsFromEnd = model->getMinPointFromEndForCompletion();
    rules.shapesJumpRule = !model->isCursive() && model->isFormMenu();
    rules.useCurvePoints = model->getLayerUseCurvePoints();
    return rules;
}

void StrokeRules::setFactorSource(std::function<float()> source) { factorSource() = std::move(source); }

// A size of 0.3 gives 0.4. The rule jumps at 0.5: just below it the factor is near 0.5, from there
// on it is 1.
float StrokeRules::baseFactorForMaxDistance(float size) { return size >= 0.5f ? 1.0f : (size + 0.5f) * 0.5f; }

float StrokeRules::maxDistanceForNotConnectedPath() { return CVScalePos::shared()->curveScale < 0.5f ? 20.0f : 40.0f; }
