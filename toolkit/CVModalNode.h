#pragma once

#include <string>

#include "toolkit/CVScrollController.h"
#include "toolkit/CVViewNode.h"

class CVLayerColor;

// The centred modal host of table screens: a view panel (sliding up from
// below, darkening the screen to 190) whose navigation stack sits on a white
// layer; it closes when one of its tables asks.
class CVModalNode : public CVViewNode, public CVScrollControllerProtocol {
public:
    static constexpr int kScrollMaskedZOrder = 10;

    ~CVModalNode() override;

    static CVModalNode* createModalNode(const engine::Size& size, const std::string& title, bool withViewLayout);
    bool initModalNode(const engine::Size& size, const std::string& title, bool withViewLayout);

    CVScrollController* getScrollController() const { return _scrollController; }
    CVLayerColor* getScrollMasked() const { return _scrollMasked; }
    bool hasViewLayout() const { return _withViewLayout; }

    void scrollAskForDismiss() override { dismiss(); }

private:
    CVScrollController* _scrollController = nullptr;  // retained
    CVLayerColor* _scrollMasked = nullptr;
    bool _withViewLayout = false;
};
