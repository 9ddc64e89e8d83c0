/*
 * Hosts the main settings page over a values file in the user's directory and offers a reset of
 * the step-by-step values. Creation makes sure the file exists, opens a store on it and builds the
 * page around that store. Touching the reset entry opens a yes/no alert; its dismissal comes back
 * to this node, and a confirmed one merges the defaults into the file, gives the page a new store
 * and notifies the model.
 */
#include "parents/SettingsNode.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/CVSettingsHelper.h"
#include "model/CVSettingsStore.h"
#include "model/CVSpecifier.h"
#include "model/TracingModel.h"
#include "parents/ParentsRows.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "toolkit/CVAlertNode.h"

SettingsNode* SettingsNode::create(const engine::Size& size) {
    return engine::createWith<SettingsNode>([&](SettingsNode* node) { return node->initSettings(size); });
}

bool SettingsNode::initSettings(const engine::Size& size) {
    if (!initModalNode(size, "", false)) return false;
    loadSelf();
    return _page != nullptr;
}

void SettingsNode::loadSelf() {
    const bool lock = TracingModel::shared()->getHeavyProcessBoolCVSetting("ChildLockSettings", true);
    const std::string path = CVFileHelper::pathForFileAndInUserDir(kCurrentSettingsFile, true);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // On first use the file is written before the store opens it, from the bundled defaults or
    // with an empty text when no path to them is found.
    if (!CVFileHelper::fileExistAtPath(path)) {
        const std::string defaults = CVSettingsHelper::bundlePathForPlist("CVSettings-defaultValues");
        files->writeStringToFile(defaults.empty() ? "" : files->getStringFromFile(defaults), path);
    }
    CVSettingsStore* store = CVSettingsStore::create(path);
    _page = CVSettingsScrollNode::createView(_panelSize, false, CV_Scroll_View_Type_Title,
                                             parents::tr("Main Settings"), "CVSettings", store, lock);
    if (!_page) return;
    _page->setPictureKeys({});
    _page->setSettingsDelegate(this);
    getScrollController()->addMainViewAndSubHide(_page, false);
}

void SettingsNode::onCVEnter() {
    if (_page) _page->reload();
}

void SettingsNode::settingsCellTouched(CVSettingsScrollNode*, CVSpecifier* specifier) {
    if (!specifier || specifier->key() != "ResetStepByStep") return;
    // Removes an alert that is still open, so repeated touches do not pile up alerts.
    CVHelp::removeByTag(this, kResetAlertTag);
    CVYesNoNode* alert = CVYesNoNode::create(parents::tr("Reset ?"), parents::tr("Cancel"), parents::tr("Reset"),
                                             parents::tr("Reset 5 Stars Mode parameters ?"), false);
    if (!alert) return;
    alert->delegate = this;
    addChild(alert, 20, kResetAlertTag);
}

void SettingsNode::dismissByViewNode(engine::Node* node) {
    auto* alert = dynamic_cast<CVYesNoNode*>(node);
    if (alert && alert->getTag() == kResetAlertTag && alert->hasSuccess()) doResetSteps();
}

void SettingsNode::doResetSteps() {
    engine::ValueMap current = CVSettingsHelper::currentPlistValues();
    // Defaults win for their own keys and the other current values stay: {a: 1, b: 2} with the
    // default {b: 0} becomes {a: 1, b: 0}.
    for (const auto& [key, value] : CVSettingsHelper::stepByStepDefaultValues()) current[key] = value;
    const std::string path = CVFileHelper::userPathForFile(kCurrentSettingsFile);
    if (!engine::FileUtils::getInstance()->writeToFile(current, path)) {
        engine::log("CVERROR::SettingsNode::doResetSteps can't write to file !!");
    }
    if (_page) {
        // The page's earlier store was created before this write, so a new one is made from the
        // file.
        _page->setStore(CVSettingsStore::create(path));
        _page->reload();
    }
    TracingModel::shared()->cvSettingsHasBeenUpdated();
}
