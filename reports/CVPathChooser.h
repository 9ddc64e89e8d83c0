/*
 * Declares a folder browser whose state is a set of three paths plus the listing of the current
 * one. The row numbers and both listings are derived from _currentFolder by rebuildIndex, so they
 * hold only until that folder changes. The caller sets the delegate after creation, and until then
 * a choice is reported to nobody.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "reports/CVPathChooserDelegate.h"
#include "reports/ReportsTable.h"
#include "toolkit/CVCellLayout.h"

// Browses the device's folders through the Java side's listings and reports
// a chosen folder or file (".txt", ".xml", ".zip") to its delegate.
class CVPathChooser : public ReportsTable, public CVCellProtocol {
public:
    // Stands for a row that isn't in the table; it lies far above the row numbers of an ordinary
    // listing.
    static constexpr int kNoRow = 999999;

    static CVPathChooser* create(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                                 unsigned long extra, const std::string& startFolder, const std::string& currentFolder,
                                 CV_Finder_Type finderType);
    bool initPathChooser(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                         unsigned long extra, const std::string& startFolder, const std::string& currentFolder,
                         CV_Finder_Type finderType);

    void setPathChooserDelegate(CVPathChooserDelegate* delegate) { _delegate = delegate; }
    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long row) override { return row == _headerRow; }
    bool isFooterAtIndex(long row) override { return row == _footerRow; }
    void tagDidClick(CVCellLayout* cell, int tag) override;

    void didSelectCurrentPath();
    void didSelectCurrentFile(const std::string& name);
    void didBackFolderButton();

    // A name that gets Select in file mode (case-sensitive extensions).
    static bool isSelectableFile(const std::string& name);
    // Knows only the names of the last listing, without a path.
    bool isFolder(const std::string& name) const { return _folders.count(name) != 0; }
    const std::vector<std::string>& getEntries() const { return _entries; }
    const std::string& getCurrentFolder() const { return _currentFolder; }
    // Compares the plain text of the two paths.
    bool showsBack() const { return _currentFolder != _rootFolder; }

private:
    void fillRow(int index, CVCellLayout* row);
    void addButton(CVCellLayout* row, int index, const char* title, bool atRight, std::function<void()> action);

    int _headerRow = 0;
    int _emptyRow = kNoRow;
    int _footerRow = 2;
    std::vector<std::string> _entries;
    std::set<std::string> _folders;
    unsigned long _extra = 0;
    CV_Finder_Type _finderType = CV_Finder_Type_Folder;
    // The root is fixed at set-up; _previousFolder is where Back leads, and it starts out equal to
    // the root even when the chooser opens in a deeper folder.
    std::string _rootFolder, _previousFolder, _currentFolder;
    // Not owned, so it must stay alive for as long as the chooser can report a choice.
    CVPathChooserDelegate* _delegate = nullptr;
};
