#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Zip archives of the desktop Java side (libzip).
class DesktopZip {
public:
    struct Limits {
        uint64_t maxEntrySize = 256ull << 20;   // bytes of one unpacked entry
        uint64_t maxTotalSize = 1024ull << 20;  // bytes of all entries together
        uint64_t maxEntries = 10000;
    };

    // Packs the files under their own names (no folders); the archive replaces
    // zipPath only when every file was added. False when a file is missing.
    static bool zipFiles(const std::vector<std::string>& paths, const std::string& zipPath);

    // Unpacks into the folder. An entry with an absolute name, a ".." element,
    // a symbolic link or a size over the limits is refused, and so is the
    // whole archive: true only when every entry was written inside the folder.
    static bool unzip(const std::string& zipPath, const std::string& folder, const Limits& limits);
    static bool unzip(const std::string& zipPath, const std::string& folder) { return unzip(zipPath, folder, Limits{}); }

    // True for a relative entry name without "..", "." tricks or a backslash.
    static bool isSafeEntryName(const std::string& name);
};
