/*
 * Checks single words against hunspell dictionaries picked by language code from one folder. check
 * validates the word, then takes the lock and asks dictionary for the language's open dictionary,
 * which on first use is located by dictionaryFor and opened by Dictionary::open. The result is
 * cached even when it is null, and null means that words are accepted. Words arrive in UTF-8 and
 * are converted first when the dictionary uses another encoding.
 */
#include "host/java/DesktopSpellChecker.h"

#include <hunspell.h>
#include <iconv.h>
#include <utf8proc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {

// The value iconv_open returns on failure. In an open Dictionary it means that the words need no
// conversion.
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

std::string withCase(std::string text, int (*change)(int)) {
    // The cast matters: toupper and tolower are undefined for negative values, which a plain char
    // above 127 can have. The change works byte by byte and so suits ASCII names only.
    for (char& c : text) c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

bool isUtf8Name(const std::string& encoding) {
    const std::string upper = withCase(encoding, ::toupper);
    return upper == "UTF-8" || upper == "UTF8";
}

// The names tried before any other of the language.
std::vector<std::string> preferredNames(const std::string& code) {
    // The general rule would give "en_EN" for English, so its countries are listed; "de" gives
    // "de_DE" and then "de".
    if (code == "en") return {"en_US", "en_GB", "en"};
    return {code + "_" + withCase(code, ::toupper), code};
}

bool isReadableFile(const fs::path& path) {
    std::error_code error;
    // The file is opened as well, because is_regular_file also holds for a file this process may
    // not read.
    return fs::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).good();
}

bool hasBothFiles(const fs::path& stem) {
    return isReadableFile(stem.string() + ".aff") && isReadableFile(stem.string() + ".dic");
}

// The other <code>_* dictionaries of the folder, by name.
std::vector<std::string> otherNames(const fs::path& folder, const std::string& code) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const std::string stem = path.stem().string();
        // rfind from position 0 tests only the start. The underscore belongs to the test, so "de"
        // does not pick up a stem such as "den_XX".
        if (path.extension() == ".dic" && stem.rfind(code + "_", 0) == 0) names.push_back(stem);
    }
    // Folder order is unspecified; sorting makes the choice the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// hunspell reads nothing from a .dic file that does not start with its word
// count, and then rejects every word.
bool startsWithWordCount(const std::string& dicPath) {
    std::ifstream in(dicPath, std::ios::binary);
    std::string line;
    if (!std::getline(in, line)) return false;
    // A UTF-8 byte order mark of three bytes may stand before the count.
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    // "12345" passes, "0" and "apple" do not. The digit test also refuses the leading spaces and
    // signs that atol would accept.
    return !line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && std::atol(line.c_str()) > 0;
}

}  // namespace

// One open hunspell dictionary and the conversion of UTF-8 words into its encoding.
class DesktopSpellChecker::Dictionary {
public:
    // Null when the files can not be used.
    static std::unique_ptr<Dictionary> open(const std::string& stem) {
        if (!startsWithWordCount(stem + ".dic")) return nullptr;
        Hunhandle* handle = Hunspell_create((stem + ".aff").c_str(), (stem + ".dic").c_str());
        if (!handle) return nullptr;
        const char* encoding = Hunspell_get_dic_encoding(handle);
        iconv_t conversion = kNoConversion;
        if (!encoding || !isUtf8Name(encoding)) {
            // iconv_open takes the target encoding first. A dictionary that names no encoding ends
            // in the failure branch below, as does one iconv does not know.
            conversion = encoding ? iconv_open(encoding, "UTF-8") : kNoConversion;
            if (conversion == kNoConversion) {
                Hunspell_destroy(handle);
                return nullptr;
            }
        }
        // The constructor is private, which rules out make_unique. From here on the destructor
        // releases both handles.
        return std::unique_ptr<Dictionary>(new Dictionary(handle, conversion));
    }

    ~Dictionary() {
        if (_conversion != kNoConversion) iconv_close(_conversion);
        Hunspell_destroy(_handle);
    }
    // A copy would close the same two handles a second time.
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // A word that the dictionary's encoding can not write is not in it.
    bool spell(const std::string& word) {
        if (_conversion == kNoConversion) return Hunspell_spell(_handle, word.c_str()) != 0;
        std::string converted;
        return convert(word, converted) && Hunspell_spell(_handle, converted.c_str()) != 0;
    }

private:
    Dictionary(Hunhandle* handle, iconv_t conversion) : _handle(handle), _conversion(conversion) {}

    bool convert(const std::string& word, std::string& out) {
        // iconv wants a writable char pointer, hence the copy of the word.
        std::string input = word;
        // A fixed amount of room: a word of 5 bytes gets 36. iconv reports a result that does not
        // fit as an error, and the word then counts as not in the dictionary.
        std::string output(word.size() * 4 + 16, '\0');
        char* in = input.data();
        char* to = output.data();
        size_t inLeft = input.size();
        size_t outLeft = output.size();
        // Returns the converter to its initial state, which an earlier word that failed halfway
        // may have left changed.
        iconv(_conversion, nullptr, nullptr, nullptr, nullptr);
        if (iconv(_conversion, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) return false;
        // Writes the closing shift sequence that stateful encodings need; for others it adds
        // nothing.
        if (iconv(_conversion, nullptr, nullptr, &to, &outLeft) == static_cast<size_t>(-1)) return false;
        // outLeft is the unused room: with 36 bytes and 31 left, 5 remain.
        output.resize(output.size() - outLeft);
        // The word goes to hunspell as a C string, which would end at the first NUL.
        if (output.find('\0') != std::string::npos) return false;
        out = std::move(output);
        return true;
    }

    Hunhandle* _handle;
    iconv_t _conversion;
};

DesktopSpellChecker::DesktopSpellChecker(std::string folder) : _folder(std::move(folder)) {
    if (_folder.empty()) _folder = kDefaultFolder;
}

DesktopSpellChecker::~DesktopSpellChecker() = default;

bool DesktopSpellChecker::isLanguageCode(const std::string& language) {
    if (language.size() < 2 || language.size() > 3) return false;
    return std::all_of(language.begin(), language.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

bool DesktopSpellChecker::isCheckableWord(const std::string& word) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(word.data());
    size_t i = 0;
    while (i < word.size()) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(word.size() - i), &cp);
        // utf8proc returns the byte length of the character or a negative error, so "é" moves i by
        // 2. A NUL is valid UTF-8 but would cut the word short as a C string, so it is refused
        // too.
        if (n <= 0 || cp == 0) return false;
        i += static_cast<size_t>(n);
    }
    return !word.empty();
}

std::string DesktopSpellChecker::dictionaryFor(const std::string& language) const {
    // The letters-only check also keeps slashes and dots out of the file names built below.
    if (!isLanguageCode(language)) return "";
    const std::string code = withCase(language, ::tolower);
    std::vector<std::string> names = preferredNames(code);
    const std::vector<std::string> others = otherNames(_folder, code);
    // A preferred name may appear again here, which is harmless because the first stem with both
    // files wins: "fr" tries fr_FR, fr, then for instance fr_BE and fr_CA.
    names.insert(names.end(), others.begin(), others.end());
    for (const std::string& name : names) {
        const fs::path stem = fs::path(_folder) / name;
        if (hasBothFiles(stem)) return stem.string();
    }
    return "";
}

DesktopSpellChecker::Dictionary* DesktopSpellChecker::dictionary(const std::string& language) {
    // The caller must hold the mutex, as the map may grow here. The key is the language as given,
    // so "en" and "EN" get separate entries.
    auto found = _dictionaries.find(language);
    if (found != _dictionaries.end()) return found->second.get();
    const std::string stem = dictionaryFor(language);
    std::unique_ptr<Dictionary> opened = stem.empty() ? nullptr : Dictionary::open(stem);
    if (stem.empty()) {
        engine::log("\n## CVERROR::DesktopSpellChecker::check no dictionary for \"%s\" in %s: every word is accepted",
                    language.c_str(), _folder.c_str());
    } else if (!opened) {
        engine::log("\n## CVERROR::DesktopSpellChecker::check dictionary %s can not be used: every word is accepted",
                    stem.c_str());
    }
    // A failure is stored as null, so it is searched and logged once per spelling of the language;
    // a dictionary installed later is not noticed by this checker. The pointer stays valid because
    // entries are never removed while the checker lives.
    return _dictionaries.emplace(language, std::move(opened)).first->second.get();
}

int DesktopSpellChecker::check(const std::string& language, const std::string& word) {
    // Done before the lock, since it touches no shared state. It comes first so that a malformed
    // word is refused even where no dictionary exists.
    if (!isCheckableWord(word)) return 0;
    // Held through spell as well, because the converter of a dictionary carries state from call to
    // call.
    std::lock_guard<std::mutex> lock(_mutex);
    Dictionary* found = dictionary(language);
    return !found || found->spell(word) ? 1 : 0;
}
