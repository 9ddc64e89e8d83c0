#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Button;
}

// Told that a complex button was touched and released.
class CVCpButtonDelegate {
public:
    virtual void clicByCVCpButton(engine::Node* button) = 0;

protected:
    ~CVCpButtonDelegate() = default;
};

// A picture button with an optional icon that grows while pressed. A child
// of the engine button with the icon tag may carry a base scale as its name
// ("1.2"); the press feedback then grows it from that scale.
class CVComplexButton : public engine::Node {
public:
    static constexpr int kButtonTag = 11170001;
    static constexpr int kIconTag = 11170002;

    static CVComplexButton* createButton(const engine::Size& size, const std::string& picture,
                                         const std::string& icon, const engine::Color3B& backColor,
                                         const engine::Color3B& iconColor, bool nineSlice);
    bool initButton(const engine::Size& size, const std::string& picture, const std::string& icon,
                    const engine::Color3B& backColor, const engine::Color3B& iconColor, bool nineSlice);

    engine::ui::Button* getButton() const;
    const engine::Size& getRequestedSize() const { return _size; }

    // Assigned by the owner; not retained.
    CVCpButtonDelegate* delegate = nullptr;

private:
    void scaleIcons(float target, bool pressed);

    engine::Size _size;
};
