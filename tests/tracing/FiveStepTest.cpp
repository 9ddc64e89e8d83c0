// The five-step mode: five passes of one item, each with its own settings,
// a star per success, the next-step button, and the two records.
#include "LayerTestSupport.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "model/CVSettingsHelper.h"
#include "tracing/StepByStepDelegate.h"

// Drives the layer as a child would through the five passes and reads the outcome from the layer,
// the step delegate and the shared model. A pass is a fixed sequence: the finger follows the
// model, the clock runs on until the star has landed and the button is offered, then a press moves
// to the next step. The fifth pass has no press after it. Settings travel from the user's settings
// file through loadParameters into the model, so tests that need their own values write the file
// before a step is loaded. The order matters throughout: openMenu sets the mode, and startLetter
// enters step 1.
class FiveStepTest : public LayerTest {
protected:
    StepByStepDelegate* steps() const { return layer->getStepByStepDelegate(); }
    engine::Node* nextStepButton() const { return layer->getChildByTag(StepByStepDelegate::kTagNextStepButton); }
    // Only full opacity, 255, counts as lit. A star at any lower opacity is left out, so callers
    // run the clock on before they count.
    int litStars() const {
        int lit = 0;
        for (engine::Sprite* star : steps()->getStars()) lit += star->getOpacity() == 255 ? 1 : 0;
        return lit;
    }
    // Presses the pulsing next-step button as a child would.
    void pressNextStep() {
        // A failed ASSERT returns from this helper only, not from the test that called it. The
        // checks on the step number after the call are what show that a press did nothing.
        engine::Node* button = nextStepButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        // The button's position is in its parent's coordinates, while the touch is given in world
        // coordinates, hence the conversion through the parent.
        const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        down(at);
        up(at);
        run(0.1);
    }
};

TEST_F(FiveStepTest, FivePassesWinFiveStarsAndFileOneRecordOfEach) {
    openMenu(PX_ViewType_Lower, kFrenchCursive, 0);
    ASSERT_TRUE(layer->isStepByStepMode());
    EXPECT_EQ(steps()->getStep(), 0);
    startLetter("l");
    EXPECT_EQ(steps()->getStep(), 1);
    ASSERT_EQ(steps()->getStars().size(), 5u);
    // Only Reset in five-step mode.
    EXPECT_NE(layer->getChildByTag(TracingLayer::kTagResetButton), nullptr);
    EXPECT_EQ(layer->getChildByTag(TracingLayer::kTagNextButton), nullptr);

    for (int step = 1; step <= 5; ++step) {
        ASSERT_TRUE(traceAlongTheModel()) << "step " << step;
        EXPECT_TRUE(steps()->isStepWon());
        // The waits below are chosen against these values: 3.9 s stops just short of the 4 s of
        // steps 1 to 4, and 2.4 s is well inside the 10 s of step 5.
        EXPECT_FLOAT_EQ(layer->getDurationBeforeSuccessInteractions(), step == 5 ? 10.0f : 4.0f);
        run(step == 5 ? 2.4 : 3.9);  // the star has landed
        EXPECT_EQ(litStars(), step) << "step " << step;
        if (step < 5) {
            pressNextStep();
            EXPECT_EQ(steps()->getStep(), step + 1);
            // The press must also end the success state, or the next pass could not be told from
            // the one just won.
            EXPECT_FALSE(layer->isSuccessState());
        }
    }
    EXPECT_FALSE(nextStepButton()->isVisible());

    ActivityResult* tracing = layer->getResult();
    ASSERT_NE(tracing, nullptr);
    EXPECT_EQ(tracing->name, "l");
    EXPECT_EQ(tracing->mode, "StepbyStepMode");
    ASSERT_EQ(tracing->results.size(), 5u);
    // The five passes are children of one tracing result, in the order they were won: index 0 is
    // "Step 1" and index 4 is "Step 5".
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tracing->results.at(i)->name, "Step " + std::to_string(i + 1));
    EXPECT_EQ(tracingRecords(), 1u);

    CVProfilesActivities* starsList = model->getProfilesReports()->getActivities("TracingStars");
    ASSERT_NE(starsList, nullptr);
    ASSERT_EQ(starsList->size(), 1u);
    ActivityResult* stars = starsList->getResultList().at(0);
    // This compares pointers: the profile's list holds the very object the delegate holds, so
    // later stars added to it show up in the reports too.
    EXPECT_EQ(stars, steps()->getStarsRecord());
    EXPECT_EQ(stars->mode, model->getFontStyleString());
    ASSERT_EQ(stars->results.size(), 5u);
    // Each star's result is the running count of stars, "1" to "5", not a score for its step.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stars->results.at(i)->result, std::to_string(i + 1));
    // The layer has not been deactivated at this point, so the fifth star must already be in the
    // file on disk.
    EXPECT_NE(reportsFile().find("result=\"5\""), std::string::npos);
}

// A new user's five steps go from easy to hard, each a little harder.
TEST_F(FiveStepTest, ANewUsersStepsGoFromEasyToHard) {
    openMenu(PX_ViewType_Lower, kFrenchCursive, 0);
    struct Step {
        float scale, distance;
        int stops;
        bool model;
    };
    std::vector<Step> steps5;
    for (int step = 1; step <= 5; ++step) {
        // Each load overwrites the same fields of the shared model, so the values are copied out
        // before the next step is loaded.
        steps()->loadParameters(step);
        steps5.push_back({model->getLayerTracingScale(), model->getLayerUserMaxDistance(),
                          model->getLayerUserTracingMode(), model->getLayerShowCurveExample()});
        EXPECT_EQ(model->getLayerTracingType(), 3) << "the pen, step " << step;
    }
    EXPECT_FLOAT_EQ(steps5.front().scale, 1.0f);
    EXPECT_FLOAT_EQ(steps5.back().scale, 0.5f);
    EXPECT_FLOAT_EQ(steps5.front().distance, 60.0f);
    EXPECT_FLOAT_EQ(steps5.back().distance, 25.0f);
    EXPECT_EQ(steps5.front().stops, 1);
    EXPECT_EQ(steps5.back().stops, 0);
    EXPECT_TRUE(steps5.front().model);
    EXPECT_FALSE(steps5.back().model);
    for (size_t i = 1; i < steps5.size(); ++i) {
        const Step& was = steps5[i - 1];
        const Step& is = steps5[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1);
        // These four checks forbid a step from easing any setting, and the one after them demands
        // that at least one gets harder. For the bool, false is less than true, so losing the
        // shown model counts as harder.
        EXPECT_LE(is.scale, was.scale);
        EXPECT_LE(is.distance, was.distance);
        EXPECT_LE(is.stops, was.stops);
        EXPECT_LE(is.model, was.model);
        EXPECT_TRUE(is.scale < was.scale || is.distance < was.distance || is.stops < was.stops || is.model < was.model)
            << "no harder than the step before";
    }
}

TEST_F(FiveStepTest, StepSettingsComeFromTheAppSettingsWithTheirDefaults) {
    openMenu(PX_ViewType_Lower, kFrenchCursive, 0);
    engine::ValueMap settings = CVSettingsHelper::currentPlistValues();
    for (const char* key : {"LetterSize", "Difficulty", "Style", "AllowStops", "EasyPoint", "DrawOnlyOnModel",
                            "ShowModel"}) {
        // Only the keys of step 3 go, such as "LetterSize_Step3"; the other steps keep theirs.
        settings.erase(engine::format("%s_Step3", key));
    }
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(settings,
                                                                      CVSettingsHelper::currentUserCVSettingsFilePath()));
    steps()->loadParameters(3);  // no step keys: the defaults
    // The defaults match stored values of LetterSize 0, Difficulty 1 and Style true, as the
    // mapping in EachStepTakesItsOwnSettingsAndASecondItemStartsAgain shows: 1.0, 45 and type 3.
    EXPECT_FLOAT_EQ(model->getLayerTracingScale(), 1.0f);
    EXPECT_FLOAT_EQ(model->getLayerUserMaxDistance(), 45.0f);
    EXPECT_EQ(model->getLayerTracingType(), 3);
    EXPECT_EQ(model->getLayerUserTracingMode(), 1);
    EXPECT_TRUE(model->getLayerStopOnEndPoints());
    EXPECT_TRUE(model->getLayerUseCurvePoints());
    EXPECT_TRUE(model->getLayerShowCurveExample());
}

// Leaving the mode hides the next-step button and withdraws its offer.
TEST_F(FiveStepTest, FreeModeNeverShowsTheNextStepButton) {
    openMenu(PX_ViewType_Lower, kFrenchCursive, 0);
    startLetter("l");
    ASSERT_TRUE(traceAlongTheModel());
    // The offer has to stand before the mode is left, otherwise the checks after the switch would
    // pass without testing anything.
    run(3.9);
    ASSERT_TRUE(steps()->isNextOffered());
    ASSERT_TRUE(nextStepButton()->isVisible());
    model->setTraStepByStepMode(false);
    EXPECT_FALSE(steps()->isNextOffered());
    engine::Node* button = nextStepButton();
    // The button may be removed or just hidden. The null test comes first so that isVisible is not
    // called on a missing node.
    EXPECT_TRUE(button == nullptr || !button->isVisible());
}

TEST_F(FiveStepTest, DeactivationDropsTheStarsRecordButKeepsItAlive) {
    openMenu(PX_ViewType_Lower, kFrenchCursive, 0);
    startLetter("l");
    ASSERT_TRUE(traceAlongTheModel());
    ActivityResult* stars = steps()->getStarsRecord();
    ASSERT_NE(stars, nullptr);
    // The test takes its own reference, so the record can still be read after the delegate has let
    // go of it.
    stars->retain();
    const unsigned held = stars->getReferenceCount();
    layer->willBeInactivated();
    EXPECT_EQ(steps()->getStarsRecord(), nullptr);
    // Exactly one reference is given up. A second release would leave the test's own reference
    // dangling.
    EXPECT_EQ(stars->getReferenceCount(), held - 1);
    stars->release();
}

// Each step takes its own keys of the user's settings; a second item starts
// again at step 1 with the settings of step 1.
TEST_F(FiveStepTest, EachStepTakesItsOwnSettingsAndASecondItemStartsAgain) {
    openMenu(PX_ViewType_Lower, kFrenchCursive, 0);
    engine::ValueMap settings = CVSettingsHelper::currentPlistValues();
    const auto set = [&](const char* name, int step, engine::Value value) {
        settings[engine::format("%s_Step%i", name, step)] = value;
    };
    // The patterns make the five steps differ from one another. Steps 1 and 4 share size 0 and
    // difficulty 1, for example, but differ in style, stops and shown model, so loading the wrong
    // step's keys is noticed.
    for (int step = 1; step <= 5; ++step) {
        set("LetterSize", step, engine::Value((step - 1) % 3));
        set("Difficulty", step, engine::Value(step % 3));
        set("Style", step, engine::Value(step % 2 == 1));
        set("AllowStops", step, engine::Value(step % 2));
        set("EasyPoint", step, engine::Value(step != 2));
        set("DrawOnlyOnModel", step, engine::Value(step != 3));
        set("ShowModel", step, engine::Value(step != 4));
    }
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(settings,
                                                                      CVSettingsHelper::currentUserCVSettingsFilePath()));
    // Both tables are indexed by the stored value. Step 4 stores size (4 - 1) % 3 = 0 and
    // difficulty 4 % 3 = 1, so it expects scale 1.0 and distance 45.
    const float sizes[] = {1.0f, 0.75f, 0.5f};
    const float distances[] = {60.0f, 45.0f, 25.0f};
    const auto expectStep = [&](int step) {
        EXPECT_FLOAT_EQ(model->getLayerTracingScale(), sizes[(step - 1) % 3]) << "step " << step;
        EXPECT_FLOAT_EQ(model->getLayerUserMaxDistance(), distances[step % 3]) << "step " << step;
        EXPECT_EQ(model->getLayerTracingType(), step % 2 == 1 ? 3 : 5) << "step " << step;
        EXPECT_EQ(model->getLayerUserTracingMode(), step % 2) << "step " << step;
        EXPECT_EQ(model->getLayerStopOnEndPoints(), step != 2) << "step " << step;
        EXPECT_EQ(model->getLayerUseCurvePoints(), step != 3) << "step " << step;
        EXPECT_EQ(model->getLayerShowCurveExample(), step != 4) << "step " << step;
    };
    startLetter("l");
    for (int step = 1; step <= 5; ++step) {
        ASSERT_EQ(steps()->getStep(), step);
        expectStep(step);
        ASSERT_TRUE(traceAlongTheModel([](const std::vector<engine::Vec2>& p) { return childFinger(p); }))
            << "step " << step;
        run(step == 5 ? 2.4 : 3.9);
        if (step < 5) pressNextStep();
    }
    // The first item is closed before the second begins, so the step number, the settings and the
    // lit stars must all start afresh.
    layer->willBeInactivated();
    startLetter("o");
    EXPECT_EQ(steps()->getStep(), 1);
    expectStep(1);
    EXPECT_EQ(litStars(), 0);
}

// Without the star pictures no star can be made: the row stays empty, and the
// steps, the next-step button and the records go on as before.
TEST_F(FiveStepTest, WithoutTheStarFramesTheStepsAndRecordsGoOn) {
    // A sheet without frames comes first along the search paths.
    const std::string folder = userDir + "nostars/";
    std::filesystem::create_directories(folder + "anim");
    engine::ValueMap empty;
    empty["frames"] = engine::Value(engine::ValueMap{});
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(empty, folder + StepByStepDelegate::kStarSheet));
    engine::FileUtils::getInstance()->addSearchPath(folder, true);
    // Paths found earlier are forgotten, otherwise the sheet's name could still lead to the real
    // sheet.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    // The frame cache is shared by the whole process, so frames loaded before this test would
    // still be found by name.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(StepByStepDelegate::kStarSheet);

    openMenu(PX_ViewType_Lower, kFrenchCursive, 0);
    startLetter("l");
    // Confirms the setup itself: if the frame could still be found, the rest would test the
    // ordinary case.
    ASSERT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("stepbystep_star_00000.png"), nullptr);
    EXPECT_TRUE(steps()->getStars().empty());
    for (int step = 1; step <= 5; ++step) {
        ASSERT_TRUE(traceAlongTheModel([](const std::vector<engine::Vec2>& p) { return childFinger(p); }))
            << "step " << step;
        run(step == 5 ? 2.4 : 3.9);
        EXPECT_EQ(layer->getChildByTag(TracingLayer::kTagStars), nullptr) << "step " << step;
        if (step < 5) pressNextStep();
    }
    ASSERT_NE(layer->getResult(), nullptr);
    EXPECT_EQ(layer->getResult()->results.size(), 5u);
    EXPECT_EQ(tracingRecords(), 1u);
    EXPECT_EQ(model->getProfilesReports()->getActivities("TracingStars")->size(), 1u);
}
