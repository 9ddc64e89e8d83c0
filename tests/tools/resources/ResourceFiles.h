// Readers for the text resources under resources/, shared by the resource tests.
#pragma once

#include <plist/plist.h>
#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace textres {

// The folder that the build copies into the resource root.
std::string resourceRoot();
// The text resources sit under this search-path folder of the resource root.
std::string baseDir();
std::string pathOf(const std::string& relative);

std::optional<std::string> readFile(const std::string& path);
std::vector<std::string> filesUnder(const std::string& dir);
std::string extensionOf(const std::string& path);

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Plist = std::unique_ptr<void, PlistFree>;

// Null when the file is missing or does not parse.
Plist loadPlist(const std::string& path);

// A plist value reduced to what the settings code compares: its kind and a printable form.
enum class Kind { None, Bool, Int, Real, String, Array, Dict };
Kind kindOf(plist_t node);
const char* kindName(Kind kind);
std::string stringOf(plist_t node);
int64_t intOf(plist_t node);
double realOf(plist_t node);
bool boolOf(plist_t node);
std::map<std::string, plist_t> dictItems(plist_t dict);

// A string table: key to text in file order, with the keys that appeared twice.
struct StringTable {
    bool parsed = false;
    std::vector<std::pair<std::string, std::string>> entries;
    std::set<std::string> duplicates;
    std::set<std::string> keys() const;
    std::optional<std::string> find(const std::string& key) const;
};
StringTable loadStringTable(const std::string& relative);

// The code points of a UTF-8 text; empty when the text is not valid UTF-8.
std::vector<char32_t> codePoints(const std::string& text);

// The printf conversions of a text in order ("%s", "%i", "%.2f"; "%%" is not one).
std::vector<std::string> conversions(const std::string& text);
// True when a "%" is neither a conversion nor "%%" (undefined in a format string).
bool hasStrayPercent(const std::string& text);

}  // namespace textres
