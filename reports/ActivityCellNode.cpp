/*
 * Lays out one row of the activity list from a saved record. create runs initActCellNode, which
 * keeps a reference to the record, turns its mode, overview and timestamp into texts, and then
 * makes the labels, because the measured width of each label decides where it goes. The texts are
 * worked out once, so a record changed later does not alter a row that is already built.
 */
#include "reports/ActivityCellNode.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "reports/ActivityResult.h"

namespace {

engine::Label* rowLabel(const std::string& text, float size, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "", size);
    label->setColor(colour);
    return label;
}

}  // namespace

ActivityCellNode* ActivityCellNode::create(ActivityResult* record, const engine::Size& size) {
    return engine::createWith<ActivityCellNode>([&](ActivityCellNode* cell) { return cell->initActCellNode(record, size); });
}

ActivityCellNode::~ActivityCellNode() {
    if (_record) _record->release();
}

std::string ActivityCellNode::getTextForMode(const std::string& mode) {
    if (mode == "StepbyStepMode") return CVLocalization::getString("5 Stars Mode");
    if (mode == "FreeMode") return CVLocalization::getString("Free Mode");
    return "Unknow Mode";
}

// Works in letters as CVHelp splits them, not in bytes. The dots come on top of the limit: with
// 40, a text of 41 letters becomes 40 letters plus "...".
std::string ActivityCellNode::shortOverview(const std::string& overview, int limit) {
    if (CVHelp::numberOfLetter(overview) <= limit) return overview;
    std::string cut;
    const std::vector<std::string> letters = CVHelp::lettersOfWord(overview);
    for (int i = 0; i < limit && i < static_cast<int>(letters.size()); ++i) cut += letters[i];
    return cut + "...";
}

bool ActivityCellNode::initActCellNode(ActivityResult* record, const engine::Size& size) {
    // A null record is refused before anything is retained, so the destructor then finds _record
    // still null.
    if (!engine::Node::init() || !record) return false;
    record->retain();
    _record = record;
    setContentSize(size);
    CVDevice* device = CVDevice::shared();
    const float p = device->getCellPadding();
    _modeText = getTextForMode(record->mode);
    _overview = shortOverview(record->getOverview(), device->isTablet() ? 80 : 40);
    _date = CVHelp::dateFromTimeStamp(record->date);
    _hour = CVHelp::hourFromTimeStamp(record->date);

    const engine::Color3B dark(30, 30, 30);
    engine::Label* name = rowLabel(record->name, device->getCellHeaderFontSize() * 1.4f, dark);
    engine::Label* mode = rowLabel(_modeText, device->getCellHeaderFontSize(), engine::Color3B(0, 183, 211));
    engine::Label* overview =
        rowLabel(_overview, device->getFontSize() * (record->mode == "FreeMode" ? 0.6f : 1.0f), dark);
    engine::Label* date = rowLabel(_date, device->getFontSize() * 0.8f, engine::Color3B(101, 101, 101));
    engine::Label* hour = rowLabel(_hour, device->getFontSize() * 0.8f, engine::Color3B(101, 101, 101));

    const float w = size.width, h = size.height;
    // A long name widens the column instead of running into the mode text. With w = 1000, p = 20
    // and a name 100 wide the column is max(144, 100) = 144: the name ends at x = 164 and the mode
    // starts at 184.
    const float column = std::max(0.15f * (w - 2 * p), name->getContentSize().width);
    auto width = [](engine::Label* l) { return l->getContentSize().width; };
    name->setPosition(p + column - width(name) / 2, h / 2);
    mode->setPosition(2 * p + column + width(mode) / 2, 0.7f * h);
    overview->setPosition(2 * p + column + width(overview) / 2, 0.275f * h);
    hour->setPosition(w - p - width(hour) / 2, 0.7f * h);
    date->setPosition(w - p - width(hour) - 20 - width(date) / 2, 0.7f * h);
    for (engine::Label* label : {name, mode, date, hour, overview}) addChild(label, 10);
    return true;
}
