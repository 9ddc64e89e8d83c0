/*
 * Builds the other-apps button of the home screen: a background picture with an icon and a caption
 * as its children. A rebuild first removes the button under its tag, then stops when the device is
 * offline. The finished touch leads to the virtual doMarketing, where a derived screen can act.
 */
#include "platform/CVHomeLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVSystemContext.h"
#include "toolkit/CVButton.h"

void CVHomeLayer::updateSimpleMarketingButton() {
    // Must precede the online test, so that going offline takes the button away and a repeated
    // call never leaves two.
    CVHelp::removeByTag(this, kMarketingButtonTag);
    if (!CVSystemContext::shared()->isOnline()) return;

    CVDevice* device = CVDevice::shared();
    const float scale = device->basicScaledHeight(true);
    const float padding = device->getPadding();
    CVButton* button = CVButton::createWithImageAlone(AppMapper::getMarketingBackground(), engine::Size::ZERO);
    if (!button) {
        engine::log("\n## CVERROR::CVHomeLayer::updateSimpleMarketingButton no button picture");
        return;
    }
    button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) doMarketing();
    });
    button->setScaleRef(scale);
    const engine::Size size = button->getContentSize();
    // Shared by icon and caption so that they line up, a little right of the middle: width 200,
    // scale 0.5 and padding 20 give 100 + 5 = 105.
    const float centreX = size.width / 2.0f + scale * padding * 0.5f;

    const std::string icon = "market/" + AppMapper::getMarketingShortPic() + ".png";
    // A missing icon is tolerated: the button then appears with its caption alone.
    if (engine::Sprite* picture = engine::Sprite::create(icon)) {
        picture->setScale(scale * 0.33f);
        picture->setPosition(centreX, size.height / 2.0f + size.height * 0.05f);
        button->addChild(picture, 4);
    }
    engine::Label* caption = engine::Label::createWithSystemFont(CVLocalization::getString("More Apps", ""), "Arial",
                                                                 device->getFontSize() * 0.76f);
    if (caption) {
        caption->setTextColor(engine::Color4B(255, 255, 255, 255));
        caption->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        caption->setPosition(centreX, size.height * 0.125f);
        // Order 5 keeps the caption above the icon, which has order 4.
        button->addChild(caption, 5);
    }
    addChild(button, 4, kMarketingButtonTag);
}
