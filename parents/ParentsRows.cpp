/*
 * Offers small builders that place a label, button, check box, text field or icon in a table cell,
 * along with text helpers and the steps between pages. The builders share one pattern: make the
 * widget, give up quietly if it or the cell is null, place it, attach its action and add it under
 * a tag. That tag is how a later call finds or replaces the widget. goBack and push work as a
 * pair, since push records the father that goBack later follows.
 */
#include "parents/ParentsRows.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVHelpAudio.h"
#include "platform/CVLocalization.h"
#include "platform/CVNodeMaker.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVKeyboard.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/CVScrollNode.h"

namespace parents {

namespace {

// These tags mark the decorations within a cell; addSoundIcon uses this one to remove its earlier
// icon.
constexpr int kSoundIconTag = 112;
constexpr int kSoundIconZOrder = 10;
constexpr int kButtonZOrder = 1;
constexpr int kValueLabelTag = 636010;
constexpr int kValueLabelZOrder = 10;
const engine::Color3B kNoRecordingColor{90, 90, 90};

// Puts the value in place of the first "%s" and leaves later ones alone. Text without a "%s" comes
// back unchanged. This is plain text replacement, so a percent sign in the value has no effect.
std::string replaceFirst(const std::string& text, const std::string& value) {
    const size_t at = text.find("%s");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + value + text.substr(at + 2);
}

}  // namespace

std::string tr(const std::string& key) { return CVLocalization::getString(key, ""); }

std::string fill(const std::string& format, const std::string& value) { return replaceFirst(format, value); }

// Fills "%s - %s" with "Letter Sounds" and "a" to give "Letter Sounds - a". A format with a single
// "%s" takes the first value and drops the second.
std::string fill(const std::string& format, const std::string& first, const std::string& second) {
    // The second value goes in after the first, so a "%s" inside the first stays as it is.
    const size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + first + replaceFirst(format.substr(at + 2), second);
}

// Counts letters as CVHelp splits them, not bytes, so a character of several bytes is not cut in
// the middle by the byte count. With a limit of 3, "abc" stays whole and "abcd" becomes "abc...";
// the dots come on top of the limit.
std::string cutToLetters(const std::string& text, int limit) {
    const std::vector<std::string> letters = CVHelp::lettersOfWord(text);
    if (static_cast<int>(letters.size()) <= limit) return text;
    std::string cut;
    for (int i = 0; i < limit; ++i) cut += letters[i];
    return cut + "...";
}

// Runs the action only when a touch ends on the widget, not when it begins, moves or is cancelled.
// The listener owns the action, so anything the action captures by pointer or reference must live
// as long as the widget can be touched.
void onTouchEnded(engine::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) action();
    });
}

namespace {

// The last step shared by the button builders. The button must already have its position, as this
// only attaches the action and adds it to the cell.
CVButton* addButton(CVCellLayout* cell, CVButton* button, int tag, std::function<void()> action) {
    if (!cell || !button) return nullptr;
    onTouchEnded(button, std::move(action));
    cell->addChild(button, kButtonZOrder, tag);
    return button;
}

}  // namespace

CVKeyboard* addTextField(CVCellLayout* cell, const std::string& text, const std::string& placeholder, int maxLength,
                         CVKeyboardProtocol* delegate, int z, int tag) {
    // The field takes its size and origin from the cell's background rectangle, so it covers that
    // area and not the whole cell.
    const engine::Rect area = cell->backgroundRect();
    CVKeyboard* field = CVKeyboard::create(area.size, text, placeholder, maxLength);
    if (!field) return nullptr;
    // Set before the field joins the cell, so that it has its delegate from the start.
    field->delegate = delegate;
    field->setPosition(area.origin);
    cell->addChild(field, z, tag);
    return field;
}

CVButton* addButtonAtRight(CVCellLayout* cell, const std::string& title, int tag, std::function<void()> action) {
    CVButton* button = CVButton::buttonWithTitle(title, CV_BT_Type_Default);
    if (!cell || !button) return nullptr;
    // The bounding box includes the button's scale, which the content size would leave out.
    button->setPosition(CVHelp::cellDecoratorPositionAtRight(cell->getContentSize(), button->getBoundingBox().size));
    return addButton(cell, button, tag, std::move(action));
}

void placeLeftOf(CVButton* second, CVButton* first, float spacer) {
    if (!second || !first) return;
    // Both positions are taken as centres, so the distance is half of each width plus the gap. A
    // first button at x = 500 and 80 wide, a gap of 10 and a second one 100 wide give 500 - (40 +
    // 10 + 50) = 400.
    const float x = first->getPositionX() -
                    (first->getContentSize().width * 0.5f + spacer + second->getContentSize().width * 0.5f);
    second->setPosition(x, first->getPositionY());
}

CVButton* addButtonLeftOf(CVCellLayout* cell, CVButton* first, const std::string& title, int tag,
                          std::function<void()> action) {
    CVButton* button = CVButton::buttonWithTitle(title, CV_BT_Type_Default);
    if (!cell || !button) return nullptr;
    placeLeftOf(button, first, CVDevice::shared()->getButtonSpacer());
    return addButton(cell, button, tag, std::move(action));
}

// Draws the same "Delete" title in two states: an ordinary button that runs ask, or a warning
// button that runs confirm. Nothing is remembered here; the caller keeps the asked flag and
// redraws the row after ask has run.
CVButton* addDeleteButton(CVCellLayout* cell, bool asked, int tag, std::function<void()> ask,
                          std::function<void()> confirm) {
    if (!asked) return addButtonAtRight(cell, tr("Delete"), tag, std::move(ask));
    CVButton* button = CVButton::warningButtonWithTitle(tr("Delete"), engine::Size::ZERO);
    if (!cell || !button) return nullptr;
    button->setPosition(CVHelp::cellDecoratorPositionAtRight(cell->getContentSize(), button->getBoundingBox().size));
    return addButton(cell, button, tag, std::move(confirm));
}

engine::ui::CheckBox* addCheckBox(CVCellLayout* cell, int tag, int z, bool selected,
                                  std::function<void(engine::ui::CheckBox*)> changed) {
    engine::ui::CheckBox* box = CVNodeMaker::createCheckBox();
    if (!cell || !box) return nullptr;
    // The starting state is set before the listener is attached, so it cannot reach the callback
    // as a change.
    box->setSelected(selected);
    box->setPosition(CVHelp::cellDecoratorPositionAtRight(cell->getContentSize(), box->getBoundingBox().size));
    box->addEventListener([changed = std::move(changed)](engine::Ref* sender, engine::ui::CheckBox::EventType) {
        changed(static_cast<engine::ui::CheckBox*>(sender));
    });
    cell->addChild(box, z, tag);
    return box;
}

// Lets code outside the box, such as a touch on its row, switch it. The callback is called here
// directly with the new state already set. The result is false when the cell is null or the tag
// belongs to no check box.
bool flipCheckBox(CVCellLayout* cell, int tag, const std::function<void(engine::ui::CheckBox*)>& changed) {
    auto* box = cell ? dynamic_cast<engine::ui::CheckBox*>(cell->getChildByTag(tag)) : nullptr;
    if (!box) return false;
    box->setSelected(!box->isSelected());
    changed(box);
    return true;
}

void goBack(CVScrollNode* page, bool fromSub) {
    if (!page) return;
    // The flag tells which end of the step this page is on. A leaving page passes false, which
    // calls back(true) on its father; the father then passes true, redraws itself and is shown
    // again. A page without a father stays where it is.
    if (fromSub) {
        // Rebuilt before it is shown, so that changes made on the sub page are already in the
        // rows.
        page->rebuildScrollView();
        if (CVScrollController* controller = page->getScrollNodeController())
            controller->addMainViewAndSubHide(page, true);
    } else if (CVScrollNode* father = page->getScrollFather()) {
        father->back(true);
    }
}

void push(CVScrollNode* page, CVScrollNode* sub) {
    CVScrollController* controller = page ? page->getScrollNodeController() : nullptr;
    if (!sub || !controller) return;
    // The father is set first, so the sub page knows its way back by the time the controller shows
    // it.
    sub->setScrollFather(page);
    controller->addSubView(sub);
}

void addValueLabel(CVCellLayout* cell, const std::string& text) {
    if (!cell) return;
    CVDevice* device = CVDevice::shared();
    // A tablet shows up to 90 letters and other devices up to 60.
    const std::string shown = cutToLetters(text, device->isTablet() ? 90 : 60);
    engine::Label* label =
        engine::Label::createWithSystemFont(shown, "", device->getFontSize() * 0.7f, engine::Size::ZERO,
                                            engine::TextHAlignment::RIGHT);
    if (!label) return;
    const engine::Size& size = cell->getContentSize();
    // The height comes from the label as first measured, and only the width is fixed, at 40
    // percent of the cell: 400 in a cell 1000 wide. The right alignment then works within that
    // width.
    label->setDimensions(size.width * 0.4f, label->getContentSize().height);
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    const engine::Vec2 at = CVHelp::cellDecoratorPositionAtRight(size, label->getContentSize());
    label->setPosition(at.x - 25.6f, at.y);
    cell->addChild(label, kValueLabelZOrder, kValueLabelTag);
}

void addSoundIcon(CVCellLayout* cell, bool recorded, float moveLeft) {
    if (!cell) return;
    // Any earlier icon goes first, so a cell that is marked again shows one icon with the present
    // colour.
    CVHelp::removeByTag(cell, kSoundIconTag);
    engine::Sprite* icon = engine::Sprite::create("cvui/cv-sound.png");
    if (!icon) return;
    engine::Vec2 at = CVHelp::cellDecoratorPositionAtRight(cell->getContentSize(), icon->getContentSize());
    icon->setPosition(at.x - moveLeft, at.y);
    icon->setColor(recorded ? CV_MAIN_UI_COLOR : kNoRecordingColor);
    cell->addChild(icon, kSoundIconZOrder, kSoundIconTag);
}

// Answers true if either of the word's two recordings exists. The name is first brought to its
// file form: accents are replaced, and the case is lowered unless AppMapper says to keep it.
bool hasRecording(const std::string& word) {
    std::string name = CVFileHelper::replaceAccents(word);
    if (!AppMapper::preserveCaseForAudio()) name = CVHelp::toLower(name);
    if (CVFileHelper::fileExistAtPath(CVHelpAudio::userPathForFile(name))) return true;
    // Reached only when the sound itself is absent. The description uses the same name with a
    // suffix, so a word with just a description still counts as recorded.
    const std::string description =
        CVHelpAudio::soundFileForName(name + AppMapper::getDescriptionSuffixForAudio(), false);
    return CVFileHelper::fileExistAtPath(CVFileHelper::pathForFileAndInUserDir(description, true));
}

}  // namespace parents
