// The edition's answers taken at each call from the app model and the
// language helpers.
#include "engine/base/Log.h"
#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/LocalizationHelper.h"

std::string AppMapper::getSampleHtml() {
    return engine::format("html/help-main-settings-%s.html", LocalizationHelper::getLanguageSuffix().c_str());
}

std::string AppMapper::localForParentUrl() { return LocalizationHelper::getForParentsUrl(true); }

std::string AppMapper::localizeHTML(const std::string& name) { return LocalizationHelper::localizeHTML(name); }

std::string AppMapper::getAppIsoLanguage() { return TracingModel::shared()->getLanguageCodeFromLanguage(); }

bool AppMapper::isHardParentCheck() {
    return TracingModel::shared()->getHeavyProcessBoolCVSetting("ComplexParentalGate", true);
}
