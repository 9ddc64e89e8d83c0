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

    // The context of letters[index]; the index lies inside the word. With a
    // folding, the letter and its neighbours are folded once, before any test.
    WordLetterNames(const std::vector<std::string>& letters, int index, Fold folding = nullptr);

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

    // The name being composed: a base ("forWords-" at first) and a suffix
    // (empty at first), and the start and end flags that choose the later
    // candidates.
    const std::string& base() const { return _base; }
    const std::string& suffix() const { return _suffix; }
    void setBase(const std::string& value) { _base = value; }
    void setSuffix(const std::string& value) { _suffix = value; }
    void appendSuffix(const std::string& word) { _suffix += word; }
    // Appends "-startWord" or "-endWord" and raises the flag.
    void markStart();
    void markEnd();
    // The isolation rule: base and suffix emptied when the letter stands alone
    // between blanks; the flags stay raised.
    void isolate();
    // The composed name of the current base and suffix.
    std::string composed() const { return composed(_base, _suffix); }
    // After the isolation rule, the first that exists of: the composed name,
    // the joined name with the suffix, the start (else the end) joined name
    // when its flag is raised, and the bare name, which is not tested.
    std::string firstJoinedCandidate();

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
    std::string _base = "forWords-";
    std::string _suffix;
    bool _start = false;
    bool _end = false;
};
