/*
 * Builds the popup that switches the learning mode and the lock of its own dialog. Rows are
 * identified by their Row value, which is also the tag put on the mode button and the check box,
 * so an incoming event is matched to its row by tag. Filling reads the model's current values, and
 * the event methods write changes straight back without a separate save step.
 */
#include "parents/PopupMode.h"

#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "model/TracingModel.h"
#include "parents/ParentsRows.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"

PopupMode* PopupMode::createAt(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                               const std::string& title, bool gate) {
    return engine::createWith<PopupMode>(
        [&](PopupMode* popup) { return popup->initPop(size, isSubView, viewType, title, gate); });
}

// With a cell height of 50, the mode row gets 80, the spacer 30, and help and lock get 50.
float PopupMode::heightForRowAtIndex(long index) {
    CVDevice* device = CVDevice::shared();
    switch (index) {
        case kTitleRow: return device->getCellHeaderHeight();
        case kModeRow: return 1.6f * device->getCellHeight();
        case kSpacerRow: return 0.6f * device->getCellHeight();
        default: return device->getCellHeight();
    }
}

void PopupMode::fillRow(int row, CVCellLayout* cell) {
    TracingModel* model = TracingModel::shared();
    std::string title;
    int kind = CV_CellLayout_Type_Plain;
    switch (row) {
        case kTitleRow:
            title = parents::tr("Choose Play Mode");
            kind = CV_CellLayout_Type_Header;
            break;
        case kModeRow:
            if (CVMultiButton* mode = CVMultiButton::createWithText({parents::tr("Free"), parents::tr("5 Stars")},
                                                                     cell->getContentSize(), true, 1.6f)) {
                // Segment 0 stands for mode 1 and segment 1 for mode 0; a value other than 1 shows
                // as "5 Stars". multiButtonAndDidIndex does the reverse mapping, so both must
                // change together.
                mode->setButtonSelected(model->getLearningMode() == 1 ? 0 : 1);
                mode->delegate = this;
                mode->setPosition(
                    CVHelp::cellDecoratorPositionAtRight(cell->getContentSize(), mode->getRowSize()));
                cell->addChild(mode, 1, row);
            }
            break;
        case kSpacerRow: kind = CV_CellLayout_Type_Header; break;
        case kHelpRow:
            title = parents::tr("Help");
            kind = CV_CellLayout_Type_Selector;
            cell->setDelegate(this);
            break;
        case kLockRow:
            title = parents::tr("Child lock this dialog");
            kind = CV_CellLayout_Type_Button;
            addRowCheckBox(cell, row, 20, model->getBoolInternalTracingSetting("LockMainSettings"));
            cell->setDelegate(this);
            break;
        default: break;
    }
    cell->updateCell(row, title, kind);
}

void PopupMode::tagDidClick(CVCellLayout* cell, int row) {
    if (row == kHelpRow) {
        openHelp(row, "help-main-settings-%s.html");
    } else if (row == kLockRow) {
        // A tap on the row flips the box and goes through checkBoxEvent, the same path as a change
        // made on the box itself.
        if (!parents::flipCheckBox(cell, row, [this](engine::ui::CheckBox* box) { checkBoxEvent(box); }))
            engine::log("  > checkbox is null");
    }
}

void PopupMode::multiButtonAndDidIndex(engine::Ref* sender, int index) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A null sender, or one that is no Node, fails the cast and is ignored.
    if (!button || button->getTag() != kModeRow) return;
    TracingModel::shared()->setLearningMode(index == 0 ? 1 : 0);
}

void PopupMode::checkBoxEvent(engine::ui::CheckBox* box) {
    if (box && box->getTag() == kLockRow) TracingModel::shared()->setTracingSettingBool("LockMainSettings", box->isSelected());
}
