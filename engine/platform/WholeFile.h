#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace engine {

// Writing a file whole: the content goes into a new temporary beside the
// target, which is synced, renamed over the target, and the folder synced,
// so that a crash or a full disk leaves the old file or the new one, never
// half of one. The temporary is made with O_EXCL | O_NOFOLLOW: a link
// planted under its name is never written through.
class WholeFile {
public:
    // Writes the content into the temporary's descriptor.
    using Fill = std::function<bool(int fd)>;

    enum class Temporary {
        Random,  // "<name>.tmpXXXXXX", a new name each time
        Part,    // "<name>.part"; a stale regular one is removed first, anything else refuses
    };

    // Writes `name` in the open folder `folder`; the new file gets `mode`.
    // False (errno set) when anything failed; the temporary is then gone.
    static bool writeAt(int folder, const std::string& name, const Fill& fill, Temporary temporary, mode_t mode);
    // The same for a path, its folder opened as given.
    static bool write(const std::string& path, const Fill& fill, Temporary temporary, mode_t mode);
    static bool writeBytes(const std::string& path, const void* bytes, size_t size, Temporary temporary, mode_t mode);

    // Syncs the written temporary, renames it over `name` and syncs the
    // folder: the end of a whole write whose temporary another writer made.
    static bool commitAt(int folder, const std::string& temporary, const std::string& name);

    static bool writeAll(int fd, const void* bytes, size_t size);
    // Flushes a folder's entries after a rename into or out of it.
    static bool syncFolder(int folder);
    static bool syncFolderOf(const std::string& path);
    // For tests: told of every folder sync (the folder's descriptor).
    static void setFolderSyncObserver(std::function<void(int folder)> observer);
    // The folder part of a path ("." when there is none).
    static std::string folderOf(const std::string& path);
};

}  // namespace engine
