/*
 * Loads property lists, JSON string tables and raw text from the resource tree and turns them into
 * standard containers that the tests compare. Paths grow from resourceRoot through baseDir to
 * pathOf, and both loadPlist and loadStringTable get their bytes from readFile. A missing or
 * malformed file is reported by value, as an empty optional, a null Plist or a table with parsed
 * left false, so callers check before they use the result. Nodes handed out by dictItems still
 * belong to their tree, so the owning Plist must outlive them.
 */
#include "ResourceFiles.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace textres {

std::string resourceRoot() { return std::string(CV_SOURCE_DIR) + "/resources"; }
std::string baseDir() { return resourceRoot() + "/base"; }
std::string pathOf(const std::string& relative) { return baseDir() + "/" + relative; }

std::optional<std::string> readFile(const std::string& path) {
    // Binary mode keeps line endings as stored, so the checks see the same bytes on every
    // platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> filesUnder(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code error;
    // With the error_code overloads a missing folder gives an empty list instead of an exception,
    // so callers must check that something was found.
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path().string());
    return files;
}

std::string extensionOf(const std::string& path) {
    const std::string ext = fs::path(path).extension().string();
    // The library returns the extension with its dot: "lang/en.json" gives ".json", cut here to
    // "json". Case is kept.
    return ext.empty() ? ext : ext.substr(1);
}

Plist loadPlist(const std::string& path) {
    const auto text = readFile(path);
    if (!text || text->empty()) return nullptr;
    plist_t root = nullptr;
    plist_from_memory(text->data(), static_cast<uint32_t>(text->size()), &root);
    return Plist(root);
}

Kind kindOf(plist_t node) {
    if (!node) return Kind::None;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: return Kind::Bool;
        case PLIST_UINT: return Kind::Int;
        case PLIST_REAL: return Kind::Real;
        case PLIST_STRING: return Kind::String;
        case PLIST_ARRAY: return Kind::Array;
        case PLIST_DICT: return Kind::Dict;
        default: return Kind::None;
    }
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Real: return "real";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Dict: return "dict";
        default: return "none";
    }
}

std::string stringOf(plist_t node) {
    if (kindOf(node) != Kind::String) return {};
    char* text = nullptr;
    plist_get_string_val(node, &text);
    std::string result = text ? text : "";
    // libplist allocates this string for the caller, so it is copied first and then freed.
    std::free(text);
    return result;
}

int64_t intOf(plist_t node) {
    if (kindOf(node) == Kind::Bool) return boolOf(node) ? 1 : 0;
    uint64_t raw = 0;
    plist_get_uint_val(node, &raw);
    // Negative integers are kept as their two's complement.
    return static_cast<int64_t>(raw);
}

double realOf(plist_t node) {
    double value = 0;
    plist_get_real_val(node, &value);
    return value;
}

bool boolOf(plist_t node) {
    uint8_t flag = 0;
    plist_get_bool_val(node, &flag);
    return flag != 0;
}

// Keys are copied, values are borrowed from the tree. A null node or one that is not a dictionary
// gives an empty map.
std::map<std::string, plist_t> dictItems(plist_t dict) {
    std::map<std::string, plist_t> items;
    if (kindOf(dict) != Kind::Dict) return items;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(dict, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, iter, &key, &value);
        // A null key marks the end of the dictionary.
        if (!key) break;
        items.emplace(key, value);
        std::free(key);
    }
    std::free(iter);
    return items;
}

std::set<std::string> StringTable::keys() const {
    std::set<std::string> result;
    for (const auto& [key, text] : entries) result.insert(key);
    return result;
}

std::optional<std::string> StringTable::find(const std::string& key) const {
    for (const auto& [k, text] : entries)
        if (k == key) return text;
    return std::nullopt;
}

StringTable loadStringTable(const std::string& relative) {
    StringTable table;
    const auto text = readFile(pathOf(relative));
    if (!text) return table;
    rapidjson::Document doc;
    doc.Parse(text->c_str());
    if (doc.HasParseError() || !doc.IsObject()) return table;
    table.parsed = true;
    std::set<std::string> seen;
    for (const auto& member : doc.GetObject()) {
        const std::string key = member.name.GetString();
        // RapidJSON keeps repeated members, so keys "a", "b", "a" leave three entries and "a" in
        // duplicates; find then returns the first text.
        if (!seen.insert(key).second) table.duplicates.insert(key);
        // A value that is not a string counts as empty text.
        table.entries.emplace_back(key, member.value.IsString() ? member.value.GetString() : "");
    }
    return table;
}

std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return {};
        // The mask keeps the payload bits of the lead. For "é" (C3 A9), 0xC3 & 0x1F is 3, and the
        // loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return {};
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

namespace {
const std::regex& conversionPattern() {
    // "%%" is matched as a unit, so its second "%" cannot start a conversion. For "%lld" the
    // single "l" is tried first, then backtracking takes "ll".
    static const std::regex pattern("%(%|[-+ #0]*[0-9]*(\\.[0-9]+)?(l|ll|h)?[diouxXeEfgGcsp])");
    return pattern;
}
}  // namespace

bool hasStrayPercent(const std::string& text) {
    return std::regex_replace(text, conversionPattern(), "").find('%') != std::string::npos;
}

std::vector<std::string> conversions(const std::string& text) {
    const std::regex& pattern = conversionPattern();
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        if (it->str() != "%%") found.push_back(it->str());
    return found;
}

}  // namespace textres
