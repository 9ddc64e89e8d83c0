#pragma once

#include <string>

#include "toolkit/CVScrollNode.h"

// A one-row sub table holding one web page (the help pages of the settings
// pages, the popups and the parents' menu). The row is as high as the table,
// so the page scrolls inside its web view.
class CVScrollWeb : public CVScrollNode {
public:
    static constexpr int kWebNodeTag = 636015;
    static constexpr int kRowZOrder = 50;

    static CVScrollWeb* createSubViewWithType(const engine::Size& size, CV_Scroll_View_Type viewType,
                                              const std::string& title, bool gate, unsigned long identifier,
                                              const std::string& remoteAddress, const std::string& localFile);
    bool initAsSubViewAndType(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                              const std::string& title, bool gate, unsigned long identifier,
                              const std::string& remoteAddress, const std::string& localFile);
    using CVScrollNode::initAsSubViewAndType;

    void rebuildIndex() override { rowCount = 1; }
    void rebuildScrollView() override;
    float heightForRowAtIndex(long index) override;
    // Builds the page once a gate has been answered.
    void onCVEnter() override;
    void back(bool fromSub) override;
    using CVScrollNode::back;

    unsigned long getIdentifier() const { return _identifier; }
    const std::string& getLocalFile() const { return _localFile; }
    const std::string& getRemoteAddress() const { return _remoteAddress; }

private:
    unsigned long _identifier = 0;
    std::string _localFile;
    std::string _remoteAddress;
    bool _built = false;
};
