/*
 * Unpacks an archive into one fixed folder below the user root, which is created on demand and
 * emptied before each use.
 */
#include "reports/CVZipHelp.h"

#include "engine/platform/FileUtils.h"
#include "platform/CVDevice.h"
#include "platform/CVSystemContext.h"

namespace {
const char* const kUnzipFolder = "unzipped";
}

std::string CVZipHelp::pathForUnzipping() {
    const std::string root = CVDevice::shared()->getUserRoot();
    // Joined without a separator, so the root has to end with one.
    const std::string path = root + kUnzipFolder;
    if (!engine::FileUtils::getInstance()->isDirectoryExist(path)) CVSystemContext::shared()->createSubFolders(root, kUnzipFolder, false);
    return path;
}

bool CVZipHelp::uncompress(const std::string& archivePath) {
    const std::string folder = pathForUnzipping();
    // Cleared first so that files of an earlier archive don't mix with the new ones.
    CVSystemContext::shared()->clearDirectory(folder, false);
    return CVSystemContext::shared()->unzipFilePaths(archivePath, folder);
}
