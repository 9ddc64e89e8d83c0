#pragma once

#include <string>

#include "toolkit/CVScrollNode.h"

namespace engine {
class Label;
}
class CVCellLayout;

// A one-row table that shows the whole text of a file, wrapped to the
// panel's width (the home screen's new-feature message).
class CVScrollAlert : public CVScrollNode {
public:
    static constexpr int kLabelZOrder = 312;

    ~CVScrollAlert() override;

    // Null when the file does not exist.
    static CVScrollAlert* create(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                                 const std::string& path);
    bool initScrollAlert(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                         const std::string& path);

    void rebuildIndex() override;
    void rebuildScrollView() override;
    float heightForRowAtIndex(long index) override;
    void onCVEnter() override;

    engine::Label* getTextLabel() const { return _label; }
    int getTextRowIndex() const { return _textRow; }

private:
    void addTextLabel(CVCellLayout* row);

    int _textRow = -1;
    engine::Label* _label = nullptr;  // retained
};
