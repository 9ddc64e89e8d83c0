/*
 * Provides two modal hosts that fill themselves with a table while they are being initialised.
 * Each first sets up its modal base, because the scroll controller that receives the table belongs
 * to it, then creates the table at the host's size and hands it over through showAsMainView. The
 * settings host also makes sure a live settings file is in place before it opens a store on it.
 */
#include "CVTest/CVTestModalScroll.h"

#include "CVTest/CVTestScroll.h"
#include "engine/base/Log.h"
#include "model/CVSettingsStore.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "toolkit/CVScrollController.h"

namespace {

// Makes the table the host's main view, placed at the host's right edge
// (where the navigation stack slides it in from).
void showAsMainView(CVModalNode* host, CVScrollNode* table, const engine::Size& size) {
    // A table that could not be created leaves the host open without a main view; the host's own
    // creation still succeeds.
    if (!table || !host->getScrollController()) return;
    table->setPosition(size.width, 0.0f);
    host->getScrollController()->addMainViewAndSubHide(table, false);
}

}  // namespace

CVTestModalScroll* CVTestModalScroll::create(const engine::Size& size) {
    return engine::createWith<CVTestModalScroll>([&](CVTestModalScroll* host) { return host->initTest(size); });
}

bool CVTestModalScroll::initTest(const engine::Size& size) {
    if (!initModalNode(size, "", false)) return false;
    showAsMainView(this, CVTestScrollClassic::createView(size, false, CV_Scroll_View_Type_Title, "CVTestModalScroll",
                                                         false),
                   size);
    return true;
}

CVTestSettingsScroll* CVTestSettingsScroll::create(const engine::Size& size) {
    return engine::createWith<CVTestSettingsScroll>([&](CVTestSettingsScroll* host) { return host->initTest(size); });
}

bool CVTestSettingsScroll::initTest(const engine::Size& size) {
    if (!initModalNode(size, "", false)) return false;
    // Stored before loadSelf, which takes the page size from this member.
    _size = size;
    loadSelf();
    return true;
}

bool CVTestSettingsScroll::prepareLiveSettings() {
    const std::string live = CVFileHelper::pathForFileAndInUserDir("CVSettingsCurrent.plist", true);
    CVHelp::logPath(live);
    // An existing live file ends the work here, so saved settings are not overwritten by the
    // defaults.
    if (CVFileHelper::fileExistAtPath(live)) return true;
    const std::string defaults =
        CVFileHelper::pathForFileAndInUserDir(engine::format("%s/%s.plist", "settings", "CVSettings-defaultValues"),
                                              false);
    CVHelp::logPath(defaults);
    // The copy is tried only if the defaults exist. A failed write also lands here and returns
    // false.
    if (!CVFileHelper::fileExistAtPath(defaults) ||
        !CVFileHelper::saveStringFile(live, CVFileHelper::readStringFile(defaults))) {
        engine::log("  > issue while loading settings!");
        return false;
    }
    return true;
}

void CVTestSettingsScroll::loadSelf() {
    // Runs before the store is created on the same path, so that on first use the store finds the
    // copied defaults.
    prepareLiveSettings();
    const std::string live = CVFileHelper::pathForFileAndInUserDir("CVSettingsCurrent.plist", true);
    CVSettingsStore* store = CVSettingsStore::create(live);
    _page = CVSettingsScrollNode::createView(_size, false, CV_Scroll_View_Type_Title, "CVTestScrollClassic",
                                             "CVSettings", store, false);
    if (!_page) return;
    // The picture keys and the delegate are set before reload, and the filled page is then handed
    // to the controller.
    _page->setPictureKeys({"Font"});
    _page->setSettingsDelegate(this);
    _page->reload();
    showAsMainView(this, _page, _size);
}
