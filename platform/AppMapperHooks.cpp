// The edition's hooks: pause and resume, the user operations of the users
// panel, the settings-changed hook and the word-list export and import actions.
#include "engine/base/Log.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVNotification.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"
#include "platform/CVXMLHelp.h"
#include "reports/ProfilesReports.h"

namespace {

constexpr const char* kTextMime = "text/plain";

// The model's users store; nullptr (logged) before the model has started.
CVProfilesReports* usersStore(const char* operation) {
    CVProfilesReports* store = TracingModel::shared()->getProfilesReports();
    if (!store) engine::log("\n## CVERROR::AppMapper::%s no users store", operation);
    return store;
}

// The name made unique among the users, then cleaned of the characters XML
// cannot hold (the users file escapes the others, so "O'Brien" stays as typed).
// The cleaning can give back a name another user has: that one is made unique
// again, so that two users never share one entry. `self` is the user being
// renamed, which may keep its name.
std::string uniqueCleanName(const CVProfilesReports& store, const std::string& name, const std::string& self) {
    std::string cleaned = CVXMLHelp::xmlText(store.createUniqueName(name));
    if (!CVHelp::stringEquals(cleaned, self) && store.hasUserNamed(cleaned)) cleaned = store.createUniqueName(cleaned);
    return cleaned;
}

}  // namespace

// --- Pause and resume -------------------------------------------------------------

void AppMapper::appResume(bool firstStart) {
    TracingModel* model = TracingModel::shared();
    if (firstStart) {
        CVNotification::shared()->notify(CV_NOTIFICATION_BOOTSTRAP);
    } else {
        model->resumeListener();
        CVSound::shared()->resumeBackgroundMusic();
    }
    CVSystemContext::shared()->resumeSystem(firstStart);
    CVNotification::shared()->setAppReady(true);
    model->whenAppReady();
}

void AppMapper::appPause() {
    CVSound::shared()->stopAllSounds();
    CVNotification::shared()->setAppReady(false);
}

// --- Users --------------------------------------------------------------------------

std::vector<std::string> AppMapper::getUsers() {
    CVProfilesReports* store = usersStore("getUsers");
    return store ? store->getUsers() : std::vector<std::string>();
}

bool AppMapper::loadUser(int index) { return TracingModel::shared()->loadUserAtIndex(index); }

bool AppMapper::isRootUser(const std::string& name) {
    CVProfilesReports* store = usersStore("isRootUser");
    return store && store->isRootUser(name);
}

void AppMapper::deleteReports(const std::string& name) {
    if (CVProfilesReports* store = usersStore("deleteReports")) store->deleteReportsFor(name);
}

void AppMapper::deleteUser(const std::string& name) { TracingModel::shared()->deleteUser(name); }

void AppMapper::addUserAndIsCurrentUser(const std::string& name, bool) {
    CVProfilesReports* store = usersStore("addUserAndIsCurrentUser");
    if (!store) return;
    const std::string cleaned = uniqueCleanName(*store, name, "");
    // No user without a name: one of blanks, quotes, ampersands and angle
    // brackets only ("'&'") is no name either.
    if (!AppMapper::hasNameLetter(cleaned)) return;
    store->addUserAndIsCurrentUser(cleaned, true);
}

bool AppMapper::hasNameLetter(const std::string& name) {
    return CVHelp::numberOfLetter(CVHelp::trim(CVXMLHelp::removeForbiddenXMLCharacters(name, false))) > 0;
}

void AppMapper::updateUserName(const std::string& oldName, const std::string& newName) {
    CVProfilesReports* store = usersStore("updateUserName");
    if (!store) return;
    store->updateUserName(oldName, uniqueCleanName(*store, newName, oldName));
}

// --- Settings, exports and imports ------------------------------------------------

void AppMapper::onCVSettingsChange() { TracingModel::shared()->cvSettingsHasBeenUpdated(); }

void AppMapper::doExportZipAction(const std::string&) {
    CVAppHelper::prepareExportPath();
    const std::string path = TracingModel::shared()->prepareZipExport();
    CVSystemContext::shared()->exportFile(path, getZipExportMime());
}

void AppMapper::doExportTxtAction(const std::string&) {
    CVAppHelper::prepareExportPath();
    const std::string path = TracingModel::shared()->prepareTxtExport();
    CVSystemContext::shared()->exportFile(path, kTextMime);
}

void AppMapper::doExportMailAction(const std::string&) {
    CVAppHelper::prepareExportPath();
    const std::string path = TracingModel::shared()->prepareZipExport();
    CVSystemContext::shared()->sendEmailFile(path, getZipExportMime(), "", "");
}

void AppMapper::doImportAction() {
    CVAppHelper::prepareImportPath();
    // The picked file comes back later through the native import entry (appDidImport).
    if (!CVSystemContext::shared()->importFile(CVAppHelper::getImportPath())) {
        TracingModel::shared()->reportNothingToImport();
    }
}

bool AppMapper::hasRateButton() { return TracingModel::shared()->shouldHaveRateButton(); }
