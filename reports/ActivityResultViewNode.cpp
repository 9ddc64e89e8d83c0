/*
 * Shows the detail of one record as a scrolling table: a speed slider, then panels with the
 * tracings, then a footer. A five-star record gets one panel per step; another record gets its own
 * first step followed by the first step of each history record. rebuildIndex fixes which row
 * number means what, and isHeaderAtIndex, heightForRowAtIndex and fillRow all read those numbers,
 * so a change to the row order has to be made in each of them. The slider stores the speed that
 * the panels read when Replay is hit.
 */
#include "reports/ActivityResultViewNode.h"

#include <algorithm>
#include <cmath>

#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNodeMaker.h"
#include "reports/ActivityPathNode.h"
#include "reports/ActivityResult.h"

ActivityResultViewNode* ActivityResultViewNode::create(const engine::Size& size, bool isSubView,
                                                       CV_Scroll_View_Type viewType, const std::string& title,
                                                       bool gate, ActivityResult* record) {
    return engine::createWith<ActivityResultViewNode>([&](ActivityResultViewNode* view) {
        return view->initActResView(size, isSubView, viewType, title, gate, record);
    });
}

bool ActivityResultViewNode::initActResView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                            const std::string& title, bool gate, ActivityResult* record) {
    if (!record) return false;
    record->retain();
    _record = record;
    // The history and the mode flag are set before the rows are built, because rebuildIndex and
    // fillRow depend on them. The list is taken once here, so records filed later do not appear in
    // it.
    _history = record->getHistory(10);
    _fiveStep = record->mode == "StepbyStepMode";
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

ActivityResultViewNode::~ActivityResultViewNode() {
    if (_record) _record->release();
}

bool ActivityResultViewNode::isTableEmpty() const { return _fiveStep && _record->results.empty(); }

bool ActivityResultViewNode::isHistoryEmpty() const { return _fiveStep || _history.empty(); }

// Content starts at row 3, and kNoRow marks a row that this record does not have. A five-star
// record with 5 steps uses rows 3 to 7, with the footer at 8 and 9 rows in all. A free record with
// 4 history entries has its own panel at 3, the history header at 4, the entries at 5 to 8 and the
// footer at 9. If there is nothing to list, the footer is row 4.
void ActivityResultViewNode::rebuildIndex() {
    const long steps = static_cast<long>(_record->results.size());
    _emptyRow = isTableEmpty() ? 3 : kNoRow;
    _ownRow = _fiveStep ? kNoRow : 3;
    _historyHeaderRow = isHistoryEmpty() ? kNoRow : 4;
    if (_fiveStep) {
        _footerRow = steps > 0 ? steps + 3 : 4;
    } else {
        _footerRow = _history.empty() ? 4 : static_cast<long>(_history.size()) + 5;
    }
    rowCount = static_cast<int>(_footerRow + 1);
}

bool ActivityResultViewNode::isHeaderAtIndex(long row) {
    return row == kFirstSpacer || row == kSecondSpacer || row == _historyHeaderRow;
}

float ActivityResultViewNode::heightForRowAtIndex(long row) {
    CVDevice* device = CVDevice::shared();
    if (row == _footerRow) return device->getCellFooterHeight();
    if (row == kFirstSpacer || row == kSecondSpacer) return device->getCellHeaderHeight() / 4;
    if (row == _historyHeaderRow) return device->getCellHeaderHeight();
    if (row == kSpeedRow) return device->getCellHeight();
    // The tracing panels and the "No result" row share this height, and fillRow sizes its panels
    // with the same value.
    return device->getCellHeightForReportDetail();
}

// The slider runs against the stored value: 0.005 is 0 percent, and smaller values, which replay
// faster, lie further right. The result is cut to a whole number and can fall outside 0 to 100 for
// a stored value out of range, so the caller clamps it.
int ActivityResultViewNode::percentForSpeed(float speed) {
    return static_cast<int>(std::trunc((ActivityPathNode::kMaxSpeed - speed) * 100.0f / ActivityPathNode::kMaxSpeed));
}

// The reverse of percentForSpeed, with a floor: 50 percent gives 0.0025, while everything from 80
// to 100 percent gives 0.001. A slider left at 100 therefore comes back near 80 when the view is
// built again.
float ActivityResultViewNode::speedForPercent(int percent) {
    return std::max(ActivityPathNode::kMinSpeed, (1.0f - percent / 100.0f) * ActivityPathNode::kMaxSpeed);
}

void ActivityResultViewNode::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    stackRows([this](int index, CVCellLayout* row) { fillRow(index, row); });
}

void ActivityResultViewNode::addSpeedSlider(CVCellLayout* row) {
    engine::ui::Slider* slider = CVNodeMaker::createSlider();
    if (!slider) return;
    const float stored = TracingModel::shared()->getFloatInternalTracingSetting("ProfileRedrawSpeed");
    slider->setMaxPercent(100);
    slider->setPercent(std::clamp(percentForSpeed(stored), 0, 100));
    slider->setPosition(CVHelp::cellDecoratorPositionAtRight(row->getContentSize(), slider->getContentSize()));
    slider->addEventListener([this](engine::Ref* sender, engine::ui::Slider::EventType type) { sliderEvent(sender, type); });
    row->addChild(slider, 1, kSliderTag);
}

void ActivityResultViewNode::fillRow(int index, CVCellLayout* row) {
    const engine::Size panel(row->getContentSize().width, CVDevice::shared()->getCellHeightForReportDetail());
    auto addPanel = [&](ActivityResult* record, bool showStep, size_t step) {
        // A record without that step leaves the row blank instead of reading past the end of its
        // results.
        if (!record || record->results.size() <= step) return;
        if (ActivityPathNode* path = ActivityPathNode::create(record->results.at(step), panel, showStep,
                                                              static_cast<int>(step) + 1)) {
            row->addChild(path, 1);
        }
    };
    // The special rows are tested first, and whatever is left is a tracing panel. For a five-star
    // record without steps, row 3 is caught as the empty row and never reaches addPanel.
    const long r = index;
    if (r == kFirstSpacer || r == kSecondSpacer) {
        row->updateCell(index, "", CV_CellLayout_Type_Header);
    } else if (r == kSpeedRow) {
        row->updateCell(index, CVLocalization::getString("Speed"), CV_CellLayout_Type_Plain);
        addSpeedSlider(row);
    } else if (r == _footerRow) {
        row->updateCell(index, CVLocalization::getString("Tracing color changes at each stroke"),
                        CV_CellLayout_Type_SmallGrey);
    } else if (r == _emptyRow) {
        row->updateCell(index, CVLocalization::getString("No result"), CV_CellLayout_Type_Plain);
    } else if (r == _historyHeaderRow) {
        row->updateCell(index, CVLocalization::getString("History"), CV_CellLayout_Type_Plain);
    } else {
        row->updateCell(index, "", CV_CellLayout_Type_Plain);
        if (_fiveStep) {
            // Row 3 is step 0, which the panel titles as step 1.
            addPanel(_record, true, static_cast<size_t>(r - 3));
        } else if (r == _ownRow) {
            addPanel(_record, false, 0);
        } else if (r >= 5 && static_cast<size_t>(r - 5) < _history.size()) {
            // Row 4 is the history header, so row 5 shows history entry 0. Only the first step of
            // the entry is drawn, without a step number.
            addPanel(_history.at(r - 5), false, 0);
        }
    }
}

void ActivityResultViewNode::sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType event) {
    // The setting is written once, when the ball is let go, and not for each movement during the
    // drag.
    if (event != engine::ui::Slider::EventType::ON_SLIDEBALL_UP) return;
    auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
    if (!slider) return;
    TracingModel::shared()->setTracingSettingFloat("ProfileRedrawSpeed", speedForPercent(slider->getPercent()));
}
