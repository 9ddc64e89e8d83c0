#pragma once

// The rules every cursive word builder shares: the letter's context in the
// word, the file names the builders compose and the test of candidates.
// Internal to the FontHelp builders.
#include <initializer_list>
#include <string>
#include <vector>

class WordLetterNames {
public:
    using Fold = std::string (*)(const std::string&);

    // The context of letters[index]; the index lies inside the word.
    WordLetterNames(const std::vector<std::string>& letters, int index);

    // Folds the letter and its neighbours once, before any test.
    void fold(Fold folding);

    const std::string& letter() const { return _letter; }
    const std::string& previous() const { return _previous; }
    const std::string& next() const { return _next; }
    bool first() const { return _first; }
    bool last() const { return _last; }
    bool single() const { return _first && _last; }

    // " ", "'" or "-".
    static bool isSeparator(const std::string& letter);
    // Empty or " ".
    static bool isEmptyOrBlank(const std::string& letter);
    // b, o, v or w: the letters whose exit stroke ends high.
    static bool isBOVW(const std::string& letter) { return isOneOf(letter, {"b", "o", "v", "w"}); }
    // Text equality with one of the letters.
    static bool isOneOf(const std::string& letter, std::initializer_list<const char*> letters);

    // The letter alone between blanks: the composed name becomes the plain name.
    bool isolated() const;

    // "<prefix>-<l>-maj.svg" for a capital, "<prefix>-<letter>.svg" for a
    // digit; "" for any other letter. The whole-letter cases of every builder.
    std::string wholeLetter() const;
    // A word of one letter: its plain capital or letter name; "" otherwise.
    std::string singleLetter() const;
    // The single-letter case first, then the whole-letter cases.
    std::string singleOrWholeLetter() const;
    std::string plainCapital() const;
    std::string plainLetter() const;

    // base + prefix of the letter + "-" + letter + suffix + ".svg".
    std::string composed(const std::string& base, const std::string& suffix) const;
    // "forWords-<prefix>-<letter><suffix>.svg".
    std::string joined(const std::string& suffix) const { return composed("forWords-", suffix); }
    std::string bare() const { return joined(""); }

    // Whether the name exists as a word model in the style's folder.
    static bool exists(const std::string& name);
    // The first of the names that exists; the last is the answer untested.
    static std::string firstExisting(const std::vector<std::string>& names);

private:
    std::string _letter;
    std::string _previous;
    std::string _next;
    bool _first = false;
    bool _last = false;
};
