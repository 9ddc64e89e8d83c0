#include <utility>

#include "platform/AppHelper.h"
#include "platform/AppMapper.h"
#include "platform/CVNotification.h"
#include "platform/LocalizationHelper.h"

namespace {

std::function<bool(const std::string&, const std::string&)>& importHandler() {
    static std::function<bool(const std::string&, const std::string&)> handler;
    return handler;
}

}  // namespace

void AppMapper::appDidImport(const std::string& path, const std::string& type) {
    if (const auto& handler = importHandler()) handler(path, type);
    // Posted whatever the import did: the model reports its outcome itself.
    CVNotification::shared()->notify(CV_NOTIFICATION_IMPORT_READY);
}

void AppMapper::setImportHandler(std::function<bool(const std::string&, const std::string&)> handler) {
    importHandler() = std::move(handler);
}

std::string AppMapper::getAppIsoLanguage() {
    return AppHelper::getLanguageIsoSuffix(LocalizationHelper::currentLanguage());
}

void AppMapper::updateLoadingIndicator(const std::string&) {}

void AppMapper::spellCheckerDid(const std::string&, bool) {}
