#pragma once

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVKeyboard.h"
#include "parents/ParentsTable.h"

// The page that creates a user or renames one and deletes its reports (the
// root user) or the user with its reports (any other), after a second press.
class CVUserEdit : public ParentsTable, public CVCellProtocol, public CVKeyboardProtocol {
public:
    static constexpr int kNameLength = 30;

    static CVUserEdit* createNewUser(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                     const std::string& title, bool gate);
    static CVUserEdit* createEditUser(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                      const std::string& title, bool gate, const std::string& name, bool isRoot);
    bool initNewUser(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                     bool gate);
    bool initEditUser(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                      const std::string& title, bool gate, const std::string& name, bool isRoot);

    void rebuildIndex() override;
    bool isHeaderAtIndex(long index) override { return index == kHeaderRow || index == _spacerRow; }
    bool isFooterAtIndex(long index) override { return index == _footerRow; }

    void tagDidClick(CVCellLayout*, int) override {}
    void keyBoardDidWrite(CVKeyboard*, const std::string& text) override { _typedName = text; }
    // Any character the users file can hold and the names' font draws (an
    // emoji would show as a box); the file escapes ' & < > and quotes.
    bool validateChar(CVKeyboard*, const std::string& text) override;
    std::string cleanedChar(CVKeyboard*, const std::string& text) override { return text; }

    void save();
    void askForDeletion();
    void didConfirmDeletion();

    bool isNewUser() const { return _newUser; }
    bool isAskingToDelete() const { return _askingToDelete; }
    const std::string& getTypedName() const { return _typedName; }

private:
    static constexpr int kHeaderRow = 0;
    static constexpr int kNameRow = 1;
    static constexpr int kNeverRow = 10001;
    void fillRow(int row, CVCellLayout* cell) override;

    int _spacerRow = kNeverRow;
    int _deleteRow = kNeverRow;
    int _footerRow = 2;
    bool _rootUser = true;
    bool _newUser = false;
    bool _askingToDelete = false;
    std::string _storedName;
    std::string _typedName;
};
