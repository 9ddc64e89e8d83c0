/*
 * Shows the stored user names as table rows and leads from them to the edit page or to a change of
 * user. rebuildIndex takes a snapshot of the names into _users and sizes the table from it, and
 * fillRow draws from that snapshot. The row number doubles as the user's index: the buttons
 * capture it and pass it to editUser or selectUser. The add button sits in the title bar, outside
 * the rows, and is therefore put back after each rebuild.
 */
#include "parents/CVUserListNode.h"

#include "engine/scene/Scale9Sprite.h"
#include "parents/CVUserEdit.h"
#include "parents/ParentsRows.h"
#include "platform/AppMapper.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVColors.h"

CVUserListNode* CVUserListNode::createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                           const std::string& title, bool gate) {
    return engine::createWith<CVUserListNode>(
        [&](CVUserListNode* list) { return list->initView(size, isSubView, viewType, title, gate); });
}

bool CVUserListNode::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                              const std::string& title, bool gate) {
    rebuildsOnEnter = false;
    if (!initAsSubViewAndType(size, isSubView, viewType, title, gate)) return false;
    rebuildScrollView();
    return true;
}

bool CVUserListNode::isTableEmpty() const { return AppMapper::getUsers().empty(); }

void CVUserListNode::rebuildIndex() {
    _users = AppMapper::getUsers();
    // An empty store still needs one row for the "No User" text: no users give footer 1 and
    // rowCount 2, while three users give footer 3 and rowCount 4.
    _footerRow = _users.empty() ? 1 : static_cast<int>(_users.size());
    rowCount = _footerRow + 1;
}

void CVUserListNode::rebuildScrollView() {
    ParentsTable::rebuildScrollView();
    addAddButton();
}

void CVUserListNode::addAddButton() {
    engine::Scale9Sprite* bar = hasTitle() ? getTitleSprite() : nullptr;
    if (!bar) return;
    // Removing the earlier button by its tag keeps repeated rebuilds from stacking several in the
    // bar.
    CVHelp::removeByTag(bar, kAddButtonTag);
    CVButton* add = CVButton::createWithImage("cvui/cv-add.png", engine::Size::ZERO, CV_BT_Type_Light);
    if (!add) return;
    add->colorImage(CV_MAIN_UI_COLOR);
    engine::Vec2 at = CVHelp::cellDecoratorPositionAtRight(bar->getContentSize(), add->getBoundingBox().size);
    // The cross takes the right end of the bar, so the add button moves left by the width of the
    // cross.
    if (engine::ui::Button* cross = getDismissCrossButton()) at.x -= cross->getBoundingBox().size.width;
    add->setPosition(at);
    // The index 0 is only a filler, as editUser ignores it when isNew is true.
    parents::onTouchEnded(add, [this] { editUser(0, true); });
    bar->addChild(add, 10, kAddButtonTag);
}

void CVUserListNode::fillRow(int row, CVCellLayout* cell) {
    if (row == _footerRow) {
        cell->updateCell(row, "", CV_CellLayout_Type_SmallGrey);
        return;
    }
    if (_users.empty()) {
        cell->updateCell(row, "No User", CV_CellLayout_Type_Plain);
        return;
    }
    // "Edit" has to be made first, because "Select" is placed relative to it.
    CVButton* edit = parents::addButtonAtRight(cell, parents::tr("Edit"), row, [this, row] { editUser(row, false); });
    parents::addButtonLeftOf(cell, edit, parents::tr("Select"), row, [this, row] { selectUser(row); });
    cell->updateCell(row, _users[row], CV_CellLayout_Type_Plain);
}

void CVUserListNode::editUser(int index, bool isNew) {
    // The names are read afresh instead of from _users. An index outside this list opens the
    // new-user page, just as isNew does.
    const std::vector<std::string> users = AppMapper::getUsers();
    CVUserEdit* page = nullptr;
    if (!isNew && index >= 0 && index < static_cast<int>(users.size())) {
        const std::string& name = users[index];
        page = CVUserEdit::createEditUser(_panelSize, true, CV_Scroll_View_Type_Title, name, false, name,
                                          AppMapper::isRootUser(name));
    } else {
        page = CVUserEdit::createNewUser(_panelSize, true, CV_Scroll_View_Type_Title, parents::tr("New User"), false);
    }
    parents::push(this, page);
}

void CVUserListNode::selectUser(int index) {
    AppMapper::loadUser(index);
    dismiss();
}
