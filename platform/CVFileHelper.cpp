/*
 * Reads, writes, moves and names the app's files, through the engine's FileUtils for single files
 * and std::filesystem for whole folders. Text becomes a file name through replaceAccents or
 * cleanPathElementName, which both end in asSingleElement. valueMapSynchronize brings a user's
 * settings in line with the defaults, and keepUnreadablePlistAside renames a settings file that
 * does not parse to a map. Failures come back as false or an empty result, often with a log line.
 */
#include "platform/CVFileHelper.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "platform/CVHelp.h"
#include "platform/CVStr.h"
#include "platform/CVSystem.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;

namespace {

// A letter and the plain ASCII text that stands for it in file names.
struct AccentForm {
    const char* letter;
    const char* form;
};

// Searched from the top; the first key equal to the letter wins.
constexpr std::array<AccentForm, 105> kAccentForms = {{
    // small Latin letters
    {"á", "__aacute__"}, {"ä", "__adiaeresis__"}, {"à", "__agrave__"}, {"â", "__acircumflex__"},
    {"æ", "__edansla__"}, {"å", "__arond__"}, {"ß", "__eszett__"}, {"ç", "__ccedilla__"},
    {"é", "__eacute__"}, {"è", "__egrave__"}, {"ê", "__ecircumflex__"}, {"ë", "__ediaeresis__"},
    {"í", "__iacute__"}, {"ï", "__idiaeresis__"}, {"î", "__icircumflex__"}, {"ñ", "__ntilde__"},
    {"ó", "__oacute__"}, {"ö", "__odiaeresis__"}, {"ô", "__ocircumflex__"}, {"ø", "__oempty__"},
    {"œ", "__edanslo__"}, {"ú", "__uacute__"}, {"ù", "__ugrave__"}, {"ü", "__udiaeresis__"},
    {"û", "__ucircumflex__"},
    // capitals: the small form and "-maj" (sharp s has none)
    {"Á", "__aacute__-maj"}, {"Ä", "__adiaeresis__-maj"}, {"À", "__agrave__-maj"}, {"Â", "__acircumflex__-maj"},
    {"Æ", "__edansla__-maj"}, {"Å", "__arond__-maj"}, {"Ç", "__ccedilla__-maj"},
    {"É", "__eacute__-maj"}, {"È", "__egrave__-maj"}, {"Ê", "__ecircumflex__-maj"}, {"Ë", "__ediaeresis__-maj"},
    {"Í", "__iacute__-maj"}, {"Ï", "__idiaeresis__-maj"}, {"Î", "__icircumflex__-maj"}, {"Ñ", "__ntilde__-maj"},
    {"Ó", "__oacute__-maj"}, {"Ö", "__odiaeresis__-maj"}, {"Ô", "__ocircumflex__-maj"}, {"Ø", "__oempty__-maj"},
    {"Œ", "__edanslo__-maj"}, {"Ú", "__uacute__-maj"}, {"Ù", "__ugrave__-maj"}, {"Ü", "__udiaeresis__-maj"},
    {"Û", "__ucircumflex__-maj"},
    // basic hiragana, Kunrei romanisation
    {"あ", "Hir-A"}, {"い", "Hir-I"}, {"う", "Hir-U"}, {"え", "Hir-E"}, {"お", "Hir-O"},
    {"か", "Hir-KA"}, {"き", "Hir-KI"}, {"く", "Hir-KU"}, {"け", "Hir-KE"}, {"こ", "Hir-KO"},
    {"さ", "Hir-SA"}, {"し", "Hir-SI"}, {"す", "Hir-SU"}, {"せ", "Hir-SE"}, {"そ", "Hir-SO"},
    {"た", "Hir-TA"}, {"ち", "Hir-TI"}, {"つ", "Hir-TU"}, {"て", "Hir-TE"}, {"と", "Hir-TO"},
    {"な", "Hir-NA"}, {"に", "Hir-NI"}, {"ぬ", "Hir-NU"}, {"ね", "Hir-NE"}, {"の", "Hir-NO"},
    {"は", "Hir-HA"}, {"ひ", "Hir-HI"}, {"ふ", "Hir-HU"}, {"へ", "Hir-HE"}, {"ほ", "Hir-HO"},
    {"ま", "Hir-MA"}, {"み", "Hir-MI"}, {"む", "Hir-MU"}, {"め", "Hir-ME"}, {"も", "Hir-MO"},
    {"や", "Hir-YA"}, {"ゆ", "Hir-YU"}, {"よ", "Hir-YO"},
    {"ら", "Hir-RA"}, {"り", "Hir-RI"}, {"る", "Hir-RU"}, {"れ", "Hir-RE"}, {"ろ", "Hir-RO"},
    {"わ", "Hir-WA"}, {"を", "Hir-WO"}, {"ん", "Hir-N"},
    // phonetic signs
    {"ʊ", "__uupsilon__"}, {"ɑ", "__aalpha__"}, {"ɒ", "__aalphapsd__"}, {"ə", "__eepsilonpsd__"},
    {"ɜ", "__eepsilonrflct__"}, {"ʳ", "__ccolouredvowel__"}, {"ɪ", "__vvowelprclsd__"},
    // ASCII signs
    {"?", "__qqmark__"}, {"+", "__plus__"}, {"=", "__equal__"},
}};

// A letter without an entry is its own form: "é" gives "__eacute__", "b" stays "b".
std::string formOfLetter(const std::string& letter) {
    for (const AccentForm& entry : kAccentForms) {
        if (letter == entry.letter) return entry.form;
    }
    return letter;
}

// A word may hold anything the user typed: the form must stay one file name,
// so separators become "_" and a name of dots only ("." or "..") too.
std::string asSingleElement(std::string name) {
    // Going byte by byte cannot damage UTF-8 text, because the bytes of a multi-byte letter are
    // all above the ASCII range.
    for (char& c : name) {
        if (c == '/' || c == '\\') c = '_';
    }
    // ".." becomes "__", while "a.." is kept and an empty name stays empty.
    if (!name.empty() && name.find_first_not_of('.') == std::string::npos) name.assign(name.size(), '_');
    return name;
}

bool isSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // The file system is asked only when the texts differ, which catches links and other spellings
    // of one path. If the destination does not exist yet, the query fails and the answer is false.
    return a == b || std::filesystem::equivalent(a, b, error);
}

// The user value in the kind of the default; other kinds are kept.
bool convertToKindOf(Value& value, const Value& reference) {
    switch (reference.getType()) {
        case Value::Type::INTEGER: value = Value(value.asInt()); return true;
        case Value::Type::FLOAT: value = Value(value.asFloat()); return true;
        case Value::Type::DOUBLE: value = Value(value.asDouble()); return true;
        case Value::Type::BOOLEAN: value = Value(value.asBool()); return true;
        case Value::Type::STRING: value = Value(value.asString()); return true;
        // Maps, lists and other kinds have no conversion; false tells the caller that the value is
        // unchanged.
        default: return false;
    }
}

}  // namespace

// Falls back to "/" so that joined paths and the replacements below always have a separator to
// work with.
std::string CVFileHelper::folderSeparator() {
    std::string separator = CVSystem::folderSeparator();
    return separator.empty() ? "/" : separator;
}

// Accented letters are kept here, unlike in replaceAccents: "é/b?" gives "é_b_".
std::string CVFileHelper::cleanPathElementName(const std::string& name) {
    std::string clean = CVHelp::replace(name, "/", "_");
    clean = CVHelp::replace(clean, folderSeparator(), "_");
    clean = CVHelp::replace(clean, "?", "_");
    return asSingleElement(CVHelp::replace(clean, "*", "_"));
}

std::string CVFileHelper::replaceAccents(const std::string& text) {
    std::string out;
    // Letters are replaced first, separators after: "é/1" becomes "__eacute__/1" and then
    // "__eacute___1". A "?" gets its form from the table, not "_".
    for (const std::string& letter : CVHelp::lettersOfWord(text)) out += formOfLetter(letter);
    CVStr::replaceDirect(out, folderSeparator(), "_", false);
    return asSingleElement(std::move(out));
}

bool CVFileHelper::saveStringFile(const std::string& path, const std::string& text) {
    if (FileUtils::getInstance()->writeStringToFile(text, path)) return true;
    engine::log("\n## CVERROR::CVFileHelper::saveStringFile: can not create file \n%s", path.c_str());
    return false;
}

bool CVFileHelper::saveFile(const std::string& path, const unsigned char* bytes, size_t size) {
    // Null bytes are accepted only with size 0, which lets an empty file be written.
    if ((bytes || size == 0) && FileUtils::getInstance()->writeBytesToFile(bytes, size, path)) return true;
    engine::log("\n## CVERROR::CVFileHelper::saveFile: can not create file \n%s", path.c_str());
    return false;
}

bool CVFileHelper::saveFile(const std::string& path, const engine::Data& data) {
    return saveFile(path, data.getBytes(), data.getSize());
}

engine::Data CVFileHelper::readFile(const std::string& path) { return FileUtils::getInstance()->getDataFromFile(path); }

std::string CVFileHelper::readStringFile(const std::string& path) {
    return FileUtils::getInstance()->getStringFromFile(path);
}

std::string CVFileHelper::getWritablePath() { return FileUtils::getInstance()->getWritablePath(); }

std::string CVFileHelper::pathForFileAndInUserDir(const std::string& name, bool inUserDir) {
    // The user path is a plain join with no check that the file exists, and an empty name gives
    // the writable folder itself. The other branch goes through the engine's file search.
    if (inUserDir) return getWritablePath() + name;
    return FileUtils::getInstance()->fullPathForFilename(name);
}

std::string CVFileHelper::userPathForFile(const std::string& name) { return pathForFileAndInUserDir(name, true); }

std::string CVFileHelper::bundlePathForFile(const std::string& file, const std::string& folder) {
    const std::string relative = folder.empty() ? file : folder + folderSeparator() + file;
    return FileUtils::getInstance()->fullPathForFilename(relative);
}

bool CVFileHelper::fileExistAtPath(const std::string& path) { return FileUtils::getInstance()->isFileExist(path); }

bool CVFileHelper::copyFileAsDataFromFullPath(const std::string& source, const std::string& destination) {
    // The whole file passes through memory. A failed read and a failed write end in the same
    // warning, which logs the source path.
    const engine::Data data = readFile(source);
    if (!data.isNull() && FileUtils::getInstance()->writeDataToFile(data, destination)) return true;
    CVHelp::warningError(" > ISSUE WITH A FILE");
    CVHelp::logPath(source);
    return false;
}

bool CVFileHelper::moveFile(const std::string& source, const std::string& destination) {
    // Reading comes before the same-file test, so a source that cannot be read answers false even
    // when both paths are equal.
    const engine::Data data = readFile(source);
    if (data.isNull()) return false;
    // Onto itself: already in place; removing the source would lose the file.
    if (isSameFile(source, destination)) return true;
    if (!FileUtils::getInstance()->writeDataToFile(data, destination)) return false;
    // The source goes only after the destination is written; a failed write above leaves it in
    // place.
    FileUtils::getInstance()->removeFile(source);
    return true;
}

bool CVFileHelper::createDirectory(const std::string& path) { return FileUtils::getInstance()->createDirectory(path); }

ValueMap CVFileHelper::defaultFromFlatFilePath(const std::string& path) {
    if (!FileUtils::getInstance()->isFileExist(path)) {
        engine::log("\n## CVERROR::CVFileHelper::defaultFromFlatFilePath: file not found !!!");
        CVHelp::logPath(path);
    }
    // A missing file is logged but does not end the call: the caller gets the map the engine
    // returns for it.
    return FileUtils::getInstance()->getValueMapFromFile(path);
}

// Adds missing keys, converts values of another kind and drops keys the defaults do not have. With
// defaults {a: 1, b: true} and a user map {a: "5", c: 2}, the result is {a: 5, b: true}. With
// overwrite, every default replaces the user's value.
void CVFileHelper::valueMapSynchronize(const std::string& defaultsPath, const std::string& userPath, bool overwrite) {
    const ValueMap defaults = defaultFromFlatFilePath(defaultsPath);
    if (defaults.empty()) {
        // Without defaults every stored key would look obsolete: keep the user's file.
        engine::log("\n## CVERROR::CVFileHelper::valueMapSynchronize empty defaults, %s kept", userPath.c_str());
        return;
    }
    ValueMap user = defaultFromFlatFilePath(userPath);
    bool changed = false;
    for (const auto& [key, defaultValue] : defaults) {
        auto found = user.find(key);
        if (found == user.end() || overwrite) {
            user[key] = defaultValue;
            changed = true;
        } else if (found->second.getType() != defaultValue.getType()) {
            // A value that cannot be converted stays as it is and does not count as a change.
            if (convertToKindOf(found->second, defaultValue)) changed = true;
        }
    }
    for (auto it = user.begin(); it != user.end();) {
        if (defaults.count(it->first) == 0) {
            // erase makes the iterator invalid and returns the next one, so the loop advances in
            // only one of the two branches.
            it = user.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    // A user file that already matches is not written again.
    if (changed) FileUtils::getInstance()->writeToFile(user, userPath);
}

// Renames the file in its own folder and returns the new path, or "" when the rename fails. The
// time in the name separates files set aside at different moments.
std::string CVFileHelper::moveFileAside(const std::string& path) {
    const std::string aside = engine::format("%s.broken-%lld", path.c_str(),
                                             static_cast<long long>(CVHelp::timeSinceZero()));
    return FileUtils::getInstance()->renameFile(path, aside) ? aside : std::string();
}

// True only when a file was really moved aside. False covers an empty path, a missing file, a
// readable map and a failed rename, so it does not prove that the file can be read.
bool CVFileHelper::keepUnreadablePlistAside(const std::string& path) {
    if (path.empty() || !fileExistAtPath(path)) return false;
    const engine::Data data = readFile(path);
    const Value root = engine::plist::parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    // A file that parses to something other than a map, such as a list, is moved aside too.
    if (root.getType() == Value::Type::MAP) return false;
    const std::string aside = moveFileAside(path);
    if (aside.empty()) return false;
    engine::log("\n## CVERROR::CVFileHelper::keepUnreadablePlistAside unreadable file kept as %s", aside.c_str());
    return true;
}

namespace {

// "<name>" + mark + six letters or digits, "<name>" not empty.
bool endsWithRandom(const std::string& name, std::string_view mark) {
    constexpr size_t kRandom = 6;
    if (name.size() <= mark.size() + kRandom) return false;
    // For "a.tmpX1y2Z3" and ".tmp", 11 - 6 - 4 = 1 is where the mark must start. The size test
    // above keeps this subtraction from going below zero and refuses an empty name.
    const size_t at = name.size() - kRandom - mark.size();
    if (name.compare(at, mark.size(), mark) != 0) return false;
    for (size_t i = at + mark.size(); i < name.size(); ++i) {
        // The cast is needed because isalnum is undefined for negative values, which the bytes of
        // non-ASCII names can be where char is signed.
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// "<name>.tmp" and six letters or digits, "<name>.part", or the archive
// library's own temporary of a ".part" ("<name>.part." and six).
bool isWriterTemporaryName(const std::string& name) {
    constexpr std::string_view kPart = ".part";
    // The strict comparison leaves a file named just ".part" alone.
    if (name.size() > kPart.size() && name.compare(name.size() - kPart.size(), kPart.size(), kPart) == 0) return true;
    return endsWithRandom(name, ".tmp") || endsWithRandom(name, ".part.");
}

}  // namespace

// Walks the folder and its subfolders and returns the number of files removed. Names alone decide,
// so it must not run while a writer still has a temporary file open there. A folder that cannot be
// opened gives 0.
int CVFileHelper::removeLeftoverTemporaryFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || !isWriterTemporaryName(it->path().filename().string())) continue;
        // A separate error code, so that one file that cannot be removed does not end the walk.
        std::error_code removeError;
        if (!fs::remove(it->path(), removeError)) continue;
        engine::log("  > CVFileHelper::removeLeftoverTemporaryFiles removed %s", it->path().c_str());
        ++removed;
    }
    return removed;
}

// Empties the folder but keeps the folder itself; an empty or missing path answers false.
bool CVFileHelper::removeFolderContent(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder counts as no folder and is
    // replaced below by a real, empty one, its target untouched.
    const fs::file_status status = fs::symlink_status(folder, error);
    if (folder.empty() || status.type() == fs::file_type::not_found) return false;
    if (status.type() != fs::file_type::directory) {
        engine::log("\n## CVERROR::CVFileHelper::removeFolderContent %s is no folder: replaced", folder.c_str());
        fs::remove(folder, error);  // the link itself
        return fs::create_directory(folder, error);
    }
    bool ok = true;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);  // a link is removed, not what it points to
        // One failure makes the result false, but the remaining entries are still removed.
        ok = ok && !removeError;
    }
    return ok && !error;
}

std::vector<std::string> CVFileHelper::getFileLinesAsArray(const std::string& path) {
    std::string text = readStringFile(path);
    // Carriage returns become line feeds first, so "\r\n" turns into two that must be merged.
    // "a\r\n\r\nb" holds four, which the next steps reduce to two and then to one, giving "a" and
    // "b" without the blank line.
    text = CVHelp::replace(text, "\r", "\n");
    text = CVHelp::replace(text, "\n\n\n", "\n");
    text = CVHelp::replace(text, "\n\n", "\n");
    return CVHelp::split(text, "\n");
}
