#pragma once

#include <string>

#include "platform/CVNotification.h"
#include "reports/CVPathChooserDelegate.h"
#include "reports/ReportsTable.h"
#include "toolkit/CVCellLayout.h"

// Told of an import (kept for the panel's openers; nothing calls it).
class CVImportDelegate {
public:
    virtual void importDidEnd(const std::string& path) = 0;

protected:
    ~CVImportDelegate() = default;
};

// Behind the parental gate: one row that opens the platform's file picker on
// the import folder; when the import is ready ("IMPORT_READY") the panel goes back
// to the table that pushed it, or closes its host when it was opened on its own.
class CVImportNode : public ReportsTable,
                     public CVCellProtocol,
                     public CVPathChooserDelegate,
                     public CVNotificationListener {
public:
    static constexpr int kImportRow = 1;

    static CVImportNode* create(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                                unsigned long extra, const std::string& startFolder, const std::string& importFolder);
    bool initPathChooser(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                         unsigned long extra, const std::string& startFolder, const std::string& importFolder);

    void rebuildIndex() override { rowCount = 2; }
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long row) override { return row == 0; }
    // Becomes the notification listener, so that "IMPORT_READY" reaches it.
    void onCVEnter() override;
    void tagDidClick(CVCellLayout* cell, int tag) override;
    void newNotification(const std::string& name) override;
    void pathChooserDidSelect(unsigned long, const std::string& path) override { _chosenFile = path; }
    void setImportDelegate(CVImportDelegate* delegate) { _importDelegate = delegate; }

private:
    unsigned long _extra = 0;
    std::string _startFolder, _currentFolder, _importFolder, _chosenFile;
    CVImportDelegate* _importDelegate = nullptr;
};
