#pragma once

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVKeyboard.h"
#include "parents/ParentsTable.h"

class WordList;

// Creates a word list or renames one (the typed name is applied on "Save"),
// and deletes one after a second touch on the red button.
class WordListEditViewNode : public ParentsTable, public CVCellProtocol, public CVKeyboardProtocol {
public:
    static constexpr int kNameLength = 30;

    ~WordListEditViewNode() override;

    static WordListEditViewNode* create(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                        const std::string& title, bool isNew, WordList* list);
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  bool isNew, WordList* list);

    void rebuildIndex() override;
    bool isHeaderAtIndex(long index) override { return index == kTopRow || index == _secondHeaderRow; }
    bool isFooterAtIndex(long index) override { return index == _footerRow; }
    void tagDidClick(CVCellLayout*, int) override {}

    void keyBoardDidWrite(CVKeyboard* field, const std::string& text) override;
    bool validateChar(CVKeyboard* field, const std::string& text) override;
    std::string cleanedChar(CVKeyboard*, const std::string& text) override { return text; }

    void save();
    void didConfirmDeletion();

    // Titles hold none of ' & < > " and only characters the names' font draws.
    static bool acceptsLetter(const std::string& letter);
    // The name without the characters a title may not hold.
    static std::string cleanName(const std::string& text);
    const std::string& getTypedName() const { return _typedName; }
    WordList* getList() const { return _list; }
    bool isAskingToDelete() const { return _deleteAsked; }

private:
    static constexpr int kTopRow = 0;
    static constexpr int kNameRow = 1;
    static constexpr int kNeverRow = 10001;
    void fillRow(int row, CVCellLayout* cell) override;

    int _footerRow = 2;
    int _secondHeaderRow = kNeverRow;
    int _deleteRow = kNeverRow;
    bool _isNew = true;
    bool _deleteAsked = false;
    std::string _typedName;
    WordList* _list = nullptr;  // retained
};
