/*
 * Turns bytes, canvases and property lists into files below one root directory. Pictures and lists
 * are encoded in memory first and then pass through writeBytes, which checks the name and writes
 * the file. Each write call adds one to either the written or the failure count.
 */
#include "tools/art/ArtOutput.h"

#include "tools/art/Canvas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace art {

ArtOutput::ArtOutput(std::string root) : _root(std::move(root)) {}

bool ArtOutput::isSafeRelative(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos) return false;
    // Whole parts are compared, so "a..b.png" is accepted, while "a/../b.png" is refused although
    // it would stay below the root.
    for (const auto& part : fs::path(relative)) {
        if (part == "..") return false;
    }
    return true;
}

bool ArtOutput::writeBytes(const std::string& relative, const std::string& bytes) {
    if (!isSafeRelative(relative)) {
        std::fprintf(stderr, "\n## ERROR::ArtOutput::writeBytes refused name %s\n", relative.c_str());
        ++_failures;
        return false;
    }
    fs::path target = fs::path(_root) / relative;
    fs::path temp = target;
    // The temporary file lies beside its target ("a/b.png.tmp" for "a/b.png"), which keeps the
    // rename inside one directory.
    temp += ".tmp";
    std::error_code ec;
    // The error is not checked here: without the directory, opening the stream fails and is
    // reported below.
    fs::create_directories(target.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk shows in the stream state tested
        // next.
        out.close();
        if (!out) {
            std::fprintf(stderr, "\n## ERROR::ArtOutput::writeBytes can't write %s\n", temp.c_str());
            fs::remove(temp, ec);
            ++_failures;
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::fprintf(stderr, "\n## ERROR::ArtOutput::writeBytes can't rename to %s\n", target.c_str());
        fs::remove(temp, ec);
        ++_failures;
        return false;
    }
    ++_written;
    return true;
}

bool ArtOutput::writePng(const std::string& relative, const Canvas& canvas) {
    std::string bytes = canvas.png();
    if (bytes.empty()) {
        std::fprintf(stderr, "\n## ERROR::ArtOutput::writePng no PNG data for %s\n", relative.c_str());
        ++_failures;
        return false;
    }
    return writeBytes(relative, bytes);
}

bool ArtOutput::writePlist(const std::string& relative, plist_t root) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    // Freed before the result is checked, so the caller must not use the list again even after a
    // failure.
    plist_free(root);
    if (!xml) {
        std::fprintf(stderr, "\n## ERROR::ArtOutput::writePlist can't serialise %s\n", relative.c_str());
        ++_failures;
        return false;
    }
    std::string bytes(xml, length);
    plist_to_xml_free(xml);
    return writeBytes(relative, bytes);
}

void plistSet(plist_t dict, const char* key, const std::string& value) {
    // The dictionary takes ownership of the new node, so freeing the root frees it too.
    plist_dict_set_item(dict, key, plist_new_string(value.c_str()));
}

void plistSet(plist_t dict, const char* key, const char* value) {
    plist_dict_set_item(dict, key, plist_new_string(value));
}

void plistSet(plist_t dict, const char* key, double value) {
    plist_dict_set_item(dict, key, plist_new_real(value));
}

// Has its own name because an unsigned value given to plistSet would convert to double and be
// stored as a real.
void plistSetInt(plist_t dict, const char* key, unsigned value) {
    plist_dict_set_item(dict, key, plist_new_uint(value));
}

void plistSetBool(plist_t dict, const char* key, bool value) {
    plist_dict_set_item(dict, key, plist_new_bool(value ? 1 : 0));
}

}  // namespace art
