#pragma once

#include "engine/base/Math.h"
#include "platform/CVSingleton.h"

// Scale and translation of the model now on screen. Every conversion of
// model points to screen points asks it for the scale; the letter and word
// placement, the tracing layer, the words menu and the worksheets write it.
class CVScalePos : public CVSingleton<CVScalePos> {
public:
    // The letter-size factor of the tracing settings.
    void setTracingCurveScale(float scale) { curveScale = scale; }

    // The scale from model units to screen units: an explicit scale first,
    // then the fit times the letter size in the words menu, the shared scale
    // when all letters share one (not for shapes), else the fit times the size.
    float getCurveScaleForVexa() const;

    // With one scale for every letter (and neither shapes nor words nor an
    // explicit scale), the shared scale follows the fit just computed. The
    // height of the fitted model does not enter the computation.
    void updateScaleForVexaForSameScaleLetters(float height);

    float curveScale = -1;
    float sameScale = -1;
    float explicitScale = -1;  // not above 0: none
    float baseScale = 1;
    float modelWidth = 1;
    float modelHeight = 1;
    engine::Vec2 shift;

private:
    friend class CVSingleton<CVScalePos>;
    CVScalePos() = default;
};
