#pragma once

#include <string>

// The folder "unzipped" of the user folder and the unpacking of an archive
// into it.
class CVZipHelp {
public:
    // The user folder followed by "unzipped", created when missing.
    static std::string pathForUnzipping();
    // Empties the folder, then unpacks the archive into it; true when every
    // entry was written.
    static bool uncompress(const std::string& archivePath);
};
