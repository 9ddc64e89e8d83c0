#pragma once

#include "engine/base/Value.h"
#include "parents/ParentsTable.h"

// The other-apps page: a grid of the maker's other apps from
// "market/market.plist", each with its icon and name opening its store page.
class CVMarketingNode : public ParentsTable {
public:
    static constexpr const char* kMarketFile = "market/market.plist";
    static constexpr float kRowHeight = 300.0f;

    static CVMarketingNode* createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                       const std::string& title, bool gate);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool gate);

    void rebuildIndex() override;
    float heightForRowAtIndex(long) override { return kRowHeight; }

    void doMarketForBundle(const std::string& bundle);

    const engine::ValueVector& getApps() const { return _apps; }
    int getColumns() const { return _columns; }

private:
    void readApps();
    void fillRow(int row, CVCellLayout* cell) override;
    void addApp(CVCellLayout* cell, const engine::ValueMap& app, int column);

    engine::ValueVector _apps;
    int _columns = 3;
};
