#pragma once

#include "engine/scene/Node.h"
#include "model/ModelTypes.h"

// Base of every item menu: the menu of one PX_ViewType that borrows the one
// tracing layer. For now it carries only what the tracing layer and the model
// call on it.
class AbstractTracingMenuView : public engine::Node {
public:
    static AbstractTracingMenuView* create(PX_ViewType viewType);
    bool initWithViewType(PX_ViewType viewType);

    PX_ViewType getViewType() const { return _viewType; }

    // Tells the model which menu kind is showing, then copies the stored
    // tracing settings into the live copy.
    void updateTracingLayerSettingsFromModel();

protected:
    PX_ViewType _viewType = PX_ViewType_None;
};
