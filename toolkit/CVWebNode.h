#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine::ui {
class HttpRequest;
class WebView;
}  // namespace engine::ui

// What the link filter does with an address a page wants to open.
enum class CVLinkAction {
    Load,    // http, https and the app's own local pages
    Mail,    // "mailto:": the rest goes to the e-mail composer
    Store,   // "market:": handed to the system (the application store)
    Refuse,  // anything else
};

// Holds one web view. It shows the remote address when the device is online
// and the address answers a probe, else the local file of the app's
// resources. E-mail and store links go to the system instead of loading.
// A probe answer that arrives after the node was removed is dropped.
class CVWebNode : public engine::Node {
public:
    static constexpr int kWebViewZOrder = 5;

    ~CVWebNode() override;

    static CVWebNode* create(const engine::Size& size, const std::string& remoteAddress,
                             const std::string& localFileName);
    bool initWebNode(const engine::Size& size, const std::string& remoteAddress, const std::string& localFileName);

    // Makes a web view (replacing one made before) and loads the address or the local file.
    void loadUrl(const std::string& target, bool local);

    // Schemes are taken by the address's prefix, whatever their case.
    static CVLinkAction classifyLink(const std::string& url);
    // The link filter of the web view: true when the web view may load it.
    static bool shouldStartLoading(const std::string& url);
    // A local page of the app: a path (or file:// address) inside the resource root or a search path.
    static bool isAppLocalPage(const std::string& url);

    const std::string& getRemoteAddress() const { return _remoteAddress; }
    const std::string& getLocalPath() const { return _localPath; }
    engine::ui::WebView* getWebView() const { return _webView; }
    bool isProbing() const { return _probe != nullptr; }

    void cleanup() override;

private:
    void probeAnswered(bool succeeded);
    void cancelProbe();

    std::string _remoteAddress;
    std::string _localPath;
    engine::ui::WebView* _webView = nullptr;
    engine::ui::HttpRequest* _probe = nullptr;  // retained while under way
};
