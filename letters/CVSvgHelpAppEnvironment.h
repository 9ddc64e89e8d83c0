#pragma once

#include "letters/CVSvgHelp.h"

// The environment of the model set in the app: the screen model of CVDevice
// and the model files of FontHelp for the current style.
class CVSvgHelpAppEnvironment : public CVSvgHelpEnvironment {
public:
    // Makes the app environment the one of CVSvgHelp; called once at start-up.
    static void install();

    float getContentScaleFactor() const override;
    engine::Size getWinSize() const override;
    std::string getAppRoot() const override;
    std::string svgForLetter(const std::string& letter, int svgType) const override;
    std::string svgForWord(const std::vector<std::string>& letters, int index) const override;
};
