/*
 * Gives the desktop Java side its file operations and a Java-like upper-casing.
 * registerDesktopFiles puts handlers for several of them into the side's table; a handler that
 * receives a path has it approved by ownsPath or openOwnedFolder before the disk is touched. The
 * DesktopFiles functions make no such ownership check, so code calling them directly has to do it
 * first. They keep no state between calls, and a file operation that fails answers "", false, -1
 * or 0.
 */
#include "host/java/DesktopFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utf8proc.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopSafeFiles.h"
#include "platform/CVJavaNames.h"

namespace fs = std::filesystem;
using engine::JavaValue;

namespace {

// Upper-case mappings longer than one code point, as Java applies them
// (the unconditional ones of Unicode's special casing).
struct SpecialUpper {
    utf8proc_int32_t cp;
    const char* upper;
};
// utf8proc_toupper maps one code point to one code point, so it can't produce these results.
// toUpper appends the strings unchanged to UTF-8 output, so they have to be UTF-8 too.
constexpr SpecialUpper kSpecialUpper[] = {
    {0x00DF, "SS"},                 // ß
    {0x0149, "\u02BCN"},            // ŉ
    {0x01F0, "J\u030C"},            // ǰ
    {0x0390, "\u0399\u0308\u0301"},  // ΐ
    {0x03B0, "\u03A5\u0308\u0301"},  // ΰ
    {0x0587, "\u0535\u0552"},       // և
    {0x1E96, "H\u0331"}, {0x1E97, "T\u0308"}, {0x1E98, "W\u030A"}, {0x1E99, "Y\u030A"}, {0x1E9A, "A\u02BE"},
    {0xFB00, "FF"}, {0xFB01, "FI"}, {0xFB02, "FL"}, {0xFB03, "FFI"}, {0xFB04, "FFL"}, {0xFB05, "ST"},
    {0xFB06, "ST"},
    {0xFB13, "\u0544\u0546"}, {0xFB14, "\u0544\u0535"}, {0xFB15, "\u0544\u053B"}, {0xFB16, "\u054E\u0546"},
    {0xFB17, "\u0544\u053D"},
};

// Null means the character has no entry here and the one-to-one mapping applies.
const char* specialUpper(utf8proc_int32_t cp) {
    for (const SpecialUpper& entry : kSpecialUpper) {
        if (entry.cp == cp) return entry.upper;
    }
    return nullptr;
}

// Follows links: a link to a folder counts as a folder. An entry that can't be examined, or a link
// whose target is gone, counts as a file.
bool isFolder(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error);
}

// A relative name without "..": what createSubFolders accepts under its root.
bool isSafeRelative(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    // Compares whole path elements, so "a..b" passes while "a/../b" is refused.
    for (const fs::path& element : fs::path(name)) {
        if (element == "..") return false;
    }
    return true;
}

// A missing argument reads as "", which the handlers below then treat like an empty path or text.
std::string argText(const std::vector<JavaValue>& args, size_t i) { return i < args.size() ? args[i].asString() : ""; }

}  // namespace

std::string DesktopFiles::list(const std::string& folder, Listing what) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // The iterator was built with an error code, so a missing or unreadable folder ends up here
    // instead of throwing.
    if (folder.empty() || error) return "";
    // A failed increment also turns the iterator into the end one, so the names read so far are
    // still returned.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const bool folderEntry = isFolder(*it);
        if ((what == Listing::FOLDERS && !folderEntry) || (what == Listing::FILES && folderEntry)) continue;
        names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified. The sort compares bytes, which puts "B" before "a".
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) {
        // Entry names are never empty, so an empty `joined` can only mean that this is the first
        // name.
        if (!joined.empty()) joined += CVJava::kListSeparator;
        joined += name;
    }
    return joined;
}

bool DesktopFiles::isSafeFolderName(const std::string& name) {
    if (!isSafeRelative(name)) {
        engine::log("\n## CVERROR::DesktopFiles::createSubFolders refused %s", name.c_str());
        return false;
    }
    return true;
}

bool DesktopFiles::clearDirectory(const std::string& folder) {
    std::error_code error;
    const fs::path path(folder);
    // An empty path and the file system root are refused before anything is removed.
    if (folder.empty() || path == path.root_path() || !fs::is_directory(path, error)) return false;
    // "dir/" has an empty file name, and testing it with its slash would examine the link's
    // target. parent_path() drops the slash, so the link itself is tested.
    if (fs::is_symlink(path.has_filename() ? path : path.parent_path(), error)) {
        engine::log("\n## CVERROR::DesktopFiles::clearDirectory refused %s: a link", folder.c_str());
        return false;
    }
    bool ok = true;
    for (fs::directory_iterator it(path, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        // A separate error code keeps one failed removal from ending the loop: the other entries
        // are still removed, and the result is false.
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);  // a link is removed, not what it points to
        if (removeError) ok = false;
    }
    return ok && !error;
}

bool DesktopFiles::deleteFile(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a folder can be deleted while a real
    // folder is refused. A file that doesn't exist gives false as well, because remove() reports
    // whether it removed something.
    if (path.empty() || fs::is_directory(fs::symlink_status(path, error))) return false;
    return fs::remove(path, error);
}

// The caller owns the returned descriptor and has to close it. O_NONBLOCK matters only for the
// open itself and is taken off before returning, so later reads behave as usual. O_NOFOLLOW
// concerns the last path element only; links in the folders above it are still followed.
int DesktopFiles::openRegular(const std::string& path, bool followLink) {
    // Without blocking: opening a FIFO for reading would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) return -1;
    struct stat info {};
    // The check is made on the open descriptor, not on the path, so it describes the very file
    // that is returned even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::log("\n## CVERROR::DesktopFiles::openRegular refused %s: no regular file", path.c_str());
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool DesktopFiles::copyFile(const std::string& source, const std::string& destination) {
    // A link is accepted as the source, provided that it leads to a regular file.
    const int from = openRegular(source, true);
    if (from < 0) return false;
    // Written beside the target first (never through a link), so a failed copy leaves no half file.
    const bool ok = DesktopSafeFiles::writeFile(destination, [from](int to) {
        return DesktopSafeFiles::copyContent(from, to);
    });
    ::close(from);
    return ok;
}

// Works one code point at a time: the special table first, then the one-to-one mapping. "straße"
// gives "STRASSE", one character longer than the input.
std::string DesktopFiles::toUpper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
        // An invalid byte is replaced by U+FFFD and skipped alone, so the loop always advances.
        // The bytes 61 FF 62 give "A", U+FFFD, "B".
        if (n <= 0) {
            cp = 0xFFFD;
            n = 1;
        }
        i += static_cast<size_t>(n);
        if (const char* special = specialUpper(cp)) {
            out += special;
            continue;
        }
        // Four bytes is the longest UTF-8 sequence.
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t length = utf8proc_encode_char(utf8proc_toupper(cp), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(length));
    }
    return out;
}

int DesktopFiles::megaFree(const std::string& path) {
    struct statvfs stats {};
    if (path.empty() || statvfs(path.c_str(), &stats) != 0) return 0;
    // Widened before multiplying, so that large disks don't overflow. 262144 available blocks of
    // 4096 bytes give 1024.
    const unsigned long long mega = static_cast<unsigned long long>(stats.f_bavail) * stats.f_frsize / (1024ull * 1024ull);
    // Capped at the largest int. A result of 0 can mean less than one megabyte free as well as a
    // failed query.
    return mega > 0x7FFFFFFFull ? 0x7FFFFFFF : static_cast<int>(mega);
}

// The handlers hold `side` by reference. They are stored in that same object, so a copy of one
// must not be run after the object is gone.
void registerDesktopFiles(DesktopJavaSide& side) {
    const std::string S = CVJAVA_S;
    const std::string A = CVJAVA_A;
    // sharablePath() creates the folder when it is missing, so access() tests a folder that
    // normally exists.
    side.registerMethod(CVJava::kFileHelper, "isExternalStorageReadable", "()Z", [&side](const auto&) {
        return JavaValue(access(side.sharablePath().c_str(), R_OK) == 0);
    });
    side.registerMethod(CVJava::kFileHelper, "isExternalStorageWritable", "()Z", [&side](const auto&) {
        return JavaValue(access(side.sharablePath().c_str(), W_OK) == 0);
    });
    using Use = DesktopJavaSide::PathUse;
    // Answers only for the app's own folders.
    side.registerMethod(CVJava::kFileHelper, "fileExists", "(" + S + ")Z", [&side](const auto& args) {
        std::error_code error;
        const std::string path = argText(args, 0);
        return JavaValue(side.ownsPath(path, Use::READ, "fileExists") && fs::exists(path, error));
    });
    const std::pair<const char*, DesktopFiles::Listing> listings[] = {
        {"listDirectory", DesktopFiles::Listing::FOLDERS}, {"listFiles", DesktopFiles::Listing::FILES}, {"listFileAndDirectory", DesktopFiles::Listing::BOTH}};
    for (const auto& [method, what] : listings) {
        // The loop variables are copied into the handler, which outlives the loop. `method` points
        // to a string literal, so keeping the pointer is enough.
        side.registerMethod(CVJava::kFileHelper, method, "(" + S + ")" + S, [&side, what = what, method = method](
                                                                                 const auto& args) {
            const std::string folder = argText(args, 0);
            return JavaValue(side.ownsPath(folder, Use::READ, method) ? DesktopFiles::list(folder, what) : "");
        });
    }
    side.registerMethod(CVJava::kStringHelp, "toUpper", "(" + S + ")" + S,
                        [](const auto& args) { return JavaValue(DesktopFiles::toUpper(argText(args, 0))); });
    // The whole new path is checked, and made element by element: a link
    // inside the root that points elsewhere is refused, not followed.
    side.registerMethod(CVJava::kSystemHelp, "createSubFolders", "(" + A + S + S + "I)Z", [&side](const auto& args) {
        // Signatures starting with A have their path arguments from index 1 on; argument 0 is not
        // used.
        const std::string root = argText(args, 1);
        const std::string name = argText(args, 2);
        if (root.empty() || !DesktopFiles::isSafeFolderName(name)) return JavaValue(false);
        // A folder that already exists also answers true, since only the opening counts.
        return JavaValue(side.openOwnedFolder((fs::path(root) / name).string(), true, "createSubFolders").isOpen());
    });
    side.registerMethod(CVJava::kSystemHelp, "clearDirectory", "(" + A + S + "I)Z", [&side](const auto& args) {
        const std::string folder = argText(args, 1);
        // The order matters: ownsPath has to agree before anything is removed. WRITE excludes the
        // resource folder, which is owned for reading only.
        return JavaValue(side.ownsPath(folder, Use::WRITE, "clearDirectory") && DesktopFiles::clearDirectory(folder));
    });
    side.registerMethod(CVJava::kSystemHelp, "deleteFile", "(" + A + S + ")Z", [&side](const auto& args) {
        const std::string path = argText(args, 1);
        return JavaValue(side.ownsPath(path, Use::WRITE, "deleteFile") && DesktopFiles::deleteFile(path));
    });
}
