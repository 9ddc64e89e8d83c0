/*
 * Replaces files by writing a temporary, syncing it and renaming it over the target. writeAt and
 * write both end in writeIn, which creates the temporary, runs the caller's fill on its
 * descriptor, syncs, renames and syncs the folder; commitAt does the last steps for a temporary
 * that already exists. Names are resolved against an open folder descriptor, except for the rename
 * when the folder's path is known. Failures are reported as false with errno, so cleanup calls
 * save and restore it.
 */
#include "engine/platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace engine {
namespace {

// O_DIRECTORY makes the open fail on anything but a folder, and O_CLOEXEC keeps the descriptor out
// of programs started by exec.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
constexpr int kTemporaryFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// Names are used relative to a folder descriptor, so a slash or ".." would lead out of that
// folder.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// A stale regular temporary goes; anything else (a link, a folder) stays and refuses.
bool clearStale(int folder, const std::string& temp) {
    struct stat info {};
    // Looks at a link itself, not at its target. A name that doesn't exist is success, as there is
    // nothing to clear.
    if (::fstatat(folder, temp.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISREG(info.st_mode)) {
        errno = EEXIST;
        return false;
    }
    return ::unlinkat(folder, temp.c_str(), 0) == 0;
}

std::string randomLetters() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator per thread, so concurrent writers share no state and need no lock.
    thread_local std::mt19937 random{std::random_device{}()};
    std::string letters(6, 'X');
    // sizeof counts the terminating NUL; less one, it leaves indexes 0 to 61.
    for (char& c : letters) c = kLetters[random() % (sizeof kLetters - 1)];
    return letters;
}

// Makes the temporary; its name is given back in `temp`.
int createTemporary(int folder, const std::string& name, WholeFile::Temporary kind, mode_t mode, std::string& temp) {
    if (kind == WholeFile::Temporary::Part) {
        temp = name + ".part";
        if (!clearStale(folder, temp)) return -1;
        return ::openat(folder, temp.c_str(), kTemporaryFlags, mode);
    }
    // Only a name already in use leads to another try; other errors return at once. After 100
    // collisions the result is -1 with errno still EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = name + ".tmp" + randomLetters();
        const int fd = ::openat(folder, temp.c_str(), kTemporaryFlags, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Syncs and closes the descriptor, keeping the first failure's errno.
bool syncAndClose(int fd, bool ok) {
    ok = ok && ::fsync(fd) == 0;
    const int saved = errno;
    // close stands left of && so that the descriptor is closed even when the fill or the fsync
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok && saved != 0) errno = saved;
    return ok;
}

// The temporary renamed over the name: by path when the folder's path is
// known (so that the rename is the one a path names), else in the folder.
bool renameInto(int folder, const std::string& folderPath, const std::string& temp, const std::string& name) {
    if (folderPath.empty()) return ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
    // The root already ends in a slash: "/data" gives "/data/", while "/" stays as it is.
    const std::string prefix = folderPath == "/" ? "/" : folderPath + "/";
    return ::rename((prefix + temp).c_str(), (prefix + name).c_str()) == 0;
}

bool writeIn(int folder, const std::string& folderPath, const std::string& name, const WholeFile::Fill& fill,
             WholeFile::Temporary temporary, mode_t mode) {
    if (folder < 0 || !isPlainName(name)) {
        errno = EINVAL;
        return false;
    }
    std::string temp;
    const int fd = createTemporary(folder, name, temporary, mode, temp);
    if (fd < 0) return false;
    ::fchmod(fd, mode);  // the umask does not decide a file that is replaced
    // fill runs first, as the argument. When it returns false the sync is skipped, the descriptor
    // is closed and the temporary is removed below.
    bool ok = syncAndClose(fd, fill(fd));
    // A rename replaces a link under the target's name; it never writes through it.
    if (ok) ok = renameInto(folder, folderPath, temp, name);
    if (!ok) {
        // unlinkat may change errno, and the caller should see why the write failed.
        const int saved = errno;
        ::unlinkat(folder, temp.c_str(), 0);
        errno = saved;
        return false;
    }
    WholeFile::syncFolder(folder);  // the data is written; an unsynced entry only risks a power cut
    return true;
}

}  // namespace

bool WholeFile::writeAt(int folder, const std::string& name, const Fill& fill, Temporary temporary, mode_t mode) {
    // The empty folder path makes renameInto work through the descriptor.
    return writeIn(folder, "", name, fill, temporary, mode);
}

bool WholeFile::write(const std::string& path, const Fill& fill, Temporary temporary, mode_t mode) {
    const size_t slash = path.rfind('/');
    // "/a/b.txt" splits into "/a" and "b.txt". A path ending in a slash gives an empty name, which
    // writeIn refuses with EINVAL.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folderPath = folderOf(path);
    const int folder = ::open(folderPath.c_str(), kFolderFlags);
    if (folder < 0) return false;
    const bool ok = writeIn(folder, folderPath, name, fill, temporary, mode);
    const int saved = errno;
    ::close(folder);
    errno = saved;
    return ok;
}

bool WholeFile::writeBytes(const std::string& path, const void* bytes, size_t size, Temporary temporary,
                           mode_t mode) {
    // The lambda keeps only the pointer; it runs before write returns, so the bytes need to live
    // just for this call.
    return write(path, [bytes, size](int fd) { return writeAll(fd, bytes, size); }, temporary, mode);
}

bool WholeFile::commitAt(int folder, const std::string& temporary, const std::string& name) {
    if (folder < 0 || !isPlainName(name) || !isPlainName(temporary)) {
        errno = EINVAL;
        return false;
    }
    // Opening for reading is enough, since fsync flushes the file's data whichever descriptor
    // wrote it.
    const int fd = ::openat(folder, temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // The sync comes before the rename, so the final name never refers to unsynced content. On
    // failure the temporary is left to the caller, unlike in writeIn.
    if (!syncAndClose(fd, true) || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) return false;
    syncFolder(folder);
    return true;
}

bool WholeFile::writeAll(int fd, const void* bytes, size_t size) {
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (size > 0) {
        // write may take fewer bytes than asked: if 4 of 10 go out, next moves on by 4 and 6
        // remain. An interrupted call is repeated; a result of 0 counts as failure, so the loop
        // can't spin.
        const ssize_t n = ::write(fd, next, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        next += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

namespace {
// A static inside a function is built on first use, so the observer is ready whatever the
// initialization order of other files.
std::function<void(int)>& folderSyncObserver() {
    static std::function<void(int)> observer;
    return observer;
}
}  // namespace

bool WholeFile::syncFolder(int folder) {
    // The observer is told before the sync and also when folder is negative, as after a failed
    // open in syncFolderOf.
    if (folderSyncObserver()) folderSyncObserver()(folder);
    return folder >= 0 && ::fsync(folder) == 0;
}

void WholeFile::setFolderSyncObserver(std::function<void(int folder)> observer) {
    folderSyncObserver() = std::move(observer);
}

bool WholeFile::syncFolderOf(const std::string& path) {
    const int folder = ::open(folderOf(path).c_str(), kFolderFlags);
    const bool ok = syncFolder(folder);
    if (folder >= 0) ::close(folder);
    return ok;
}

std::string WholeFile::folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace engine
