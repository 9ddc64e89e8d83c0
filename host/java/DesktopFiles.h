#pragma once

#include <string>

// File services of the desktop Java side.
class DesktopFiles {
public:
    enum class Listing { FOLDERS, FILES, BOTH };
    // Names in the folder, sorted, joined by "<||>"; "" for a missing folder.
    static std::string list(const std::string& folder, Listing what);
    // True for a relative folder name without ".." (logged otherwise): what
    // createSubFolders makes below its root.
    static bool isSafeFolderName(const std::string& name);
    // Removes everything inside the folder, keeps the folder.
    static bool clearDirectory(const std::string& folder);
    static bool deleteFile(const std::string& path);
    // The file opened for reading when it is a regular one (a FIFO, a
    // device or a folder is refused and logged, without blocking); with
    // `followLink` false a link is refused too. -1 when refused.
    static int openRegular(const std::string& path, bool followLink);
    // Copies a regular file through "<destination>.part" (created without
    // following a link), synced, then renamed over the destination.
    static bool copyFile(const std::string& source, const std::string& destination);
    // Upper-casing as Java does it ("ß" -> "SS", final forms...).
    static std::string toUpper(const std::string& text);
    static int megaFree(const std::string& path);
};
