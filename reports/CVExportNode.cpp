/*
 * Shows a header and one button row for each export kind asked for, and starts the matching
 * AppMapper export when a button is tapped. rebuildIndex gives the requested kinds their row
 * numbers, and both the drawing of the rows and the handling of taps compare against those
 * numbers. A new export kind therefore needs a change in all three places.
 */
#include "reports/CVExportNode.h"

#include <algorithm>

#include "platform/AppMapper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVSystem.h"

CVExportNode* CVExportNode::create(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                                   unsigned long extra, const std::vector<std::string>& optionKeys,
                                   const std::string& sourcePath) {
    return engine::createWith<CVExportNode>([&](CVExportNode* node) {
        return node->initExport(size, title, viewType, extra, optionKeys, sourcePath);
    });
}

bool CVExportNode::initExport(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                              unsigned long extra, const std::vector<std::string>& optionKeys,
                              const std::string& sourcePath) {
    // The rows are built on entry, which the table's set-up may already do.
    _extra = extra;
    _optionKeys = optionKeys;
    _sourcePath = sourcePath;
    _externalPath = CVSystem::externalPath();
    _currentFolder = _externalPath;
    return initAsSubViewAndType(size, true, viewType, title, true);
}

void CVExportNode::rebuildIndex() {
    _headerRow = 0;
    // -1 marks a kind that wasn't asked for; row indexes start at 0, so it never matches a drawn
    // row.
    _zipRow = _textRow = _mailRow = -1;
    auto asked = [this](const char* key) {
        return std::any_of(_optionKeys.begin(), _optionKeys.end(),
                           [key](const std::string& k) { return CVHelp::stringEquals(k, key); });
    };
    // Numbers are handed out without gaps after the header: with only zip and mail asked for, zip
    // gets 1, mail 2, text stays -1 and rowCount is 3. The order of the keys doesn't matter, a
    // repeated key adds no second row and an unknown key is ignored.
    int next = 1;
    if (asked("cvexport_zip")) _zipRow = next++;
    if (asked("cvexport_txt")) _textRow = next++;
    if (asked("cvexport_mail")) _mailRow = next++;
    rowCount = next;
}

void CVExportNode::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    stackRows([this](int index, CVCellLayout* row) {
        if (index == _headerRow) {
            row->updateCell(index, CVLocalization::getString("Export"), CV_CellLayout_Type_Header);
            return;
        }
        // Mail is what remains once the header, zip and text are ruled out, so a further kind must
        // be tested before it.
        const char* title = index == _zipRow ? "Export as backup" : index == _textRow ? "Export as text" : "Mail export";
        row->setDelegate(this);
        row->updateCell(index, CVLocalization::getString(title), CV_CellLayout_Type_Button);
    });
}

void CVExportNode::onCVEnter() {
    CVScrollNode::onCVEnter();
    rebuildScrollView();
}

void CVExportNode::tagDidClick(CVCellLayout*, int tag) {
    // Without this check a tag of -1 would equal the number of an absent row and start an export
    // that wasn't offered.
    if (tag < 0) return;
    if (tag == _zipRow) {
        AppMapper::doExportZipAction(_sourcePath);
    } else if (tag == _textRow) {
        AppMapper::doExportTxtAction(_sourcePath);
    } else if (tag == _mailRow) {
        AppMapper::doExportMailAction(_sourcePath);
    }
}
