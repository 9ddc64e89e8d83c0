#include "toolkit/CVPaneList.h"

#include <algorithm>

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"

CVPaneList* CVPaneList::create(const engine::Size& size, const std::string& title, unsigned long paneId,
                               unsigned long selectedIndex, const std::vector<std::string>& labels,
                               const std::vector<std::string>& pictures, CV_Scroll_View_Type viewType) {
    return engine::createWith<CVPaneList>([&](CVPaneList* list) {
        list->_paneId = paneId;
        list->_selectedIndex = selectedIndex;
        list->_labels = labels;
        list->_pictures = pictures;
        list->_hasPictures = !pictures.empty();
        list->_items = list->_hasPictures ? pictures : labels;
        if (!list->initAsSubViewAndType(size, true, viewType, title, false)) return false;
        list->rebuildScrollView();
        return true;
    });
}

void CVPaneList::rebuildScrollView() {
    _goneBack = false;
    CVScrollNode::rebuildScrollView();
    rowCount = static_cast<int>(_items.size());
    engine::ui::ScrollView* view = getScrollView(false);
    engine::Scale9Sprite* content = findContentSprite();
    if (!view || !content) return;
    const float width = _panelSize.width;
    const float innerHeight = std::max(getFullHeight(), content->getContentSize().height);
    view->setInnerContainerSize(engine::Size(width, innerHeight));

    float y = innerHeight;
    for (int i = 0; i < rowCount; ++i) {
        const float height = heightForRowAtIndex(i);
        y -= height;
        CVCellLayout* row = CVCellLayout::create(engine::Size(width, height));
        if (!row) continue;
        row->setPosition(0, y);
        row->setDelegate(this);
        const int kind = static_cast<unsigned long>(i) == _selectedIndex ? CV_CellLayout_Type_Chosen
                                                                         : CV_CellLayout_Type_Choice;
        const std::string title =
            static_cast<size_t>(i) < _labels.size() ? CVLocalization::getString(_labels[i], "") : std::string();
        row->updateCell(i, title, kind);
        if (_hasPictures && static_cast<size_t>(i) < _pictures.size()) {
            if (engine::Sprite* picture = engine::Sprite::create(_pictures[i])) {
                picture->setPosition(CVHelp::cellDecoratorPositionAtLeft(row->getContentSize(), picture->getContentSize()));
                row->addChild(picture, kPictureZOrder, i);
                row->changeLabelPosition(engine::Vec2(picture->getContentSize().width, 0));
            }
        }
        view->addChild(row, kRowZOrder, i);
    }
}

void CVPaneList::tagDidClick(CVCellLayout*, int tag) {
    engine::RefPtr<CVPaneList> keep(this);
    _selectedIndex = static_cast<unsigned long>(tag);
    if (_delegate) _delegate->selectorPaneDid(_paneId, _selectedIndex);
    reload();
}

void CVPaneList::back(bool) {
    if (_goneBack) return;
    _goneBack = true;
    if (CVScrollNode* father = getScrollFather()) father->back(true);
}
