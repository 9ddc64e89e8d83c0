#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "toolkit/CVNode.h"

namespace engine::ui {
class ScrollView;
}
class CVCellLayout;
class CVScrollController;

// Title bar and content of a table; handed down from a father table to its sub tables.
enum CV_Scroll_View_Type : int {
    CV_Scroll_View_Type_Title = 0,         // title bar with the dismiss cross
    CV_Scroll_View_Type_TitleNoCross = 1,  // title bar without the cross
    CV_Scroll_View_Type_NoTitle = 2,       // no title area: the content is the whole panel
};

// Base of every list screen: a panel whose content is one vertical scroll
// view of rows. It lives in a navigation stack (CVScrollController) inside a
// modal or popup host. A derived table sets rowCount in rebuildIndex and, in
// rebuildScrollView, calls the base first, then asks getScrollView for a new
// view and adds its rows from getStartY downwards.
class CVScrollNode : public CVNode {
public:
    static constexpr int kScrollViewTag = 12500001;
    static constexpr int kScrollViewZOrder = 2;
    static constexpr int kTitleSeparatorZOrder = 300;
    static constexpr int kStackedRowZOrder = 50;

    ~CVScrollNode() override;

    static CVScrollNode* createMainViewWithType(const engine::Size& size, CV_Scroll_View_Type viewType,
                                                const std::string& title, bool gate);
    static CVScrollNode* createSubViewWithType(const engine::Size& size, CV_Scroll_View_Type viewType,
                                               const std::string& title, bool gate);
    bool initAsSubViewAndType(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                              const std::string& title, bool gate);
    void prepareLayout();

    // Retained; set once on a sub table.
    void setScrollFather(CVScrollNode* father);
    CVScrollNode* getScrollFather() const { return _scrollFather; }
    void setScrollNodeController(CVScrollController* controller) { _controller = controller; }
    CVScrollController* getScrollNodeController() const { return _controller; }
    const engine::Vec2& getOffsetTable() const { return _savedOffset; }
    // The inner container's height along with the offset: a table that comes
    // back taller (a row added) keeps the rows seen at the top where they were.
    void setOffsetTable(const engine::Vec2& offset, float innerHeight = 0) {
        _savedOffset = offset;
        _savedInnerHeight = innerHeight;
    }
    float getSavedInnerHeight() const { return _savedInnerHeight; }

    // The scroll view, made on first use (a list view or a plain one); null
    // without a content sprite. rebuildIndex must have run before.
    engine::ui::ScrollView* getScrollView(bool list);
    engine::ui::ScrollView* findScrollView() const;
    float getFullHeight();
    float getStartY();
    // Rebuilds the rows and keeps the scroll position.
    void reload();
    void removeMouseListener() {}

    int getRowCount() const { return rowCount; }
    CV_Scroll_View_Type getViewType() const { return _viewType; }
    bool isSubView() const { return _isSubView; }
    bool hasTitle() const { return _hasTitle; }

    void onCVEnter() override {}
    void dismiss() override;
    void back(bool fromSub) override;
    using CVNode::back;

    virtual void rebuildIndex() {}
    virtual void rebuildScrollView();
    // Told when an import brought new data the table may show (none by default).
    virtual void importedDataChanged() {}
    virtual float heightForRowAtIndex(long index);
    virtual bool isFooterAtIndex(long) { return false; }
    virtual bool isHeaderAtIndex(long) { return false; }
    virtual bool isBigHeightAtIndex(long) { return false; }

    // How many rows are built now (the others wait until they come near the view).
    int getBuiltRowCount() const;
    // Scrolls the rows so that this one is in view (at the top when the rows
    // go on far enough below it); it is built then.
    void scrollToRow(int index);

protected:
    // Sizes the scroll view's inner container to the rows (at least the
    // content sprite's height) and stacks rowCount rows downward from its
    // top: each a CVCellLayout of the table's width and its row height,
    // handed to `draw`, then added to the scroll view with its index as tag.
    // Only the rows in view and one view's height above and below are built
    // at once; the others are built when scrolling brings them near, so a
    // table of thousands of rows opens as fast as a short one. `draw` is
    // kept for that and must not refer to the caller's locals.
    void stackRows(std::function<void(int index, CVCellLayout* row)> draw);

private:
    void buildRowsNearView(engine::ui::ScrollView* view);

    std::function<void(int index, CVCellLayout* row)> _drawRow;
    std::vector<float> _rowTops;  // the y of each row's top in the inner container, decreasing
    std::vector<bool> _rowBuilt;
    unsigned _rowListener = 0;  // this node's listener on the scroll view's events (0: none)

protected:

    int rowCount = 0;
    CV_Scroll_View_Type _viewType = CV_Scroll_View_Type_Title;
    bool _isSubView = false;
    bool _hasTitle = false;
    engine::Vec2 _savedOffset;
    float _savedInnerHeight = 0;
    CVScrollNode* _scrollFather = nullptr;
    CVScrollController* _controller = nullptr;
};
