#pragma once

#include <string>

#include "engine/base/Math.h"

namespace engine {
class Node;
}

// What the tracing layer asks of the item menu it is prepared with (the menu
// view implements it). The layer is a child of the menu's node, and so are
// the menu's buttons and its tracing-options popup.
class TracingMenuProtocol {
public:
    virtual engine::Node* getMenuNode() = 0;
    // Tells the model which menu kind is showing, then copies the stored
    // tracing settings into the live copy.
    virtual void updateTracingLayerSettingsFromModel() = 0;
    virtual void nextCallback() = 0;
    virtual void sayLetterWithCurrentLetterMode(const std::string& letter) = 0;
    // Says the word the word tracing layer traces.
    virtual void sayTracedWord(const std::string& word) = 0;
    virtual engine::Rect getButtonLetterBounding() const = 0;
    virtual engine::Vec2 positionToShowButton(int tag) const = 0;
    virtual void startNextButtonAnimation() = 0;
    virtual void stopNextButtonAnimation() = 0;

protected:
    ~TracingMenuProtocol() = default;
};
