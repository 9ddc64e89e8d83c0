#pragma once

#include <string>

#include "toolkit/CVScrollController.h"
#include "toolkit/CVViewNode.h"

class CVLayerColor;

// Where a popup stands: pinned to the right edge of the visible area
// (sliding in from the right) or at its point (sliding up from below).
enum CV_Popup_Type : int {
    CV_Popup_Type_Point = 0,
    CV_Popup_Type_Right = 1,
};

// The bordered popup host of table screens, anchored at a point or pinned
// to the right edge; a touch outside it closes it, its background darkens
// to 140, and it closes when one of its tables asks.
class CVPopupNode : public CVViewNode, public CVScrollControllerProtocol {
public:
    static constexpr int kContainerZOrder = 1;
    static constexpr int kBackgroundZOrder = 5;
    static constexpr int kBorderZOrder = 10;
    static constexpr const char* kBorderPicture = "cvui/cv-vuikit-border9.png";

    ~CVPopupNode() override;

    static CVPopupNode* createPopupNode(const engine::Size& size, const engine::Vec2& point, bool headerView,
                                        int popupType, const std::string& title);
    bool initPopupNode(const engine::Size& size, const engine::Vec2& point, bool headerView, int popupType,
                       const std::string& title);

    CVScrollController* getScrollController() const { return _scrollController; }
    bool isHeaderView() const { return _headerView; }
    int getPopupType() const { return _popupType; }
    const engine::Vec2& getAnchor() const { return _point; }
    engine::Node* getContainer() const { return _container; }
    CVLayerColor* getBackground() const { return _background; }

    void scrollAskForDismiss() override { CVViewNode::dismiss(); }

private:
    bool _headerView = false;
    engine::Vec2 _point;
    int _popupType = CV_Popup_Type_Point;
    CVScrollController* _scrollController = nullptr;  // retained
    CVLayerColor* _background = nullptr;
    engine::Node* _container = nullptr;
};
