#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Vector.h"

class WordList;

// What one import may bring into the word lists. A parent's backup holds a
// few dozen lists of short words; a file far beyond that would make the
// lists unusable, so it is refused whole with a message saying the limits.
class WordListImportRules {
public:
    static constexpr size_t kMaxNewLists = 200;       // new lists one import may add
    static constexpr size_t kMaxWordsPerList = 200;   // words of one new list
    static constexpr int kMaxWordLetters = 40;        // typed words stop at 20
    static constexpr int kMaxNameLetters = 100;       // longer names are cut
    static constexpr long long kMaxFileBytes = 32ll << 20;  // a lists file read for an import

    enum class Verdict {
        Added,         // `added` holds the new lists (none when every list was known)
        NothingValid,  // the file gave no list with a word that can be traced
        TooLarge,      // more new lists, or longer ones, than one import may add
    };

    // A word an import may bring: a valid word (WordList::validateWord) of at
    // most kMaxWordLetters letters. Invalid UTF-8 is never valid.
    static bool isImportableWord(const std::string& word);
    // The name an imported list gets from its attribute: "" when the text is
    // no valid UTF-8 or holds characters XML cannot (the caller names it),
    // else the text cut to kMaxNameLetters letters.
    static std::string importableName(const std::string& raw);

    // Keeps the importable words of each loaded list, then gives in `added`
    // the lists that are new against `existing` (each compared with the
    // lists held before the import only).
    static Verdict selectNewLists(const engine::Vector<WordList*>& loaded, const engine::Vector<WordList*>& existing,
                                  engine::Vector<WordList*>& added);
};
