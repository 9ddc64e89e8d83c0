/*
 * Builds the demo's two tables as scroll views filled row by row. A rebuild lets the base class
 * prepare the view, then layRows stacks the cells that each table makes from its own fields.
 * Widgets report back through delegate calls that only store a value or reload, so the fields, not
 * the widgets, hold the state that outlives a rebuild. The settings table also opens sub views and
 * redraws itself when one of them returns.
 */
#include "host/toolkit_demo/DemoTables.h"

#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/CVScrollWeb.h"

namespace {

const std::vector<std::string> kColours{"Cyan", "Purple", "Red", "Orange", "Green"};

// Adds the rows of a table from getStartY downwards, as the app's tables do.
template <class MakeRow>
void layRows(CVScrollNode* table, engine::ui::ScrollView* view, MakeRow makeRow) {
    // y is the lower edge of the row. From a start of 600 with heights 50 and 80, the rows sit at
    // 550 and 470. A row that could not be made leaves its gap, as y has already moved.
    float y = table->getStartY();
    for (int i = 0; i < table->getRowCount(); ++i) {
        const float height = table->heightForRowAtIndex(i);
        y -= height;
        if (CVCellLayout* row = makeRow(i, view->getInnerContainerSize().width)) {
            row->setPosition(0, y);
            view->addChild(row, 50, i);
        }
    }
}

}  // namespace

// --- the settings table ------------------------------------------------------------

DemoSettingsTable* DemoSettingsTable::create(const engine::Size& size, CV_Scroll_View_Type type, bool gate) {
    return engine::createWith<DemoSettingsTable>([&](DemoSettingsTable* table) {
        return table->initAsSubViewAndType(size, false, type, "Toolkit demo: a table", gate);
    });
}

// The list made here is never shown; it only does the page arithmetic, so the table and the
// visible bar count alike. With 45 records the pages hold 20, 20 and 5, which gives 26, 26 and 11
// rows with the six fixed ones.
void DemoSettingsTable::rebuildIndex() {
    // The records of the current page, 20 a page as the page bar counts them.
    CVPaginateList* pages = CVPaginateList::create(engine::Size::ZERO, kRecords);
    pages->updatePagination(_page);
    _recordsShown = pages->getRecordsNumber();
    rowCount = kFirstPlainRow + _recordsShown;
}

void DemoSettingsTable::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    engine::ui::ScrollView* view = getScrollView(false);
    if (!view) return;
    layRows(this, view, [this](int i, float width) { return makeRow(i, width); });
}

// The index is unsigned, so this one comparison covers every value outside the list.
std::string DemoSettingsTable::colourName() const { return _colour < kColours.size() ? kColours[_colour] : ""; }

// Each widget starts from the stored field, so typed text, level and page survive a rebuild. A
// widget that can't be created is left out and its row still appears.
CVCellLayout* DemoSettingsTable::makeRow(int index, float width) {
    const float height = heightForRowAtIndex(index);
    CVCellLayout* row = CVCellLayout::create(engine::Size(width, height));
    if (!row) return nullptr;
    row->setDelegate(this);
    switch (index) {
        case kHeaderRow:
            row->updateCell(index, "Widgets of the toolkit", CV_CellLayout_Type_Header);
            break;
        case kNameRow:
            row->updateCell(index, "Name (type here)", CV_CellLayout_Type_Plain);
            if (CVKeyboard* field = CVKeyboard::create(engine::Size(0.45f * width, 44), _typedName, "Name", 30)) {
                field->delegate = this;
                // This centres the 44 high field by its lower edge: in a row 60 high it starts at
                // 8. The level buttons below are placed by the middle of the row instead.
                field->setPosition(0.5f * width, (height - 44) / 2);
                row->addChild(field, 60);
            }
            break;
        case kColourRow:
            row->updateCell(index, "Colour: " + colourName(), CV_CellLayout_Type_Selector);
            break;
        case kMultiRow:
            row->updateCell(index, "Level", CV_CellLayout_Type_Plain);
            if (CVMultiButton* level =
                    CVMultiButton::createWithText({"Easy", "Medium", "Hard"}, engine::Size(220, 34), true, 0.8f)) {
                level->delegate = this;
                level->setButtonSelected(_level);
                level->setPosition(0.65f * width, height / 2);
                row->addChild(level, 60);
            }
            break;
        case kHelpRow:
            row->updateCell(index, "Open the help page", CV_CellLayout_Type_Button);
            break;
        case kPageRow:
            row->updateCell(index, "", CV_CellLayout_Type_SmallGrey);
            if (CVPaginateList* bar = CVPaginateList::create(engine::Size(width, height), kRecords)) {
                bar->setPaginationDelegate(this);
                bar->updatePagination(_page);
                row->addChild(bar, 60);
            }
            break;
        default: {
            // On page 2 the first plain row, index 6, gives 2 * 20 + 0 = 40 and shows "Record 41";
            // index 10 shows "Record 45", the last one.
            const int record = _page * CVPaginateList::kRecordsPerPage + (index - kFirstPlainRow);
            row->updateCell(index, engine::format("Record %i", record + 1), CV_CellLayout_Type_Info);
        }
    }
    return row;
}

// Only the colour and help rows open something; other tags leave sub null and end here. The father
// is set before the sub view is handed to the controller.
void DemoSettingsTable::tagDidClick(CVCellLayout*, int tag) {
    CVScrollController* controller = getScrollNodeController();
    if (!controller) return;
    CVScrollNode* sub = nullptr;
    if (tag == kColourRow) {
        // The current colour is passed in as the selection; the pane reports a new one through
        // selectorPaneDid.
        CVPaneList* list =
            CVPaneList::create(_panelSize, "Colour", 1, _colour, kColours, {}, getViewType());
        if (list) list->setPaneDelegate(this);
        sub = list;
    } else if (tag == kHelpRow) {
        sub = CVScrollWeb::createSubViewWithType(_panelSize, getViewType(), "Help", false, 1, "",
                                                 "html/help-main-settings-EN.html");
    }
    if (!sub) return;
    sub->setScrollFather(this);
    controller->addSubView(sub);
}

void DemoSettingsTable::updatePage(int page) {
    // The page is stored first because the rows and their count are worked out from it.
    _page = page;
    reload();
}

// Acts only on a return from a sub view. The rows are rebuilt before the table is shown again, so
// that the colour row carries the new choice.
void DemoSettingsTable::back(bool fromSub) {
    if (!fromSub || !getScrollNodeController()) return;
    rebuildScrollView();
    getScrollNodeController()->addMainViewAndSubHide(this, true);
}

// --- the popup's table ---------------------------------------------------------------

DemoChoiceTable* DemoChoiceTable::create(const engine::Size& size) {
    return engine::createWith<DemoChoiceTable>([&](DemoChoiceTable* table) {
        return table->initAsSubViewAndType(size, false, CV_Scroll_View_Type_Title, "Menu", false);
    });
}

void DemoChoiceTable::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    engine::ui::ScrollView* view = getScrollView(false);
    if (!view) return;
    // The index goes straight into _choices, which holds because rebuildIndex takes the row count
    // from that same list.
    layRows(this, view, [this](int i, float width) {
        CVCellLayout* row = CVCellLayout::create(engine::Size(width, heightForRowAtIndex(i)));
        // Returns the null row rather than nullptr: both returns must have one type for the
        // lambda's return type to be deduced.
        if (!row) return row;
        row->setDelegate(this);
        row->updateCell(i, _choices[i], i == _chosen ? CV_CellLayout_Type_Chosen : CV_CellLayout_Type_Choice);
        return row;
    });
}

void DemoChoiceTable::tagDidClick(CVCellLayout*, int tag) {
    _chosen = tag;
    reload();
}
