#pragma once

#include <string>

#include "toolkit/CVViewNode.h"

// A window-sized panel without buttons, shown while the window is too
// narrow or too flat: the app's icon and a request to enlarge the window.
// It stays until its owner removes it.
class CVTooStretchedMessage : public CVViewNode {
public:
    static constexpr int kMessageLabelTag = 12;
    static constexpr int kIconTag = 13;

    static CVTooStretchedMessage* create();
    bool initView();
    void loadSelf();

    // The icon picture of this app from "market/market.plist" ("" when none).
    static std::string iconPicture();
    const std::string& getMessage() const { return _message; }

private:
    std::string _message;
};
