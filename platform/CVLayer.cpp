/*
 * Sizes a screen layer when it enters the stage, empties it when it leaves, and moves its tracked
 * buttons to their shown or hidden places, which derived screens supply by overriding the two
 * position methods.
 */
#include "platform/CVLayer.h"

#include "engine/scene/Director.h"
#include "platform/CVDevice.h"

engine::Vec2 CVLayer::positionToShowButton(int) { return engine::Vec2::ZERO; }

engine::Vec2 CVLayer::positionToHideButton(int) { return engine::Vec2::ZERO; }

void CVLayer::onEnter() {
    engine::Layer::onEnter();
    setContentSize(CVDevice::shared()->getWinSize());
}

void CVLayer::onExit() {
    // The children are gone after an exit but _buttonTags stays, so a screen that enters again
    // must build its nodes anew.
    removeAllChildren();
    engine::Layer::onExit();
}

void CVLayer::showAllImmediatly(bool show) {
    for (int tag : _buttonTags) {
        engine::Node* button = getChildByTag(tag);
        // A tag may be listed while its button does not exist; it is skipped.
        if (!button) continue;
        button->setPosition(show ? positionToShowButton(tag) : positionToHideButton(tag));
        button->setVisible(show);
    }
}

void CVLayer::quitApp() { engine::Director::getInstance()->end(); }
