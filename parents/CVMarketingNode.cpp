/*
 * Reads a list of apps from a property list and shows it as a grid. The column count and the
 * filtered list are settled first, since the row count is computed from both; each row then takes
 * its slice of the list by index. Icon and name are separate buttons that end in the same call
 * with the app's bundle.
 */
#include "parents/CVMarketingNode.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "parents/ParentsRows.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "toolkit/CVButton.h"
#include "toolkit/CVCellLayout.h"

namespace {

// A missing key and a value of another type both give an empty string, so callers need only one
// test for unusable entries.
std::string textOf(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found != map.end() && found->second.getType() == engine::Value::Type::STRING ? found->second.asString()
                                                                                         : "";
}

}  // namespace

CVMarketingNode* CVMarketingNode::createView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                                             const std::string& title, bool gate) {
    return engine::createWith<CVMarketingNode>(
        [&](CVMarketingNode* page) { return page->initView(size, isSubView, viewType, title, gate); });
}

bool CVMarketingNode::initView(const engine::Size& size, bool isSubView, CV_Scroll_View_Type viewType,
                               const std::string& title, bool gate) {
    // Read before the table is laid out, which builds the rows.
    CVDevice* device = CVDevice::shared();
    // The later test wins: a tablet starts at 3 columns and other devices at 2, but a portrait
    // layout has 1 on either.
    _columns = 3;
    if (!device->isTablet()) _columns = 2;
    if (device->isPortraitLayout()) _columns = 1;
    readApps();
    return initAsSubViewAndType(size, isSubView, viewType, title, gate);
}

// The list is emptied first, so a missing file or one without an "Applications" array leaves no
// apps and hence no rows.
void CVMarketingNode::readApps() {
    _apps.clear();
    const std::string path = CVFileHelper::pathForFileAndInUserDir(kMarketFile, false);
    if (!CVFileHelper::fileExistAtPath(path)) {
        engine::log("CVMarketingNode: no %s, no other apps to show", kMarketFile);
        return;
    }
    const engine::ValueMap file = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    auto list = file.find("Applications");
    if (list == file.end() || list->second.getType() != engine::Value::Type::VECTOR) return;
    const std::string self = AppMapper::bundleAppId();
    for (const engine::Value& entry : list->second.asValueVector()) {
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const std::string bundle = textOf(entry.asValueMap(), "Bundle");
        // Skips entries without a bundle and the running app itself, also under its id with "free"
        // appended: "a.b" leaves out "a.b" and "a.bfree".
        if (bundle.empty() || CVHelp::stringEquals(bundle, self) || CVHelp::stringEquals(bundle, self + "free"))
            continue;
        _apps.push_back(entry);
    }
}

void CVMarketingNode::rebuildIndex() {
    const int apps = static_cast<int>(_apps.size());
    // Division rounded up, so a partly filled last row counts: 7 apps in 3 columns give (7 + 2) /
    // 3 = 3 rows, and no apps give 0.
    rowCount = (apps + _columns - 1) / _columns;
}

void CVMarketingNode::fillRow(int row, CVCellLayout* cell) {
    cell->updateCell(row, "", CV_CellLayout_Type_Plain);
    for (int column = 0; column < _columns; ++column) {
        // With 7 apps in 3 columns, row 2 shows index 6 and stops at index 7.
        const size_t index = static_cast<size_t>(row * _columns + column);
        if (index >= _apps.size()) break;
        addApp(cell, _apps[index].asValueMap(), column);
    }
}

void CVMarketingNode::addApp(CVCellLayout* cell, const engine::ValueMap& app, int column) {
    const std::string bundle = textOf(app, "Bundle");
    const std::string shortName = textOf(app, "Short");
    const std::string name = textOf(app, "App");
    const float width = cell->getContentSize().width;
    // The middle of the column: a width of 900 with 3 columns gives x = 150, 450 and 750.
    engine::Vec2 at(width / static_cast<float>(_columns) * (static_cast<float>(column) + 0.5f),
                    kRowHeight * 0.5f + 20.0f);
    float iconWidth = 0.0f;
    if (!shortName.empty()) {
        if (CVButton* icon = CVButton::createWithImageAlone("market/" + shortName + ".png", engine::Size::ZERO)) {
            icon->setScaleType(CV_BT_ScaleType_Smaller);
            icon->setPosition(at);
            iconWidth = icon->getContentSize().width;
            // The bundle is captured by value, because the local string is gone by the time of a
            // touch.
            parents::onTouchEnded(icon, [this, bundle] { doMarketForBundle(bundle); });
            cell->addChild(icon, 10);
        }
    }
    if (!name.empty()) {
        if (CVButton* title = CVButton::buttonWithTitle(parents::tr(name), CV_BT_Type_Default)) {
            // Half the icon's width serves as its half height: an icon 120 wide puts the name 65
            // below the centre, no icon puts it 5 below.
            title->setPosition(at.x, at.y - (iconWidth * 0.5f + 5.0f));
            parents::onTouchEnded(title, [this, bundle] { doMarketForBundle(bundle); });
            cell->addChild(title, 100);
        }
    }
}

void CVMarketingNode::doMarketForBundle(const std::string& bundle) { CVAppHelper::doMarketAction(bundle); }
