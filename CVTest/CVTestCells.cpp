/*
 * Shows a scrolling table with one row per entry of a constant table and opens further tables from
 * some of them. rebuildScrollView fills the rows and registers this object on those marked for
 * taps. A tap arrives in tagDidClick, which builds a choice list or a web page and hands it to the
 * scroll controller; back then rebuilds the rows and asks the controller for this table again.
 */
#include "CVTest/CVTestCells.h"

#include <vector>

#include "CVTest/CVTestTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/CVScrollWeb.h"

namespace {

struct SampleRow {
    const char* title;
    int kind;
    bool tap;
};

// The position of an entry is its row index, and other code relies on it: 0 is the header, 2 the
// tall row, 7 to 9 the choice lists, 10 the web page and 13 the footer. Moving an entry means
// changing those places too.
constexpr SampleRow kRows[CVTestCells::kRowCount] = {
    {"Header", CV_CellLayout_Type_Header, false},
    {"M_TEST_CELL_ONE", CV_CellLayout_Type_Plain, false},
    {"M_TEST_CELL_TWO", CV_CellLayout_Type_Plain, false},
    {"M_CELL_BUTTON", CV_CellLayout_Type_Button, true},
    {"M_CELL_COLOR_1", CV_CellLayout_Type_Plain2, false},
    {"M_CELL_UNSELECTED", CV_CellLayout_Type_Choice, true},
    {"M_CELL_SELECTED", CV_CellLayout_Type_Chosen, true},
    {"M_CELL_PANE1", CV_CellLayout_Type_Selector, true},
    {"M_CELL_PANE2", CV_CellLayout_Type_Selector, true},
    {"M_CELL_PANE3", CV_CellLayout_Type_Selector, true},
    {"M_CELL_WEB", CV_CellLayout_Type_Selector, true},
    {"M_CELL_INFO", CV_CellLayout_Type_Info, false},
    {"M_CELL_NO_LABEL", CV_CellLayout_Type_NoTitle, false},
    {"Footer", CV_CellLayout_Type_SmallGrey, false},
};

constexpr int kFirstPaneRow = 7;
constexpr int kLastPaneRow = 9;
constexpr int kWebRow = 10;
constexpr const char* kPanePicture = "cvui/cv-table-close.png";
constexpr int kPaneItems = 30;
constexpr unsigned long kPaneSelected = 3;

bool isSample(int index) { return index >= 0 && index < CVTestCells::kRowCount; }

}  // namespace

CVTestCells* CVTestCells::createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                     const std::string& title, bool gate) {
    return createSampleTable<CVTestCells>(size, isSubView, viewType, title, gate);
}

bool CVTestCells::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                           const std::string& title, bool gate) {
    // Kept because the tables opened by a tap are created with the same size.
    _size = size;
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

// Index 3 gives "M_CELL_BUTTON", while 20 lies past the table and gives "cell idx:20".
std::string CVTestCells::titleForRow(int index) {
    return isSample(index) ? kRows[index].title : engine::format("cell idx:%i", index);
}

int CVTestCells::kindForRow(int index) { return isSample(index) ? kRows[index].kind : CV_CellLayout_Type_Plain; }

void CVTestCells::rebuildIndex() { rowCount = kRowCount; }

void CVTestCells::rebuildScrollView() {
    // The base rebuild comes first; the rows and index labels below are added to the scroll view
    // fetched after it.
    CVScrollNode::rebuildScrollView();
    engine::ui::ScrollView* view = getScrollView(false);
    if (!view) return;
    CVDevice* device = CVDevice::shared();
    // Index labels end here, four cell paddings short of the content's right side. With a width of
    // 600 and a padding of 10 that is 560, so a label 40 wide is centred at 540.
    const float rightEdge = view->getInnerContainerSize().width - 4 * device->getCellPadding();
    stackRows([this, view, rightEdge, device](int index, CVCellLayout* row) {
        if (isSample(index) && kRows[index].tap) row->setDelegate(this);
        row->updateCell(index, titleForRow(index), kindForRow(index));
        if (engine::Label* label = CVHelp::createSysLabel(engine::format(" idx:%i", index))) {
            label->setSystemFontSize(0.8f * device->getFontSize());
            label->setTextColor({0, 0, 0, 255});
            label->setPosition(rightEdge - label->getContentSize().width / 2,
                               row->getPositionY() + row->getContentSize().height / 2);
            // The label is a child of the scroll view and not of the row, which is why its height
            // is worked out from the row's position.
            view->addChild(label, 90);
        }
    });
}

// Reads the tag as a row index. Rows 3, 5 and 6 also report taps but match no branch, so sub stays
// null and nothing opens.
void CVTestCells::tagDidClick(CVCellLayout* /*row*/, int tag) {
    CVScrollController* controller = getScrollNodeController();
    if (!controller) return;
    CVScrollNode* sub = nullptr;
    if (tag >= kFirstPaneRow && tag <= kLastPaneRow) {
        // Row 7 lists texts only, row 8 pictures only and row 9 both. The side left out is passed
        // as an empty list.
        const bool labels = tag != 8;
        const bool pictures = tag != 7;
        const std::vector<std::string> items(kPaneItems, kPanePicture);
        CVPaneList* pane = CVPaneList::create(_size, kRows[tag].title, static_cast<unsigned long>(tag), kPaneSelected,
                                              labels ? items : std::vector<std::string>{},
                                              pictures ? items : std::vector<std::string>{}, getViewType());
        if (pane) pane->setPaneDelegate(this);
        sub = pane;
    } else if (tag == kWebRow) {
        sub = CVScrollWeb::createSubViewWithType(_size, getViewType(), CVLocalization::getString("Help", ""), false,
                                                 tag, "", AppMapper::getSampleHtml());
    }
    if (!sub) return;
    sub->setScrollFather(this);
    controller->addSubView(sub);
}

// Acts only when the return comes from a sub table and a controller is present. The rows are
// rebuilt before the controller is asked to show this table.
void CVTestCells::back(bool fromSub) {
    if (!fromSub || !getScrollNodeController()) return;
    rebuildScrollView();
    getScrollNodeController()->addMainViewAndSubHide(this, true);
}
