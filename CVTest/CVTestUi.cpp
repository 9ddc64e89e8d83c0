/*
 * Runs a catalogue of buttons that open sample panels over a parent layer. resetDraw builds two
 * columns from static tables, and a tap writes the entry's status text and then either calls a
 * member function or passes a key to testUi. Most panels go into the parent layer under one shared
 * tag, which is how removePanel finds the one to close before the next opens. A few modals are
 * added to the catalogue itself or without that tag. Buttons are laid out in the background's
 * coordinates and the status label in the node's own, so the visible origin has to be added when
 * passing from one to the other.
 */
#include "CVTest/CVTestUi.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "CVTest/CVTestBackground.h"
#include "CVTest/CVTestCells.h"
#include "CVTest/CVTestLayer.h"
#include "CVTest/CVTestList.h"
#include "CVTest/CVTestModalScroll.h"
#include "CVTest/CVTestScroll.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "toolkit/CVAlertNode.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVLayerColor.h"
#include "toolkit/CVModalNode.h"
#include "toolkit/CVPopupNode.h"
#include "toolkit/CVRecordButton.h"
#include "toolkit/CVScrollController.h"
#include "toolkit/CVWebView.h"
#include "toolkit/PanelFactory.h"

namespace {

constexpr int kPanelZOrder = 200;
constexpr int kSampleZOrder = 12;
constexpr int kButtonZOrder = 10;
const engine::Size kRecordButtonSize(160.0f, 28.0f);

// The sample table of a host key, with its title; null for the keys that are
// not a hosted sample.
using SampleMaker = std::function<CVScrollNode*(const engine::Size&)>;

// The popup flag selects the host. For a modal host, testUi does not read the anchor sign and
// popup type, so those entries hold 0.
struct HostedSample {
    const char* key;
    bool popup;
    float anchorSign;  // +1: anchored at (p, p); -1: at (-p, p)
    int popupType;
    SampleMaker make;
};

template <class Table>
SampleMaker sample(const char* title) {
    // The closure keeps the title as a pointer, so the text has to outlive it; the table below
    // passes string literals.
    return [title](const engine::Size& size) {
        return Table::createView(size, false, CV_Scroll_View_Type_Title, title, false);
    };
}

const HostedSample* hostedSample(const std::string& key) {
    // Being static, the table stays alive after the call, so the returned pointer remains valid. A
    // key has to match exactly, and an unknown one gives null.
    static const HostedSample kSamples[] = {
        {"CVModalNode", false, 0, 0, sample<CVTestScroll>("Title CVTestScroll")},
        {"CVPopupNode", true, 1, 0, sample<CVTestScroll>("Title CVTestScroll")},
        {"CVModalNode Classic", false, 0, 0, sample<CVTestScrollClassic>("CVTestScrollClassic")},
        {"CVPopupNode Classic", true, 1, 0, sample<CVTestScrollClassic>("CVTestScrollClassic")},
        {"CVPopupNode Cells", true, -1, 1, sample<CVTestCells>("CVPopup Right Cells")},
        {"simple_list_view", true, -1, 1, sample<CVTestList>("CVPopup Right Cells")},
    };
    for (const HostedSample& entry : kSamples) {
        if (key == entry.key) return &entry;
    }
    return nullptr;
}

std::string localised(const char* key) { return CVLocalization::getString(key, ""); }

// Makes the table the host's main view, placed at the modal table width.
void setMainView(CVScrollController* controller, engine::Node* view) {
    auto* table = dynamic_cast<CVScrollNode*>(view);
    // Besides a missing controller, this catches a panel that is not a scroll node: the host then
    // stays without a main view.
    if (!controller || !table) return;
    table->setPosition(CVDevice::shared()->getModalTableSize().width, 0.0f);
    controller->addMainViewAndSubHide(table, false);
}

}  // namespace

CVTestUi* CVTestUi::create(engine::Node* layer) {
    return engine::createWith<CVTestUi>([layer](CVTestUi* ui) { return ui->initWithLayer(layer); });
}

bool CVTestUi::initWithLayer(engine::Node* layer) {
    if (!engine::Node::init()) return false;
    CVDevice* device = CVDevice::shared();
    setContentSize(device->getWinSize());
    _parentLayer = layer;
    if (CVLayerColor* background = CVLayerColor::create({255, 255, 255, 10}, device->sizeWidth(),
                                                        device->sizeHeight())) {
        addChild(background, 0, kBackgroundTag);
    }
    // The label has to be added before setLabelString runs, because that method looks it up by its
    // tag.
    if (engine::Label* label = CVHelp::createSysLabel("")) {
        label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        addChild(label, 1, kStatusLabelTag);
    }
    setLabelString("");
    return true;
}

void CVTestUi::resetDraw() {
    CVDevice* device = CVDevice::shared();
    setContentSize(device->getWinSize());
    // Comes first because the columns, the record button and the status label all measure their
    // gaps with it. A device padding of 20 gives a spacing of 2.
    _spacing = device->getPadding() / 10;
    engine::Node* background = getChildByTag(kBackgroundTag);
    if (!background) return;
    // The background covers the visible area; what it holds stands in its own coordinates.
    resetTestBackground(background, device->getWinSize(), device->getOrigin());

    // Static because the touch handlers keep references to these entries long after this method
    // has returned.
    static const Entry kLeft[] = {
        {"Alert", "CVAlertNode test", &CVTestUi::showAlert},
        {"YesNo", "CVYesNoNode test", &CVTestUi::showYesNo},
        {"RateAlert", "CVRateAlert test", &CVTestUi::showRateAlert},
        {"Web Offline", "WebNode OFF test", &CVTestUi::showWebOffline},
        {"Web Online", "WebNode ON test", &CVTestUi::showWebOnline},
        {"ForParent", "CVForParent test", &CVTestUi::showForParent},
        {"Settings", "CVSettings test", &CVTestUi::showSettings},
        {"Export", "CVExport test", &CVTestUi::showExport},
        {"Import", "CVImport test", &CVTestUi::showImport},
    };
    // No entry here has a member function, so a tap sends the key to testUi.
    static const Entry kRight[] = {
        {"ModalNode", "CVModalNode test", nullptr, "CVModalNode"},
        {"PopupNode", "CVPopupNode test", nullptr, "CVPopupNode"},
        {"ModalNode Classic", "CVModalNode Classic test", nullptr, "CVModalNode Classic"},
        {"PopupNode Classic", "CVPopupNode Classic test", nullptr, "CVPopupNode Classic"},
        {"PopupNode Cells", "CVPopupNode Cells", nullptr, "CVPopupNode Cells"},
        {"TestModalScroll", "CVTestModalScroll", nullptr, "CVTestModalScroll"},
        {"Simple list view", "Simple list view", nullptr, "simple_list_view"},
    };
    // Made just to be measured: its height sets the row pitch of both columns, and it is not added
    // to the background. If it cannot be made, the height counts as 0.
    CVButton* first = CVButton::buttonWithTitle(kLeft[0].title, 0);
    const float pitch = (first ? first->getContentSize().height : 0.0f) + _spacing;
    const float leftTop = addColumn(kLeft, std::size(kLeft), true, pitch);
    addColumn(kRight, std::size(kRight), false, pitch);

    // The record button takes the row under the left column.
    if (CVRecordButton* record = CVRecordButton::create(kRecordButtonSize)) {
        // The centre of the slot after the last left entry. With a top of 600, buttons 30 high and
        // a pitch of 32, it is 600 - 15 - 32 * 9 = 297.
        const float centreY = leftTop - (first ? first->getContentSize().height / 2 : 0.0f) - pitch * std::size(kLeft);
        // Its own size: the title ("Enregistrer") can make it wider than asked.
        const engine::Size size = record->getContentSize();
        record->setPosition(_spacing + size.width / 2, centreY);
        background->addChild(record, kButtonZOrder);
        // Converts to the node's coordinates by adding the visible origin. For a centre of 297, a
        // button 28 high and a spacing of 2, the status text starts at 281 above that origin.
        _statusTop = device->getOrigin().y + centreY - size.height / 2 - _spacing;
    }
    // Writes the same text again, since this is what moves the label to the new position.
    setLabelString(currentStatus());
}

// Works in two passes, because whether the column must move down for the back button depends on
// its full width, known only once its buttons are measured. Returns the top it used, from which
// resetDraw finds the row for the record button.
float CVTestUi::addColumn(const Entry* entries, size_t count, bool left, float pitch) {
    engine::Node* background = getChildByTag(kBackgroundTag);
    if (!background) return 0.0f;
    const float width = CVDevice::shared()->sizeWidth();
    std::vector<CVButton*> buttons;
    float widest = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        CVButton* button = CVButton::buttonWithTitle(entries[i].title, 0);
        // Null buttons are stored too, so that the index still matches the entry in the second
        // pass.
        buttons.push_back(button);
        if (button) widest = std::max(widest, button->getContentSize().width);
    }
    const float columnLeft = left ? _spacing : width - _spacing - widest;
    const float top = columnTop(columnLeft, columnLeft + widest);
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        CVButton* button = buttons[i];
        if (!button) continue;
        const engine::Size size = button->getContentSize();
        // Left buttons share their left edge and right buttons their right edge, whatever their
        // widths.
        const float x = left ? _spacing + size.width / 2 : width - _spacing - size.width / 2;
        // The slot follows the entry's index, so a button that could not be made leaves a gap and
        // the others keep their places.
        button->setPosition(x, top - size.height / 2 - pitch * static_cast<float>(i));
        // Captures the entry by reference, so a table passed to addColumn must live as long as its
        // buttons.
        button->addTouchEventListener([this, &entry](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            // The status is written before the action runs, so it names the chosen test even if no
            // panel opens.
            setLabelString(entry.status);
            if (entry.action) {
                (this->*entry.action)();
            } else {
                testUi(entry.key);
            }
        });
        background->addChild(button, kButtonZOrder);
    }
    return top;
}

// The top of a column from `left` to `right` (the background's coordinates):
// the visible top, or under the harness's back button when the column meets it.
float CVTestUi::columnTop(float left, float right) const {
    CVDevice* device = CVDevice::shared();
    const engine::Vec2 origin = device->getOrigin();
    const engine::Rect back = CVTestLayer::backButtonBox();
    const float top = device->sizeHeight();
    // The back button's box is in world coordinates, so the column is shifted by the origin for
    // the comparison. An empty box does not count, nor do edges that merely touch.
    const bool meets = back.size.width > 0 && origin.x + left < back.getMaxX() && back.getMinX() < origin.x + right;
    // With an origin of 0, a spacing of 2 and a back button whose bottom is at 560, an overlapping
    // column starts at 558. The minimum keeps it from rising above the visible area.
    return meets ? std::min(top, back.getMinY() - origin.y - _spacing) : top;
}

void CVTestUi::setLabelString(const std::string& text) {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kStatusLabelTag));
    if (!label) return;
    // The text is set before the size is read, because the position depends on it. The left edge
    // stays four spacings from the visible origin and the top edge at the status line, so longer
    // text grows to the right and further lines grow downwards.
    label->setString(text);
    const engine::Size size = label->getContentSize();
    const engine::Vec2 origin = CVDevice::shared()->getOrigin();
    label->setPosition(origin.x + 4 * _spacing + size.width / 2, _statusTop - size.height / 2);
}

std::string CVTestUi::currentStatus() const {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kStatusLabelTag));
    return label ? label->getString() : std::string();
}

void CVTestUi::removePanel() {
    // Reaches just a direct child of the parent layer with the panel tag. Modals added to the
    // catalogue itself or without this tag stay open.
    if (_parentLayer) _parentLayer->removeChildByTag(kPanelTag, true);
}

// Takes a null panel, so callers can pass the result of a create call directly. The delegate and
// name are in place before the panel joins the layer.
void CVTestUi::showPanel(CVViewNode* panel, const std::string& name) {
    if (!panel || !_parentLayer) return;
    panel->delegate = this;
    if (!name.empty()) panel->setName(name);
    _parentLayer->addChild(panel, kPanelZOrder, kPanelTag);
}

void CVTestUi::showAlert() {
    removePanel();
    showPanel(CVAlertNode::create("Title of the alert", "Ok", "Hey !\nYou are in the CVAlertNode\nCheck the ok button",
                                  false),
              "Alert Node");
}

void CVTestUi::showYesNo() {
    removePanel();
    showPanel(CVYesNoNode::create("Title", "NO", "YES", "Hey !\nYou are in the CVYesNoNode\nCheck the Yes/No buttons",
                                  false),
              "Yes No Node");
}

void CVTestUi::showRateAlert() {
    removePanel();
    showPanel(CVRateAlert::create(), "Rate Alert");
}

void CVTestUi::showWeb(const std::string& address, const std::string& localPage) {
    removePanel();
    CVWebView* web = CVWebView::create("Web View", "dismiss string", address, localPage);
    if (!web) return;
    showPanel(web, "Web Node");
    // Called by hand once the view is in the layer; the other panels shown through showPanel get
    // no such call here.
    web->onCVEnter();
}

void CVTestUi::showWebOffline() { showWeb("", AppMapper::getSampleHtml()); }

void CVTestUi::showWebOnline() { showWeb(kOnlineAddress, ""); }

void CVTestUi::showForParent() { showModalPanel(PanelKind::ParentsMenu, localised("For Parents"), false, kPanelTag); }

// A modal on the catalogue itself whose main view is a panel of another area.
void CVTestUi::showModalPanel(PanelKind kind, const std::string& title, bool gate, int tag) {
    CVDevice* device = CVDevice::shared();
    CVModalNode* modal = CVModalNode::createModalNode(device->getModalTableSize(), "", false);
    if (!modal) return;
    modal->delegate = this;
    // Goes into this node and not the parent layer, so removePanel does not find it even when it
    // carries the panel tag.
    addChild(modal, kPanelZOrder, tag);
    PanelArgs args;
    args.size = device->getModalTableSize();
    args.title = title;
    // The caller decides on the gate: the parents' menu passes false and the marketing panel true.
    args.gate = gate;
    args.delegate = this;
    setMainView(modal->getScrollController(), PanelFactory::make(kind, args));
}

void CVTestUi::showSettings() {
    if (!_parentLayer) return;
    if (CVTestSettingsScroll* settings = CVTestSettingsScroll::create(CVDevice::shared()->getModalTableSize())) {
        settings->delegate = this;
        // Added without a tag, at a lower z-order than the tagged panels in the same layer.
        _parentLayer->addChild(settings, kSampleZOrder);
    }
}

// Returns null both when the popup cannot be made and when there is no layer to hold it, so a
// caller needs a single test before filling it.
CVPopupNode* CVTestUi::popupAt(const engine::Vec2& anchor, int popupType) {
    CVPopupNode* popup = CVPopupNode::createPopupNode(CVDevice::shared()->getModePopupSize(), anchor, true,
                                                      popupType, "");
    if (!popup || !_parentLayer) return nullptr;
    popup->delegate = this;
    _parentLayer->addChild(popup, kPanelZOrder, kPanelTag);
    return popup;
}

// Export (mode 0) and import (mode 1) panels in a popup at the right edge;
// the picked file is copied into the app's import folder, as the parents'
// import does (never into the user folder, where it could replace a file of
// the user's and would stay for ever).
void CVTestUi::showExchange(int mode, const std::string& title) {
    const float p = CVDevice::shared()->getPadding();
    CVPopupNode* popup = popupAt(engine::Vec2(-p, p), 1);
    if (!popup) return;
    PanelArgs args;
    args.size = CVDevice::shared()->getModePopupSize();
    args.title = title;
    args.mode = mode;
    // Import needs a target folder, which is prepared before its path is handed on as the name.
    // Export leaves the name at its default.
    if (mode != 0) {
        CVAppHelper::prepareImportPath();
        args.name = CVAppHelper::getImportPath();
    }
    args.delegate = this;
    setMainView(popup->getScrollController(), PanelFactory::make(PanelKind::ExportImport, args));
}

void CVTestUi::showExport() { showExchange(0, localised("Export")); }

void CVTestUi::showImport() { showExchange(1, localised("Import")); }

// Closes the open tagged panel first, so even an unknown key has that effect. After that the key
// is matched against the one self-filling modal and then against the table of hosted samples.
void CVTestUi::testUi(const std::string& key) {
    removePanel();
    CVDevice* device = CVDevice::shared();
    // This modal creates its own main view during initialisation, so it needs no entry in the
    // sample table and no setMainView call.
    if (key == "CVTestModalScroll") {
        if (CVTestModalScroll* modal = CVTestModalScroll::create(device->getModalTableSize())) {
            modal->delegate = this;
            if (_parentLayer) _parentLayer->addChild(modal, kSampleZOrder);
        }
        return;
    }
    const HostedSample* entry = hostedSample(key);
    if (!entry || !_parentLayer) return;
    const float p = device->getPadding();
    CVScrollController* controller = nullptr;
    engine::Size size;
    if (entry->popup) {
        // The sign picks the side: with a padding of 20, +1 gives the anchor (20, 20) and -1 gives
        // (-20, 20).
        CVPopupNode* popup = popupAt(engine::Vec2(entry->anchorSign * p, p), entry->popupType);
        if (!popup) return;
        controller = popup->getScrollController();
        size = device->getModePopupSize();
    } else {
        CVModalNode* modal = CVModalNode::createModalNode(device->getModalTableSize(), "", false);
        if (!modal) return;
        modal->delegate = this;
        _parentLayer->addChild(modal, kPanelZOrder, kPanelTag);
        controller = modal->getScrollController();
        size = device->getModalTableSize();
    }
    // The table is made last, at the size of the host chosen above, so an early return on a failed
    // host leaves no table behind.
    setMainView(controller, entry->make(size));
}

// Has its own tag, so it can be told apart from the parents' menu, which is also a child of this
// node.
void CVTestUi::showMarketing() { showModalPanel(PanelKind::Marketing, localised("Other Apps"), true, kMarketingTag); }
