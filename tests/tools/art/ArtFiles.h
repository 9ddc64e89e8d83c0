#pragma once

// Access to the generated resource root for the tests: files, property lists, PNG headers and
// the resource search paths of the app.

#include <plist/plist.h>

#include <memory>
#include <string>
#include <vector>

namespace arttest {

std::string root();
std::string path(const std::string& relative);
bool exists(const std::string& relative);
std::string readFile(const std::string& relative);

struct PlistDeleter {
    void operator()(plist_t p) const { plist_free(p); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;
Plist loadPlist(const std::string& relative);

std::string stringAt(plist_t dict, const char* key);
bool hasNumber(plist_t dict, const char* key);
double numberAt(plist_t dict, const char* key);
std::vector<std::string> keys(plist_t dict);

struct PngInfo {
    bool ok = false;
    int width = 0, height = 0;
};
PngInfo pngInfo(const std::string& bytes);

// A decoded RGBA picture.
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};
Pixels loadPixels(const std::string& relative);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};
// "{{x,y},{w,h}}" and "{w,h}"
bool parseRect(const std::string& text, Rect& out);
bool parseSize(const std::string& text, int& w, int& h);

// The search paths of the app for a resource folder ("sd", "ipad", "ipadhd"), in order.
std::vector<std::string> searchPaths(const std::string& folder);
// The relative path under the root where a name is found along the search paths, or "".
std::string resolve(const std::string& name, const std::string& folder);

}  // namespace arttest
