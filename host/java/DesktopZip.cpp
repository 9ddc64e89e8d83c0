#include "host/java/DesktopZip.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/base/Log.h"
#include "host/java/DesktopFiles.h"
#include "host/java/DesktopJavaSide.h"
#include "platform/CVJavaNames.h"

namespace fs = std::filesystem;
using engine::JavaValue;

namespace {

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

bool isSymlinkEntry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
    if (system != ZIP_OPSYS_UNIX) return false;
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    return S_ISLNK(mode);
}

// True when the path, once its existing part is resolved, lies inside the folder.
bool staysInside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (error) return false;
    auto f = folder.begin();
    auto p = resolved.begin();
    for (; f != folder.end() && !f->empty(); ++f, ++p) {
        if (p == resolved.end() || *p != *f) return false;
    }
    return true;
}

// One entry written to a temporary file beside its target, then renamed.
bool extractEntry(zip_t* archive, zip_uint64_t index, const fs::path& target, uint64_t size, uint64_t limit) {
    Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry) return false;
    const fs::path temp = fs::path(target).concat(".part");
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    char buffer[64 * 1024];
    uint64_t written = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
        if (n < 0) { ok = false; break; }
        if (n == 0) break;
        written += static_cast<uint64_t>(n);
        if (written > size || written > limit) { ok = false; break; }
        out.write(buffer, n);
    }
    out.close();
    std::error_code error;
    ok = ok && out && written == size && DesktopFiles::syncFile(temp.string());
    if (ok) fs::rename(temp, target, error);
    if (!ok || error) {
        fs::remove(temp, error);
        return false;
    }
    return true;
}

}  // namespace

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
    fs::remove(temp, error);
    int code = 0;
    Archive archive(zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) {
        fail("zipFiles", "can not create " + zipPath);
        return false;
    }
    std::set<std::string> names;
    for (const std::string& path : paths) {
        const std::string name = fs::path(path).filename().string();
        if (!fs::is_regular_file(path, error) || !names.insert(name).second) {
            fail("zipFiles", "missing or repeated file " + path);
            return false;
        }
        zip_source_t* source = zip_source_file(archive.get(), path.c_str(), 0, -1);
        if (!source || zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            fail("zipFiles", "can not add " + path);
            return false;
        }
    }
    if (zip_close(archive.get()) != 0) {
        fail("zipFiles", "can not write " + zipPath);
        fs::remove(temp, error);
        return false;
    }
    archive.release();  // closed
    if (!DesktopFiles::syncFile(temp)) error = std::make_error_code(std::errc::io_error);
    if (!error) fs::rename(temp, zipPath, error);
    if (error) {
        fs::remove(temp, error);
        return false;
    }
    return true;
}

bool DesktopZip::unzip(const std::string& zipPath, const std::string& folder, const Limits& limits) {
    int code = 0;
    Archive archive(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        fail("unzip", "can not open " + zipPath);
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path root = fs::canonical(folder, error);
    if (error) {
        fail("unzip", "no folder " + folder);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
        fail("unzip", "too many entries in " + zipPath);
        return false;
    }

    // Every entry is checked before anything is written.
    struct Planned {
        zip_uint64_t index;
        fs::path target;
        uint64_t size;
        bool folder;
    };
    std::vector<Planned> planned;
    uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            fail("unzip", "unreadable entry in " + zipPath);
            return false;
        }
        const std::string name = stat.name;
        if (!isSafeEntryName(name) || isSymlinkEntry(archive.get(), i)) {
            fail("unzip", "refused entry " + name);
            return false;
        }
        total += stat.size;
        if (stat.size > limits.maxEntrySize || total > limits.maxTotalSize) {
            fail("unzip", "entry too large " + name);
            return false;
        }
        const bool isFolder = name.back() == '/';
        planned.push_back({i, (root / name).lexically_normal(), stat.size, isFolder});
    }

    for (const Planned& entry : planned) {
        const fs::path parent = entry.folder ? entry.target : entry.target.parent_path();
        fs::create_directories(parent, error);
        if (error || !staysInside(parent, root)) {
            fail("unzip", "can not write " + entry.target.string());
            return false;
        }
        if (entry.folder) continue;
        if (fs::is_symlink(entry.target, error) ||
            !extractEntry(archive.get(), entry.index, entry.target, entry.size, limits.maxEntrySize)) {
            fail("unzip", "can not write " + entry.target.string());
            return false;
        }
    }
    return true;
}

// CVSystemHelp zipFilePaths and unzipFilePaths.
void registerDesktopZip(DesktopJavaSide& side) {
    const std::string S = CVJAVA_S;
    const std::string A = CVJAVA_A;
    using Use = DesktopJavaSide::PathUse;
    side.registerMethod(CVJava::kSystemHelp, "zipFilePaths", "(" + A + S + S + ")Z", [&side](const auto& args) {
        if (args.size() < 3 || !side.ownsPath(args[2].asString(), Use::WRITE, "zipFilePaths")) return JavaValue(false);
        return JavaValue(DesktopZip::zipFiles(splitPaths(args[1].asString()), args[2].asString()));
    });
    side.registerMethod(CVJava::kSystemHelp, "unzipFilePaths", "(" + A + S + S + ")Z", [&side](const auto& args) {
        if (args.size() < 3 || !side.ownsPath(args[2].asString(), Use::WRITE, "unzipFilePaths")) {
            return JavaValue(false);
        }
        return JavaValue(DesktopZip::unzip(args[1].asString(), args[2].asString()));
    });
}
