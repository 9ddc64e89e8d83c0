#pragma once

#include <vector>

#include "engine/scene/Layer.h"

// Base of every screen layer: as large as the visible screen while on the
// stage, emptied when it leaves, and able to show or hide its tracked
// buttons at once.
class CVLayer : public engine::Layer {
public:
    // Where the tracked button `tag` stands when shown / hidden; (0, 0) here.
    virtual engine::Vec2 positionToShowButton(int tag);
    virtual engine::Vec2 positionToHideButton(int tag);

    void onEnter() override;
    void onExit() override;

    // Puts every tracked button that exists in its shown or hidden place.
    void showAllImmediatly(bool show);
    // Ends the director, which ends the app.
    void quitApp();

    const std::vector<int>& getButtonTags() const { return _buttonTags; }

protected:
    // Tags of the buttons the screen slides in and out, in order.
    std::vector<int> _buttonTags;
};
