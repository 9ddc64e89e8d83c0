/*
 * Draws a grid of style pictures between a header and a footer and passes the touched style to
 * TracingModel. An integer tag ties the steps together: _buttonTags lists the tags to show, the
 * style table gives each its picture and style, and the touch listener hands the tag to
 * fontSelected. The rows are built in onCVEnter, not during init, and their number follows from
 * the count of tags. The panel does not close itself but asks the delegate of its scroll
 * controller to do so.
 */
#include "parents/FontChooser.h"

#include <cmath>

#include "engine/scene/Label.h"
#include "model/TracingModel.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVSound.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVCellLayout.h"
#include "toolkit/CVScrollController.h"

namespace {

// These English texts are also the keys given to CVLocalization, so changing the wording changes
// the lookup.
constexpr const char* kWelcome = "Welcome!";
constexpr const char* kChoosePrompt = "Choose a handwriting style";
constexpr const char* kChangeLater = "You can change the handwriting style later in the Main Settings.";
const engine::Color3B kWelcomeColor(90, 85, 165);

// One entry joins a tag to its picture file and its style. The style is a plain int, so that
// styleForTag can answer -1 for an unknown tag.
struct StyleButton {
    int tag;
    const char* picture;
    int style;
};

// Tags 100 to 108 are the print styles, 200 to 205 the cursive ones.
constexpr StyleButton kStyleButtons[] = {
    {100, "ui/ZB-button.png", PX_FontStyle_ZB},
    {101, "ui/DN-button.png", PX_FontStyle_DN},
    {102, "ui/HWT-button.png", PX_FontStyle_HWT},
    {103, "ui/UK-Button.png", PX_FontStyle_UK},
    {104, "ui/Scandinavia-Button.png", PX_FontStyle_SV},
    {105, "ui/NSW-button.png", PX_FontStyle_NSW},
    {106, "ui/Victoria-button.png", PX_FontStyle_VIC},
    {107, "ui/Victoria2-Button.png", PX_FontStyle_VIC2},
    {108, "ui/French-Button.png", PX_FontStyle_FR},
    {200, "ui/ZB-cursive-button.png", PX_FontStyle_CursiveZB},
    {201, "ui/DN-cursive-button.png", PX_FontStyle_CursiveDN},
    {202, "ui/HWT-cursive-button.png", PX_FontStyle_CursiveHWT},
    {203, "ui/UK-cursive-button.png", PX_FontStyle_CursiveUK},
    {204, "ui/French-cursive-button.png", PX_FontStyle_CursiveFRNoLoop},
    {205, "ui/Jarman-cursive-button.png", PX_FontStyle_CursiveJarman},
};

// Searches the table in order and returns a pointer into it, or nullptr for an unknown tag. The
// table lives as long as the program, so the pointer stays valid.
const StyleButton* findStyleButton(int tag) {
    for (const StyleButton& button : kStyleButtons) {
        if (button.tag == tag) return &button;
    }
    return nullptr;
}

}  // namespace

FontChooser* FontChooser::createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                     const std::string& title, bool gate) {
    return engine::createWith<FontChooser>(
        [&](FontChooser* chooser) { return chooser->initView(size, isSubView, viewType, title, gate); });
}

bool FontChooser::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                           const std::string& title, bool gate) {
    _buttonsPerRow = kButtonsPerRow;
    // Only the six cursive styles are offered by default. A list given through setButtonTags after
    // init replaces them, and the grid follows at the next rebuild.
    _buttonTags = {200, 201, 202, 203, 204, 205};
    return initAsSubViewAndType(size, isSubView, viewType, title, gate);
}

std::string FontChooser::buttonPngForTag(int tag) {
    const StyleButton* button = findStyleButton(tag);
    return button ? button->picture : "ui/ZB-cursive-button.png";
}

int FontChooser::styleForTag(int tag) {
    const StyleButton* button = findStyleButton(tag);
    return button ? button->style : -1;
}

// Rounds the division up, so a partly filled row counts as a row. With three per row, 6 tags give
// (6 + 2) / 3 = 2 rows and 7 tags give 3; no tags give 0, which leaves just the header and footer.
int FontChooser::buttonRows() const {
    const int tags = static_cast<int>(_buttonTags.size());
    return (tags + _buttonsPerRow - 1) / _buttonsPerRow;
}

void FontChooser::onCVEnter() {
    CVScrollNode::onCVEnter();
    rebuildScrollView();
    CVSound::shared()->playLong("sound/choose-font", 0.4f, true, false);
}

// Without a controller or a delegate there is nobody to ask, and the call does nothing.
void FontChooser::dismiss() {
    CVScrollController* controller = getScrollNodeController();
    CVScrollControllerProtocol* host = controller ? controller->getScrollControllerDelegate() : nullptr;
    if (host) host->scrollAskForDismiss();
}

// The picture rows lie between header and footer and are numbered from 1. Two of them put the
// footer at row 3 and make rowCount 4.
void FontChooser::rebuildIndex() {
    _headerRow = 0;
    _footerRow = buttonRows() + 1;
    rowCount = buttonRows() + 2;
}

float FontChooser::heightForRowAtIndex(long row) {
    CVDevice* device = CVDevice::shared();
    if (row == _headerRow) return 1.5f * device->getCellHeaderHeight();
    if (row == _footerRow) return 2.0f * device->getCellFooterHeight();
    return 2.2f * device->getCellHeight();
}

void FontChooser::rebuildScrollView() {
    CVScrollNode::rebuildScrollView();
    // Each row is told apart by _headerRow and _footerRow, so both must match the present number
    // of tags; whatever is neither header nor footer is taken as a picture row.
    stackRows([this](int row, CVCellLayout* cell) {
        if (row == _headerRow) {
            cell->updateCell(row, CVLocalization::getString(kChoosePrompt, ""), CV_CellLayout_Type_Header);
            drawHeader(cell);
        } else if (row == _footerRow) {
            cell->updateCell(row, CVLocalization::getString(kChangeLater, ""), CV_CellLayout_Type_SmallGrey);
        } else {
            cell->updateCell(row, "", CV_CellLayout_Type_Plain);
            drawButtons(row, cell);
        }
    });
}

void FontChooser::drawHeader(CVCellLayout* row) {
    CVDevice* device = CVDevice::shared();
    const std::string welcome = CVLocalization::getString(kWelcome, "");
    engine::Label* label = CVHelp::createSysLabel(welcome);
    if (!label) return;
    label->setSystemFontSize(std::floor(device->getFontSize() * 1.85f));
    label->setColor(kWelcomeColor);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    // The anchor is at the left edge and half the height, so this y is the label's middle. In a
    // row 100 high, a label 40 high is centred at 60 and ends 20 below the top.
    label->setPosition(device->getPadding(), row->getContentSize().height - label->getContentSize().height);
    row->addChild(label, kWelcomeZOrder);
}

void FontChooser::drawButtons(int row, CVCellLayout* cell) {
    const engine::Size size = cell->getContentSize();
    const float columnWidth = size.width / _buttonsPerRow;
    // Picture rows start at 1, hence the subtraction. With three per row, row 2 starts at k = 3,
    // which is tag 203 in the default list. The loop also stops when the tags run out, so the last
    // row may be short.
    size_t k = static_cast<size_t>((row - 1) * _buttonsPerRow);
    for (int j = 0; j < _buttonsPerRow && k < _buttonTags.size(); ++j, ++k) {
        const int tag = _buttonTags[k];
        const std::string picture = buttonPngForTag(tag);
        if (picture.empty()) continue;
        CVButton* button = CVButton::createWithImageAlone(picture, engine::Size::ZERO);
        if (!button) continue;
        button->setScale(CVDevice::shared()->basicButtonScaledHeight(false));
        button->setScaleType(CV_BT_ScaleType_Basic);
        // Centres the picture in its column: a row 900 wide has columns of 300 and centres at 150,
        // 450 and 750.
        button->setPosition(columnWidth * (j + 0.5f), size.height * 0.5f);
        button->setTag(tag);
        // The tag is captured by value because the listener runs long after this loop has ended.
        button->addTouchEventListener([this, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) fontSelected(tag);
        });
        cell->addChild(button, kButtonZOrder);
    }
}

void FontChooser::fontSelected(int tag) {
    if (_styleChosen) return;  // one choice at most
    const int style = styleForTag(tag);
    TracingModel* model = TracingModel::shared();
    // A tag outside the table gives -1 and leaves the model's style as it was, but the choice
    // still counts as made and the panel is asked to close.
    if (style >= 0) model->setFontStyle(static_cast<PX_FontStyle>(style));
    _styleChosen = true;
    model->fontStyleChosen = true;
    dismiss();
}
