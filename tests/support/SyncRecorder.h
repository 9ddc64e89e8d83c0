#pragma once

// Records every fsync of the test program that includes this header (in one
// of its files only): it stands in for the C library's fsync, notes which file
// or folder was synced, and syncs.
#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <vector>

namespace sync_recorder {

struct Synced {
    dev_t device;
    ino_t inode;
    bool folder;
};

inline std::mutex& mutex() {
    static std::mutex lock;
    return lock;
}

inline std::vector<Synced>& synced() {
    static std::vector<Synced> list;
    return list;
}

inline void clear() {
    std::lock_guard lock(mutex());
    synced().clear();
}

// Whether the file (or folder) now at the path was synced since clear().
inline bool wasSynced(const std::filesystem::path& path, bool folder) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    std::lock_guard lock(mutex());
    for (const Synced& entry : synced()) {
        if (entry.device == info.st_dev && entry.inode == info.st_ino && entry.folder == folder) return true;
    }
    return false;
}

}  // namespace sync_recorder

extern "C" int fsync(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        std::lock_guard lock(sync_recorder::mutex());
        sync_recorder::synced().push_back({info.st_dev, info.st_ino, S_ISDIR(info.st_mode)});
    }
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
    return real ? real(fd) : 0;
}
