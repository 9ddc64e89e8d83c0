/*
 * Lists a profile's records page by page and opens the detail view of the one tapped. rebuildIndex
 * makes a new page bar for the current number of records and derives the row numbers from it,
 * fillRow draws the rows, and the bar's translatedId links a table row to a record. A page change
 * comes back through updatePage, which stores the page and rebuilds the table. The view holds its
 * own reference to both the list and the bar.
 */
#include "reports/ProfileActivitiesViewNode.h"

#include "model/CVProfilesActivities.h"
#include "platform/CVDevice.h"
#include "platform/CVLocalization.h"
#include "reports/ActivityCellNode.h"
#include "reports/ActivityResult.h"
#include "reports/ActivityResultViewNode.h"
#include "platform/LocalizedText.h"

ProfileActivitiesViewNode* ProfileActivitiesViewNode::createWithProfileActivities(
    const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title, bool gate,
    CVProfilesActivities* list) {
    return engine::createWith<ProfileActivitiesViewNode>([&](ProfileActivitiesViewNode* view) {
        return view->initWithProfileActivities(size, isSubView, viewType, title, gate, list);
    });
}

bool ProfileActivitiesViewNode::initWithProfileActivities(const engine::Size& size, bool isSubView,
                                                          CV_Scroll_View_Type viewType, const std::string& title,
                                                          bool gate, CVProfilesActivities* list) {
    // Retained before the old list is released, so passing the list already held doesn't destroy
    // it.
    if (list) list->retain();
    if (_list) _list->release();
    _list = list;
    _page = 0;
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

ProfileActivitiesViewNode::~ProfileActivitiesViewNode() {
    if (_pageBar) _pageBar->release();
    if (_list) _list->release();
}

// A missing list counts as empty.
bool ProfileActivitiesViewNode::isEmpty() const { return !_list || _list->getResults().empty(); }

void ProfileActivitiesViewNode::rebuildIndex() {
    const int records = _list ? static_cast<int>(_list->getResults().size()) : 0;
    if (_pageBar) _pageBar->release();
    _pageBar = CVPaginateList::create(engine::Size(getPanelSize().width, CVDevice::shared()->getCellHeight()), records);
    if (_pageBar) {
        // This reference keeps the bar alive while it belongs to no row, as happens each time
        // fillRow moves it.
        _pageBar->retain();
        _pageBar->setPaginationDelegate(this);
    }
    if (isEmpty() || !_pageBar) {
        _emptyRow = 0;
        _pageBarRow = kNoRow;
        _footerRow = 1;
    } else {
        _emptyRow = kNoRow;
        // The new bar is told the stored page before its row count is read below.
        _pageBar->updatePagination(_page);
        _pageBarRow = _pageBar->isPagination() ? 0 : kNoRow;
        // If getRecordsNumber gives 10, a table with a page row has the bar in row 0, records in
        // rows 1 to 10 and the footer in row 11. Without the page row the records take rows 0 to 9
        // and the footer row 10. An empty list has its message in row 0 and the footer in row 1.
        _footerRow = _pageBar->getRecordsNumber() + (_pageBar->isPagination() ? 1 : 0);
    }
    rowCount = static_cast<int>(_footerRow + 1);
}

void ProfileActivitiesViewNode::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    stackRows([this](int index, CVCellLayout* row) { fillRow(index, row); });
}

void ProfileActivitiesViewNode::fillRow(int index, CVCellLayout* row) {
    if (index == _footerRow) {
        row->updateCell(index,
                        CVLocalization::getString("Tap on a row to display and replay the tracing,\nas well as history "
                                                  "for the same letter/word."),
                        CV_CellLayout_Type_SmallGrey);
        // When the bar has no row of its own, it is shown inside the footer.
        if (_pageBar && _pageBarRow == kNoRow && !isEmpty()) {
            _pageBar->removeFromParent();
            row->addChild(_pageBar, 1);
        }
        return;
    }
    if (index == _emptyRow) {
        row->updateCell(index, CVLocalization::getString("No Report Available"), CV_CellLayout_Type_Plain);
        return;
    }
    if (index == _pageBarRow) {
        row->updateCell(index, "", CV_CellLayout_Type_Plain);
        // A node can have only one parent, so the bar has to leave its old row before it is added
        // to this one.
        _pageBar->removeFromParent();
        row->addChild(_pageBar, 1);
        return;
    }
    // The list and the bar both exist here: if either were missing, the table would have just the
    // empty row and the footer, which are handled above.
    const engine::Vector<ActivityResult*> records = _list->getResults();
    const int record = _pageBar->translatedId(index);
    // A row without a matching record stays blank and gets no delegate.
    if (record < 0 || record >= static_cast<int>(records.size())) return;
    row->setDelegate(this);
    row->updateCell(index, "", CV_CellLayout_Type_Button);
    if (ActivityCellNode* cell = ActivityCellNode::create(records.at(record), row->getContentSize())) {
        row->addChild(cell, 50);
    }
}

void ProfileActivitiesViewNode::tagDidClick(CVCellLayout*, int row) {
    // Taps on the footer, the page bar and the empty table's message open nothing.
    if (isEmpty() || row >= _footerRow || row == _pageBarRow || !_pageBar) return;
    loadActivityWithFatherRow(_pageBar->translatedId(row));
}

void ProfileActivitiesViewNode::updatePage(int page) {
    // Stored before the rebuild, because rebuildIndex hands it to the new bar; otherwise the table
    // would stay on the old page.
    _page = page;
    rebuildScrollView();
}

void ProfileActivitiesViewNode::loadActivityWithFatherRow(int index) {
    const engine::Vector<ActivityResult*> records = _list->getResults();
    if (index < 0 || index >= static_cast<int>(records.size())) return;
    ActivityResult* record = records.at(index);
    // The record's own owner gives the name for the title, and the list's user stands in when
    // there is none.
    const std::string user = record->owner ? record->owner->getUserName() : _list->getUserName();
    const std::string title = localizedWith("%s's Tracings", {user});
    pushSubView(ActivityResultViewNode::create(getPanelSize(), true, getViewType(), title, false, record));
}
