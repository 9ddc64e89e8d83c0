/*
 * Offers a single Import button that asks the system to import from a given folder, then waits for
 * a notification to close the panel. Control leaves this class at the tap and comes back through
 * newNotification, so the panel has to be registered as listener before the button can be used.
 * onCVEnter does that and then builds the rows.
 */
#include "reports/CVImportNode.h"

#include "engine/base/Log.h"
#include "platform/CVLocalization.h"
#include "model/TracingModel.h"
#include "platform/CVSystemContext.h"

CVImportNode* CVImportNode::create(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                                   unsigned long extra, const std::string& startFolder,
                                   const std::string& importFolder) {
    return engine::createWith<CVImportNode>([&](CVImportNode* node) {
        return node->initPathChooser(size, title, viewType, extra, startFolder, importFolder);
    });
}

bool CVImportNode::initPathChooser(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                                   unsigned long extra, const std::string& startFolder,
                                   const std::string& importFolder) {
    // The folders are stored before the base set-up, so they are already in place if that set-up
    // triggers a callback into this class.
    _extra = extra;
    _startFolder = startFolder;
    _currentFolder = startFolder;
    _importFolder = importFolder;
    return initAsSubViewAndType(size, true, viewType, title, true);
}

void CVImportNode::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    stackRows([this](int index, CVCellLayout* row) {
        if (index == 0) {
            row->updateCell(index, CVLocalization::getString("Select a file"), CV_CellLayout_Type_Header);
            return;
        }
        row->setDelegate(this);
        row->updateCell(index, CVLocalization::getString("Import"), CV_CellLayout_Type_Button);
    });
}

void CVImportNode::onCVEnter() {
    CVScrollNode::onCVEnter();
    // Registered at each entry, not once in the set-up, and ahead of the rows that can start an
    // import.
    CVNotification::shared()->setNotificationListener(this, "CVImportNode");
    rebuildScrollView();
}

void CVImportNode::tagDidClick(CVCellLayout*, int tag) {
    // The import is only tried for the button's row, since && stops at any other tag. A false
    // result is reported through the model and the panel stays open for another try.
    if (tag == kImportRow && !CVSystemContext::shared()->importFile(_importFolder)) {
        TracingModel::shared()->reportNothingToImport();
    }
}

void CVImportNode::newNotification(const std::string& name) {
    if (name == "IMPORT_READY") {
        // Back to the table that pushed the panel; a panel opened on its own closes its host.
        if (getScrollFather()) {
            back(false);
        } else {
            dismiss();
        }
        return;
    }
    // Other notifications are only logged and leave the panel open.
    engine::log("  > CVImportNode Case not handled !!! ");
}
