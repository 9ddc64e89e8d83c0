#pragma once

#include <string>

#include "toolkit/CVViewNode.h"

// An alert-sized panel that only carries the parental gate: it closes itself
// once the right answer is given; hasSuccess then tells its delegate so.
class CVAlertParentNode : public CVViewNode {
public:
    static CVAlertParentNode* createAlertParent();
    bool initAlertParent();

    void onCVEnter() override;
    bool hasSuccess() const { return _success; }
    // Makes sure the content area exists.
    void loadSelf();

private:
    bool _success = false;
};

// A window-sized panel with one centred message and no close control; its
// creator calls forceDismiss.
class CVMessageFullView : public CVViewNode {
public:
    static constexpr int kMessageLabelTag = 12;

    static CVMessageFullView* create(const std::string& message, bool gate);
    bool initMessageView(const std::string& message, bool gate);

    void onCVEnter() override;
    void loadSelf();
    const std::string& getMessage() const { return _message; }

private:
    std::string _message;
};
