/*
 * Answers the app's Java calls for mail, links, sharing and importing with files and log entries
 * instead of system dialogs. Outgoing mails and shared files land in the outbox and are announced
 * by a notice. An import takes the file named in the settings or else the newest one of the inbox,
 * copies it into the app's folder and reports back through the didImport callback posted to the
 * engine. The handlers hold the side by reference, so it must outlive them.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "host/java/DesktopFiles.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopMail.h"
#include "host/java/DesktopNotice.h"
#include "host/java/DesktopSafeFiles.h"
#include "platform/CVJavaNames.h"

namespace fs = std::filesystem;
using engine::JavaValue;

namespace {

// A missing argument reads as "". The handlers start at index 1, since argument 0 is the context
// or activity object of the Java call.
std::string argText(const std::vector<JavaValue>& args, size_t i) { return i < args.size() ? args[i].asString() : ""; }

bool sendMail(DesktopJavaSide& side, const DesktopMail::Message& message) {
    const std::string path = DesktopMail::writeToFolder(message, side.outboxPath());
    if (path.empty()) {
        engine::log("\n## CVERROR::DesktopJavaSide::sendMail can not write the message");
        side.showNotice(DesktopNotice::kShareFailedNotice, "");
        return false;
    }
    side.logAction("mail " + fs::path(path).filename().string() + " to <" + message.to + ">");
    side.showNotice(DesktopNotice::kMailNotice, path);
    return true;
}

// The newest regular file of the folder that is no link; "" when it holds none.
std::string newestFile(const std::string& folder) {
    std::error_code error;
    std::string newest;
    fs::file_time_type newestTime{};
    // The error_code forms keep an unreadable folder from throwing: the loop ends and the best
    // file seen so far is returned, or "".
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code entryError;
        // is_regular_file looks through a link at its target, so links need the second test.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        const fs::file_time_type time = it->last_write_time(entryError);
        if (entryError) continue;
        // The first file is taken whatever its time, as real times may lie before the default
        // value of newestTime. On equal times the one found first stays.
        if (newest.empty() || time > newestTime) {
            newest = it->path().string();
            newestTime = time;
        }
    }
    return newest;
}

// Copies the file into the import folder, without following a link there.
bool copyForImport(DesktopJavaSide& side, const std::string& source, bool fromInbox, const std::string& folder,
                   std::string& target) {
    // The folder is not created: an import into one that does not exist fails here.
    const DesktopSafeFiles::Folder into = side.openOwnedFolder(folder, false, "importFile");
    if (!into.isOpen()) return false;
    const int from = DesktopFiles::openRegular(source, !fromInbox);
    if (from < 0) return false;
    const std::string name = fs::path(source).filename().string();
    // The descriptor is closed only after writeFile has returned, on success and failure alike,
    // because the callback reads from it.
    const bool ok = DesktopSafeFiles::writeFile(into, name, [from](int to) {
        return DesktopSafeFiles::copyContent(from, to);
    });
    ::close(from);
    // Set even when the copy failed, so the caller may use it only after a true result.
    target = (fs::path(folder) / name).string();
    return ok;
}

// Copies the picked file into the folder and answers through cppDidImport;
// a file that cannot be taken is answered without a type, which the app
// shows as a failed import. False only when there is no file to pick.
bool importInto(DesktopJavaSide& side, const std::string& folder) {
    // A file named in the settings wins; the inbox is searched only without one.
    const bool fromInbox = side.settings().importFile.empty();
    const std::string source = fromInbox ? newestFile(side.inboxPath()) : side.settings().importFile;
    if (source.empty()) {
        side.logAction("import: no file to import");
        return false;
    }
    std::string target;
    // An empty folder name skips the copy and is answered like a failed one.
    const bool copied = !folder.empty() && copyForImport(side, source, fromInbox, folder, target);
    if (!copied) engine::log("\n## CVERROR::DesktopJavaSide::importFile can not take %s", source.c_str());
    else side.logAction("import " + source);
    // After a failure the answer carries the source path with an empty type.
    const std::string path = copied ? target : source;
    const std::string type = copied ? DesktopMail::mimeTypeForFile(target) : "";
    // The closure keeps its own copies of the callback, path and type, so it does not depend on
    // the locals of this call.
    DesktopJavaSide::postToEngine([answer = side.natives().didImport, path, type] {
        if (answer) answer(path, type);
    });
    // True means that an answer was posted, not that the copy worked.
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
        // Arguments 1 to 3 are recipient, subject and body; the two empty texts mean no
        // attachment.
        return JavaValue(sendMail(side, {argText(args, 1), argText(args, 2), argText(args, 3), "", ""}));
    });
    side.registerMethod(cls, "sendReports", "(" + C + S + S + S + ")Z", [&side](const auto& args) {
        const std::string path = argText(args, 1);
        if (path.empty()) return JavaValue(false);
        // The first text is the attachment here and the recipient stays empty. The empty type lets
        // it be guessed from the extension.
        return JavaValue(sendMail(side, {"", argText(args, 2), argText(args, 3), path, ""}));
    });
    side.registerMethod(cls, "sendEmailFile", "(" + C + S + S + S + S + ")Z", [&side](const auto& args) {
        const std::string path = argText(args, 1);
        if (path.empty()) return JavaValue(false);
        // The type sits at index 2, which moves subject and body to 3 and 4, one further than in
        // sendReports.
        return JavaValue(sendMail(side, {"", argText(args, 3), argText(args, 4), path, argText(args, 2)}));
    });
    side.registerMethod(cls, "openIntentUrl", "(" + C + S + ")Z", [&side](const auto& args) {
        // Nothing is opened: the request is only logged and reported as done.
        side.logAction("open " + argText(args, 1));
        return JavaValue(true);
    });
    // Sharing: the file lands in the outbox.
    side.registerMethod(CVJava::kSystemHelp, "exportFile", "(" + A + S + S + ")Z", [&side](const auto& args) {
        const std::string path = argText(args, 1);
        // READ also admits the app's resource folder, so bundled files can be shared.
        if (!side.ownsPath(path, DesktopJavaSide::PathUse::READ, "exportFile")) {
            side.showNotice(DesktopNotice::kShareFailedNotice, "");
            return JavaValue(false);
        }
        // Only the file name is kept, so "/x/y/a.pdf" becomes "a.pdf" in the outbox, and sources
        // of the same name share one target. The name is appended directly, so outboxPath must end
        // with a slash.
        const std::string target = side.outboxPath() + fs::path(path).filename().string();
        if (path.empty() || !DesktopFiles::copyFile(path, target)) {
            engine::log("\n## CVERROR::DesktopJavaSide::exportFile can not share %s", path.c_str());
            side.showNotice(DesktopNotice::kShareFailedNotice, "");
            return JavaValue(false);
        }
        side.logAction("export " + fs::path(path).filename().string() + " " + argText(args, 2));
        side.showNotice(DesktopNotice::kShareNotice, target);
        return JavaValue(true);
    });
    side.registerMethod(CVJava::kSystemHelp, "importFile", "(" + A + S + ")Z",
                        [&side](const auto& args) { return JavaValue(importInto(side, argText(args, 1))); });
}
