#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Zip archives of the desktop Java side (libzip).
class DesktopZip {
public:
    // What an archive of the app (word lists and their recordings) may unpack to.
    struct Limits {
        uint64_t maxEntrySize = 4ull << 20;        // bytes of one member: a recording is a few seconds
        uint64_t maxListsEntrySize = 32ull << 20;  // bytes of an ".xml" member: the word lists
        uint64_t maxTotalSize = 128ull << 20;      // bytes of all members together
        uint64_t maxEntries = 10000;
        uint64_t maxRatio = 100;                   // unpacked bytes per packed byte, over the archive...
        uint64_t ratioFloor = 1ull << 20;          // ...once it unpacks to more than this
    };

    // Packs the files under their own names (no folders); the archive replaces
    // zipPath only when every file was added. False when a file is missing.
    static bool zipFiles(const std::vector<std::string>& paths, const std::string& zipPath);

    // Unpacks into the folder, whole or not at all. Every entry is checked
    // before anything is written: an absolute name, a ".." element, a name
    // too long for the disk, a repeated name, a symbolic link, sizes or a
    // packing ratio over the limits refuse the whole archive. The entries are
    // written into a fresh temporary folder inside the target (no link can
    // be there) and moved in once all were written; on any failure nothing
    // of the archive stays.
    static bool unzip(const std::string& zipPath, const std::string& folder, const Limits& limits);
    static bool unzip(const std::string& zipPath, const std::string& folder) { return unzip(zipPath, folder, Limits{}); }

    // True for a relative entry name without "..", "." tricks or a backslash.
    static bool isSafeEntryName(const std::string& name);
};
