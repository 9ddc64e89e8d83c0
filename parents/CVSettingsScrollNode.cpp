/*
 * Turns a settings schema into table rows and carries each change back into a store that child
 * pages share. The reader supplies rows and specifiers, and a row number is the link between them:
 * switches, text fields and choice panes hand it back, and specifierAt finds the specifier whose
 * key is to be written. Values are shown from the store first and from the schema's default
 * otherwise. Switch, choice and text changes all end in storeValue, whereas button rows are passed
 * to the settings delegate.
 */
#include "parents/CVSettingsScrollNode.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "model/CVSettingsReader.h"
#include "model/CVSettingsStore.h"
#include "model/CVSpecifier.h"
#include "parents/ParentsRows.h"
#include "platform/AppMapper.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/CVScrollWeb.h"

namespace {

// The schema's "DefaultValue" as text, empty when it gives none.
std::string schemaDefault(CVSpecifier* specifier) {
    const engine::ValueMap& entry = specifier->getSpecifier();
    return entry.count("DefaultValue") ? specifier->stringAtKey("DefaultValue") : "";
}

// Both fillRow and tagDidClick compare a specifier's type with these names, so a new clickable
// type needs a branch in each.
constexpr const char* kToggle = "PSToggleSwitchSpecifier";
constexpr const char* kMultiValue = "PSMultiValueSpecifier";
constexpr const char* kTextField = "PSTextFieldSpecifier";
constexpr const char* kChildPane = "PSChildPaneSpecifier";
constexpr const char* kButton = "CVButtonSpecifier";
constexpr const char* kWebPageClass = "CVAppSettingsWebViewController";
constexpr int kTextFieldZOrder = 10;
constexpr int kTextFieldLength = 30;

}  // namespace

// Gives back the references taken by setStore and loadReader. Nothing is written here; dismiss and
// storeValue do that.
CVSettingsScrollNode::~CVSettingsScrollNode() {
    if (_store) _store->release();
    if (_reader) _reader->release();
}

CVSettingsScrollNode* CVSettingsScrollNode::createView(const engine::Size& size, bool isSubView,
                                                       CV_Scroll_View_Type viewType, const std::string& title,
                                                       const std::string& specifierName, CVSettingsStore* store,
                                                       bool gate) {
    return engine::createWith<CVSettingsScrollNode>([&](CVSettingsScrollNode* page) {
        return page->initView(size, isSubView, viewType, title, specifierName, store, gate);
    });
}

bool CVSettingsScrollNode::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                    const std::string& title, const std::string& specifierName,
                                    CVSettingsStore* store, bool gate) {
    _specifierName = specifierName;
    // Reader and store must be in place before the base class sets up the table, as the row count
    // comes from the one and the shown values from the other.
    loadReader();
    setStore(store);
    return initAsSubViewAndType(size, isSubView, viewType, title, gate);
}

// The new reader is retained before the old one is released. When none can be created _reader
// becomes null, and the page then has no rows.
void CVSettingsScrollNode::loadReader() {
    CVSettingsReader* reader = CVSettingsReader::create(_specifierName);
    if (reader) reader->retain();
    if (_reader) _reader->release();
    _reader = reader;
}

// Retaining first matters when the same store is set again: releasing first could destroy it while
// it is still needed.
void CVSettingsScrollNode::setStore(CVSettingsStore* store) {
    if (store) store->retain();
    if (_store) _store->release();
    _store = store;
}

// A choice made in a pane changes only the store, not the label already on the row, so the page is
// reloaded whenever it is entered.
void CVSettingsScrollNode::onCVEnter() {
    ParentsTable::onCVEnter();
    reload();
    if (engine::ui::ScrollView* view = findScrollView()) view->jumpToTop();
}

void CVSettingsScrollNode::dismiss() {
    if (_store) _store->synchronize();
    CVScrollNode::dismiss();
}

void CVSettingsScrollNode::rebuildIndex() { rowCount = _reader ? static_cast<int>(_reader->numberOfMappedRows()) : 0; }

bool CVSettingsScrollNode::isHeaderAtIndex(long index) {
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
    return _reader && index >= 0 && _reader->isMapperHeaderAtIndex(static_cast<size_t>(index));
}

bool CVSettingsScrollNode::isFooterAtIndex(long index) {
    return _reader && index >= 0 && _reader->isMapperFooterAtIndex(static_cast<size_t>(index));
}

// Tells a stored value from a missing one. A stored "0" or empty text counts as stored, so the
// default does not replace it.
bool CVSettingsScrollNode::isStored(const std::string& key) const { return _store && _store->getValues().count(key) != 0; }

int CVSettingsScrollNode::choiceValue(CVSpecifier* specifier) const {
    const std::string key = specifier->key();
    if (isStored(key)) return _store->integerForKey(key);
    // A schema without a default gives an empty text, which atoi turns into 0.
    return std::atoi(schemaDefault(specifier).c_str());
}

// Null for a row without a specifier, which callers must check: with 7 specifiers, rows 0 to 6
// have one and row 7 does not.
CVSpecifier* CVSettingsScrollNode::specifierAt(long row) const {
    // The closing footer has no specifier of its own.
    if (!_reader || row < 0 || static_cast<size_t>(row) >= _reader->getSpecifiers().size()) return nullptr;
    return _reader->specifierAtIndex(static_cast<size_t>(row));
}

// fillRow uses the reader and the store without testing them, so the table is built only when both
// exist.
void CVSettingsScrollNode::rebuildScrollView() {
    if (!_reader || !_store) {
        CVScrollNode::rebuildScrollView();
        return;
    }
    ParentsTable::rebuildScrollView();
}

std::string CVSettingsScrollNode::initialText(CVSpecifier* specifier) const {
    // The stored value first; the schema's default only while nothing is stored.
    const std::string key = specifier->key();
    // A field that was emptied on purpose stays empty here instead of showing the default again.
    if (isStored(key)) return _store->stringForKey(key);
    return schemaDefault(specifier);
}

void CVSettingsScrollNode::fillRow(int row, CVCellLayout* cell) {
    std::string title = _reader->titleAtIndex(row);
    CVSpecifier* specifier = specifierAt(row);
    // Without a specifier the type is empty, so no type branch matches and the row is left to the
    // header and footer tests.
    const std::string type = specifier ? specifier->type() : "";
    int kind = CV_CellLayout_Type_Plain;
    if (type == kButton) {
        kind = CV_CellLayout_Type_Button;
        cell->setDelegate(this);
    } else if (type == kChildPane) {
        kind = CV_CellLayout_Type_Selector;
        cell->setDelegate(this);
    } else if (type == kTextField) {
        parents::addTextField(cell, initialText(specifier), title, kTextFieldLength, this, kTextFieldZOrder, row);
        // The title has already gone to the text field; clearing it keeps updateCell from
        // receiving it a second time.
        title.clear();
    } else if (type == kMultiValue) {
        parents::addValueLabel(cell, parents::tr(specifier->titleForCurrentValue(choiceValue(specifier))));
        kind = CV_CellLayout_Type_Selector;
        cell->setDelegate(this);
    } else if (type == kToggle) {
        engine::ui::CheckBox* box = parents::addCheckBox(cell, kSwitchTag, 10, isStored(specifier->key()) ? _store->boolForKey(specifier->key()) : specifier->defaultValue(),
                                                         [this](engine::ui::CheckBox* changed) { checkBoxEvent(changed); });
        // The box's tag is the common kSwitchTag by which a touch on the row finds it, so its name
        // carries the row number for checkBoxEvent.
        if (box) box->setName(std::to_string(row));
        kind = CV_CellLayout_Type_Button;
        cell->setDelegate(this);
    } else if (isHeaderAtIndex(row)) {
        kind = CV_CellLayout_Type_Header;
    } else if (isFooterAtIndex(row)) {
        kind = CV_CellLayout_Type_SmallGrey;
    }
    cell->updateCell(row, title, kind);
}

// Needs a store; the callers test for it first.
void CVSettingsScrollNode::storeValue(const std::string& value, const std::string& key) {
    _store->setStringAndForKey(value, key);
    // Written at once, so that no change waits for the page to close.
    _store->synchronize();
}

void CVSettingsScrollNode::checkBoxEvent(engine::ui::CheckBox* box) {
    if (!box || !_reader || !_store) return;
    const std::string& name = box->getName();
    // The name must be a plain row number, because stol throws on text without digits. At most 9
    // digits keeps the value within even a 32-bit long: 999999999 is below 2147483647.
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return;
    CVSpecifier* specifier = specifierAt(std::stol(name));
    if (!specifier) return;
    storeValue(box->isSelected() ? "1" : "0", specifier->key());
}

// Handles the rows whose cells have this page as delegate. Headers, footers and text fields match
// no branch and do nothing.
void CVSettingsScrollNode::tagDidClick(CVCellLayout* cell, int row) {
    if (!cell || row < 0 || !_reader || !_store) return;
    CVSpecifier* specifier = specifierAt(row);
    if (!specifier) return;
    const std::string type = specifier->type();
    if (type == kButton) {
        if (_delegate) _delegate->settingsCellTouched(this, specifier);
    } else if (type == kChildPane) {
        if (specifier->viewControllerClassAsString() == kWebPageClass) {
            openWebPage(row, specifier);
        } else {
            openChildPage(specifier);
        }
    } else if (type == kMultiValue) {
        openChoicePane(row, specifier);
    } else if (type == kToggle) {
        // The row touch flips the box and passes checkBoxEvent along, so it stores the value by
        // the same path as a touch on the box itself.
        parents::flipCheckBox(cell, kSwitchTag, [this](engine::ui::CheckBox* box) { checkBoxEvent(box); });
    }
}

void CVSettingsScrollNode::openWebPage(int row, CVSpecifier* specifier) {
    const std::string path = "html/" + AppMapper::localizeHTML(specifier->file());
    parents::push(this, CVScrollWeb::createSubViewWithType(_panelSize, getViewType(), parents::tr(specifier->title()),
                                                           false, static_cast<unsigned long>(row), "", path));
}

// The child works on the same store and reports button rows to the same delegate, so changes at
// any depth land in one place. It starts one panel width to the right, and is attached only when
// this page has a controller.
void CVSettingsScrollNode::openChildPage(CVSpecifier* specifier) {
    CVSettingsScrollNode* child = createView(_panelSize, true, getViewType(), parents::tr(specifier->title()),
                                             specifier->file(), _store, false);
    if (!child) return;
    child->setSettingsDelegate(_delegate);
    child->setContentSize(getContentSize());
    child->setPosition(_panelSize.width, 0);
    child->setScrollFather(this);
    child->reload();
    if (CVScrollController* controller = getScrollNodeController()) controller->addSubView(child);
}

void CVSettingsScrollNode::openChoicePane(int row, CVSpecifier* specifier) {
    const std::vector<std::string> labels = specifier->multipleTitles();
    std::vector<std::string> pictures;
    const std::string key = specifier->key();
    // Only keys listed through setPictureKeys get pictures, one for each label in the same order;
    // for other keys the list stays empty.
    if (std::find(_pictureKeys.begin(), _pictureKeys.end(), key) != _pictureKeys.end()) {
        for (const std::string& label : labels)
            pictures.push_back("ui/" + AppMapper::pngFileForSettingKey(label) + "-table.png");
    }
    // A negative index is raised to 0, so the first choice is selected; cast directly to unsigned
    // long it would become a huge number.
    const int selected = specifier->indiceForCurrentValue(choiceValue(specifier));
    CVPaneList* pane = CVPaneList::create(_panelSize, parents::tr(specifier->title()), static_cast<unsigned long>(row),
                                          static_cast<unsigned long>(std::max(selected, 0)), labels, pictures,
                                          getViewType());
    if (!pane) return;
    pane->setPaneDelegate(this);
    parents::push(this, pane);
}

// The row is the one given to the pane when it was opened, and the index picks from the values,
// not the titles. With titles "Slow", "Fast" and values "1", "5", index 1 stores "5". An index
// beyond the values stores nothing.
void CVSettingsScrollNode::selectorPaneDid(unsigned long row, unsigned long index) {
    if (!_reader || !_store) return;
    CVSpecifier* specifier = specifierAt(row);
    if (!specifier) return;
    const std::vector<std::string> values = specifier->multipleValues();
    if (index >= values.size()) return;
    storeValue(values[index], specifier->key());
}

// The field's tag is read as its row, so a negative tag is turned away before the lookup. The text
// is stored as it stands, empty text included.
void CVSettingsScrollNode::keyBoardDidWrite(CVKeyboard* field, const std::string& text) {
    if (!field || field->getTag() < 0 || !_reader || !_store) return;
    CVSpecifier* specifier = specifierAt(field->getTag());
    if (!specifier) return;
    storeValue(text, specifier->key());
}
