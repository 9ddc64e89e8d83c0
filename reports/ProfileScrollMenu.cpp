/*
 * Fills a fixed set of menu rows and answers taps on them. rebuildScrollView lays the rows out
 * through fillRow, which gives tappable rows this object as delegate; their taps come back in
 * tagDidClick with the row number, which either pushes a sub-panel or flips the child lock. The
 * current user and the lock setting are read from TracingModel at each rebuild, so a changed user
 * appears after the next one. Lock changes are written back at once by checkBoxEvent.
 */
#include "reports/ProfileScrollMenu.h"

#include "model/CVProfilesActivities.h"
#include "model/TracingModel.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVNodeMaker.h"
#include "reports/ProfileActivitiesViewNode.h"
#include "reports/ProfileExportViewNode.h"
#include "reports/ProfilesReports.h"
#include "platform/LocalizedText.h"
#include "toolkit/PanelFactory.h"

namespace {

// Gives null when there is no store, and may pass on a null from getActivities; both callers then
// return without pushing a panel.
CVProfilesActivities* tracingList() {
    ProfilesReports* store = TracingModel::shared()->getProfilesReports();
    return store ? store->getActivities("Tracing") : nullptr;
}

}  // namespace

ProfileScrollMenu* ProfileScrollMenu::create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                             const std::string& title, bool gate) {
    return engine::createWith<ProfileScrollMenu>(
        [&](ProfileScrollMenu* menu) { return menu->initProfile(size, isSubView, viewType, title, gate); });
}

bool ProfileScrollMenu::initProfile(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                    const std::string& title, bool gate) {
    return initAsSubViewAndType(size, isSubView, viewType, title, gate);
}

void ProfileScrollMenu::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    stackRows([this](int index, CVCellLayout* row) { fillRow(index, row); });
}

void ProfileScrollMenu::fillRow(int index, CVCellLayout* row) {
    ProfilesReports* store = TracingModel::shared()->getProfilesReports();
    switch (index) {
        case kUserHeader:
            // Without a store the user part is empty and the row still appears.
            row->updateCell(index,
                            fillPlaceholders("%s %s", {CVLocalization::getString("User:"),
                                                       store ? store->getCurrentUser() : std::string()}),
                            CV_CellLayout_Type_Header);
            break;
        case kChangeUser:
        case kHistory:
        case kExport: {
            // Indexed by the Row value itself, so the blanks at 0 and 2 hold the places of rows
            // handled elsewhere: kHistory is 3 and picks "Tracings History". Renumbering Row means
            // reordering this table.
            static const char* const titles[] = {"", "Change User", "", "Tracings History", "View/Export Tracings Page"};
            row->setDelegate(this);
            row->updateCell(index, CVLocalization::getString(titles[index]), CV_CellLayout_Type_Selector);
            break;
        }
        case kReportsHeader:
            row->updateCell(index, CVLocalization::getString("Reports"), CV_CellLayout_Type_Header);
            break;
        case kLock: {
            row->setDelegate(this);
            row->updateCell(index, CVLocalization::getString("Child lock this dialog"), CV_CellLayout_Type_Button);
            if (engine::ui::CheckBox* box = CVNodeMaker::createCheckBox()) {
                // A new box is made on each rebuild, so its state is restored from the stored
                // setting.
                box->setSelected(TracingModel::shared()->getBoolInternalTracingSetting("LockProfiles"));
                box->setPosition(CVHelp::cellDecoratorPositionAtRight(row->getContentSize(), box->getContentSize()));
                box->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
                    checkBoxEvent(sender, type);
                });
                // Above the whole-row button, which would hide it; a tap on it is its own.
                row->addChild(box, CVCellLayout::kFrontZOrder + 1, kLock);
            }
            break;
        }
        case kFooter:
            row->updateCell(index, "", CV_CellLayout_Type_SmallGrey);
            break;
        // Reached by kLockHeader, which is a header without text.
        default:
            row->updateCell(index, "", CV_CellLayout_Type_Header);
    }
}

void ProfileScrollMenu::tagDidClick(CVCellLayout* cell, int row) {
    switch (row) {
        case kChangeUser: loadChangeUser(); break;
        case kHistory: loadProfileActivities(); break;
        case kExport: loadExportView(); break;
        case kLock:
            // The box was added under the tag kLock, which is how it is found again from the row.
            // With a null cell or a row without a box, nothing happens.
            if (auto* box = cell ? dynamic_cast<engine::ui::CheckBox*>(cell->getChildByTag(kLock)) : nullptr) {
                box->setSelected(!box->isSelected());
                // The box has been flipped from code here, so checkBoxEvent is called by hand to
                // store the new state, as a direct tap on the box does through its listener.
                checkBoxEvent(box, box->isSelected() ? engine::ui::CheckBox::EventType::SELECTED
                                                     : engine::ui::CheckBox::EventType::UNSELECTED);
            }
            break;
        default: break;
    }
}

void ProfileScrollMenu::checkBoxEvent(engine::Ref* sender, engine::ui::CheckBox::EventType) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    // The state comes from the box and not from the event type, so the box must be updated before
    // this call.
    if (box && box->getTag() == kLock) TracingModel::shared()->setTracingSettingBool("LockProfiles", box->isSelected());
}

void ProfileScrollMenu::loadChangeUser() {
    PanelArgs args;
    args.size = getPanelSize();
    args.isSubView = true;
    args.scrollViewType = getViewType();
    args.title = CVLocalization::getString("Select User");
    args.gate = false;
    // The cast gives null if the panel made is not a CVScrollNode.
    pushSubView(dynamic_cast<CVScrollNode*>(PanelFactory::make(PanelKind::UsersList, args)));
}

void ProfileScrollMenu::loadProfileActivities() {
    CVProfilesActivities* list = tracingList();
    if (!list) return;
    const std::string title = localizedWith("%s Report", {list->getUserName()});
    pushSubView(ProfileActivitiesViewNode::createWithProfileActivities(getPanelSize(), true, getViewType(), title,
                                                                       false, list));
}

void ProfileScrollMenu::loadExportView() {
    CVProfilesActivities* list = tracingList();
    if (!list) return;
    const std::string title = localizedWith("%s Report", {list->getUserName()});
    pushSubView(ProfileExportViewNode::create(getPanelSize(), true, getViewType(), title, false, list));
}
