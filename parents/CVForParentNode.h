#pragma once

#include "toolkit/CVCellLayout.h"
#include "parents/ParentsTable.h"

// The parents' menu: a help page, a suggestion e-mail, the rating rows once
// the parent has used the app long enough, and the app's title and version.
class CVForParentNode : public ParentsTable, public CVCellProtocol {
public:
    // The edition's support address for suggestions.
    static constexpr const char* kSupportEmail = "support@pomaline.app";
    static constexpr int kNoRow = 99999;

    static CVForParentNode* createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                       const std::string& title, bool gate);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate);
    void loadSelf() { rebuildScrollView(); }

    void rebuildIndex() override;
    float heightForRowAtIndex(long index) override;
    bool isHeaderAtIndex(long index) override;
    bool isFooterAtIndex(long index) override { return index == _footerRow; }
    void tagDidClick(CVCellLayout* cell, int row) override;

    // The closing label: the app's title and its version in brackets.
    static std::string versionText();

private:
    static constexpr int kTopRow = 0;
    static constexpr int kHelpRow = 1;
    static constexpr int kSuggestionRow = 2;
    static constexpr int kEmailRow = 3;
    void fillRow(int row, CVCellLayout* cell) override;
    void addButtonAtLeft(CVCellLayout* cell, const std::string& title, int row, std::function<void()> action);

    int _rateHeaderRow = kNoRow;
    int _rateRow = kNoRow;
    int _footerRow = 4;
};
