/*
 * Gathers app services that end in calls to CVSystemContext: mail, store links, the record
 * permission and the exchange folders. The folder names and roots are defined once here, and the
 * path getters and prepare methods both build on them. A prepare call empties its folder, so it
 * must come before the new file is written there.
 */
#include "platform/CVAppHelper.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVJavaNames.h"
#include "platform/CVLocalization.h"
#include "platform/CVSystem.h"
#include "platform/CVSystemContext.h"

namespace {

const char* const kFrame = "\n-------------------\n";

// Creates the folder root/name when missing, then empties it.
void prepareFolder(const std::string& root, const std::string& name, const std::string& path) {
    // Creation comes first so that the clearing step has a folder to work on. The path must name
    // the same folder as root plus name, or a different folder would be emptied.
    CVSystemContext::shared()->createSubFolders(root, name, false);
    CVSystemContext::shared()->clearDirectory(path, false);
}

}  // namespace

std::string CVAppHelper::supportEmailBody() {
    CVDevice* device = CVDevice::shared();
    // The leading line breaks leave room for the user's own text above the technical block.
    std::string body = "\n\n\n" + std::string(kFrame);
    body += CVLocalization::getString("Please write in English or French if possible.", "") + "\n";
    body += CVLocalization::getString("Please let these informations for the technical support.", "") + "\n";
    body += CVLocalization::getString("Thank you.", "");
    body += "\n" + AppMapper::bundleAppId() + " v" + device->getVersion();
    body += engine::format("\nandroid: %s", CVSystem::buildVersionSdk().c_str());
    body += "\n" + CVSystem::deviceInfos();
    // One decimal each: a width of 1024 and a height of 768 give " (1024.0x768.0)".
    body += engine::format(" (%.1fx%.1f)", device->sizeWidth(), device->sizeHeight());
    // Language and country are joined by a slash, as in " (fr/CA)".
    body += " (" + engine::Application::getCurrentLanguageCode() + "/" +
            CVSystemContext::shared()->getUserCountry() + ")";
    body += kFrame;
    return body;
}

bool CVAppHelper::sendEmail(const std::string& address) {
    return CVSystemContext::shared()->sendEmail(address, "", supportEmailBody());
}

bool CVAppHelper::sendReports(const std::string& path, const std::string& subject, const std::string& body) {
    return CVSystemContext::shared()->sendReports(path, subject, body);
}

// The "market" scheme is handled by the store app, so the result depends on an installed app that
// accepts such links.
bool CVAppHelper::doMarketAction(const std::string& appId) {
    return CVSystemContext::shared()->openIntentUrl(engine::format("market://details?id=%s", appId.c_str()));
}

bool CVAppHelper::rateApp(const std::string& appId) { return doMarketAction(appId); }

bool CVAppHelper::androidMarket(const std::string& address) {
    return CVSystemContext::shared()->openIntentUrl(address);
}

void CVAppHelper::askPermissionAudio() { CVSystemContext::shared()->requestPermission(CVJava::kPermissionRecordAudio); }

std::string CVAppHelper::getExportFolderName() { return "export"; }

std::string CVAppHelper::getImportFolderName() { return "import"; }

std::string CVAppHelper::getPdfFolderName() { return "pdf"; }

std::string CVAppHelper::getExportPath() {
    return CVHelp::addSlashToPath(CVDevice::shared()->getSharableRoot()) + getExportFolderName();
}

std::string CVAppHelper::getImportPath() {
    return CVHelp::addSlashToPath(CVDevice::shared()->getSharableRoot()) + getImportFolderName();
}

// Uses the writable path, not the sharable root of the other two folders; preparePdfPath must keep
// the same root.
std::string CVAppHelper::getPdfPath() {
    return CVHelp::addSlashToPath(CVFileHelper::getWritablePath()) + getPdfFolderName();
}

// Files of an earlier export are removed here, so a path handed out before this call may no longer
// point to a file.
void CVAppHelper::prepareExportPath() {
    prepareFolder(CVDevice::shared()->getSharableRoot(), getExportFolderName(), getExportPath());
}

// Run before the import picker opens, so that what is found in the folder afterwards belongs to
// the new import.
void CVAppHelper::prepareImportPath() {
    prepareFolder(CVDevice::shared()->getSharableRoot(), getImportFolderName(), getImportPath());
}

void CVAppHelper::preparePdfPath() {
    prepareFolder(CVFileHelper::getWritablePath(), getPdfFolderName(), getPdfPath());
}

std::string CVAppHelper::getDimissString() { return CVLocalization::getString("Ok", ""); }
