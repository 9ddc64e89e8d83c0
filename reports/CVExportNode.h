#pragma once

#include <string>
#include <vector>

#include "reports/CVPathChooserDelegate.h"
#include "reports/ReportsTable.h"
#include "toolkit/CVCellLayout.h"

// Behind the parental gate: one row per export kind asked for ("cvexport_zip",
// "cvexport_txt", "cvexport_mail", always in that order) that starts the
// app's export of the word lists with the source path.
class CVExportNode : public ReportsTable, public CVCellProtocol, public CVPathChooserDelegate {
public:
    static CVExportNode* create(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                                unsigned long extra, const std::vector<std::string>& optionKeys,
                                const std::string& sourcePath);
    bool initExport(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                    unsigned long extra, const std::vector<std::string>& optionKeys, const std::string& sourcePath);

    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long row) override { return row == _headerRow; }
    void onCVEnter() override;
    void tagDidClick(CVCellLayout* cell, int tag) override;
    void pathChooserDidSelect(unsigned long, const std::string& path) override { _currentFolder = path; }

    int getZipRow() const { return _zipRow; }
    int getTextRow() const { return _textRow; }
    int getMailRow() const { return _mailRow; }

private:
    int _headerRow = 0;
    int _zipRow = -1, _textRow = -1, _mailRow = -1;
    unsigned long _extra = 0;
    std::string _externalPath, _currentFolder, _sourcePath;
    std::vector<std::string> _optionKeys;
};
