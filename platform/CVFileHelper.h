#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/Data.h"

// Files of the user folder and of the resources: paths, whole-file reads and
// writes (each write replaces the file only once the new content is complete),
// copy and move, defaults merged into settings files, and the file-name form
// of letters and words.
class CVFileHelper {
public:
    // The Java side's folder separator; "/" when it gives none.
    static std::string folderSeparator();
    // The name with "/", the folder separator, "?" and "*" each made "_"
    // (and a name of dots only, such as "..", made of "_").
    static std::string cleanPathElementName(const std::string& name);
    // The ASCII file-name form of a letter or word: accented letters by name,
    // capitals with "-maj", hiragana as "Hir-" and the syllable. The result is
    // always a single path element: no separator, never "." or "..".
    static std::string replaceAccents(const std::string& text);

    static bool saveStringFile(const std::string& path, const std::string& text);
    // Writes every byte of the buffer, zero bytes included.
    static bool saveFile(const std::string& path, const unsigned char* bytes, size_t size);
    static bool saveFile(const std::string& path, const engine::Data& data);
    static engine::Data readFile(const std::string& path);
    static std::string readStringFile(const std::string& path);

    // The user folder, ending with the separator.
    static std::string getWritablePath();
    // In the user folder: the folder followed by the name; else the name
    // resolved along the resource search paths.
    static std::string pathForFileAndInUserDir(const std::string& name, bool inUserDir);
    static std::string userPathForFile(const std::string& name);
    // The resource path of folder/file ("" folder: the file alone).
    static std::string bundlePathForFile(const std::string& file, const std::string& folder);

    static bool fileExistAtPath(const std::string& path);
    // False for an empty or missing source.
    static bool copyFileAsDataFromFullPath(const std::string& source, const std::string& destination);
    // Copy, then remove the source; false (source kept) when the source is
    // empty or missing or the copy fails. A file moved onto itself stays.
    static bool moveFile(const std::string& source, const std::string& destination);
    static bool createDirectory(const std::string& path);

    // The property list of the file; empty (and logged) when it is missing.
    static engine::ValueMap defaultFromFlatFilePath(const std::string& path);
    // Brings the user file in line with the defaults: missing keys added,
    // keys the defaults lack removed, values of another kind converted (or
    // every value replaced with `overwrite`). Writes only when something
    // changed; empty defaults leave the user file untouched.
    static void valueMapSynchronize(const std::string& defaultsPath, const std::string& userPath, bool overwrite);

    // Moves the file to "<path>.broken-<seconds>"; the new path, empty when
    // nothing was moved.
    static std::string moveFileAside(const std::string& path);
    // When the file exists but holds no dictionary property list (truncated,
    // junk, another root), moves it aside with a log line before a caller
    // replaces it; true when it was moved.
    static bool keepUnreadablePlistAside(const std::string& path);
    // Removes the temporary files ("<name>.tmpXXXXXX", "<name>.part") that the
    // whole-file writers leave when the app dies mid-write, in the folder and
    // its subfolders (links not followed); the number removed.
    static int removeLeftoverTemporaryFiles(const std::string& folder);
    // Empties a folder the app made; when a link stands in its place, the
    // link (never what it points to) is replaced by a real, empty folder.
    static bool removeFolderContent(const std::string& folder);

    // The non-empty lines of the file, whatever its line ends.
    static std::vector<std::string> getFileLinesAsArray(const std::string& path);
};
