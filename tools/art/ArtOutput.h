#pragma once

#include <plist/plist.h>

#include <string>

namespace art {

class Canvas;

// Writes generated files under the resource root. Every name is relative to the root and may not
// leave it; a file is written to a temporary name first and then renamed into place, so a broken
// run never leaves a half-written picture behind.
class ArtOutput {
public:
    explicit ArtOutput(std::string root);

    bool writeBytes(const std::string& relative, const std::string& bytes);
    bool writePng(const std::string& relative, const Canvas& canvas);
    // Writes the plist as XML and frees it.
    bool writePlist(const std::string& relative, plist_t root);

    int filesWritten() const { return _written; }
    int failures() const { return _failures; }
    const std::string& root() const { return _root; }

    // A relative name is accepted when it is not empty, not absolute and has no ".." part.
    static bool isSafeRelative(const std::string& relative);

private:
    std::string _root;
    int _written = 0;
    int _failures = 0;
};

// Small helpers to build property lists with libplist.
void plistSet(plist_t dict, const char* key, const std::string& value);
void plistSet(plist_t dict, const char* key, const char* value);
void plistSet(plist_t dict, const char* key, double value);
void plistSetInt(plist_t dict, const char* key, unsigned value);
void plistSetBool(plist_t dict, const char* key, bool value);

}  // namespace art
