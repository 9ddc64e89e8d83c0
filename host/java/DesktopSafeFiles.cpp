/*
 * Opens folders one path element at a time and writes files relative to the open descriptor. A
 * caller opens a base with openTrusted, walks down with openBelow and gives the result to
 * writeFile, so the walked path is not looked up again by name. A Folder owns its descriptor, and
 * a moved-from one holds -1 and closes nothing.
 */
#include "host/java/DesktopSafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/Log.h"
#include "engine/platform/WholeFile.h"

namespace fs = std::filesystem;

namespace {

// O_DIRECTORY makes the open fail on anything but a folder, and O_CLOEXEC keeps the descriptor out
// of programs started later.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

DesktopSafeFiles::Folder& DesktopSafeFiles::Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        // The own descriptor is closed before the other is taken, or it would leak; the self test
        // above keeps a move onto itself from closing it.
        if (_fd >= 0) ::close(_fd);
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

DesktopSafeFiles::Folder::~Folder() {
    if (_fd >= 0) ::close(_fd);
}

DesktopSafeFiles::Folder DesktopSafeFiles::openTrusted(const fs::path& trusted) {
    return Folder(::open(trusted.c_str(), kFolderFlags));
}

DesktopSafeFiles::Folder DesktopSafeFiles::openBelow(const Folder& base, const fs::path& relative, bool create) {
    if (!base.isOpen()) return Folder();
    // The walk starts on a duplicate, because each assignment to current closes the level before
    // it and the caller's base must stay open.
    Folder current(::fcntl(base.fd(), F_DUPFD_CLOEXEC, 0));
    for (const fs::path& element : relative) {
        const std::string name = element.string();
        if (name.empty() || name == ".") continue;
        // ".." would climb out of the base, and openat ignores the base for an absolute name.
        if (name == ".." || name == "/") return Folder();
        int fd = ::openat(current.fd(), name.c_str(), kFolderFlags | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT && create) {
            // EEXIST is no failure: someone else may have made the element since the first open,
            // and the second open still checks what it is.
            if (::mkdirat(current.fd(), name.c_str(), 0755) != 0 && errno != EEXIST) return Folder();
            fd = ::openat(current.fd(), name.c_str(), kFolderFlags | O_NOFOLLOW);
        }
        if (fd < 0) return Folder();  // ELOOP or ENOTDIR for a link: refused
        current = Folder(fd);
    }
    return current;
}

bool DesktopSafeFiles::writeFile(const Folder& folder, const std::string& name, const std::function<bool(int)>& fill) {
    if (!folder.isOpen()) return false;
    if (engine::WholeFile::writeAt(folder.fd(), name, fill, engine::WholeFile::Temporary::Part, 0644)) return true;
    if (errno == EEXIST) engine::log("\n## CVERROR::DesktopSafeFiles refused %s.part: no regular file", name.c_str());
    return false;
}

bool DesktopSafeFiles::writeFile(const std::string& path, const std::function<bool(int)>& fill) {
    const fs::path target(path);
    // A bare name such as "a.txt" has no parent, so the current folder is used.
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return writeFile(openTrusted(parent), target.filename().string(), fill);
}

bool DesktopSafeFiles::copyContent(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        // A read interrupted by a signal before any byte arrived is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!engine::WholeFile::writeAll(to, buffer, static_cast<size_t>(n))) return false;
    }
}

void DesktopSafeFiles::syncFolder(const Folder& folder) { engine::WholeFile::syncFolder(folder.fd()); }
