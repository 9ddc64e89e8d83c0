/*
 * Reads generated resources by paths relative to CV_RESOURCE_DIR: raw bytes, property list values,
 * PNG headers or pixels. Loading goes through readFile(), and a missing file shows up as an empty
 * or null result that the test can assert on. Names without a folder go through resolve() first,
 * which turns them into such a relative path.
 */
#include "ArtFiles.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace arttest {

std::string root() { return CV_RESOURCE_DIR; }

std::string path(const std::string& relative) { return root() + "/" + relative; }

bool exists(const std::string& relative) { return std::filesystem::is_regular_file(path(relative)); }

// Binary mode keeps the bytes unchanged, which PNG data needs. A file that cannot be opened gives
// "".
std::string readFile(const std::string& relative) {
    std::ifstream in(path(relative), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Null when the file is empty or missing; the lookups by key below accept that null. The returned
// Plist owns the tree, so nodes taken from it must not outlive it.
Plist loadPlist(const std::string& relative) {
    std::string bytes = readFile(relative);
    plist_t p = nullptr;
    if (!bytes.empty()) plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &p);
    return Plist(p);
}

std::string stringAt(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string out = value ? value : "";
    // The library hands out an allocated copy, so it is freed once it is in the string.
    free(value);
    return out;
}

// Tells a stored 0 from an absent key, which numberAt() both answers with 0.
bool hasNumber(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    return node && (plist_get_node_type(node) == PLIST_REAL || plist_get_node_type(node) == PLIST_UINT);
}

double numberAt(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node) return 0;
    if (plist_get_node_type(node) == PLIST_REAL) {
        double v = 0;
        plist_get_real_val(node, &v);
        return v;
    }
    if (plist_get_node_type(node) == PLIST_UINT) {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return double(v);
    }
    return 0;
}

std::vector<std::string> keys(plist_t dict) {
    std::vector<std::string> out;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, it, &key, &value);
        // A null key marks the end. Each key is an allocated copy to free, while the value still
        // belongs to the dictionary.
        if (!key) break;
        out.emplace_back(key);
        free(key);
    }
    free(it);
    return out;
}

// Reads only the header, so ok says nothing about whether the pixels decode.
PngInfo pngInfo(const std::string& bytes) {
    PngInfo info;
    int comp = 0;
    info.ok = !bytes.empty() && stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                      static_cast<int>(bytes.size()), &info.width, &info.height,
                                                      &comp) == 1;
    return info;
}

Pixels loadPixels(const std::string& relative) {
    Pixels px;
    std::string bytes = readFile(relative);
    int comp = 0;
    // The final 4 forces RGBA whatever the file holds: a 64 x 64 picture gives 16384 bytes.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &px.width, &px.height, &comp, 4);
    if (data) {
        px.rgba.assign(data, data + size_t(px.width) * px.height * 4);
        stbi_image_free(data);
    } else {
        // The decoder may have set the sizes before failing; zeroing them keeps size and pixel
        // data in agreement.
        px.width = px.height = 0;
    }
    return px;
}

// True only if all four numbers were read; on false, out may be partly overwritten.
bool parseRect(const std::string& text, Rect& out) {
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &out.x, &out.y, &out.w, &out.h) == 4;
}

bool parseSize(const std::string& text, int& w, int& h) { return std::sscanf(text.c_str(), "{%d,%d}", &w, &h) == 2; }

std::vector<std::string> searchPaths(const std::string& folder) {
    return {"cvbase", "base", "base/particle", "base/fonts", "cvres/" + folder, "cvres/" + folder + "/fnt",
            "res/" + folder, "res/" + folder + "/anim", "cur-res/" + folder, "cur"};
}

// The first folder holding the file wins, so the order of searchPaths() decides between files of
// the same name.
std::string resolve(const std::string& name, const std::string& folder) {
    for (const auto& dir : searchPaths(folder)) {
        std::string candidate = dir + "/" + name;
        if (exists(candidate)) return candidate;
    }
    return {};
}

}  // namespace arttest
