// Any bytes as a word-list file (the XML form, or the text form when the
// bytes hold no XML declaration) go through the reader and the import: the
// lists written back read as themselves, the current list is one of the
// model's lists, and the saved lists file holds what the model holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "model/WordList.h"
#include "model/WordListXMLHelper.h"

namespace {

// As the import does: only words a child could type stay.
void keepValidWords(const engine::Vector<WordList*>& lists) {
    for (WordList* list : lists) {
        std::vector<std::string> kept;
        for (const std::string& word : list->getWords()) {
            if (WordList::validateWord(word, true)) kept.push_back(word);
        }
        list->setWords(kept);
    }
}

std::string namesOf(const engine::Vector<WordList*>& lists) {
    std::string names;
    for (const WordList* list : lists) names += list->getName() + "|";
    return names;
}

void checkRoundTrip(const std::string& path) {
    engine::Vector<WordList*> lists = WordListXMLHelper::loadWordLists(path);
    WordListXMLHelper::importTextWordList(path);
    keepValidWords(lists);
    const std::string xml = WordListXMLHelper::wordListsToXML(lists, nullptr);
    const std::string written = fuzz::userPath("round.xml");
    if (!WordListXMLHelper::saveWordListsAndFilePath(lists, written)) fuzz::fail("the lists cannot be written");
    const std::string again = WordListXMLHelper::wordListsToXML(WordListXMLHelper::loadWordLists(written), nullptr);
    if (again != xml) fuzz::fail("the lists change when read back", xml + "\n--\n" + again);
}

void checkImport(TracingModel* model, const std::string& path) {
    engine::Vector<WordList*>& lists = model->getWordLists();
    lists.clear();
    WordList* known = WordList::create();
    known->setName("Known");
    known->setWords({"cat"});
    lists.pushBack(known);
    model->setCurrentWordList(known);
    model->saveWordListsOnDisk();

    model->didImportFromURL(path, "text/xml");
    if (!lists.contains(model->getCurrentWordList())) fuzz::fail("the current list is none of the lists");
    const engine::Vector<WordList*> saved = WordListXMLHelper::loadWordLists(model->getUserWordListsPath());
    if (namesOf(saved) != namesOf(lists)) fuzz::fail("the saved lists differ", namesOf(saved) + "\n--\n" + namesOf(lists));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TracingModel* model = fuzz::prepare();
    const std::string path = fuzz::writeInput("in.lists", data, size);
    checkRoundTrip(path);
    checkImport(model, path);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
