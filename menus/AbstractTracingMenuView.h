#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Node.h"
#include "model/ModelTypes.h"

// Base of every item menu: the menu of one PX_ViewType that borrows the one
// tracing layer (its child 11210001). The tracing layer calls the virtual
// operations below on the menu it was prepared with.
class AbstractTracingMenuView : public engine::Node {
public:
    static constexpr int kTagTracingLayer = 11210001;
    static constexpr int kTagBackButton = 11210010;
    static constexpr int kTagOptionsPopup = 618012;
    static constexpr int kTagNextButton = 618004;

    static AbstractTracingMenuView* create(PX_ViewType viewType);
    bool initWithViewType(PX_ViewType viewType);

    PX_ViewType getViewType() const { return _viewType; }

    // Tells the model which menu kind is showing, then copies the stored
    // tracing settings into the live copy.
    void updateTracingLayerSettingsFromModel();

    // While tracing: goes on to the next item (wrapping) and starts tracing it.
    virtual void nextCallback() {}
    // Speaks the letter in the current letter-sound mode when speech is on.
    virtual void sayLetterWithCurrentLetterMode(const std::string& /*letter*/) {}
    // Screen rectangle of the chosen item's button at its tracing position.
    virtual engine::Rect getButtonLetterBounding() const { return engine::Rect(); }
    // On-screen position of a top-bar button of the menu (kTagBackButton).
    virtual engine::Vec2 positionToShowButton(int /*tag*/) const { return engine::Vec2(); }
    // The tracing layer's Next button (kTagNextButton) pulses forever / stops.
    virtual void startNextButtonAnimation() {}
    virtual void stopNextButtonAnimation() {}

protected:
    PX_ViewType _viewType = PX_ViewType_None;
};
