/*
 * Builds a titled panel and puts a web page into its content sprite. Initialisation stores the two
 * page sources and lays out the panel; the page itself is made on entering, from the stored values
 * and the size of the content sprite.
 */
#include "toolkit/CVWebView.h"

#include "engine/scene/Scale9Sprite.h"
#include "platform/CVDevice.h"
#include "toolkit/CVWebNode.h"

CVWebView* CVWebView::create(const std::string& title, const std::string& dismissString,
                             const std::string& remoteAddress, const std::string& localFile) {
    return engine::createWith<CVWebView>(
        [&](CVWebView* view) { return view->initWebView(title, dismissString, remoteAddress, localFile); });
}

bool CVWebView::initWebView(const std::string& title, const std::string& dismissString,
                            const std::string& remoteAddress, const std::string& localFile) {
    if (!initWithTitleAndDismissString(title, dismissString, false)) return false;
    _remoteAddress = remoteAddress;
    _localFile = localFile;
    prepareLayoutWithSize(CVDevice::shared()->getModalTableSize());
    return true;
}

void CVWebView::onCVEnter() {
    CVViewNode::onCVEnter();
    loadWeb();
}

void CVWebView::loadWeb() {
    engine::Scale9Sprite* content = findContentSprite();
    // Without a content sprite no page is made, and nothing reports it.
    if (!content) return;
    if (CVWebNode* page = CVWebNode::create(content->getContentSize(), _remoteAddress, _localFile)) {
        content->addChild(page, kWebNodeZOrder, kWebNodeTag);
    }
}
