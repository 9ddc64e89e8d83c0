#pragma once

#include <string>

#include "toolkit/CVToastNode.h"
#include "toolkit/CVViewNode.h"

// A toast with a message, a "Privacy policy" link that opens the local
// privacy page in a web panel, and an "OK" button.
class CVPolicyNode : public CVToastNode, public CVViewNodeDelegate {
public:
    static constexpr int kOkButtonTag = 11080002;
    static constexpr int kWebPanelTag = 12;
    static constexpr float kContentRatio = 0.66f;

    static CVPolicyNode* createWithTitle(float sizeFraction, const std::string& title, const std::string& message);
    bool initPolicy(float sizeFraction, const std::string& title, const std::string& message);

    void resetDraw() override;
    void clicByCVCpButton(engine::Node* button) override;
    void dismissByViewNode(engine::Node*) override {}
    void doOpenPolicy();

    const std::string& getMessage() const { return _message; }

private:
    std::string _message;
};
