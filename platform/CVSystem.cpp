/*
 * Forwards questions about paths, storage and files to static Java methods and returns the answers
 * unchanged. No activity is passed, so these calls do not depend on CVSystemContext having one.
 * The system name and the functions ending in IOS are answered here without Java.
 */
#include "platform/CVSystem.h"

#include "engine/java/JavaCall.h"
#include "platform/CVJavaNames.h"

using engine::JavaCall;

std::string CVSystem::systemName() { return "Android"; }

std::string CVSystem::javaCommunicationTest() {
    return JavaCall::call<std::string>(CVJava::kPathHelp, "javaCommunicationTest");
}

std::string CVSystem::externalPath() { return JavaCall::call<std::string>(CVJava::kPathHelp, "externalPath"); }

std::string CVSystem::buildVersionSdk() { return JavaCall::call<std::string>(CVJava::kPathHelp, "buildVersionSdk"); }

std::string CVSystem::deviceInfos() { return JavaCall::call<std::string>(CVJava::kPathHelp, "deviceInfos"); }

// A 0 can be a real answer or the default for a method Java lacks; callers cannot tell them apart.
int CVSystem::megaFreeOnStorage(const std::string& path) {
    return JavaCall::call<int>(CVJava::kPathHelp, "megaFreeOnStorage", path);
}

std::string CVSystem::folderSeparator() { return JavaCall::call<std::string>(CVJava::kHelp, "fileSep"); }

bool CVSystem::isOkToReadOnExternal() { return JavaCall::call<bool>(CVJava::kFileHelper, "isExternalStorageReadable"); }

bool CVSystem::isOkToWriteOnExternal() { return JavaCall::call<bool>(CVJava::kFileHelper, "isExternalStorageWritable"); }

bool CVSystem::fileExists(const std::string& path) { return JavaCall::call<bool>(CVJava::kFileHelper, "fileExists", path); }

// The names arrive as one string. CVStr::split drops empty pieces, so an empty answer gives an
// empty list.
std::string CVSystem::listDirectory(const std::string& path) {
    return JavaCall::call<std::string>(CVJava::kFileHelper, "listDirectory", path);
}

std::string CVSystem::listFiles(const std::string& path) {
    return JavaCall::call<std::string>(CVJava::kFileHelper, "listFiles", path);
}

std::string CVSystem::listFileAndDirectory(const std::string& path) {
    return JavaCall::call<std::string>(CVJava::kFileHelper, "listFileAndDirectory", path);
}

// Creates nothing and is true for any arguments; CVSystemContext::createSubFolders is the one that
// asks Java.
bool CVSystem::createSubFoldersIOS(const std::string&, const std::string&, bool) { return true; }

void CVSystem::clearDirectoryIOS(const std::string&) {}

void CVSystem::zipFilePathsIOS(const std::string&, const std::string&) {}

// No archive is opened, so true is no sign of extracted files.
bool CVSystem::unzipFilePathsIOS(const std::string&, const std::string&) { return true; }
