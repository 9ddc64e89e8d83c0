/*
 * Builds a window-sized panel asking for a larger window, with the app's icon at the top in
 * portrait and at the left in landscape. initView runs the base set-up, lays out a panel without
 * title or buttons, starts the slide-in and then calls loadSelf, which gets the picture name from
 * iconPicture, sizes the icon with placeIcon and places the text by orientation. The layout has to
 * come first, because loadSelf does nothing without a content sprite.
 */
#include "toolkit/CVTooStretchedMessage.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"

namespace {

constexpr const char* kSystemFont = "Arial";
constexpr const char* kMarketList = "market/market.plist";
constexpr const char* kMessageKey =
    "The app needs a larger window size to run properly, please resize the window and/or use landscape mode.";

// Scale and centre of the icon in a W x H window, and its right edge.
struct IconPlacement {
    float scale = 1;
    engine::Vec2 centre;
    float rightEdge = 0;
};

// Scales in two steps: a brings an icon taller than two inches down to two inches, and b shrinks
// the result further if it leaves less than 5 units on each side. Example in landscape: a 1024 x
// 1024 icon, 160 units per inch and a 1000 x 500 window give a = 320 / 1024 = 0.3125 and q = 90,
// so the centre is (250, 250) and the right edge 410.
IconPlacement placeIcon(const engine::Size& icon, const engine::Size& window, float inch, bool portrait) {
    const float w = icon.width;
    const float h = icon.height;
    const float W = window.width;
    const float H = window.height;
    float a = 1;
    float m = 0;
    if (h > 2 * inch) {
        a = 2 * inch / h;
        m = portrait ? (W - a * w) / 2 : (H - a * h) / 2;
    }
    float q = 5;
    float b = 1;
    if (a * w > W - 10) {
        b = (W - 10) / (a * w);
    } else if (a * h > H - 10) {
        b = (H - 10) / (a * h);
    } else if (portrait) {
        q = m;
    } else {
        // Both branches centre the icon vertically: m already holds that margin when the icon was
        // cut to two inches, and is still 0 when it was not.
        q = a * h < H - 2 * m ? (H - a * h) / 2 : m;
    }
    IconPlacement placement;
    placement.scale = a * b;
    const float s = placement.scale;
    // Portrait measures q down from the top edge, so the y coordinate is taken from H.
    placement.centre = portrait ? engine::Vec2(q + s * w / 2, H - q - s * h / 2)
                                : engine::Vec2(q + s * w / 2, q + s * h / 2);
    placement.rightEdge = q + s * w;
    return placement;
}

}  // namespace

CVTooStretchedMessage* CVTooStretchedMessage::create() {
    return engine::createWith<CVTooStretchedMessage>([](CVTooStretchedMessage* view) { return view->initView(); });
}

bool CVTooStretchedMessage::initView() {
    if (!initWithTitleAndDismissString("", "", false)) return false;
    removeAllChildrenWithCleanup(true);
    _panelSize = CVDevice::shared()->getWinSize();
    // Only the base layout is used, so the gate, the title text, the dismiss cross and onCVEnter
    // of prepareViewLayout are skipped.
    prepareBaseLayout();
    engine::Node* root = getRootNode();
    root->removeChildByTag(kTitleSpriteTag, true);
    if (engine::Scale9Sprite* content = getContentSprite(true)) {
        if (!content->getParent()) root->addChild(content, 1, kContentSpriteTag);
    }
    show();
    // Set before loadSelf, which copies this text into the label.
    _message = CVLocalization::getString(kMessageKey, "");
    loadSelf();
    return true;
}

std::string CVTooStretchedMessage::iconPicture() {
    const std::string path = CVFileHelper::pathForFileAndInUserDir(kMarketList, false);
    if (path.empty() || !CVFileHelper::fileExistAtPath(path)) return "";
    const engine::ValueMap list = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    const auto applications = list.find("Applications");
    if (applications == list.end() || applications->second.getType() != engine::Value::Type::VECTOR) return "";
    const std::string appId = AppMapper::bundleAppId();
    // An entry matches on the bundle id itself or on the id with "free" appended, so both editions
    // find a picture.
    const std::string freeId = engine::format("%sfree", appId.c_str());
    std::string picture;
    for (const engine::Value& entry : applications->second.asValueVector()) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& app = entry.asValueMap();
        if (!CVHelp::valueMapHasKey(app, "Bundle")) continue;
        const std::string bundle = app.at("Bundle").asString();
        if (!CVHelp::stringEquals(bundle, appId) && !CVHelp::stringEquals(bundle, freeId)) continue;
        // The last matching entry wins; one without a short name gives no picture.
        const auto shortName = app.find("Short");
        picture = shortName == app.end() || shortName->second.asString().empty()
                      ? std::string()
                      : engine::format("market/%s.png", shortName->second.asString().c_str());
    }
    return picture;
}

void CVTooStretchedMessage::loadSelf() {
    engine::Scale9Sprite* content = findContentSprite();
    if (!content) return;
    CVDevice* device = CVDevice::shared();
    const engine::Size window = device->getWinSize();
    const bool portrait = device->isPortraitLayout();
    const float p = _padding;

    // Dropping the previous icon and label by tag lets loadSelf run again without stacking
    // duplicates.
    content->removeChildByTag(kIconTag, true);
    content->removeChildByTag(kMessageLabelTag, true);
    float iconRight = 0;
    const std::string picture = iconPicture();
    if (engine::Sprite* icon = picture.empty() ? nullptr : engine::Sprite::create(picture)) {
        const IconPlacement placement =
            placeIcon(icon->getContentSize(), window, device->oneInchPixelValue(), portrait);
        icon->setScale(placement.scale);
        icon->setPosition(placement.centre);
        iconRight = placement.rightEdge;
        content->addChild(icon, 1, kIconTag);
    }

    // In this case the panel shows the icon alone.
    if (device->isTooStretched(true) && portrait) return;
    engine::Label* label =
        engine::Label::createWithSystemFont(_message, kSystemFont, 0.8f * device->getFontSize());
    if (!label) return;
    const float contentWidth = content->getContentSize().width;
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (portrait) {
        label->setDimensions(contentWidth - 2 * p, 0);
        label->setPosition(window.width / 2, 0.6f * window.height);
    } else {
        label->setDimensions(contentWidth - p - iconRight, 0);
        // Centres the text between the icon's right edge and the window's: with iconRight 410 and
        // a width of 1000, x is 705, the middle of 410 to 1000. Without an icon iconRight is 0 and
        // the text is centred in the window.
        label->setPosition(iconRight / 2 + window.width / 2, 0.6f * window.height);
    }
    content->addChild(label, 2, kMessageLabelTag);
}
