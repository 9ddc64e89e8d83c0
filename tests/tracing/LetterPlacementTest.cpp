// Point spacing and the placement of a letter: fitted alone, or at the
// style's shared scale with its band centred or on the bottom margin.
#include <gtest/gtest.h>

#include <cmath>

#include "ReferenceLettersSupport.h"
#include "letters/LetterHelp.h"
#include "tracing/LetterPlacement.h"
#include "tracing/TracingObject.h"

namespace {

// The placement tests write small stroke models into the scratch folder, load them as
// TracingObjects, let LetterPlacement shift and scale them, then measure the result against the
// free area or the device size. Settings travel through the shared model and the resulting scale
// through the CVScalePos singleton, so style, menu and models are set up before a letter is loaded
// and placed. SharedScaleTest builds on the same fixture and adds the reference letters whose
// extent decides the shared scale. Point spacing is checked apart from all this, from plain input
// values.
class LetterPlacementTest : public ReferenceLettersTest {
protected:
    void SetUp() override {
        ReferenceLettersTest::SetUp();
        useStyle(PX_FontStyle_CursiveFR);
        model->setCurrentViewType(PX_ViewType_Lower);
        model->setLayerTracingScale(1);
    }
    // Looks the SVG up in the current style, so the letter's model has to be written with
    // writeLetter, writeWideLetter or writeModel before this is called.
    TracingObject* loadLetter(const std::string& letter) {
        TracingObject* object = TracingObject::create();
        object->startWithSVGFile(FontHelp::svgForLetter(letter, PX_SvgType_Letter));
        return object;
    }
    // The cache is dropped first because the callers have just changed the shift or scale; a
    // metric kept from before that would describe the old position.
    static LetterMetric placedMetric(TracingObject* object) {
        object->resetCache();
        return object->getLetterMetric(true);
    }
};

TEST_F(LetterPlacementTest, PointSpacing) {
    struct Case {
        float scale;
        bool shared;
        float contentScale;
        bool tablet;
        float diagonal;
        float spacing;
    };
    // The unshared tablet rows fit 7 x scale, held between 1 and 5: 0.5 gives 3.5, 0.3 gives 2.1,
    // 0.1 would give 0.7 but expects 1, and 1 would give 7 but expects 5. Shared rows stop at 2.5
    // instead, so 0.25 still gives 1.75. A content scale of 0.5 doubles 5 to 10. The two 3.9
    // diagonal rows without a tablet expect 10 whatever the scale.
    const Case cases[] = {
        {0.5f, false, 1, true, 10, 3.5f},  {0.3f, false, 1, true, 10, 2.1f},   {0.5f, false, 1, false, 3.9f, 10},
        {0.3f, false, 1, false, 3.9f, 10}, {1, true, 1, true, 10, 2.5f},       {1, false, 1, true, 10, 5},
        {1, false, 0.5f, true, 10, 10},    {0.1f, false, 1, true, 10, 1},      {1, false, 1, false, 5, 5},
        {0.25f, true, 1, true, 10, 1.75f}, {0.5f, true, 1, false, 4.5f, 2.5f},
    };
    for (const Case& c : cases) {
        const LetterPlacement::SpacingInputs inputs{c.scale, c.shared, c.contentScale, c.tablet, c.diagonal};
        EXPECT_FLOAT_EQ(LetterPlacement::pointSpacing(inputs), c.spacing)
            << c.scale << " shared " << c.shared << " content " << c.contentScale << " tablet " << c.tablet;
    }
}

TEST_F(LetterPlacementTest, SharedScaleIsIgnoredInTheShapesMenus) {
    model->sameScaleForEachLetter = true;
    EXPECT_TRUE(LetterPlacement::usesSharedScale());
    for (PX_ViewType menu : {PX_ViewType_Forms, PX_ViewType_Android}) {
        model->setCurrentViewType(menu);
        EXPECT_FALSE(LetterPlacement::usesSharedScale()) << menu;
        // Checks that the inputs gathered from the live model follow the same menu rule as
        // usesSharedScale(), although the model's own flag is still true.
        EXPECT_FALSE(LetterPlacement::SpacingInputs::live().sameScale);
    }
    model->setCurrentViewType(PX_ViewType_Lower);
    model->sameScaleForEachLetter = false;
    EXPECT_FALSE(LetterPlacement::usesSharedScale());
}

TEST_F(LetterPlacementTest, LetterAloneIsCentredInTheFreeArea) {
    writeLetter("a", 150, 280);
    TracingObject* a = loadLetter("a");
    LetterPlacement::placeLetter(a, "a");
    EXPECT_EQ(CVScalePos::shared()->shift, engine::Vec2::ZERO);  // handed to the letter, then cleared
    const LetterMetric placed = placedMetric(a);
    const ScreenConstraints area = LetterHelp::screenConstraints();
    EXPECT_NEAR((placed.minY + placed.maxY) / 2, area.bottom + area.freeHeight / 2, 0.5);
    EXPECT_NEAR(placed.height, area.freeHeight, 1);
}

// The letter "a" and its band under the shared scale: reference letters h (top), g (bottom) and m (width).
struct Band {
    // Screen heights with y pointing up, so top is the larger number, whereas the models are
    // written with y pointing down.
    float top;
    float bottom;
};

class SharedScaleTest : public LetterPlacementTest {
protected:
    // Places "a" and answers the band of the reference letters under its shift.
    Band placeWithReferences(float top, float bottom, float widthLeft, float widthRight) {
        model->sameScaleForEachLetter = true;
        writeLetter("h", top, 250);
        writeLetter("g", 150, bottom);
        writeWideLetter("m", widthLeft, widthRight);
        // A slanted stroke gives "a" a width of 60 units, so its centre differs from both of its
        // edges in the horizontal check below.
        writeModel(FontHelp::svgForLetterInTheory("a", PX_SvgType_Letter), {{{100, 150}, {160, 250}}});
        TracingObject* a = loadLetter("a");
        EXPECT_TRUE(LetterPlacement::computeShiftYForSameScaleLetters(a, "a"));
        const LetterMetric placed = placedMetric(a);
        EXPECT_NEAR((placed.minX + placed.maxX) / 2, CVDevice::shared()->sizeWidth() / 2, 0.5);
        TracingObject* topLetter = loadLetter("h");
        TracingObject* bottomLetter = loadLetter("g");
        // The references take over the shift computed for "a", so they are measured where they
        // would stand beside it; their own placement is never computed.
        topLetter->setShift(a->getShift());
        bottomLetter->setShift(a->getShift());
        return {placedMetric(topLetter).maxY, placedMetric(bottomLetter).minY};
    }
};

TEST_F(SharedScaleTest, ATallBandSitsOnTheBottomMarginAndFillsTheHeight) {
    // The band is 320 units high and "m" only 100 wide, so the height is what limits the scale.
    const Band band = placeWithReferences(40, 360, 150, 250);
    const ScreenConstraints area = LetterHelp::screenConstraints();
    EXPECT_NEAR(band.bottom, area.bottom, 0.5);
    EXPECT_NEAR(band.top - band.bottom, area.freeHeight, 1);
}

TEST_F(SharedScaleTest, AtASmallerSizeTheTallBandIsCentredInTheFreeHeight) {
    model->setLayerTracingScale(0.75f);
    const Band band = placeWithReferences(40, 360, 150, 250);
    const ScreenConstraints area = LetterHelp::screenConstraints();
    EXPECT_NEAR((band.top + band.bottom) / 2, area.bottom + area.freeHeight / 2, 0.5);
}

TEST_F(SharedScaleTest, AThinBandUnderAWideLetterIsCentredOnTheScreen) {
    // Here the band is 100 units high and "m" 380 wide, so the width limits the scale. The
    // expected centre is that of the whole screen, not of the free area used in the test above.
    const Band band = placeWithReferences(150, 250, 10, 390);
    EXPECT_NEAR((band.top + band.bottom) / 2, CVDevice::shared()->sizeHeight() / 2, 0.5);
}

TEST_F(LetterPlacementTest, WithoutALetterHeightTheLetterIsFittedAlone) {
    // No reference letters in the style: the shared scale has no height to divide by.
    model->sameScaleForEachLetter = true;
    writeLetter("a", 150, 280);
    TracingObject* shared = loadLetter("a");
    TracingObject* alone = loadLetter("a");
    EXPECT_FALSE(LetterPlacement::computeShiftYForSameScaleLetters(shared, "a"));
    EXPECT_EQ(shared->getShift(), engine::Vec2::ZERO);  // nothing changed
    LetterPlacement::placeLetter(shared, "a");
    // Read before fitAlone runs below, because that call works on the same CVScalePos singleton
    // and the two scales are compared at the end.
    const float scale = CVScalePos::shared()->getCurveScaleForVexa();
    EXPECT_TRUE(std::isfinite(scale));
    EXPECT_TRUE(std::isfinite(shared->getShift().x) && std::isfinite(shared->getShift().y));
    model->sameScaleForEachLetter = false;
    LetterPlacement::fitAlone(alone, "a");
    EXPECT_EQ(shared->getShift(), alone->getShift());
    EXPECT_FLOAT_EQ(CVScalePos::shared()->getCurveScaleForVexa(), scale);
}

}  // namespace
