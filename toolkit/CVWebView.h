#pragma once

#include <string>

#include "toolkit/CVViewNode.h"

// A modal panel of the modal table size holding one web page (the privacy
// notice, the test screens).
class CVWebView : public CVViewNode {
public:
    static constexpr int kWebNodeTag = 100;
    static constexpr int kWebNodeZOrder = 10;

    static CVWebView* create(const std::string& title, const std::string& dismissString,
                             const std::string& remoteAddress, const std::string& localFile);
    bool initWebView(const std::string& title, const std::string& dismissString, const std::string& remoteAddress,
                     const std::string& localFile);

    void onCVEnter() override;
    // Adds one more web node, as onCVEnter does.
    void loadWeb();

    const std::string& getRemoteAddress() const { return _remoteAddress; }
    const std::string& getLocalFile() const { return _localFile; }

private:
    std::string _remoteAddress;
    std::string _localFile;
};
