/*
 * Lets the user walk through folders and pick a folder or a file, depending on the finder type.
 * rebuildIndex reads the current folder and lays out the row numbers, and fillRow turns each
 * number into a header, an entry, an empty row or a footer. Opening a folder or going back changes
 * _currentFolder and _previousFolder and then rebuilds the table. A Select button hands the full
 * path to the delegate and leaves the panel.
 */
#include "reports/CVPathChooser.h"

#include "engine/ui/ScrollView.h"
#include "platform/AppMapper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVSystem.h"
#include "reports/CVCellPathChooser.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVTouch.h"

namespace {

std::vector<std::string> listing(const std::string& text) {
    std::vector<std::string> names;
    for (const std::string& name : CVHelp::split(text, "<||>")) {
        // Empty pieces are dropped, so an empty listing gives no names and rebuildIndex chooses
        // the layout with the empty row.
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

}  // namespace

CVPathChooser* CVPathChooser::create(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                                     unsigned long extra, const std::string& startFolder,
                                     const std::string& currentFolder, CV_Finder_Type finderType) {
    return engine::createWith<CVPathChooser>([&](CVPathChooser* chooser) {
        return chooser->initPathChooser(size, title, viewType, extra, startFolder, currentFolder, finderType);
    });
}

bool CVPathChooser::initPathChooser(const engine::Size& size, const std::string& title, CV_Scroll_View_Type viewType,
                                    unsigned long extra, const std::string& startFolder,
                                    const std::string& currentFolder, CV_Finder_Type finderType) {
    _extra = extra;
    _previousFolder = startFolder;
    _currentFolder = currentFolder;
    _rootFolder = startFolder;
    _finderType = finderType;
    // The folders and the finder type must be set before this point, because the rows depend on
    // them. The rows are built here, during set-up, and not on entry.
    if (!initAsSubViewAndType(size, true, viewType, title, false)) return false;
    rebuildScrollView();
    return true;
}

bool CVPathChooser::isSelectableFile(const std::string& name) {
    // The app's own extension comes from AppMapper without its dot, which is added here. The
    // comparison is case-sensitive: "list.txt" passes and "LIST.TXT" does not.
    for (const std::string& extension : {std::string(".txt"), std::string(".xml"), std::string(".zip"),
                                         "." + AppMapper::appExtension()}) {
        if (name.find(extension) != std::string::npos) return true;
    }
    return false;
}

void CVPathChooser::rebuildIndex() {
    _entries = listing(CVSystem::listFileAndDirectory(_currentFolder));
    const std::vector<std::string> folders = listing(CVSystem::listDirectory(_currentFolder));
    // The names of the folders are kept apart as a set because _entries mixes files and folders
    // without telling which is which.
    _folders = std::set<std::string>(folders.begin(), folders.end());
    _headerRow = 0;
    if (_entries.empty()) {
        _emptyRow = 1;
        _footerRow = 2;
    } else {
        _emptyRow = kNoRow;
        // Entry i sits in row i + 1, below the header: three entries take rows 1 to 3, the footer
        // row 4, and rowCount is 5. An empty folder has header 0, empty row 1 and footer 2.
        _footerRow = static_cast<int>(_entries.size()) + 1;
    }
    rowCount = _footerRow + 1;
}

void CVPathChooser::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    engine::ui::ScrollView* view = getScrollView(false);
    if (!view) return;
    const float width = getPanelSize().width;
    float height = 0;
    for (int i = 0; i < rowCount; ++i) height += heightForRowAtIndex(i);
    // A short list is stretched to the height of the view so that it starts at the top: three rows
    // of 50 in a view of 400 give a height of 400 and rows at y = 350, 300 and 250.
    height = std::max(height, view->getContentSize().height);
    view->setInnerContainerSize(engine::Size(width, height));
    float y = height;
    for (int i = 0; i < rowCount; ++i) {
        const float h = heightForRowAtIndex(i);
        y -= h;
        // fillRow casts entry rows to CVCellPathChooser, so the rows have to be created as that
        // type.
        CVCellPathChooser* row = CVCellPathChooser::create(engine::Size(width, h));
        // y has already moved on, so a row that can't be created leaves a gap and the others keep
        // their places.
        if (!row) continue;
        row->setPosition(0, y);
        row->setDelegate(this);
        fillRow(i, row);
        view->addChild(row, 50, i);
    }
}

void CVPathChooser::addButton(CVCellLayout* row, int index, const char* title, bool atRight,
                              std::function<void()> action) {
    CVButton* button = CVButton::buttonWithTitle(CVLocalization::getString(title), 0);
    if (!button) return;
    const engine::Size cell = row->getContentSize();
    button->setPosition(atRight ? CVHelp::cellDecoratorPositionAtRight(cell, button->getContentSize())
                                : CVHelp::cellDecoratorPositionAtLeft(cell, button->getContentSize()));
    cvOnTouchEnded(button, this, std::move(action));
    row->addChild(button, 1, index);
}

void CVPathChooser::fillRow(int index, CVCellLayout* row) {
    if (index == _headerRow) {
        row->updateCell(index, "", CV_CellLayout_Type_Header);
        if (showsBack()) addButton(row, index, "Back", false, [this] { didBackFolderButton(); });
        // In folder mode the one Select button stands in the header and picks the folder being
        // shown, not one of its entries.
        if (_finderType == CV_Finder_Type_Folder) addButton(row, index, "Select", true, [this] { didSelectCurrentPath(); });
        return;
    }
    if (index == _footerRow) {
        row->updateCell(index, "", CV_CellLayout_Type_SmallGrey);
        return;
    }
    if (index == _emptyRow) {
        row->updateCell(index, "", CV_CellLayout_Type_Button);
        return;
    }
    const std::string name = _entries[index - 1];
    const bool folder = isFolder(name);
    // Comes before updateCell, which needs the label and icon to exist in order to place them.
    static_cast<CVCellPathChooser*>(row)->setFileName(name, folder);
    row->updateCell(index, "", CV_CellLayout_Type_Button);
    if (_finderType == CV_Finder_Type_File && !folder && isSelectableFile(name)) {
        // The name is captured by value, since the button outlives this call and _entries is
        // replaced whenever the index is rebuilt.
        addButton(row, index, "Select", true, [this, name] { didSelectCurrentFile(name); });
    }
}

void CVPathChooser::tagDidClick(CVCellLayout*, int tag) {
    if (tag <= _headerRow || tag >= _footerRow || tag == _emptyRow) return;
    const std::string& name = _entries[tag - 1];
    // A tap on a file row does nothing; files are chosen with their Select button.
    if (!isFolder(name)) return;
    _previousFolder = _currentFolder;
    // name refers into _entries, so the new path has to be put together before the table is
    // rebuilt.
    _currentFolder = CVHelp::addSlashToPath(_currentFolder) + name;
    rebuildScrollView();
}

void CVPathChooser::didSelectCurrentPath() {
    // The delegate hears of the choice before the panel is left; without a delegate the panel just
    // goes back.
    if (_delegate) _delegate->pathChooserDidSelect(0, _currentFolder);
    back(false);
}

void CVPathChooser::didSelectCurrentFile(const std::string& name) {
    if (_delegate) _delegate->pathChooserDidSelect(0, CVHelp::addSlashToPath(_currentFolder) + name);
    back(false);
}

void CVPathChooser::didBackFolderButton() {
    _currentFolder = _previousFolder;
    // The root is compared in two forms because it may have been given with a closing separator.
    // Once there, _previousFolder stays at the root, so going back can't climb above it.
    if (_previousFolder == _rootFolder || CVHelp::addSlashToPath(_previousFolder) == _rootFolder) {
        _previousFolder = _rootFolder;
    } else {
        const std::string separator = CVSystem::folderSeparator();
        std::vector<std::string> pieces = CVHelp::split(_currentFolder, separator);
        // Rebuilds the parent by leaving out the last piece. With "/" as separator, "/a/b/c"
        // starts from its first character "/", takes up "a" and "b" and drops "c".
        std::string parent = _currentFolder.substr(0, 1);
        for (size_t i = 0; i + 1 < pieces.size(); ++i) parent = CVHelp::addSlashToPath(parent + pieces[i]);
        _previousFolder = parent;
    }
    rebuildScrollView();
}
