#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

// The desktop's spell checker: hunspell dictionaries of one folder, one open
// dictionary per language, kept until the checker goes. Safe to call from
// any thread.
class DesktopSpellChecker {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/hunspell";

    // folder "": the default one.
    explicit DesktopSpellChecker(std::string folder = kDefaultFolder);
    ~DesktopSpellChecker();
    DesktopSpellChecker(const DesktopSpellChecker&) = delete;
    DesktopSpellChecker& operator=(const DesktopSpellChecker&) = delete;

    // 1 when the word is correct in the language (an ISO code such as "en"),
    // 0 when it is misspelt, empty or not valid UTF-8. Without a usable
    // dictionary for the language every other word is accepted.
    int check(const std::string& language, const std::string& word);

    // The dictionary of a language in the folder, as the path without ".dic"
    // or ".aff": <code>_<COUNTRY> first (en_US, en_GB for English), then
    // <code>, then any other <code>_*. "" when there is none or when the
    // language is not 2 or 3 ASCII letters.
    std::string dictionaryFor(const std::string& language) const;

    // 2 or 3 ASCII letters.
    static bool isLanguageCode(const std::string& language);
    // Non-empty, valid UTF-8 and without a NUL byte.
    static bool isCheckableWord(const std::string& word);

private:
    class Dictionary;

    // The open dictionary of a language; null when every word is accepted.
    Dictionary* dictionary(const std::string& language);

    std::string _folder;
    std::mutex _mutex;
    std::map<std::string, std::unique_ptr<Dictionary>> _dictionaries;
};
