#pragma once

#include <string>

#include "engine/base/Ref.h"

class TracingLayer;

// The five-step mode attached to the tracing layer. This first form keeps
// the layer's calls in place and files each success as a free tracing; the
// five passes with their own settings, the stars and the step records come
// with the five-step mode itself.
class StepByStepDelegate : public engine::Ref {
public:
    static StepByStepDelegate* createWithTracingLayer(TracingLayer* layer);
    bool initWithTracingLayer(TracingLayer* layer);

    virtual void startWithSVGFile(const std::string& /*path*/, const std::string& /*letter*/) {}
    virtual void redraw() {}
    virtual void willBeActivated() {}
    virtual void willBeInactivated() {}
    virtual void stopAllStepActions() {}
    virtual void disableStepByStep() {}
    virtual void setUpForStepByStep() {}
    virtual void doResetIfFiveStarsOk() {}
    virtual void lastPathHasBeenCompleted() {}
    virtual void showSuccess() {}
    virtual void forcedFinishGame();
    virtual float getDurationBeforeSuccessInteractions() { return 3.0f; }
    virtual void saveInReports();

protected:
    TracingLayer* _layer = nullptr;  // not retained: the layer owns the delegate
};
