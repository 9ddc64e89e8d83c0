/*
 * Places a web page as the only row of a table, laid out by hand instead of through stackRows.
 * Without a gate the page is built as soon as the base initialisation is done; with one, onCVEnter
 * builds it after the gate has been passed. Either way rebuildScrollView sets _built, which keeps
 * onCVEnter from building the page a second time.
 */
#include "toolkit/CVScrollWeb.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVWebNode.h"

CVScrollWeb* CVScrollWeb::createSubViewWithType(const engine::Size& size, CV_Scroll_View_Type viewType,
                                                const std::string& title, bool gate, unsigned long identifier,
                                                const std::string& remoteAddress, const std::string& localFile) {
    return engine::createWith<CVScrollWeb>([&](CVScrollWeb* web) {
        return web->initAsSubViewAndType(size, true, viewType, title, gate, identifier, remoteAddress, localFile);
    });
}

bool CVScrollWeb::initAsSubViewAndType(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                       const std::string& title, bool gate, unsigned long identifier,
                                       const std::string& remoteAddress, const std::string& localFile) {
    // Stored before the base initialisation, which calls onCVEnter itself when there is no gate.
    _identifier = identifier;
    _remoteAddress = remoteAddress;
    _localFile = localFile;
    if (!CVScrollNode::initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    // Behind a gate the page (and its links) waits for the right answer.
    if (!isInParentCheckin()) rebuildScrollView();
    return true;
}

float CVScrollWeb::heightForRowAtIndex(long) { return getContentSize().height; }

void CVScrollWeb::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    _built = true;
    engine::ui::ScrollView* view = getScrollView(false);
    if (!view) return;
    engine::Scale9Sprite* title = _hasTitle ? getTitleSprite() : nullptr;
    // In a table 400 high with a shorter view the start is 400; a title of 40 lifts it to 440, so
    // the row's bottom lies at 40.
    const float y = getStartY() + (title ? title->getContentSize().height : 0.0f);
    const float height = heightForRowAtIndex(0);
    CVCellLayout* row = CVCellLayout::create(engine::Size(view->getInnerContainerSize().width - 4, height));
    if (!row) return;
    row->setPosition(4, y - height);
    row->updateCell(0, "", CV_CellLayout_Type_Plain);
    const engine::Size viewSize = view->getContentSize();
    // The page takes the view's height, not the row's, so it is no taller than the visible part.
    if (CVWebNode* page = CVWebNode::create(engine::Size(viewSize.width - 4, viewSize.height), _remoteAddress,
                                            _localFile)) {
        row->addChild(page, 0, kWebNodeTag);
    }
    view->addChild(row, kRowZOrder);
}

void CVScrollWeb::onCVEnter() {
    // Only after a gate: a table without one builds its page at creation.
    if (_gatePassed && !_built) rebuildScrollView();
}

void CVScrollWeb::back(bool) {
    // Going back is left to the father; without one the call does nothing.
    if (CVScrollNode* father = getScrollFather()) father->back(true);
}
