/*
 * Reads word lists from XML or plain text and writes them back in either form. The loadWordLists
 * overloads end in the one with three parameters, which looks for "<?xml" and sends other text to
 * importTextWordList; for XML, parseWordsList builds one list per element. XML words must pass
 * WordList::validateWord, while text words are merely cleaned and trimmed. Writing goes through
 * wordListsToXML or wordListsToTxt, and the save methods hand the result to CVFileHelper.
 */
#include "model/WordListXMLHelper.h"

#include <tinyxml2.h>

#include <cctype>

#include "engine/base/Log.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "model/WordListImportRules.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVLocalization.h"
#include "platform/CVXMLHelp.h"

namespace {

constexpr int kMaxWordsPerFile = 1000;  // a file gives at most this + 1 words
constexpr size_t kMaxWordsPerList = 101;

// Text a parent could have typed: valid UTF-8 without control characters
// and without markup (an HTML page, a file of bytes are no word lists).
bool isPlainText(const std::string& text) {
    if (!CVXMLHelp::isValidXMLText(text)) return false;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        // A '<' at the very end counts as followed by a space. So "3 < 4" and "a<" pass, while
        // "<b", "</" and "<!" are taken for markup.
        const char next = at + 1 < text.size() ? text[at + 1] : ' ';
        if (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!' || next == '?') return false;
    }
    return true;
}

}  // namespace

engine::Vector<WordList*> WordListXMLHelper::loadWordLists(const std::string& path) {
    return loadWordLists(path, nullptr);
}

engine::Vector<WordList*> WordListXMLHelper::loadWordLists(const std::string& path, bool* parseFailed) {
    return loadWordLists(path, parseFailed, nullptr);
}

engine::Vector<WordList*> WordListXMLHelper::loadWordLists(const std::string& path, bool* parseFailed,
                                                           WordList** marked) {
    // Both results are reset first, so each early return leaves them defined. A missing file gives
    // no lists but is not a parse failure.
    if (parseFailed) *parseFailed = false;
    if (marked) *marked = nullptr;
    engine::Vector<WordList*> lists;
    if (!CVFileHelper::fileExistAtPath(path)) return lists;
    const std::string text = CVFileHelper::readStringFile(path);
    // Text without an XML declaration never sets parseFailed, even if importTextWordList refuses
    // it.
    if (text.find("<?xml") == std::string::npos) return importTextWordList(path);

    // The first argument turns entities back into characters, undoing the escaping done when the
    // lists were written.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const bool parsed = document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
    // A document that parses but has no root element is treated as failed too.
    tinyxml2::XMLElement* root = parsed ? document.FirstChildElement() : nullptr;
    if (!root) {
        engine::log("WordListXMLHelper error: returning empty word list");
        if (parseFailed) *parseFailed = true;
        return lists;
    }
    for (tinyxml2::XMLElement* element : CVXMLHelp::elementsForName(root, "wordList")) {
        bool current = false;
        WordList* list = parseWordsList(element, &current);
        // If several lists carry the mark, the first one wins.
        if (current && marked && !*marked) *marked = list;
        lists.pushBack(list);
    }
    return lists;
}

WordList* WordListXMLHelper::parseWordsList(tinyxml2::XMLElement* element, bool* markedCurrent) {
    if (markedCurrent) *markedCurrent = false;
    WordList* list = WordList::create();
    if (!element) return list;
    // A name that is no valid text is refused like a missing one.
    const char* attribute = element->Attribute("name");
    const std::string name = WordListImportRules::importableName(attribute ? attribute : "");
    list->setName(name.empty() ? "name not found" : name);

    // A word that cannot be traced (empty, invalid UTF-8, letters outside the
    // alphabet) is left out rather than kept under a made-up text.
    std::vector<std::string> words;
    for (tinyxml2::XMLElement* child : CVXMLHelp::elementsForName(element, "word")) {
        const char* text = child->Attribute("name");
        if (!text) continue;
        // Validation sees the raw text and the cleaning comes after it. The 40 letter limit for
        // imports is not applied here.
        if (WordList::validateWord(text, true)) words.push_back(CVXMLHelp::removeForbiddenXMLCharacters(text, true));
    }
    list->setWords(words);
    // Written as an empty child element; files of older versions carry an attribute.
    if (markedCurrent) {
        *markedCurrent =
            element->FirstChildElement("currentWordList") != nullptr || element->BoolAttribute("currentWordList", false);
    }
    return list;
}

engine::Vector<WordList*> WordListXMLHelper::importTextWordList(const std::string& path) {
    engine::Vector<WordList*> lists;
    const std::string raw = CVFileHelper::readStringFile(path);
    if (!isPlainText(raw)) {
        engine::log("\n## CVERROR::WordListXMLHelper::importTextWordList no word-list text: %s", path.c_str());
        return lists;
    }
    // Lines ending in "\r\n" would otherwise keep a "\r" on their last word.
    const std::string text = CVHelp::replace(raw, "\r", "");
    const std::string title = CVLocalization::getString("New List", "");
    int count = 0;
    for (const std::string& line : CVHelp::split(text, "\n")) {
        // Each line starts a list of its own, so a list never spans two lines.
        WordList* open = nullptr;
        for (const std::string& piece : CVHelp::multiSplit(line, {";", ",", "/"})) {
            // `count` runs over the whole file and is tested before a word is added: with 1000
            // words in, one more is taken, and at 1001 the remaining lines give nothing.
            if (count > kMaxWordsPerFile) break;
            const std::string word = CVHelp::trim(CVXMLHelp::removeForbiddenXMLCharacters(piece, true));
            if (word.empty()) continue;
            // A full list is closed only when a further word arrives, so a line of exactly 101
            // words gives one list and no empty second one.
            if (open && open->wordCount() == kMaxWordsPerList) {
                lists.pushBack(open);
                open = nullptr;
            }
            if (!open) {
                open = WordList::create();
                open->setName(title);
            }
            open->addWord(word);
            ++count;
        }
        // Lines without a word create no list and use up no number.
        if (!open) continue;
        // The number is how many lists came before: with the title "New List", two short lines
        // give "New List" and "New List 1".
        if (!lists.empty()) open->setName(engine::format("%s %i", title.c_str(), static_cast<int>(lists.size())));
        if (open->wordCount() > 0) lists.pushBack(open);
    }
    return lists;
}

std::string WordListXMLHelper::wordListsToXML(const engine::Vector<WordList*>& lists, const WordList* current) {
    // The declaration is also what loadWordLists looks for to tell XML from plain text, so it must
    // stay.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \n <wordLists> \n";
    for (const WordList* list : lists) xml += "\n" + list->getXML(current) + "\n";
    xml += "</wordLists>\n";
    return xml;
}

std::string WordListXMLHelper::wordListsToTxt(const engine::Vector<WordList*>& lists) {
    std::string text;
    for (const WordList* list : lists) {
        const std::vector<std::string> words = list->getWords();
        // One list per line, such as "ab;cd", which importTextWordList can split again. Names are
        // not written, and neither is the current mark.
        for (size_t i = 0; i < words.size(); ++i) text += (i ? ";" : "") + words[i];
        text += "\n";
    }
    return text;
}

bool WordListXMLHelper::saveWordListsAndFilePath(const engine::Vector<WordList*>& lists, const std::string& path) {
    // The mark depends on the model's current list at the moment of saving; if that list is not
    // among `lists`, none is marked.
    return CVFileHelper::saveStringFile(path, wordListsToXML(lists, TracingModel::shared()->getCurrentWordList()));
}

bool WordListXMLHelper::saveWordListsAsTxt(const engine::Vector<WordList*>& lists, const std::string& path) {
    return CVFileHelper::saveStringFile(path, wordListsToTxt(lists));
}

std::string WordListXMLHelper::keepBrokenFileAside(const std::string& path) {
    const std::string aside = CVFileHelper::moveFileAside(path);
    // An empty result tells the caller that no file was put aside.
    if (aside.empty()) return {};
    engine::log("\n## CVERROR::WordListXMLHelper::keepBrokenFileAside unreadable file kept as %s", aside.c_str());
    return aside;
}

bool WordListXMLHelper::validateTitleCharacters(const std::string& title) {
    static const std::vector<std::string> forbidden = {"'", "&", "<", ">", "\""};
    // Compares whole letters with the five characters that XML has predefined entities for. An
    // empty title passes.
    for (const std::string& letter : CVHelp::lettersOfWord(title)) {
        for (const std::string& character : forbidden) {
            if (letter == character) return false;
        }
    }
    return true;
}
