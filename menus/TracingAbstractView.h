#pragma once

#include "engine/scene/Node.h"
#include "model/ModelListener.h"
#include "model/ModelTypes.h"

// The full-window view every item menu derives from: the model's one
// listener, painted with the background chosen in the app settings.
class TracingAbstractView : public engine::Node, public ModelListener {
public:
    static constexpr int kBackgroundTag = 1234123;

    bool init() override;

    virtual void activatedSoon() {}
    void modelChanged(int) override {}
    virtual void menuBackAction() {}
    virtual void initAll();
    void doLayerColor();

    // The colour of a background setting; value 0 (the picture) answers the main UI colour.
    static engine::Color3B colorForBackground(int value);

    PX_ViewType getViewType() const { return _viewType; }

protected:
    PX_ViewType _viewType = PX_ViewType_None;
};
