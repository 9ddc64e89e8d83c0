/*
 * Chooses the scale and position of a letter, leaving the scale in the shared CVScalePos and the
 * shift on the tracing object. placeLetter tries the shared scale first when it applies and falls
 * back to fitAlone when there is no letter height. The point spacing is derived from the resulting
 * curve scale, so its live inputs should be read after the placement.
 */
#include "tracing/LetterPlacement.h"

#include <algorithm>
#include <cmath>

#include "letters/CVScalePos.h"
#include "letters/LetterHelp.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "tracing/GuidingLines.h"
#include "tracing/TracingObject.h"

namespace {

LetterMetric metricOf(TracingObject* object, bool screen) { return object ? object->getLetterMetric(screen) : LetterMetric(); }

}  // namespace

LetterPlacement::SpacingInputs LetterPlacement::SpacingInputs::live() {
    CVDevice* device = CVDevice::shared();
    SpacingInputs inputs;
    inputs.curveScale = CVScalePos::shared()->curveScale;
    inputs.sameScale = usesSharedScale();
    inputs.contentScale = device->getContentScaleFactor();
    inputs.tablet = device->isTablet();
    inputs.diagonal = device->computeDiagonal();
    return inputs;
}

float LetterPlacement::pointSpacing(const SpacingInputs& inputs) {
    const float s = inputs.curveScale;
    // At content scale 1 on a tablet, a curve scale of 1 gives 10, halved below to 5; a scale of
    // 0.5 gives 3.5, and the shared scale 2.5.
    float d = inputs.sameScale ? 5.0f : (std::fabs(s - 0.5f) < 0.001f ? 7.0f : 10.0f);
    // Below 0.5 this replaces the value chosen above, shared scale or not: 0.3 gives 4.2, while
    // 0.1 would give 1.4 and is held at 2.
    if (s < 0.5f) d = std::max(2 * s * 7, 2.0f);
    if (inputs.contentScale > 0 && inputs.contentScale < 1) d /= inputs.contentScale;
    d *= 0.5f;
    if (inputs.tablet) {
        d = std::max(d, 1.0f);
    } else if (inputs.diagonal < 4 && d < 10) {
        d = 10;
    }
    return d;
}

bool LetterPlacement::usesSharedScale() {
    const TracingModel* model = TracingModel::shared();
    return model->sameScaleForEachLetter && !model->isFormMenu();
}

void LetterPlacement::placeLetter(TracingObject* object, const std::string& letter) {
    if (usesSharedScale() && computeShiftYForSameScaleLetters(object, letter)) return;
    fitAlone(object, letter);
}

void LetterPlacement::fitAlone(TracingObject* object, const std::string& letter) {
    CVScalePos* placement = CVScalePos::shared();
    const LetterMetric metric = metricOf(object, false);
    LetterHelp::updateScaleAndPosition(letter, metric);
    if (usesSharedScale()) {
        // The shared setting makes the curve scale read the shared value: give it the fit's scale.
        placement->sameScale = placement->baseScale * placement->curveScale;
        LetterHelp::updateScaleAndPosition(letter, metric);
    }
    // Handed over before the record is cleared, so that from here on the object alone carries the
    // shift.
    if (object) object->setShift(placement->shift);
    placement->shift = engine::Vec2::ZERO;
}

bool LetterPlacement::computeShiftYForSameScaleLetters(TracingObject* object, const std::string& letter) {
    // Without a letter height (no letter, or reference models that did not load)
    // there is no shared scale to compute.
    const float h = GuidingLines::getMaxLetterHeight(letter, false);
    // The negated test refuses a NaN height as well as 0.
    if (!(h > 0)) return false;
    CVScalePos* placement = CVScalePos::shared();
    const LetterMetric widthLetter = TracingObject::metricOfLetter(LetterHelp::getWidthLetterForDefaultFontSize(letter), false);
    const ScreenConstraints area = LetterHelp::screenConstraints();
    // The smaller ratio wins so that both directions fit. With a free area of 800 x 600, a height
    // of 300 and a width of 200, a is 2 and b is 4, so the scale is 2. A zero width is replaced by
    // the height to avoid dividing by zero.
    const float a = area.freeHeight / h;
    const float b = area.freeWidth / (widthLetter.width == 0 ? h : std::fabs(widthLetter.width));
    placement->baseScale = std::min(a, b);
    placement->modelWidth = widthLetter.width;
    placement->modelHeight = widthLetter.height;
    placement->updateScaleForVexaForSameScaleLetters(h);

    const LetterMetric top = TracingObject::metricOfLetter(LetterHelp::getTopLetterForDefaultFontSize(letter), true);
    const LetterMetric bottom = TracingObject::metricOfLetter(LetterHelp::getBottomLetterForDefaultFontSize(letter), true);
    // Cleared first so that the shift of an earlier placement cannot enter the measurement of
    // self.
    if (object) object->setShift(engine::Vec2::ZERO);
    const LetterMetric self = metricOf(object, true);

    CVDevice* device = CVDevice::shared();
    const float band = std::fabs(top.maxY - bottom.minY);
    float y;
    if (a > b) {
        // With a screen height of 600, bottom.minY 40 and a band of 300, y is 110 and the band
        // runs from 150 to 450.
        y = device->sizeHeight() * 0.5f - bottom.minY - band * 0.5f;  // width-limited: band centred
    } else {
        y = area.bottom - bottom.minY;  // height-limited: band on the bottom margin
        // The height left over is split equally above and below the band.
        if (placement->curveScale < 1) y += (area.freeHeight - band) * 0.5f;
    }
    const engine::Vec2 origin = device->getOrigin();
    if (object) {
        // Half the width minus maxX is the negated centre of the letter: for a letter from 50 to
        // 250 it is -150, which brings its centre to the middle of the screen.
        object->setShift({origin.x + device->sizeWidth() * 0.5f + self.width * 0.5f - self.maxX, origin.y + y});
    }
    return true;
}
