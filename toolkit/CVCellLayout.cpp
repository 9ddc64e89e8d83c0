/*
 * Draws one table row and redraws it in place when its title or kind changes. updateCell() stores
 * the new values and then runs background, row button, decorators and label in that order, finding
 * earlier children by their tags so that they are replaced or kept, not doubled. The title label
 * is created once in initCellLayout() and lives as long as the row, in or out of the node tree. A
 * touch on the row button goes to the delegate with the row and its cell id.
 */
#include "toolkit/CVCellLayout.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "toolkit/CVColors.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVTouch.h"

namespace {

constexpr const char* kSystemFont = "Arial";
constexpr const char* kRowButtonPicture = "cvui/cv-vuikit-square9.png";
constexpr const char* kRowButtonPressedPicture = "cvui/cv-vuikit-square9-over.png";
constexpr const char* kCheckPicture = "cvui/cv-child-select-check.png";
constexpr const char* kUncheckPicture = "cvui/cv-child-select-uncheck.png";
constexpr const char* kSelectorPicture = "cvui/cv-selector-pane.png";
constexpr const char* kInfoPicture = "cvui/cv-info-cell.png";
// The background stands a little right of the row's left edge.
constexpr float kBackgroundX = 64.0f / 15.0f;

// Kinds such as -1 or 12 draw as 1, but _kind keeps the raw value, so code that depends on the
// kind has to come through here.
int effectiveKind(int kind) { return kind >= 0 && kind <= 9 ? kind : CV_CellLayout_Type_Plain; }

bool isClickableKind(int kind) {
    return kind == CV_CellLayout_Type_Button || kind == CV_CellLayout_Type_Choice ||
           kind == CV_CellLayout_Type_Selector;
}

}  // namespace

CVCellLayout::~CVCellLayout() {
    // Balances the retain in initCellLayout(); the label is null if init failed before that.
    if (_label) _label->release();
}

CVCellLayout* CVCellLayout::create(const engine::Size& size) {
    return engine::createWith<CVCellLayout>([&](CVCellLayout* row) { return row->initCellLayout(size); });
}

bool CVCellLayout::initCellLayout(const engine::Size& size) {
    if (!engine::ui::Layout::init()) return false;
    setContentSize(size);
    _label = engine::Label::createWithSystemFont("", kSystemFont, CVDevice::shared()->getFontSize());
    if (!_label) return false;
    // The label is not a child until there is a title, so the row needs its own reference to keep
    // it alive.
    _label->retain();
    return true;
}

bool CVCellLayout::isButton() const { return _delegate && isClickableKind(effectiveKind(_kind)); }

void CVCellLayout::updateCell(int cellId, const std::string& title, int kind) {
    _cellId = cellId;
    _kind = kind;
    _title = title;
    const int k = effectiveKind(kind);
    const engine::Size& size = getContentSize();

    engine::Color3B background = CV_CELLVIEW_BACK_COLOR;
    engine::Color3B labelColor = engine::Color3B::BLACK;
    float labelScale = 1.0f;
    // Leaves 2 units of the row uncovered at the top, which separates it from the next one: a row
    // 60 high gets a background of 58. Kinds 0 and 2 fill the full height.
    float backgroundHeight = size.height - 2;
    if (k == CV_CellLayout_Type_SmallGrey) {
        background = CV_CONTENT_BACK_COLOR;
        labelScale = 0.8f;
        backgroundHeight = size.height;
    } else if (k == CV_CellLayout_Type_Header) {
        removeChildByTag(kCheckMarkTag, true);
        removeChildByTag(kEmptyCircleTag, true);
        background = CV_CONTENT_BACK_COLOR;
        labelColor = CV_ALMOSTDARK_COLOR;
        labelScale = 0.9f;
        backgroundHeight = size.height;
    }
    const engine::Size backgroundSize(backgroundRect().size.width, backgroundHeight);
    updateBackground(background, backgroundSize);
    updateRowButton(backgroundSize);
    // Must run before updateLabel(), since it empties the title for kind 9.
    updateDecorators();
    updateLabel(labelColor, labelScale);

    // Title and decorators are drawn over the row button.
    engine::Vector<engine::Node*> children = getChildren();
    // The loop runs over a copy, because reorderChild may rearrange the row's own list.
    for (engine::Node* child : children) {
        // The row button has this same z-order, so being moved here after it is what puts the
        // others on top. Children added by other code are moved as well.
        if (child->getTag() != kBackgroundTag && child->getTag() != kRowButtonTag) reorderChild(child, kFrontZOrder);
    }
}

engine::Rect CVCellLayout::backgroundRect() const {
    const engine::Size& size = getContentSize();
    // A row 320 wide gives a background from about 4.27 to 314.27.
    return engine::Rect(kBackgroundX, 0, size.width - 10, size.height);
}

void CVCellLayout::updateBackground(const engine::Color3B& color, const engine::Size& size) {
    // Built anew at each call, since colour and height depend on the kind.
    removeChildByTag(kBackgroundTag, true);
    CVLayerColor* layer = CVLayerColor::create(engine::Color4B(color, 255), size.width, size.height);
    if (!layer) return;
    layer->setPosition(kBackgroundX, 0);
    addChild(layer, 0, kBackgroundTag);
}

void CVCellLayout::updateRowButton(const engine::Size& backgroundSize) {
    // The button is made once and keeps its first size. A delegate set after the first
    // updateCell() takes effect at the next one.
    if (!_delegate || !isClickableKind(effectiveKind(_kind)) || getChildByTag(kRowButtonTag)) return;
    engine::ui::Button* button = engine::ui::Button::create(kRowButtonPicture, kRowButtonPressedPicture);
    if (!button) return;
    button->setScale9Enabled(true);
    button->setContentSize(backgroundSize);
    button->setPosition(kBackgroundX + backgroundSize.width / 2, backgroundSize.height / 2);
    // The cell id of this call stays the button's, whatever later calls give.
    const int cellId = _cellId;
    cvOnTouchEnded(button, this, [this, cellId] {
        // The delegate is read at the time of the touch, so one that has been cleared by then is
        // skipped.
        if (_delegate) _delegate->tagDidClick(this, cellId);
    });
    addChild(button, kFrontZOrder, kRowButtonTag);
}

void CVCellLayout::addDecorator(int tag, const std::string& picture, bool tinted) {
    // A redraw with the same kind keeps the decorator it has.
    if (getChildByTag(tag)) return;
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite) return;  // the row is drawn without it
    if (tinted) sprite->setColor(CV_MAIN_UI_COLOR);
    sprite->setPosition(CVHelp::cellDecoratorPositionAtRight(getContentSize(), sprite->getContentSize()));
    addChild(sprite, kDecoratorZOrder, tag);
}

void CVCellLayout::updateDecorators() {
    const int k = effectiveKind(_kind);
    if (k == CV_CellLayout_Type_NoTitle) _title.clear();
    // Kinds 5 and 6 swap circle and check mark, so a row can go from one to the other without
    // showing both.
    if (k == CV_CellLayout_Type_Chosen) {
        removeChildByTag(kEmptyCircleTag, true);
        addDecorator(kCheckMarkTag, kCheckPicture, true);
    } else if (k == CV_CellLayout_Type_Choice) {
        removeChildByTag(kCheckMarkTag, true);
        addDecorator(kEmptyCircleTag, kUncheckPicture, false);
    }
    if (k == CV_CellLayout_Type_Selector) {
        addDecorator(kSelectorTag, kSelectorPicture, false);
    } else {
        removeChildByTag(kSelectorTag, true);
    }
    if (k == CV_CellLayout_Type_Info) {
        addDecorator(kInfoTag, kInfoPicture, true);
    } else {
        removeChildByTag(kInfoTag, true);
    }
}

float CVCellLayout::titleFontSize() {
    float present = _label->getSystemFontSize();
    // Drawn again: start from the size the letter-count rule started from.
    if (_appliedFontSize > 0 && present == _appliedFontSize) present = _baseFontSize;
    // With a base of 20 and 45 letters the size becomes 16. The next draw finds 16, goes back to
    // 20 and gets 16 again, not 12.8.
    _baseFontSize = present;
    const int k = effectiveKind(_kind);
    const int letters = CVHelp::numberOfLetter(_title);
    float factor = 1.0f;
    // Selector titles shrink earlier: at 35 letters the factor is 0.8 for kind 7 and 1.0 for the
    // others.
    if (letters > 40 || (letters > 30 && k == CV_CellLayout_Type_Selector)) factor = 0.8f;
    _appliedFontSize = factor * present;
    return _appliedFontSize;
}

void CVCellLayout::updateLabel(const engine::Color3B& color, float scale) {
    const engine::Size& size = getContentSize();
    const float p = CVDevice::shared()->getCellPadding();
    _label->setTextColor(engine::Color4B(color, 255));
    _label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _label->setPosition(p + size.width / 2, size.height / 2);
    if (_title.empty()) {
        // The label leaves the tree but stays alive through the row's reference, ready for a later
        // title.
        if (_label->getParent() == this) removeChild(_label, true);
        return;
    }
    if (_label->getParent() != this) {
        // The label can have been moved to another node through getLabel(); it must leave that
        // parent before it is added here.
        if (_label->getParent()) _label->removeFromParentAndCleanup(true);
        addChild(_label, kLabelZOrder, kTitleLabelTag);
    }
    _label->setString(_title);

    const int k = effectiveKind(_kind);
    const bool fullWidth = k == CV_CellLayout_Type_Header || k == CV_CellLayout_Type_SmallGrey;
    const float wrapWidth = fullWidth ? size.width : 0.8f * size.width;
    float maxLine = 0.0f;
    if (k == CV_CellLayout_Type_Button) maxLine = 0.8f * size.width;
    if (k == CV_CellLayout_Type_Selector) maxLine = 0.7f * size.width;
    // Comes last, so it overrides the limits above: in a row 320 wide, a selector title wraps at
    // 224, but at 256 once it has more than 80 letters.
    if (CVHelp::numberOfLetter(_title) > 80) maxLine = wrapWidth;
    _label->setMaxLineWidth(maxLine);
    _label->setSystemFontSize(titleFontSize());
    _label->setScale(scale);

    if (k == CV_CellLayout_Type_SmallGrey) {
        _label->setAnchorPoint(engine::Vec2(0, 1));
        _label->setPosition(p, size.height - p / 2);
    } else if (k == CV_CellLayout_Type_Header) {
        _label->setAnchorPoint(engine::Vec2(0, 0));
        _label->setPosition(p, p / 2);
    } else {
        // The width is measured after text, wrapping, font size and scale are set, as it depends
        // on them. With a padding of 10 and a width of 100 the centre is at 60, so the title
        // starts at 10.
        _label->setPosition(p + CVHelp::realNodeWidth(_label) / 2, size.height / 2);
    }
}

void CVCellLayout::changeLabelPosition(const engine::Vec2& offset) {
    const float p = CVDevice::shared()->getCellPadding();
    // Counts on the centred anchor, which updateLabel() replaces for titles of kinds 0 and 2. Call
    // it after updateCell(), which sets the position again. With a padding of 10, a width of 100
    // and an offset of 5 the centre is at 75 and the left edge at 25.
    _label->setPosition(2 * p + CVHelp::realNodeWidth(_label) / 2 + offset.x,
                        getContentSize().height / 2 + offset.y);
}
