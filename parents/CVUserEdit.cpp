/*
 * Builds the rows of a one-name form, in a three-row shape for a new user and a five-row shape for
 * a stored one, and sends the result to AppMapper. The init method that runs fixes the shape
 * through _newUser, rebuildIndex turns that into row numbers, and fillRow draws whatever row it is
 * handed. Typed text collects in _typedName while _storedName keeps the name the store knows, so a
 * rename or deletion can find the user. Saving and a confirmed deletion both end with back(false).
 */
#include "parents/CVUserEdit.h"

#include "engine/base/Log.h"
#include "engine/render/FontGlyphs.h"
#include "parents/ParentsRows.h"
#include "platform/AppMapper.h"
#include "platform/CVHelp.h"
#include "platform/CVXMLHelp.h"
#include "toolkit/CVButton.h"

CVUserEdit* CVUserEdit::createNewUser(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                      const std::string& title, bool gate) {
    return engine::createWith<CVUserEdit>(
        [&](CVUserEdit* page) { return page->initNewUser(size, isSubView, viewType, title, gate); });
}

CVUserEdit* CVUserEdit::createEditUser(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                       const std::string& title, bool gate, const std::string& name, bool isRoot) {
    return engine::createWith<CVUserEdit>([&](CVUserEdit* page) {
        return page->initEditUser(size, isSubView, viewType, title, gate, name, isRoot);
    });
}

bool CVUserEdit::initNewUser(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                             const std::string& title, bool gate) {
    // Set before rebuildScrollView, because rebuildIndex chooses the row layout from this flag.
    _newUser = true;
    rebuildsOnEnter = false;
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

bool CVUserEdit::initEditUser(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                              const std::string& title, bool gate, const std::string& name, bool isRoot) {
    _rootUser = isRoot;
    rebuildsOnEnter = false;
    // Both copies start equal, so save() sees an untouched field as no change and writes nothing.
    _storedName = name;
    _typedName = name;
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

void CVUserEdit::rebuildIndex() {
    // A new user gets header 0, name 1 and footer 2, so rowCount is 3. A stored user gets spacer
    // 2, delete 3 and footer 4, so rowCount is 5. kNeverRow lies beyond both layouts, so fillRow
    // cannot match an absent row.
    _spacerRow = _newUser ? kNeverRow : 2;
    _deleteRow = _newUser ? kNeverRow : 3;
    _footerRow = _newUser ? 2 : 4;
    rowCount = _footerRow + 1;
}

void CVUserEdit::fillRow(int row, CVCellLayout* cell) {
    std::string title;
    int kind = CV_CellLayout_Type_Plain;
    if (row == kHeaderRow) {
        title = parents::tr("User Name");
        kind = CV_CellLayout_Type_Header;
        parents::addButtonAtRight(cell, parents::tr("Save"), row, [this] { save(); });
    } else if (row == kNameRow) {
        parents::addTextField(cell, _typedName, parents::tr("Enter Name"), kNameLength, this, 10, row);
    } else if (row == _spacerRow) {
        kind = CV_CellLayout_Type_Header;
    } else if (row == _deleteRow) {
        title = parents::tr(_rootUser ? "Delete Associated Reports" : "Delete User and Associated Reports");
        // Both actions are handed over each time; _askingToDelete decides which of them the button
        // carries.
        parents::addDeleteButton(cell, _askingToDelete, row, [this] { askForDeletion(); },
                                 [this] { didConfirmDeletion(); });
    } else if (row == _footerRow) {
        kind = CV_CellLayout_Type_SmallGrey;
    }
    cell->updateCell(row, title, kind);
}

bool CVUserEdit::validateChar(CVKeyboard*, const std::string& text) {
    return CVXMLHelp::isValidXMLText(text) && engine::fontHasGlyphs(text);
}

void CVUserEdit::save() {
    // Trimmed first, so that a name of blanks counts as no name.
    const std::string name = CVHelp::trim(_typedName);
    if (_newUser) {
        // A new user with a blank field is still created, under the name "User".
        AppMapper::addUserAndIsCurrentUser(name.empty() ? "User" : name, true);
    } else if (!name.empty() && name != _storedName) {
        if (!AppMapper::hasNameLetter(name)) {
            engine::log("CVUserEdit: the name \"%s\" has no letter; the user keeps its name", name.c_str());
        } else {
            // The stored name is the key here, since the typed one is not yet known to the store.
            // An empty or unchanged name skips this and simply leaves the page.
            AppMapper::updateUserName(_storedName, name);
        }
    }
    back(false);
}

void CVUserEdit::askForDeletion() {
    // The flag has to be set before reload(), so that the redrawn delete row carries the
    // confirming button.
    _askingToDelete = true;
    reload();
}

void CVUserEdit::didConfirmDeletion() {
    // A page opened for a new user has no stored name, so it deletes nothing and stays open.
    if (_storedName.empty()) return;
    // Another user goes with its reports; the root user stays and loses only its reports.
    if (_rootUser) {
        AppMapper::deleteReports(_storedName);
    } else {
        AppMapper::deleteUser(_storedName);
    }
    back(false);
}
