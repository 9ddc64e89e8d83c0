#pragma once

#include <string>

// App services over the Java side: the support e-mail, report sending, store
// links, the record permission, and the exchange folders ("export" and
// "import" in the sharable folder, "pdf" in the user folder).
class CVAppHelper {
public:
    // Opens the e-mail composer with an empty subject and the support body.
    static bool sendEmail(const std::string& address);
    static bool sendReports(const std::string& path, const std::string& subject, const std::string& body);
    // "market://details?id=" + the app id.
    static bool doMarketAction(const std::string& appId);
    static bool rateApp(const std::string& appId);
    static bool androidMarket(const std::string& address);
    static void askPermissionAudio();

    // The body of the support e-mail, device and version details included.
    static std::string supportEmailBody();

    static std::string getExportFolderName();
    static std::string getImportFolderName();
    static std::string getPdfFolderName();
    static std::string getExportPath();
    static std::string getImportPath();
    static std::string getPdfPath();
    // Each creates its folder when missing and empties it.
    static void prepareExportPath();
    static void prepareImportPath();
    static void preparePdfPath();

    static std::string getDimissString();
};
