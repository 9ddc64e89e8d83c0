#pragma once

#include <string>
#include <vector>

#include "toolkit/CVCellLayout.h"
#include "toolkit/CVKeyboard.h"
#include "toolkit/CVPaneList.h"
#include "parents/ParentsTable.h"

namespace engine::ui {
class CheckBox;
}
class CVSettingsReader;
class CVSettingsScrollNode;
class CVSettingsStore;
class CVSpecifier;

// Told when a button row of a settings page is touched.
class CVSettingsDelegate {
public:
    virtual void settingsCellTouched(CVSettingsScrollNode* page, CVSpecifier* specifier) = 0;

protected:
    ~CVSettingsDelegate() = default;
};

// A settings page built from a schema: one row per specifier (switch,
// choice with its pane, text field, child page, web page, button), every
// change written into the shared store and the store written at once.
class CVSettingsScrollNode : public ParentsTable,
                             public CVCellProtocol,
                             public CVPaneDelegate,
                             public CVKeyboardProtocol {
public:
    static constexpr int kSwitchTag = 636002;
    static constexpr int kValueLabelTag = 636010;

    ~CVSettingsScrollNode() override;

    static CVSettingsScrollNode* createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                            const std::string& title, const std::string& specifierName,
                                            CVSettingsStore* store, bool gate);

    void loadReader();
    // Replaces the shared store (retained).
    void setStore(CVSettingsStore* store);
    CVSettingsStore* getStore() const { return _store; }
    CVSettingsReader* getReader() const { return _reader; }
    const std::string& getSpecifierName() const { return _specifierName; }

    void setPictureKeys(const std::vector<std::string>& keys) { _pictureKeys = keys; }
    void setSettingsDelegate(CVSettingsDelegate* delegate) { _delegate = delegate; }
    CVSettingsDelegate* getSettingsDelegate() const { return _delegate; }

    void onCVEnter() override;
    void dismiss() override;
    void rebuildIndex() override;
    void rebuildScrollView() override;
    bool isHeaderAtIndex(long index) override;
    bool isFooterAtIndex(long index) override;

    void tagDidClick(CVCellLayout* cell, int row) override;
    void selectorPaneDid(unsigned long row, unsigned long index) override;
    void keyBoardDidWrite(CVKeyboard* field, const std::string& text) override;
    bool validateChar(CVKeyboard*, const std::string&) override { return true; }
    std::string cleanedChar(CVKeyboard*, const std::string& text) override { return text; }

    void checkBoxEvent(engine::ui::CheckBox* box);

private:
    bool initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType, const std::string& title,
                  const std::string& specifierName, CVSettingsStore* store, bool gate);
    void fillRow(int row, CVCellLayout* cell) override;
    CVSpecifier* specifierAt(long row) const;
    bool isStored(const std::string& key) const;
    // The stored choice, else the schema's default.
    int choiceValue(CVSpecifier* specifier) const;
    std::string initialText(CVSpecifier* specifier) const;
    void openWebPage(int row, CVSpecifier* specifier);
    void openChildPage(CVSpecifier* specifier);
    void openChoicePane(int row, CVSpecifier* specifier);
    // Stores the value and writes the store to its file.
    void storeValue(const std::string& value, const std::string& key);

    std::string _specifierName;
    std::vector<std::string> _pictureKeys;
    CVSettingsDelegate* _delegate = nullptr;
    CVSettingsStore* _store = nullptr;    // retained
    CVSettingsReader* _reader = nullptr;  // retained
};
