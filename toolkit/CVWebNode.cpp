/*
 * Picks a remote page or a local one, shows it in a child web view and filters the links opened
 * there. Initialisation either sends a probe, whose answer later chooses the page, or loads the
 * local file at once; both ways end in loadUrl, which builds the view. The probe is owned by hand:
 * it is retained when made and released through cancelProbe, which the answer, cleanup and the
 * destructor share. The link filter is static and needs no node.
 */
#include "toolkit/CVWebNode.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/HttpRequest.h"
#include "engine/ui/WebView.h"
#include "platform/CVAppHelper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVSystemContext.h"

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    // This std::equal reads prefix.size() characters of the text, so a shorter text has to be
    // turned away first.
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The scheme of an address ("" when it has none), lower case.
std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool isInside(const std::filesystem::path& path, const std::string& root) {
    if (root.empty()) return false;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error) return false;
    const std::filesystem::path relative = path.lexically_relative(base);
    // With base /app/res, /app/res/a.html gives "a.html" and passes, while /app/res2/a.html gives
    // "../res2/a.html" and fails. A plain string prefix test would let the second through.
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

CVWebNode::~CVWebNode() { cancelProbe(); }

CVWebNode* CVWebNode::create(const engine::Size& size, const std::string& remoteAddress,
                             const std::string& localFileName) {
    return engine::createWith<CVWebNode>(
        [&](CVWebNode* node) { return node->initWebNode(size, remoteAddress, localFileName); });
}

bool CVWebNode::initWebNode(const engine::Size& size, const std::string& remoteAddress,
                            const std::string& localFileName) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    _remoteAddress = remoteAddress;
    _localPath = CVFileHelper::pathForFileAndInUserDir(localFileName, false);
    if (!_remoteAddress.empty() && CVSystemContext::shared()->isOnline()) {
        _probe = engine::ui::HttpRequest::create(
            _remoteAddress, [this](engine::ui::HttpRequest*, const engine::ui::HttpRequest::Response& response) {
                // The callback holds a bare this, so the probe has to be cancelled before the node
                // goes away.
                probeAnswered(response.succeeded);
            });
        if (_probe) {
            _probe->retain();
            _probe->send();
            // Success is reported with no web view yet: getWebView stays null until probeAnswered
            // runs.
            return true;
        }
    }
    // Reached when the address is empty, the device is offline or no request could be created.
    loadUrl(_localPath, true);
    return true;
}

void CVWebNode::probeAnswered(bool succeeded) {
    // Keeps the node alive to the end of this method, even if releasing the probe or swapping the
    // view drops other references.
    engine::RefPtr<CVWebNode> keep(this);
    cancelProbe();
    if (succeeded) {
        loadUrl(_remoteAddress, false);
    } else {
        loadUrl(_localPath, true);
    }
}

void CVWebNode::cancelProbe() {
    if (!_probe) return;
    engine::ui::HttpRequest* probe = _probe;
    // Cleared before the calls below, so a nested cancelProbe finds nothing to do and the
    // reference is given back once.
    _probe = nullptr;
    probe->cancel();
    probe->release();
}

void CVWebNode::cleanup() {
    cancelProbe();
    engine::Node::cleanup();
}

void CVWebNode::loadUrl(const std::string& target, bool local) {
    if (_webView) {
        _webView->removeFromParentAndCleanup(true);
        // Cleared at once, so that a failed creation below leaves null and not a pointer to the
        // removed view.
        _webView = nullptr;
    }
    engine::ui::WebView* webView = engine::ui::WebView::create(getContentSize());
    if (!webView) return;
    webView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    webView->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    webView->setScalesPageToFit(true);
    // The handlers are set before anything loads, so the filter is in place for the first request.
    webView->setOnShouldStartLoading(
        [](engine::ui::WebView*, const std::string& url) { return shouldStartLoading(url); });
    webView->setOnDidFinishLoading([](engine::ui::WebView*, const std::string&) {});
    webView->setOnDidFailLoading([](engine::ui::WebView*, const std::string&) {});
    if (!local) {
        webView->loadURL(target);
    } else if (!target.empty() && CVFileHelper::fileExistAtPath(target)) {
        webView->loadFile(target);
    } else {
        // A missing file is only logged; the empty web view is still added.
        engine::log("loadUrl: no file found %s", target.c_str());
    }
    addChild(webView, kWebViewZOrder);
    _webView = webView;
}

CVLinkAction CVWebNode::classifyLink(const std::string& url) {
    if (startsWithNoCase(url, "mailto:")) return CVLinkAction::Mail;
    if (startsWithNoCase(url, "market:")) return CVLinkAction::Store;
    if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) return CVLinkAction::Load;
    return isAppLocalPage(url) ? CVLinkAction::Load : CVLinkAction::Refuse;
}

bool CVWebNode::isAppLocalPage(const std::string& url) {
    std::string path = url;
    const std::string scheme = schemeOf(url);
    if (scheme == "file") {
        path = url.substr(5);
        if (path.rfind("//", 0) == 0) path = path.substr(2);
    } else if (!scheme.empty()) {
        return false;
    }
    // A query or fragment is no part of the file name: "help.html?x=1#top" is tested as
    // "help.html", and "#top" alone leaves nothing and is refused.
    path = path.substr(0, path.find_first_of("?#"));
    if (path.empty()) return false;

    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!engine::FileUtils::isAbsolutePath(path)) {
        // A resource name: it must stay inside the resource folders.
        for (const auto& part : std::filesystem::path(path)) {
            if (part == "..") return false;
        }
        return true;
    }
    std::error_code error;
    // Resolves symbolic links and ".." first, so the path is judged by where it really leads.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    std::vector<std::string> roots{files->getDefaultResourceRootPath()};
    for (const std::string& searchPath : files->getSearchPaths()) {
        // Relative search paths are left out, because they would be resolved against the current
        // directory.
        if (engine::FileUtils::isAbsolutePath(searchPath)) roots.push_back(searchPath);
    }
    return std::any_of(roots.begin(), roots.end(), [&](const std::string& root) { return isInside(canonical, root); });
}

bool CVWebNode::shouldStartLoading(const std::string& url) {
    switch (classifyLink(url)) {
        case CVLinkAction::Mail:
            CVAppHelper::sendEmail(url.substr(std::string("mailto:").size()));
            return false;
        case CVLinkAction::Store:
            CVSystemContext::shared()->openIntentUrl(url);
            return false;
        case CVLinkAction::Load:
            return true;
        case CVLinkAction::Refuse:
            break;
    }
    engine::log("\n## CVERROR::CVWebNode::shouldStartLoading refused %s", url.c_str());
    return false;
}
