#pragma once

#include <string>

// The answers that differ between editions of the app (this one: cursive).
class AppMapper {
public:
    // Constant answers (AppMapperConstants.cpp).
    static std::string appTitle();
    static std::string bundleAppId();
    static std::string appShortType();
    static std::string appExtension();
    static std::string getBackgroundBase();
    static std::string getSplashBase();
    static std::string getMarketingBackground();
    static std::string getMarketingShortPic();
    static std::string localPolicyUrl();
    static std::string pngFileForSettingKey(const std::string& title);
    static std::string getZipExportMime();
    static std::string getZipExportFileName();
    static std::string getTxtExportFileName();
    static bool preserveCaseForAudio();
};
