/*
 * Filters what an import brings in and limits its size. selectNewLists drops unacceptable words
 * from the loaded lists, collects those that are new and then applies the limits to the whole
 * result; importableName cleans list names separately.
 */
#include "model/WordListImportRules.h"

#include "engine/base/Log.h"
#include "model/WordList.h"
#include "platform/CVHelp.h"
#include "platform/CVXMLHelp.h"

bool WordListImportRules::isImportableWord(const std::string& word) {
    // A word of 40 letters passes and one of 41 does not. The cursive rule follows the model's
    // current style.
    return CVHelp::numberOfLetter(word) <= kMaxWordLetters && WordList::validateWord(word, true);
}

std::string WordListImportRules::importableName(const std::string& raw) {
    if (!CVXMLHelp::isValidXMLText(raw)) return "";
    if (CVHelp::numberOfLetter(raw) <= kMaxNameLetters) return raw;
    std::string cut;
    int letters = 0;
    for (const std::string& letter : CVHelp::lettersOfWord(raw)) {
        // Counts whole letters as lettersOfWord gives them, so the cut falls between two letters.
        if (letters++ == kMaxNameLetters) break;
        cut += letter;
    }
    return cut;
}

WordListImportRules::Verdict WordListImportRules::selectNewLists(const engine::Vector<WordList*>& loaded,
                                                                 const engine::Vector<WordList*>& existing,
                                                                 engine::Vector<WordList*>& added) {
    added.clear();
    bool anyValid = false;
    for (WordList* list : loaded) {
        std::vector<std::string> kept;
        for (const std::string& word : list->getWords()) {
            if (isImportableWord(word)) kept.push_back(word);
        }
        // The caller's loaded lists are changed here, even when the import is refused later.
        list->setWords(kept);
        if (kept.empty()) continue;
        anyValid = true;
        if (list->isNewForVectorList(existing)) added.pushBack(list);
        // Stops at 201 new lists, one over the limit, so the size test below still sees the
        // excess.
        if (added.size() > kMaxNewLists) break;  // refused anyway
    }
    if (!anyValid) {
        engine::log("\n## CVERROR::WordListImportRules no list with a valid word");
        return Verdict::NothingValid;
    }
    bool tooLong = false;
    for (WordList* list : added) tooLong = tooLong || list->wordCount() > kMaxWordsPerList;
    if (added.size() > kMaxNewLists || tooLong) {
        engine::log("\n## CVERROR::WordListImportRules refused %zu new lists (at most %zu of %zu words)", added.size(),
                    kMaxNewLists, kMaxWordsPerList);
        // Nothing is added in part: one list that is too long empties the whole result.
        added.clear();
        return Verdict::TooLarge;
    }
    return Verdict::Added;
}
