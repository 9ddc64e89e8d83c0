/*
 * Puts a short text in a dark box near the bottom of the running scene and takes it away after a
 * fixed time. The box carries a fixed node name, which is how a later call finds and removes the
 * one still shown, so no pointer to it is kept here. The removal runs as an action on the box
 * itself.
 */
#include "host/java/DesktopNotice.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace DesktopNotice {

namespace {

constexpr int kZOrder = 1000000;  // over every panel of the app
constexpr float kFontSize = 22.0f;
constexpr float kPadding = 14.0f;

}  // namespace

void show(const std::string& text) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    if (engine::Node* old = scene->getChildByName(kNodeName)) old->removeFromParent();

    const engine::Size visible = director->getVisibleSize();
    engine::Label* label = engine::Label::createWithSystemFont(text, "", kFontSize);
    if (!label) return;
    label->setMaxLineWidth(visible.width * 0.8f);
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    const engine::Size size = label->getContentSize();
    // The box hugs its text but stays within the visible area: for a visible width of 400, a label
    // 100 wide gives min(400, 100 + 28) = 128.
    const float width = std::min(visible.width, size.width + 2 * kPadding);
    engine::LayerColor* box = engine::LayerColor::create(engine::Color4B(30, 30, 30, 220), width,
                                                         size.height + 2 * kPadding);
    if (!box) return;
    box->setName(kNodeName);
    // The visible origin is added because the visible area need not start at 0.
    box->setPosition(director->getVisibleOrigin().x + (visible.width - width) / 2,
                     director->getVisibleOrigin().y + visible.height * 0.08f);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setPosition(width / 2, box->getContentSize().height / 2);
    box->addChild(label);
    scene->addChild(box, kZOrder);
    box->runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds), engine::RemoveSelf::create()));
}

}  // namespace DesktopNotice
