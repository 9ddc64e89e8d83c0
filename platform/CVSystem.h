#pragma once

#include <string>

// Calls into the app's Java side that need no activity: paths, device texts,
// storage state, file tests and listings, the folder separator. A method the
// Java side lacks gives "", false or 0.
class CVSystem {
public:
    static std::string systemName();  // "Android"

    static std::string javaCommunicationTest();
    static std::string externalPath();
    static std::string buildVersionSdk();
    static std::string deviceInfos();
    static int megaFreeOnStorage(const std::string& path);
    static std::string folderSeparator();

    static bool isOkToReadOnExternal();
    static bool isOkToWriteOnExternal();
    static bool fileExists(const std::string& path);
    // Names joined by "<||>" (CVJava::kListSeparator).
    static std::string listDirectory(const std::string& path);
    static std::string listFiles(const std::string& path);
    static std::string listFileAndDirectory(const std::string& path);

    // Stand-ins of another platform: constants, no call.
    static bool createSubFoldersIOS(const std::string& root, const std::string& name, bool flag);
    static void clearDirectoryIOS(const std::string& path);
    static void zipFilePathsIOS(const std::string& paths, const std::string& zipPath);
    static bool unzipFilePathsIOS(const std::string& zipPath, const std::string& folder);
};
