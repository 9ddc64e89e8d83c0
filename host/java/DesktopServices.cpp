#include <filesystem>

#include "engine/base/Log.h"
#include "host/java/DesktopFiles.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopMail.h"
#include "host/java/DesktopNotice.h"
#include "platform/CVJavaNames.h"

namespace fs = std::filesystem;
using engine::JavaValue;

namespace {

std::string argText(const std::vector<JavaValue>& args, size_t i) { return i < args.size() ? args[i].asString() : ""; }

bool sendMail(DesktopJavaSide& side, const DesktopMail::Message& message) {
    const std::string path = DesktopMail::writeToFolder(message, side.outboxPath());
    if (path.empty()) {
        engine::log("\n## CVERROR::DesktopJavaSide::sendMail can not write the message");
        return false;
    }
    side.logAction("mail " + fs::path(path).filename().string() + " to <" + message.to + ">");
    side.showNotice(DesktopNotice::kMailNotice, path);
    return true;
}

// The newest regular file of the folder; "" when it holds none.
std::string newestFile(const std::string& folder) {
    std::error_code error;
    std::string newest;
    fs::file_time_type newestTime{};
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const fs::file_time_type time = it->last_write_time(entryError);
        if (entryError) continue;
        if (newest.empty() || time > newestTime) {
            newest = it->path().string();
            newestTime = time;
        }
    }
    return newest;
}

// Copies the picked file into the folder and answers through cppDidImport.
bool importInto(DesktopJavaSide& side, const std::string& folder) {
    const std::string source = side.settings().importFile.empty() ? newestFile(side.inboxPath())
                                                                  : side.settings().importFile;
    if (source.empty() || folder.empty()) {
        side.logAction("import: no file to import");
        return false;
    }
    if (!side.ownsPath(folder, DesktopJavaSide::PathUse::WRITE, "importFile")) return false;
    const std::string target = (fs::path(folder) / fs::path(source).filename()).string();
    if (!DesktopFiles::copyFile(source, target)) {
        engine::log("\n## CVERROR::DesktopJavaSide::importFile can not copy %s", source.c_str());
        return false;
    }
    side.logAction("import " + source);
    const std::string type = DesktopMail::mimeTypeForFile(target);
    DesktopJavaSide::postToEngine([answer = side.natives().didImport, target, type] {
        if (answer) answer(target, type);
    });
    return true;
}

}  // namespace

// CVServices, and the share and pick actions of CVSystemHelp.
void registerDesktopServices(DesktopJavaSide& side) {
    const std::string S = CVJAVA_S;
    const std::string A = CVJAVA_A;
    const std::string C = CVJAVA_C;
    const char* cls = CVJava::kServices;
    side.registerMethod(cls, "sendAndroidEmail", "(" + C + S + S + S + ")Z", [&side](const auto& args) {
        return JavaValue(sendMail(side, {argText(args, 1), argText(args, 2), argText(args, 3), "", ""}));
    });
    side.registerMethod(cls, "sendReports", "(" + C + S + S + S + ")Z", [&side](const auto& args) {
        const std::string path = argText(args, 1);
        if (path.empty()) return JavaValue(false);
        return JavaValue(sendMail(side, {"", argText(args, 2), argText(args, 3), path, ""}));
    });
    side.registerMethod(cls, "sendEmailFile", "(" + C + S + S + S + S + ")Z", [&side](const auto& args) {
        const std::string path = argText(args, 1);
        if (path.empty()) return JavaValue(false);
        return JavaValue(sendMail(side, {"", argText(args, 3), argText(args, 4), path, argText(args, 2)}));
    });
    side.registerMethod(cls, "openIntentUrl", "(" + C + S + ")Z", [&side](const auto& args) {
        side.logAction("open " + argText(args, 1));
        return JavaValue(true);
    });
    // Sharing: the file lands in the outbox.
    side.registerMethod(CVJava::kSystemHelp, "exportFile", "(" + A + S + S + ")Z", [&side](const auto& args) {
        const std::string path = argText(args, 1);
        if (!side.ownsPath(path, DesktopJavaSide::PathUse::READ, "exportFile")) return JavaValue(false);
        const std::string target = side.outboxPath() + fs::path(path).filename().string();
        if (path.empty() || !DesktopFiles::copyFile(path, target)) {
            engine::log("\n## CVERROR::DesktopJavaSide::exportFile can not share %s", path.c_str());
            return JavaValue(false);
        }
        side.logAction("export " + fs::path(path).filename().string() + " " + argText(args, 2));
        side.showNotice(DesktopNotice::kShareNotice, target);
        return JavaValue(true);
    });
    side.registerMethod(CVJava::kSystemHelp, "importFile", "(" + A + S + ")Z",
                        [&side](const auto& args) { return JavaValue(importInto(side, argText(args, 1))); });
}
