/*
 * Packs and unpacks zip archives with libzip, and registers both as Java methods that check the
 * paths first. Packing builds a ".part" file beside the target and renames it over the target once
 * complete. Unpacking keeps a strict order: planEntries checks the whole archive and records what
 * to write, extractEntry writes each planned entry into a temporary folder inside the target, and
 * moveInto renames the top-level names into place. The later steps rely on the normalised names
 * and declared sizes in the plan.
 */
#include "host/java/DesktopZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/WholeFile.h"
#include "host/java/DesktopFiles.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopSafeFiles.h"
#include "platform/CVJavaNames.h"

namespace fs = std::filesystem;
using engine::JavaValue;

namespace {

// Discarding closes the archive without writing changes, so an early return from zipFiles leaves
// no half-made archive behind. A successful zip_close frees the handle itself, and then the
// pointer must be released first.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

void fail(const char* operation, const std::string& what) {
    engine::log("\n## CVERROR::DesktopZip::%s %s", operation, what.c_str());
}

// Empty pieces are dropped. If the separator were "|", "a||b|" would give "a" and "b": the last
// round starts at the end of the text, finds an empty piece and stops.
std::vector<std::string> splitPaths(const std::string& text) {
    std::vector<std::string> paths;
    const std::string separator = CVJava::kListSeparator;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) paths.push_back(piece);
        if (end == std::string::npos) break;
        start = end + separator.size();
    }
    return paths;
}

// Attributes that can't be read count as a link, so the entry is refused. For entries made on Unix
// the file mode sits in the upper 16 bits: 0xA1FF0000 shifted down is 0xA1FF, octal 0120777, a
// symbolic link.
bool isSymlinkEntry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
    if (system != ZIP_OPSYS_UNIX) return false;
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    return S_ISLNK(mode);
}

// One checked entry: its index in the archive, its normalised name and the unpacked size the
// archive declares, which extractEntry holds the data to.
struct Planned {
    zip_uint64_t index;
    std::string name;
    uint64_t size;
    bool folder;
};

// Both limits count bytes, not characters, so a name with accented letters in UTF-8 reaches them
// sooner. The 255 applies to each element between slashes, the 1024 to the whole name.
bool fitsTheDisk(const std::string& name) {
    if (name.size() > 1024) return false;
    for (const fs::path& element : fs::path(name)) {
        if (element.string().size() > 255) return false;
    }
    return true;
}

// The extension is compared exactly: with the default limits "lists.xml" may unpack to 32 MiB,
// while "lists.XML" gets the 4 MiB of any other entry.
uint64_t entryLimit(const std::string& name, const DesktopZip::Limits& limits) {
    const std::string extension = fs::path(name).extension().string();
    return extension == ".xml" ? limits.maxListsEntrySize : limits.maxEntrySize;
}

// Every entry of the archive, checked against the names and the limits; false
// (logged) at the first one that refuses the archive.
bool planEntries(zip_t* archive, const std::string& zipPath, const DesktopZip::Limits& limits,
                 std::vector<Planned>& planned) {
    // The count is negative when libzip reports an error, so the sign is tested before the cast to
    // unsigned.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
        fail("unzip", "too many entries in " + zipPath);
        return false;
    }
    uint64_t total = 0;
    uint64_t packed = 0;
    std::set<std::string> files;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // A stat can succeed with fields left unset; the valid bits tell whether the name and both
        // sizes may be used below.
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
            fail("unzip", "unreadable entry in " + zipPath);
            return false;
        }
        std::string name = stat.name;
        // The name check comes first because it also refuses an empty name, which name.back()
        // below could not take.
        if (!DesktopZip::isSafeEntryName(name) || isSymlinkEntry(archive, i) || !fitsTheDisk(name)) {
            fail("unzip", "refused entry " + name);
            return false;
        }
        const bool isFolder = name.back() == '/';
        // Normalising makes different spellings of one path collide: "a/./b.mp3" and "a/b.mp3"
        // both become "a/b.mp3", and the second is refused. Folder entries may repeat, since
        // opening a folder twice does no harm.
        const std::string normal = fs::path(name).lexically_normal().string();
        if (!isFolder && !files.insert(normal).second) {
            fail("unzip", "refused entry " + name + ": repeated");
            return false;
        }
        total += stat.size;
        packed += stat.comp_size;
        // The ratio counts only above the floor. With the defaults, 2 MiB unpacked from 10 KiB
        // packed is refused, as 100 * 10240 is 1024000 bytes, below 2097152; 900 KiB from the same
        // 10 KiB passes. The max with 1 keeps the limit above zero when nothing is packed. The
        // test runs after each entry, so a size large enough to wrap the total already fails the
        // entry limit.
        if (stat.size > entryLimit(name, limits) || total > limits.maxTotalSize ||
            (total > limits.ratioFloor && total > limits.maxRatio * std::max<uint64_t>(packed, 1))) {
            fail("unzip", "entry too large " + name);
            return false;
        }
        planned.push_back({i, normal, stat.size, isFolder});
    }
    return true;
}

// One entry written into the temporary folder, its folders made on the way.
bool extractEntry(zip_t* archive, const Planned& entry, const DesktopSafeFiles::Folder& temp) {
    const fs::path path(entry.name);
    // A folder entry opens its own path, a file entry its parent. Going through openBelow from the
    // temporary folder's descriptor keeps the work relative to that folder rather than to a full
    // path.
    const DesktopSafeFiles::Folder parent =
        DesktopSafeFiles::openBelow(temp, entry.folder ? path : path.parent_path(), true);
    if (!parent.isOpen()) return false;
    if (entry.folder) return true;
    Entry file(zip_fopen_index(archive, entry.index, 0));
    if (!file) return false;
    // O_EXCL and O_NOFOLLOW make the open fail if the name already exists, even as a link, so
    // nothing is overwritten.
    const int fd = ::openat(parent.fd(), path.filename().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0644);
    if (fd < 0) return false;
    char buffer[64 * 1024];
    uint64_t written = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        // 0 is the regular end of the data, a negative count a read error.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        written += static_cast<uint64_t>(n);
        // More data than the plan declared stops the writing at once, so the limits checked on the
        // declared sizes also hold for the real bytes. A short write counts as a failure and is
        // not resumed.
        if (written > entry.size || ::write(fd, buffer, static_cast<size_t>(n)) != n) {
            ok = false;
            break;
        }
    }
    // Too little data fails as well: the size must match exactly. The close stands first in the
    // return so that it runs even when ok is already false.
    ok = ok && written == entry.size && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The first element of every entry: what moves from the temporary folder.
std::set<std::string> topNames(const std::vector<Planned>& planned) {
    std::set<std::string> names;
    // "lists/a.xml" and "lists/b.xml" both give "lists", so one rename moves the whole folder.
    for (const Planned& entry : planned) names.insert(fs::path(entry.name).begin()->string());
    return names;
}

// Moves the unpacked entries in; anything but a regular file already there
// (a folder, a link) refuses the archive before anything moves.
bool moveInto(const DesktopSafeFiles::Folder& temp, const DesktopSafeFiles::Folder& root,
              const std::set<std::string>& names) {
    for (const std::string& name : names) {
        struct stat info {};
        // AT_SYMLINK_NOFOLLOW looks at the link itself, not at its target. A name that is not
        // there yet makes fstatat fail, which leaves the way free.
        if (::fstatat(root.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode)) {
            fail("unzip", "something is in the way: " + name);
            return false;
        }
    }
    for (const std::string& name : names) {
        // The temporary folder lies inside the target, so this is normally a rename within one
        // file system, without copying. A regular file of the same name is replaced by a file.
        if (::renameat(temp.fd(), name.c_str(), root.fd(), name.c_str()) != 0) return false;
    }
    DesktopSafeFiles::syncFolder(root);
    return true;
}

}  // namespace

// Only whole elements count: "a/../b" is refused, "a..b" is accepted. Empty elements, as in
// "a//b", pass.
bool DesktopZip::isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    size_t start = 0;
    while (start < name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string element = name.substr(start, end - start);
        if (element == "..") return false;
        start = end + 1;
    }
    return true;
}

bool DesktopZip::zipFiles(const std::vector<std::string>& paths, const std::string& zipPath) {
    if (paths.empty() || zipPath.empty()) {
        fail("zipFiles", "nothing to pack into " + zipPath);
        return false;
    }
    const std::string temp = zipPath + ".part";
    std::error_code error;
    // Removes what an interrupted earlier run may have left under the temporary name.
    fs::remove(temp, error);
    int code = 0;
    Archive archive(zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) {
        fail("zipFiles", "can not create " + zipPath);
        return false;
    }
    std::set<std::string> names;
    for (const std::string& path : paths) {
        // Entries carry the bare file name, so "x/a.mp3" and "y/a.mp3" would collide; the second
        // one refuses the whole pack.
        const std::string name = fs::path(path).filename().string();
        if (!fs::is_regular_file(path, error) || !names.insert(name).second) {
            fail("zipFiles", "missing or repeated file " + path);
            return false;
        }
        // Start 0 and length -1 mean the whole file. libzip reads the sources when the archive is
        // closed, so the files must still be there at zip_close.
        zip_source_t* source = zip_source_file(archive.get(), path.c_str(), 0, -1);
        if (!source || zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // Ownership of the source passes to the archive only when the add succeeds; after a
            // failure it must be freed here.
            if (source) zip_source_free(source);
            fail("zipFiles", "can not add " + path);
            return false;
        }
    }
    // The archive is written here. If that fails the handle stays valid, and the closer discards
    // it on return.
    if (zip_close(archive.get()) != 0) {
        fail("zipFiles", "can not write " + zipPath);
        fs::remove(temp, error);
        return false;
    }
    archive.release();  // closed
    // libzip wrote the temporary whole; it is synced and renamed over the archive.
    const int folder = ::open(engine::WholeFile::folderOf(zipPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool committed = engine::WholeFile::commitAt(folder, fs::path(temp).filename().string(),
                                                      fs::path(zipPath).filename().string());
    if (folder >= 0) ::close(folder);
    if (!committed) {
        fail("zipFiles", "can not write " + zipPath);
        fs::remove(temp, error);
        return false;
    }
    return true;
}

bool DesktopZip::unzip(const std::string& zipPath, const std::string& folder, const Limits& limits) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's own records with each other and refuse to
    // open it when they disagree.
    Archive archive(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        fail("unzip", "can not open " + zipPath);
        return false;
    }
    std::vector<Planned> planned;
    if (!planEntries(archive.get(), zipPath, limits, planned)) return false;

    std::error_code error;
    // The error is not tested here: if the folder could not be made, canonical fails on it and
    // root stays closed.
    fs::create_directories(folder, error);
    const fs::path rootPath = fs::canonical(folder, error);
    const DesktopSafeFiles::Folder root = error ? DesktopSafeFiles::Folder() : DesktopSafeFiles::openTrusted(rootPath);
    std::string tempPath = (rootPath / ".unzip-XXXXXX").string();
    // The root is tested first, so mkdtemp is not called without one. It replaces the X's in
    // tempPath itself, which is why the string must be writable and why the real name is read from
    // it afterwards.
    if (!root.isOpen() || !::mkdtemp(tempPath.data())) {
        fail("unzip", "no folder " + folder);
        return false;
    }
    const DesktopSafeFiles::Folder temp =
        DesktopSafeFiles::openBelow(root, fs::path(tempPath).filename(), false);
    bool ok = temp.isOpen();
    for (const Planned& entry : planned) {
        if (!ok) break;
        ok = extractEntry(archive.get(), entry, temp);
        if (!ok) fail("unzip", "can not write " + entry.name);
    }
    ok = ok && moveInto(temp, root, topNames(planned));
    // Runs after success and failure alike: it removes the empty folder or whatever was left
    // unmoved.
    fs::remove_all(tempPath, error);  // links are removed, never followed
    return ok;
}

// CVSystemHelp zipFilePaths and unzipFilePaths.
void registerDesktopZip(DesktopJavaSide& side) {
    const std::string S = CVJAVA_S;
    const std::string A = CVJAVA_A;
    using Use = DesktopJavaSide::PathUse;
    // Every file packed must be the app's own; an archive unpacked must be
    // too, unless it is the file the user picked for an import.
    side.registerMethod(CVJava::kSystemHelp, "zipFilePaths", "(" + A + S + S + ")Z", [&side](const auto& args) {
        // The size is checked before args[2] is read; args[0] is not used. One path that fails
        // ownsPath refuses the whole call before any packing.
        if (args.size() < 3 || !side.ownsPath(args[2].asString(), Use::WRITE, "zipFilePaths")) return JavaValue(false);
        const std::vector<std::string> paths = splitPaths(args[1].asString());
        for (const std::string& path : paths) {
            if (!side.ownsPath(path, Use::READ, "zipFilePaths")) return JavaValue(false);
        }
        return JavaValue(DesktopZip::zipFiles(paths, args[2].asString()));
    });
    side.registerMethod(CVJava::kSystemHelp, "unzipFilePaths", "(" + A + S + S + ")Z", [&side](const auto& args) {
        if (args.size() < 3) return JavaValue(false);
        const std::string zipPath = args[1].asString();
        // The picked import is asked about first, so the ownership check runs only for other
        // archives.
        if (!side.isPickedImport(zipPath) && !side.ownsPath(zipPath, Use::READ, "unzipFilePaths")) {
            return JavaValue(false);
        }
        // The target is made element by element without following a link.
        if (!side.ownsPath(args[2].asString(), Use::WRITE, "unzipFilePaths") ||
            !side.openOwnedFolder(args[2].asString(), true, "unzipFilePaths").isOpen()) {
            return JavaValue(false);
        }
        return JavaValue(DesktopZip::unzip(zipPath, args[2].asString()));
    });
}
