/*
 * Answers the model set's questions about the screen, the app root and letter files by forwarding
 * each to the device or font helper, keeping no values of its own.
 */
#include "letters/CVSvgHelpAppEnvironment.h"

#include "letters/FontHelp.h"
#include "platform/CVDevice.h"

void CVSvgHelpAppEnvironment::install() {
    // Static because CVSvgHelp stores only the pointer, so the object must outlive this call.
    static const CVSvgHelpAppEnvironment environment;
    CVSvgHelp::shared()->setEnvironment(&environment);
}

float CVSvgHelpAppEnvironment::getContentScaleFactor() const { return CVDevice::shared()->getContentScaleFactor(); }

engine::Size CVSvgHelpAppEnvironment::getWinSize() const { return CVDevice::shared()->getWinSize(); }

std::string CVSvgHelpAppEnvironment::getAppRoot() const { return CVDevice::shared()->getAppRoot(); }

std::string CVSvgHelpAppEnvironment::svgForLetter(const std::string& letter, int svgType) const {
    return FontHelp::svgForLetter(letter, svgType);
}

std::string CVSvgHelpAppEnvironment::svgForWord(const std::vector<std::string>& letters, int index) const {
    return FontHelp::svgForWord(letters, index);
}
