#pragma once

#include <string>

#include "engine/base/Vector.h"

namespace tinyxml2 {
class XMLElement;
}
class WordList;

// Reading and writing of the word-list files: the XML form ("WordLists.xml",
// the default lists, the zip backup member) and the text form (one list per
// line, words separated by ";").
class WordListXMLHelper {
public:
    // The lists of a file in either form; empty for a missing file.
    static engine::Vector<WordList*> loadWordLists(const std::string& path);
    // Like loadWordLists, but also tells whether an existing file failed to
    // parse as XML, so that a caller about to replace it by the defaults can
    // keep it aside first (keepBrokenFileAside).
    static engine::Vector<WordList*> loadWordLists(const std::string& path, bool* parseFailed);
    // Also gives the first list marked current in the file (nullptr when none);
    // the caller decides whether it becomes the model's current list.
    static engine::Vector<WordList*> loadWordLists(const std::string& path, bool* parseFailed, WordList** marked);
    static engine::Vector<WordList*> importTextWordList(const std::string& path);
    // One list from a wordList element; `markedCurrent` (when given) tells
    // whether it carries the currentWordList mark (a child element, or an old true attribute).
    static WordList* parseWordsList(tinyxml2::XMLElement* element, bool* markedCurrent = nullptr);

    // The whole XML text of the lists, `current` marked.
    static std::string wordListsToXML(const engine::Vector<WordList*>& lists, const WordList* current);
    static std::string wordListsToTxt(const engine::Vector<WordList*>& lists);
    // Write the file atomically; false when the write failed.
    static bool saveWordListsAndFilePath(const engine::Vector<WordList*>& lists, const std::string& path);
    static bool saveWordListsAsTxt(const engine::Vector<WordList*>& lists, const std::string& path);

    // Moves an unreadable lists file aside to "<path>.broken-<seconds>" (logged);
    // the new name, empty when nothing was moved.
    static std::string keepBrokenFileAside(const std::string& path);

    // False when a letter of the title is ' & < > or the double quote.
    static bool validateTitleCharacters(const std::string& title);
};
