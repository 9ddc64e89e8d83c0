#pragma once

#include <filesystem>
#include <functional>
#include <string>

// File operations below a folder the caller trusts that never follow a
// symbolic link: every element of the path is opened on its own with
// O_NOFOLLOW (a link there makes the operation fail), and a file is written
// into a temporary that is created with O_EXCL | O_NOFOLLOW, synced and
// renamed, so that a link planted under either name is never written through.
class DesktopSafeFiles {
public:
    // An open folder, closed with the object.
    class Folder {
    public:
        Folder() = default;
        explicit Folder(int fd) : _fd(fd) {}
        Folder(Folder&& other) noexcept : _fd(other._fd) { other._fd = -1; }
        Folder& operator=(Folder&& other) noexcept;
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        ~Folder();
        int fd() const { return _fd; }
        bool isOpen() const { return _fd >= 0; }

    private:
        int _fd = -1;
    };

    // The folder `trusted` itself (its own links followed: it is the app's).
    static Folder openTrusted(const std::filesystem::path& trusted);
    // The folder `relative` below `base`, element by element without following
    // links; with `create`, missing elements are made. Not open on failure
    // (a link, a file in the way, "..", an unwritable folder).
    static Folder openBelow(const Folder& base, const std::filesystem::path& relative, bool create);

    // Writes `name` in the folder: `fill` writes the content into the
    // temporary's descriptor. A stale regular "<name>.part" is removed first;
    // one that is a link or no regular file makes the write fail.
    static bool writeFile(const Folder& folder, const std::string& name, const std::function<bool(int fd)>& fill);
    // Writes the file at `path` (its folder followed as given) the same way.
    static bool writeFile(const std::string& path, const std::function<bool(int fd)>& fill);

    // Copies the bytes of an open file into another descriptor.
    static bool copyContent(int from, int to);
    // Flushes the folder's entries (after a rename into it).
    static void syncFolder(const Folder& folder);
};
