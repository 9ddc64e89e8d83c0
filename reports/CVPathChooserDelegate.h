#pragma once

#include <string>

// Told the folder or file chosen in a CVPathChooser (held as a raw pointer).
class CVPathChooserDelegate {
public:
    virtual void pathChooserDidSelect(unsigned long extra, const std::string& path) = 0;

protected:
    ~CVPathChooserDelegate() = default;
};

// Mode of the chooser.
enum CV_Finder_Type : int { CV_Finder_Type_Folder = 0, CV_Finder_Type_File = 1 };
