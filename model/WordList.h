#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

// A named, ordered list of words (duplicates allowed).
class WordList : public engine::Ref {
public:
    static WordList* create();
    ~WordList() override = default;
    bool init() { return true; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    std::vector<std::string> getWords() const { return _words; }
    void setWords(const std::vector<std::string>& words) { _words = words; }
    size_t wordCount() const { return _words.size(); }
    // Appends the word unchanged unless it is blank.
    void addWord(const std::string& word);

    // The list's XML fragment, marked current when it is the model's current list.
    std::string getXML() const;
    // The fragment, marked current when this list is `current`. Names and
    // words are written escaped.
    std::string getXML(const WordList* current) const;
    // Debug form: "(wordList: name) >w1,w2,<".
    std::string print() const;

    // Whether the word may stand in a list: letters all authorized (and, in a
    // cursive style, none of the problematic ones); with rejectBlank a blank
    // word is refused too.
    static bool validateWord(const std::string& word, bool rejectBlank);
    // The same check with the style given (for callers that know it).
    static bool validateWord(const std::string& word, bool rejectBlank, bool cursive);
    // False when a list of `lists` has the same words (compared joined, NFC).
    bool isNewForVectorList(const engine::Vector<WordList*>& lists) const;

private:
    WordList() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);

    std::string _name;
    std::vector<std::string> _words;
};
