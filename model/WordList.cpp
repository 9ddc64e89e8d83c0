/*
 * Keeps the words of one list, turns them into XML or debug text, and decides which words and
 * lists are acceptable. The shorter overloads of getXML and validateWord read the current list or
 * the cursive style from the shared TracingModel and pass it to the longer ones, which do the
 * work. Words are validated by the callers: addWord drops blanks, and setWords stores what it is
 * given.
 */
#include "model/WordList.h"

#include <algorithm>

#include "model/TracingModel.h"
#include "platform/CVHelp.h"
#include "platform/CVXMLHelp.h"
#include "platform/LocalizationHelper.h"

namespace {

bool isOneOf(const std::string& letter, const std::vector<std::string>& letters) {
    return std::find(letters.begin(), letters.end(), letter) != letters.end();
}

// Same number of words and the same words in the same order (NFC equality):
// comparing word by word keeps "ab","c" and "a","bc" apart.
bool sameWords(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!CVHelp::stringEquals(a[i], b[i])) return false;
    }
    return true;
}

}  // namespace

WordList* WordList::create() { return engine::createDefault<WordList>(); }

void WordList::addWord(const std::string& word) {
    if (!CVHelp::trim(word).empty()) _words.push_back(word);
}

std::string WordList::getXML() const { return getXML(TracingModel::shared()->getCurrentWordList()); }

std::string WordList::getXML(const WordList* current) const {
    std::string xml = "    <wordList name=\"" + CVXMLHelp::escapeForXML(_name) + "\">\n";
    for (const std::string& word : _words) xml += "        <word name=\"" + CVXMLHelp::escapeForXML(word) + "\"/>\n";
    // Compared by address, so another list with equal words gets no mark, and a null `current`
    // marks none.
    if (current == this) xml += "        <currentWordList/>\n";
    xml += "    </wordList>";
    return xml;
}

std::string WordList::print() const {
    std::string text = "(wordList: " + _name + ") >";
    for (const std::string& word : _words) text += word + ",";
    return text + "<";
}

bool WordList::validateWord(const std::string& word, bool rejectBlank) {
    return validateWord(word, rejectBlank, TracingModel::shared()->isCursive());
}

bool WordList::validateWord(const std::string& word, bool rejectBlank, bool cursive) {
    if (CVHelp::isEmptyString(word)) return false;
    const std::vector<std::string> letters = CVHelp::lettersOfWord(word);
    if (letters.empty()) return false;
    const std::vector<std::string> authorized = LocalizationHelper::getAuthorizedLetters();
    // Outside a cursive style this stays empty, so the second test in the loop below refuses
    // nothing.
    const std::vector<std::string> problematic =
        cursive ? LocalizationHelper::getProblematicLetters() : std::vector<std::string>();
    for (const std::string& letter : letters) {
        if (!isOneOf(letter, authorized) || isOneOf(letter, problematic)) return false;
    }
    // A blank word gets this far when its blanks are themselves authorized letters; rejectBlank
    // then decides.
    return !(rejectBlank && CVHelp::stringEquals(CVHelp::trim(word), ""));
}

bool WordList::isNewForVectorList(const engine::Vector<WordList*>& lists) const {
    // An empty list never counts as new, even against no lists at all. Names play no part, but
    // order does: "a","b" is new beside "b","a".
    if (_words.empty()) return false;
    for (const WordList* list : lists) {
        if (sameWords(list->_words, _words)) return false;
    }
    return true;
}
