/*
 * Shows a text on a wide plate of the main colour that slides up from below while fading in.
 * initMessage creates both parts hidden at the same position, and showWithDelay later moves the
 * node itself while each child runs its own fade. The text and the position of the parts can be
 * changed afterwards through the child tags.
 */
#include "toolkit/CVMessageNode.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/CVDevice.h"
#include "platform/CVNodeMaker.h"
#include "toolkit/CVColors.h"

CVMessageNode* CVMessageNode::create(const std::string& text, const engine::Vec2& position, float fontSize) {
    return engine::createWith<CVMessageNode>(
        [&](CVMessageNode* message) { return message->initMessage(text, position, fontSize); });
}

bool CVMessageNode::initMessage(const std::string& text, const engine::Vec2& position, float fontSize) {
    if (!engine::Node::init()) return false;
    CVDevice* device = CVDevice::shared();
    engine::Label* label = CVNodeMaker::titleWithString(text);
    // Without a label initMessage fails, while a missing plate is tolerated.
    if (!label) return false;
    label->setSystemFontSize(fontSize);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->setPosition(position);
    label->setVisible(false);
    addChild(label, 2, kTextTag);
    if (engine::Scale9Sprite* plate = engine::Scale9Sprite::create("cvui/cv-vuikit-rounded9.png")) {
        plate->setScale9Enabled(true);
        // The height comes from the label, so the font size must be set before this.
        plate->setContentSize(engine::Size(0.8f * device->sizeWidth(),
                                           label->getContentSize().height + 2.29f * device->getPadding()));
        plate->setColor(CV_MAIN_UI_COLOR);
        plate->setPosition(position);
        plate->setVisible(false);
        addChild(plate, 1, kPlateTag);
    }
    setVisible(false);
    return true;
}

void CVMessageNode::setString(const std::string& text) {
    // The plate keeps the height measured in initMessage.
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTextTag))) label->setString(text);
}

void CVMessageNode::setPositionLabel(const engine::Vec2& point) {
    for (int tag : {kPlateTag, kTextTag}) {
        if (engine::Node* child = getChildByTag(tag)) child->setPosition(point);
    }
}

void CVMessageNode::showWithDelay(float delay) {
    // The resting place is read before the node drops half a screen, so the node must not be
    // sliding when this is called.
    const engine::Vec2 home = getPosition();
    setPosition(home.x, home.y - CVDevice::shared()->sizeHeight() / 2);
    setVisible(true);
    for (engine::Node* child : getChildren()) {
        child->setVisible(true);
        child->setOpacity(0);
        child->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.2f)));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::EaseOut::create(engine::MoveTo::create(0.5f, home), 0.5f)));
}
