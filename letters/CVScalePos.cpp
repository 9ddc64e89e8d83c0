/*
 * Picks the scale in force from the stored factors, and refreshes the shared one under the same
 * conditions in which it is read.
 */
#include "letters/CVScalePos.h"

#include <algorithm>

#include "model/TracingModel.h"

float CVScalePos::getCurveScaleForVexa() const {
    if (explicitScale > 0) return explicitScale;
    const TracingModel* model = TracingModel::shared();
    if (model->isWordsMenu()) return baseScale * curveScale;
    if (model->sameScaleForEachLetter && !model->isFormMenu()) return sameScale;
    return baseScale * curveScale;
}

void CVScalePos::updateScaleForVexaForSameScaleLetters(float) {
    const TracingModel* model = TracingModel::shared();
    if (explicitScale > 0 || !model->sameScaleForEachLetter || model->isFormMenu() || model->isWordsMenu()) return;
    // The floor replaces a curveScale still at -1: a baseScale of 2 then gives 0.3.
    sameScale = baseScale * std::max(curveScale, 0.15f);
}
