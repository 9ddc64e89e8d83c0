// Reads the names the text resources give the generator to draw for: the titles of the
// handwriting-style choice of the settings schema and the icons of the other-apps list.

#include "tools/art/Pictures.h"

#include <plist/plist.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace art {

namespace {

// The caller owns the returned root and must release it with plist_free. A missing or empty file
// leaves bytes empty, so the parser is skipped and the result is null, as it is for content that
// does not parse.
plist_t readPlist(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    if (!bytes.empty()) plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    return root;
}

// A null node or one of another type gives an empty string, so callers can pass the result of a
// dictionary lookup straight in. The library hands out an allocated copy of the value, hence the
// free once it is in a std::string.
std::string stringOf(plist_t node) {
    if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string out = value ? value : "";
    free(value);
    return out;
}

void collectStyleTitles(plist_t root, std::vector<std::string>& titles) {
    plist_t specifiers = plist_dict_get_item(root, "PreferenceSpecifiers");
    if (!specifiers || plist_get_node_type(specifiers) != PLIST_ARRAY) return;
    for (uint32_t i = 0; i < plist_array_get_size(specifiers); ++i) {
        plist_t spec = plist_array_get_item(specifiers, i);
        if (plist_get_node_type(spec) != PLIST_DICT) continue;
        if (stringOf(plist_dict_get_item(spec, "Type")) != "PSMultiValueSpecifier") continue;
        // A substring match: any key containing "Font", in that case, passes. Titles are appended
        // in file order and repeats are kept.
        if (stringOf(plist_dict_get_item(spec, "Key")).find("Font") == std::string::npos) continue;
        plist_t list = plist_dict_get_item(spec, "Titles");
        if (!list || plist_get_node_type(list) != PLIST_ARRAY) continue;
        for (uint32_t k = 0; k < plist_array_get_size(list); ++k) {
            std::string title = stringOf(plist_array_get_item(list, k));
            if (!title.empty()) titles.push_back(title);
        }
    }
}

void collectMarketIcons(plist_t root, std::vector<std::string>& icons) {
    plist_t apps = plist_dict_get_item(root, "Applications");
    if (!apps || plist_get_node_type(apps) != PLIST_ARRAY) return;
    for (uint32_t i = 0; i < plist_array_get_size(apps); ++i) {
        plist_t app = plist_array_get_item(apps, i);
        if (plist_get_node_type(app) != PLIST_DICT) continue;
        std::string icon = stringOf(plist_dict_get_item(app, "Short"));
        if (!icon.empty()) icons.push_back(icon);
    }
}

}  // namespace

ResourceHints readResourceHints(const std::string& resourcesDir) {
    ResourceHints hints;
    std::error_code ec;
    if (resourcesDir.empty() || !fs::is_directory(resourcesDir, ec)) return hints;
    // The error_code overloads keep a file system error from throwing; it ends the walk and the
    // names gathered so far are returned.
    for (auto it = fs::recursive_directory_iterator(resourcesDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".plist") continue;
        plist_t root = readPlist(it->path());
        if (!root) continue;
        if (plist_get_node_type(root) == PLIST_DICT) {
            // Icons come only from a file with this exact name, while every dictionary plist is
            // searched for style titles. The names are copied into hints before the tree is freed
            // below.
            if (it->path().filename() == "market.plist") collectMarketIcons(root, hints.marketIcons);
            collectStyleTitles(root, hints.styleTitles);
        }
        plist_free(root);
    }
    return hints;
}

}  // namespace art
