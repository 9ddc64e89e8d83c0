/*
 * Wraps an engine button in a node, with an optional icon as the button's child. initButton builds
 * the button first, then centres the icon on the button's final size. Touches arrive in a listener
 * that scales the tagged children up during the press and back when it ends or is cancelled, and
 * that tells the delegate on ENDED.
 */
#include "toolkit/CVComplexButton.h"

#include <cstdlib>

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

CVComplexButton* CVComplexButton::createButton(const engine::Size& size, const std::string& picture,
                                               const std::string& icon, const engine::Color3B& backColor,
                                               const engine::Color3B& iconColor, bool nineSlice) {
    return engine::createWith<CVComplexButton>([&](CVComplexButton* button) {
        return button->initButton(size, picture, icon, backColor, iconColor, nineSlice);
    });
}

bool CVComplexButton::initButton(const engine::Size& size, const std::string& picture, const std::string& icon,
                                 const engine::Color3B& backColor, const engine::Color3B& iconColor,
                                 bool nineSlice) {
    if (!engine::Node::init()) return false;
    _size = size;
    engine::ui::Button* button = engine::ui::Button::create(picture);
    if (!button) return false;
    if (nineSlice) {
        button->setScale9Enabled(true);
        button->setContentSize(size);
    }
    button->setZoomScale(0.1f);
    // The picture takes the colour, not the icon or label drawn on it.
    if (backColor != engine::Color3B::WHITE) {
        for (engine::Node* renderer : {static_cast<engine::Node*>(button->getRendererNormal()),
                                       static_cast<engine::Node*>(button->getRendererClicked()),
                                       static_cast<engine::Node*>(button->getRendererDisabled())}) {
            if (renderer) renderer->setColor(backColor);
        }
    }
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        using Type = engine::ui::Widget::TouchEventType;
        // The delegate may drop the last reference to this node; holding one here keeps it alive
        // for the scaleIcons call that follows.
        engine::RefPtr<CVComplexButton> keep(this);
        switch (type) {
            case Type::ENDED:
                if (delegate) delegate->clicByCVCpButton(this);
                scaleIcons(1.0f, false);
                break;
            case Type::BEGAN:
            case Type::MOVED:
                // MOVED can arrive many times in one press; the scale set is absolute, so repeats
                // do not add up.
                scaleIcons(1.1f, true);
                break;
            case Type::CANCELED:
                scaleIcons(1.0f, false);
                break;
        }
    });
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(button, 1, kButtonTag);
    // Without nineSlice this is the button's own size, which may differ from the requested one
    // kept in _size.
    setContentSize(button->getContentSize());

    if (!icon.empty()) {
        // An icon that fails to load is left out and the button still succeeds.
        if (engine::Sprite* sprite = engine::Sprite::create(icon)) {
            if (iconColor != engine::Color3B::WHITE) sprite->setColor(iconColor);
            const engine::Size& buttonSize = button->getContentSize();
            sprite->setPosition(buttonSize.width / 2, buttonSize.height / 2);
            button->addChild(sprite, 1, kIconTag);
        }
    }
    return true;
}

engine::ui::Button* CVComplexButton::getButton() const {
    return dynamic_cast<engine::ui::Button*>(getChildByTag(kButtonTag));
}

void CVComplexButton::scaleIcons(float target, bool pressed) {
    engine::ui::Button* button = getButton();
    if (!button) return;
    for (engine::Node* child : button->getChildren()) {
        if (child->getTag() != kIconTag) continue;
        // atof gives 0 for an empty or non-numeric name, and the child then takes target. A child
        // named "1.2" ignores target: 1.2 + 0.1 = 1.3 while pressed, 1.2 after.
        const float base = static_cast<float>(std::atof(child->getName().c_str()));
        child->setScale(base > 0 ? base + (pressed ? 0.1f : 0.0f) : target);
    }
}
