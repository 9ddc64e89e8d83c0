#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

class ActivityResult;
class TracingLayer;

// The "5 Stars" mode attached to the tracing layer: the same item traced
// five times, each step with its own settings from the app settings; every
// success wins the star of its step, which flies into a row of five stars; a
// pulsing button leads to the next step; the fifth star ends in a finale.
// Each success is one step of the item's "Tracing" record and of its
// "TracingStars" record.
//
// Definitions: StepByStepDelegate.cpp (steps, settings, records) and
// StepByStepStars.cpp (stars, next-step button, finale).
class StepByStepDelegate : public engine::Ref {
public:
    static constexpr int kTagSmallStar = 618013;
    static constexpr int kTagBigStar = 618026;
    static constexpr int kTagNextStepButton = 623;
    static constexpr int kActionStarAnimation = 4354;
    static constexpr int kActionFinale = 129403;
    static constexpr const char* kStarSheet = "anim/stepbystep-star-sheet.plist";

    static StepByStepDelegate* createWithTracingLayer(TracingLayer* layer);
    ~StepByStepDelegate() override;
    virtual bool initStepByStep();
    virtual void saveInReports();

    void setUpForStepByStep();
    void disableStepByStep();
    void startWithSVGFile(const std::string& path, const std::string& letter);
    void redraw();
    void willBeActivated() {}
    void showSuccess() {}
    void doResetIfFiveStarsOk() {}
    void willBeInactivated();
    void stopAllStepActions();
    float getDurationBeforeSuccessInteractions() const { return _step == 5 ? 10.0f : 4.0f; }
    void lastPathHasBeenCompleted();
    void forcedFinishGame();
    void nextStepCallback();
    std::string getCurrentStepName() const;

    // The live settings of a step from the app settings (missing keys: their defaults).
    void loadParameters(int step);
    void updateSettingsAccordingToStep();

    int getStep() const { return _step; }
    bool isStepWon() const { return _stepWon; }
    bool isNextOffered() const { return _nextOffered; }
    ActivityResult* getStarsRecord() const { return _starsRecord; }
    const engine::Vector<engine::Sprite*>& getStars() const { return _stars; }

protected:
    void setStarsRecord(ActivityResult* record);
    void fileStep(const std::string& result);
    // The flags cleared, the step's settings, the button hidden, the tracing again.
    void restartStep();
    // The step's tracing string of the item.
    virtual std::string tracingString() const;
    TracingLayer* layer() const;

    // Stars and button (StepByStepStars.cpp).
    void initAnim();
    void createStars();
    engine::Sprite* getStar(bool big);
    void positionateStars();
    void animateStar(engine::Sprite* star);
    void updateCurrentStar();
    void showStarSuccessForStep(int step);
    void createNextStepButton();
    void posNextStepButton();
    void showNextStepButton();
    void hideNextStepButton();
    void showGrandFinale(float delay);
    void removeStars();

    int _step = 0;
    bool _stepWon = false;
    bool _nextOffered = false;
    engine::Vector<engine::Sprite*> _stars;
    engine::Vector<engine::SpriteFrame*> _starFrames;
    ActivityResult* _starsRecord = nullptr;  // retained while filled
};

// The five-step mode for words: the record holds the word's tracing string.
class StepByStepWordDelegate : public StepByStepDelegate {
public:
    static StepByStepWordDelegate* createWithTracingLayer(TracingLayer* layer);

protected:
    std::string tracingString() const override;
};
