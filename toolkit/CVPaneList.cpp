/*
 * Shows a list of choices as rows, with the chosen one marked, and reports a pick with the pane's
 * id. The row data is stored first, then rebuildScrollView stacks one row per item through
 * drawRow. A click stores the new index, tells the delegate and reloads; going back is handed to
 * the parent scroll node.
 */
#include "toolkit/CVPaneList.h"

#include "engine/scene/Sprite.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"

CVPaneList* CVPaneList::create(const engine::Size& size, const std::string& title, unsigned long paneId,
                               unsigned long selectedIndex, const std::vector<std::string>& labels,
                               const std::vector<std::string>& pictures, CV_Scroll_View_Type viewType) {
    // The fields are filled before the view is initialised and built, because rebuildScrollView
    // and drawRow read them.
    return engine::createWith<CVPaneList>([&](CVPaneList* list) {
        list->_paneId = paneId;
        list->_selectedIndex = selectedIndex;
        list->_labels = labels;
        list->_pictures = pictures;
        list->_hasPictures = !pictures.empty();
        // When pictures are given they set the number of rows, and the labels serve as their
        // captions.
        list->_items = list->_hasPictures ? pictures : labels;
        if (!list->initAsSubViewAndType(size, true, viewType, title, false)) return false;
        list->rebuildScrollView();
        return true;
    });
}

void CVPaneList::rebuildScrollView() {
    // A rebuilt list may go back again; see the check in back.
    _goneBack = false;
    CVScrollNode::rebuildScrollView();
    rowCount = static_cast<int>(_items.size());
    stackRows([this](int i, CVCellLayout* row) { drawRow(i, row); });
}

void CVPaneList::drawRow(int i, CVCellLayout* row) {
    row->setDelegate(this);
    // An index beyond the last row marks none as chosen.
    const int kind =
        static_cast<unsigned long>(i) == _selectedIndex ? CV_CellLayout_Type_Chosen : CV_CellLayout_Type_Choice;
    // Labels are looked up as string table keys; a row without a label gets an empty title.
    const std::string title =
        static_cast<size_t>(i) < _labels.size() ? CVLocalization::getString(_labels[i], "") : std::string();
    row->updateCell(i, title, kind);
    if (!_hasPictures || static_cast<size_t>(i) >= _pictures.size()) return;
    if (engine::Sprite* picture = engine::Sprite::create(_pictures[i])) {
        picture->setPosition(CVHelp::cellDecoratorPositionAtLeft(row->getContentSize(), picture->getContentSize()));
        row->addChild(picture, kPictureZOrder, i);
        // Passes the picture's width as the offset, to make room for the picture at the left of
        // the row.
        row->changeLabelPosition(engine::Vec2(picture->getContentSize().width, 0));
    }
}

void CVPaneList::tagDidClick(CVCellLayout*, int tag) {
    // The delegate may let go of the list during its callback, and reload still needs it
    // afterwards.
    engine::RefPtr<CVPaneList> keep(this);
    _selectedIndex = static_cast<unsigned long>(tag);
    if (_delegate) _delegate->selectorPaneDid(_paneId, _selectedIndex);
    reload();
}

void CVPaneList::back(bool) {
    // Lets a single back through per build, so a second one arriving before the next rebuild does
    // not send the parent back twice.
    if (_goneBack) return;
    _goneBack = true;
    if (CVScrollNode* father = getScrollFather()) father->back(true);
}
