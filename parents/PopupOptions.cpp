/*
 * Shows the tracing options as rows and writes changes to the model as their events arrive.
 * Because one row comes and goes with the ink style, the code works with two numberings: rows as
 * shown, used as tags of the controls that report events, and items from the enum, which pick
 * title and behaviour. rebuildIndex has to run before itemAt or rowOf can translate between them.
 * Events come back with a row or a tag, pass through itemAt, and end in a model setter, in several
 * cases followed by a call that announces the change.
 */
#include "parents/PopupOptions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "model/TracingModel.h"
#include "parents/ParentsRows.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVNodeMaker.h"
#include "platform/PXLanguage.h"

namespace {

constexpr int kColorCount = 12;
// The order matches the pictures in fillRow: big, medium and small are 1.0, 0.75 and 0.5. The same
// index selects the segment there and picks the value to save in multiButtonAndDidIndex.
constexpr float kScales[] = {1.0f, 0.75f, 0.5f};
constexpr float kDistances[] = {60.0f, 45.0f, 25.0f};

// Indexed by Item, not by row, so the order has to follow the enum.
const char* const kTitles[PopupOptions::kItemCount] = {
    "Size", "Difficulty", "Style", "Line Color", "Allow Stops Between Points", "Draw only on Model", "Show Model",
    "Tracing Speed", "", "Help", "Child lock this dialog"};

// The segment of a value among three, 1 when none matches.
int segmentOf(float value, const float (&choices)[3]) {
    // Floats are compared with a tolerance: among the scales, 0.5004 still gives 2, while 0.6
    // matches nothing and falls to the middle segment.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(value - choices[i]) < 0.001f) return i;
    }
    return 1;
}

std::string colorPicture(int index) { return engine::format("ui/color/colorButton%i.png", index); }

}  // namespace

PopupOptions* PopupOptions::createAt(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                     const std::string& title, bool gate) {
    return engine::createWith<PopupOptions>(
        [&](PopupOptions* popup) { return popup->initPop(size, isSubView, viewType, title, gate); });
}

// Flag and count have to change together, since itemAt reads both: 10 rows for type 5, 11 for
// other types.
void PopupOptions::rebuildIndex() {
    _withLineColor = TracingModel::shared()->getLayerTracingType() != kParticleType;
    rowCount = _withLineColor ? kItemCount : kItemCount - 1;
}

// Without the colour row, later items move up by one: row 2 is still kStyle, row 3 becomes kStops
// and row 9 kLock, while row 10 is out of range and gives -1.
int PopupOptions::itemAt(long row) const {
    if (row < 0 || row >= rowCount) return -1;
    if (_withLineColor || row < kLineColor) return static_cast<int>(row);
    return static_cast<int>(row) + 1;
}

// The inverse of itemAt: without the colour row, kStops (4) gives row 3 and kLineColor gives -1.
int PopupOptions::rowOf(int item) const {
    if (item < 0 || item >= kItemCount) return -1;
    if (_withLineColor || item < kLineColor) return item;
    return item == kLineColor ? -1 : item - 1;
}

// Percent 50 gives 1000; percents 0 to 2 would give 0 to 40 and are raised to 60, so the speed
// never reaches zero.
float PopupOptions::speedForPercent(int percent) {
    return std::clamp(static_cast<float>(percent) * 2000.0f / 100.0f, 60.0f, 2000.0f);
}

// The fraction is cut off: 1010 gives 50. The lowest speed, 60, gives 3, so a speed chosen at
// percent 0 is shown as 3.
int PopupOptions::percentForSpeed(float speed) { return static_cast<int>(speed * 100.0f / 2000.0f); }

float PopupOptions::sliderWidthForLanguage(int language) {
    return language == PX_Language_German || language == PX_Language_Spanish ? 149.33333f : 234.66667f;
}

void PopupOptions::fillRow(int row, CVCellLayout* cell) {
    TracingModel* model = TracingModel::shared();
    const int item = itemAt(row);
    int kind = CV_CellLayout_Type_Plain;
    switch (item) {
        case kSize:
            addPictures(cell, row, {"ui/tracing-option-big.png", "ui/tracing-option-medium.png",
                                    "ui/tracing-option-small.png"},
                        segmentOf(model->getLayerTracingScale(), kScales));
            break;
        case kDifficulty:
            addPictures(cell, row, {"ui/tracing-dfficulty-1.png", "ui/tracing-dfficulty-2.png",
                                    "ui/tracing-dfficulty-3.png"},
                        segmentOf(model->getLayerUserMaxDistance(), kDistances));
            break;
        case kStyle: {
            const int type = model->getLayerTracingType();
            addPictures(cell, row, {"ui/tracing-option-particles.png", "ui/tracing-option-pen.png"},
                        type == kParticleType ? 0 : 1);
            break;
        }
        case kLineColor:
            addSwatch(cell);
            kind = CV_CellLayout_Type_Selector;
            cell->setDelegate(this);
            break;
        case kStops:
        case kOnModel:
        case kShowModel:
        case kLock: {
            // The chain tests three items by name and leaves kLock to the last branch, so a new
            // switch case needs its own test here or it would show the lock's state.
            const bool on = item == kStops     ? model->getLayerUserTracingMode() != 0
                            : item == kOnModel ? model->getLayerUseCurvePoints()
                            : item == kShowModel ? model->getLayerShowCurveExample()
                                                 : model->getBoolInternalTracingSetting("LockTracingSettings");
            addRowCheckBox(cell, row, 100, on);
            kind = CV_CellLayout_Type_Button;
            cell->setDelegate(this);
            break;
        }
        case kSpeed: addSpeedSlider(cell, row); break;
        case kSpacer: kind = CV_CellLayout_Type_Header; break;
        case kHelp:
            kind = CV_CellLayout_Type_Selector;
            cell->setDelegate(this);
            break;
        default: break;
    }
    cell->updateCell(row, item >= 0 ? parents::tr(kTitles[item]) : "", kind);
    // Has to follow updateCell, which gets the title, and addSpeedSlider, which adds the slider
    // measured here.
    if (item == kSpeed) fitTitleBeforeSlider(cell, row);
}

// A long title ("Vitesse de la démonstration") would run under the speed
// slider: it is made smaller until it ends a padding before the slider.
void PopupOptions::fitTitleBeforeSlider(CVCellLayout* cell, int row) {
    engine::Label* label = cell->getLabel();
    engine::Node* slider = cell->getChildByTag(row);
    if (!label || !slider || label->getParent() != cell) return;
    const float p = CVDevice::shared()->getCellPadding();
    const float room = slider->getBoundingBox().getMinX() - 2 * p;
    const float width = CVHelp::realNodeWidth(label);
    if (room <= 0 || width <= room) return;
    // With padding 10 and a slider starting at 300, the room is 280, so a title 350 wide is scaled
    // by 0.8 and centred at 150. It then runs from 10 to 290, one padding before the slider.
    label->setScale(label->getScale() * room / width);
    label->setPosition(p + CVHelp::realNodeWidth(label) / 2, label->getPositionY());
}

void PopupOptions::addPictures(CVCellLayout* cell, int row, const std::vector<std::string>& pictures, int selected) {
    const engine::Size& size = cell->getContentSize();
    CVMultiButton* button =
        CVMultiButton::createWithImage(pictures, size, engine::Size(size.height, size.height), true);
    if (!button) return;
    button->setButtonSelected(selected);
    button->delegate = this;
    button->setPosition(CVHelp::cellDecoratorPositionAtRight(size, button->getRowSize()));
    cell->addChild(button, 1, row);
}

void PopupOptions::addSwatch(CVCellLayout* cell) {
    const int color = TracingModel::shared()->getIntInternalTracingSetting("lineColors");
    engine::Sprite* swatch = engine::Sprite::create(colorPicture(color));
    if (!swatch) return;
    const engine::Vec2 at = CVHelp::cellDecoratorPositionAtRight(cell->getContentSize(), swatch->getContentSize());
    swatch->setPosition(at.x - 25.6f, at.y);
    cell->addChild(swatch, 100, kSwatchTag);
}

void PopupOptions::addSpeedSlider(CVCellLayout* cell, int row) {
    TracingModel* model = TracingModel::shared();
    engine::ui::Slider* slider = CVNodeMaker::createSlider();
    if (!slider) return;
    slider->setMaxPercent(100);
    slider->setScale9Enabled(true);
    slider->setCapInsets(engine::Rect(0, 0, 0, 0));
    slider->setContentSize(engine::Size(sliderWidthForLanguage(model->getLanguage()), 19.0f));
    slider->setPercent(percentForSpeed(model->getModelLetterTracingSpeed()));
    slider->addEventListener([this](engine::Ref* sender, engine::ui::Slider::EventType type) {
        // Other slider events arrive with released false and are dropped by sliderEvent, so a drag
        // saves the speed once, when the ball is let go.
        sliderEvent(static_cast<engine::ui::Slider*>(sender), type == engine::ui::Slider::EventType::ON_SLIDEBALL_UP);
    });
    slider->setPosition(CVHelp::cellDecoratorPositionAtRight(cell->getContentSize(), slider->getContentSize()));
    cell->addChild(slider, 100, row);
}

void PopupOptions::tagDidClick(CVCellLayout* cell, int row) {
    const int item = itemAt(row);
    if (item == kHelp) {
        openHelp(row, "help-tracing-settings-%s.html");
    } else if (item == kLineColor) {
        loadColorChildPaneWithFatherRow(row);
    } else if (item == kStops || item == kOnModel || item == kShowModel || item == kLock) {
        parents::flipCheckBox(cell, row, [this](engine::ui::CheckBox* box) { checkBoxEvent(box); });
    }
}

void PopupOptions::multiButtonAndDidIndex(engine::Ref* sender, int index) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || index < 0) return;
    TracingModel* model = TracingModel::shared();
    switch (itemAt(button->getTag())) {
        case kSize:
            // kScales has three entries; a larger index would read past its end.
            if (index > 2) return;
            model->setLayerTracingScale(kScales[index]);
            model->traSizeChanged();
            break;
        case kDifficulty:
            if (index > 2) return;
            model->setLayerUserMaxDistance(kDistances[index]);
            model->traSizeChanged();
            break;
        case kStyle:
            model->setLayerTracingType(index == 0 ? kParticleType : kPenType);
            model->traTypeChanged();
            // The new style can add or remove the colour row, so the row mapping is renewed before
            // the page reloads; with the old flag, rows from 3 on would stand for the wrong items.
            rebuildIndex();
            reload();
            break;
        default: break;
    }
}

void PopupOptions::checkBoxEvent(engine::ui::CheckBox* box) {
    if (!box) return;
    TracingModel* model = TracingModel::shared();
    const bool on = box->isSelected();
    switch (itemAt(box->getTag())) {
        case kStops: model->setLayerUserTracingMode(on ? 1 : 0); break;
        case kOnModel: model->setLayerUseCurvePoints(on); break;
        case kShowModel: model->setLayerShowCurveExample(on); break;
        // The lock concerns the dialog, not the tracing, so it returns before
        // traBasicParamChanged.
        case kLock: model->setTracingSettingBool("LockTracingSettings", on); return;
        default: return;
    }
    model->traBasicParamChanged();
}

void PopupOptions::sliderEvent(engine::ui::Slider* slider, bool released) {
    if (!slider || !released) return;
    TracingModel::shared()->setModelLetterTracingSpeed(speedForPercent(slider->getPercent()));
}

void PopupOptions::loadColorChildPaneWithFatherRow(int row) {
    std::vector<std::string> pictures;
    for (int i = 1; i <= kColorCount; ++i) pictures.push_back(colorPicture(i));
    // Stored colours count from 1 and pane indexes from 0: 12 selects 11, and 0 would give -1 but
    // is held at 0.
    const int selected = std::clamp(TracingModel::shared()->getIntInternalTracingSetting("lineColors") - 1, 0,
                                    kColorCount - 1);
    // The row travels with the pane and comes back in selectorPaneDid, which uses it to recognise
    // a line-colour choice.
    CVPaneList* pane = CVPaneList::create(_panelSize, parents::tr("Line Color"), static_cast<unsigned long>(row),
                                          static_cast<unsigned long>(selected), {}, pictures, getViewType());
    if (!pane) return;
    pane->setPaneDelegate(this);
    parents::push(this, pane);
}

void PopupOptions::selectorPaneDid(unsigned long row, unsigned long index) {
    // Pane index 0 is saved as colour 1 and 11 as 12, undoing the subtraction made when the pane
    // was opened; 12 or more is ignored.
    if (itemAt(static_cast<long>(row)) != kLineColor || index >= kColorCount) return;
    TracingModel::shared()->setLineColorIndex(static_cast<int>(index) + 1);
}
