// Word lists: start-up, the current list, removal and saving, the import of
// a handed-over file (deferred until the app is ready) and the two exports.
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "model/WordListXMLHelper.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVHelpAudio.h"
#include "platform/CVNotification.h"
#include "platform/CVSystem.h"
#include "platform/CVSystemContext.h"
#include "platform/LocalizationHelper.h"
#include "reports/CVZipHelp.h"
#include "toolkit/CVAlertNode.h"

namespace {

constexpr const char* kListSeparator = "<||>";
constexpr int kImportAlertTag = 636016;

// Imported words pass the check typed words pass; the others are dropped, so
// that no imported text reaches a recording's file name unchecked.
void keepValidWords(WordList* list) {
    std::vector<std::string> kept;
    for (const std::string& word : list->getWords()) {
        if (WordList::validateWord(word, true)) kept.push_back(word);
    }
    list->setWords(kept);
}

// The base name of an archive member, or "" when it is no plain file name.
std::string safeMemberName(const std::string& name) {
    const std::string base = CVHelp::fileNameFromPath(name);
    if (base.empty() || base == "." || base == ".." || base.find('/') != std::string::npos ||
        base.find('\\') != std::string::npos) {
        return "";
    }
    return base;
}

}  // namespace

void TracingModel::initWordLists() {
    _wordListsPath = CVFileHelper::userPathForFile("WordLists.xml");
    if (!CVFileHelper::fileExistAtPath(_wordListsPath)) restoreBundleWordList();
    bool parseFailed = false;
    WordList* marked = nullptr;
    _wordLists = WordListXMLHelper::loadWordLists(_wordListsPath, &parseFailed, &marked);
    if (_wordLists.empty()) {
        // An unreadable file is kept aside before the defaults replace it.
        if (parseFailed) WordListXMLHelper::keepBrokenFileAside(_wordListsPath);
        restoreBundleWordList();
        _wordLists = WordListXMLHelper::loadWordLists(_wordListsPath, nullptr, &marked);
    }
    _markedWordList = marked;
    if (marked) setCurrentWordList(marked);
}

bool TracingModel::restoreBundleWordList() {
    if (_wordListsPath.empty()) _wordListsPath = CVFileHelper::userPathForFile("WordLists.xml");
    const std::string name = "wordlist/WordLists-" + LocalizationHelper::getLanguageSuffix() + ".xml";
    const std::string source = CVFileHelper::pathForFileAndInUserDir(name, false);
    if (CVFileHelper::copyFileAsDataFromFullPath(source, _wordListsPath)) return true;
    engine::log("\n## CVERROR::TracingModel::restoreBundleWordList cannot copy %s", name.c_str());
    return false;
}

void TracingModel::updateCurrentWordListFromSettings() {
    if (_currentWordList) _currentWordList->release();
    _currentWordList = nullptr;
    const std::string name = CVHelp::stringFromValueMap(_tracingSettings, "selectedWordList", "");
    if (!name.empty()) {
        for (WordList* list : _wordLists) {
            if (list->getName() == name) {
                _currentWordList = list;
                _currentWordList->retain();
                break;
            }
        }
    }
    // A setting that names no list gives the list the file marks.
    WordList* marked = _markedWordList.get();
    if (!_currentWordList && marked && _wordLists.contains(marked)) {
        _currentWordList = marked;
        _currentWordList->retain();
    }
    addEmptyWordList();
}

void TracingModel::addEmptyWordList() {
    if (_currentWordList) return;
    if (_wordLists.empty()) {
        WordList* empty = WordList::create();
        empty->setName("Empty");
        _wordLists.pushBack(empty);
    }
    _currentWordList = _wordLists.front();
    _currentWordList->retain();
}

void TracingModel::setCurrentWordList(WordList* list) {
    if (!list) {
        // The current list stays as it is.
        engine::log("CVError:TracingModel::setCurrentWordList p_currentWordList is null");
        return;
    }
    list->retain();
    if (_currentWordList) _currentWordList->release();
    _currentWordList = list;
    setTracingSettingString("selectedWordList", list->getName());
    notifyEvent(ModelEvent_WordList);
}

void TracingModel::removeWordList(WordList* list) {
    if (!list) return;
    const engine::RefPtr<WordList> keep(list);
    _wordLists.eraseObject(list);
    if (list != _currentWordList) return;
    _currentWordList->release();
    _currentWordList = nullptr;
    if (_wordLists.empty()) {
        addEmptyWordList();
    } else {
        _currentWordList = _wordLists.front();
        _currentWordList->retain();
    }
}

void TracingModel::removeTestWordListNamed(const std::string& name) {
    for (size_t i = 0; i < _wordLists.size(); ++i) {
        if (_wordLists.at(i)->getName() == name) {
            _wordLists.erase(i);
            return;
        }
    }
}

bool TracingModel::saveWordListsOnDisk() {
    return WordListXMLHelper::saveWordListsAndFilePath(_wordLists, _wordListsPath);
}

// --- Import -----------------------------------------------------------------------

TracingModel::ImportKind TracingModel::importKindForType(const std::string& type) {
    auto is = [&](const char* text) { return CVHelp::stringEquals(type, text); };
    auto has = [&](const char* text) { return CVHelp::stringContains(type, text); };
    if (is("application/octet-stream") || is("application/zip") || has("zip") ||
        (has("application/") && has("lists"))) {
        return ImportKind::Zip;
    }
    if (is("application/xml") || is("text/xml") || has("xml") || is("text/plain") || has("txt")) {
        return ImportKind::Lists;
    }
    return ImportKind::None;
}

bool TracingModel::didImportFromURL(const std::string& path, const std::string& type) {
    if (!CVNotification::shared()->getAppReady()) {
        _pendingImportPath = path;
        _pendingImportType = type;
        return false;
    }
    _pendingImportPath.clear();
    _pendingImportType.clear();
    bool ok = false;
    switch (importKindForType(type)) {
        case ImportKind::Zip: ok = importDataFromZip(path); break;
        case ImportKind::Lists: ok = importDataFromXml(path); break;
        case ImportKind::None: break;
    }
    notifyEvent(ok ? ModelEvent_ImportSucceeded : ModelEvent_ImportFailed);
    return ok;
}

void TracingModel::whenAppReady() {
    if (!CVNotification::shared()->getAppReady() || _pendingImportPath.empty()) return;
    const std::string path = _pendingImportPath;
    const std::string type = _pendingImportType;
    didImportFromURL(path, type);
}

void TracingModel::resumeListener() {
    engine::Node* listener = getModelListener();
    if (!listener) return;
    if (auto* alert = dynamic_cast<CVAlertNode*>(listener->getChildByTag(kImportAlertTag))) alert->loadSelf();
}

bool TracingModel::moveImportedRecording(const std::string& folder, const std::string& name) {
    const std::string source = folder + CVFileHelper::folderSeparator() + name;
    return CVFileHelper::moveFile(source, CVFileHelper::userPathForFile(name));
}

bool TracingModel::importDataFromZip(const std::string& path) {
    CVZipHelp::uncompress(CVFileHelper::bundlePathForFile(path, ""));
    const std::string folder = CVZipHelp::pathForUnzipping();
    bool ok = true;
    bool imported = false;
    for (const std::string& member : CVHelp::split(CVSystem::listFiles(folder), kListSeparator)) {
        const std::string name = safeMemberName(member);
        if (name.empty()) {
            engine::log("\n## CVERROR::TracingModel::importDataFromZip member passed over: %s", member.c_str());
            continue;
        }
        if (CVHelpAudio::isValidAudioExtension(CVHelp::getExtension(name))) {
            if (ok) ok = moveImportedRecording(folder, name);
            imported = imported || ok;
        } else if (CVHelp::stringEquals(name, getWordListXMLExportFilename())) {
            if (ok) ok = importDataFromXml(folder + CVFileHelper::folderSeparator() + name);
            imported = imported || ok;
        }
    }
    CVSystemContext::shared()->clearDirectory(folder, false);
    CVSystemContext::shared()->clearDirectory(CVAppHelper::getImportPath(), false);
    // A file that held nothing to import (no zip, or no usable member) is a failure.
    if (!imported) engine::log("\n## CVERROR::TracingModel::importDataFromZip nothing imported from %s", path.c_str());
    return ok && imported;
}

bool TracingModel::importDataFromXml(const std::string& path) {
    WordList* marked = nullptr;
    const engine::Vector<WordList*> loaded = WordListXMLHelper::loadWordLists(path, nullptr, &marked);
    if (loaded.empty()) return false;
    return importLists(loaded, marked);
}

bool TracingModel::importLists(const engine::Vector<WordList*>& loaded, WordList* markedCurrent) {
    // New lists go in front; each is compared with the lists held before the
    // import only, so two equal new lists of one file are both taken.
    engine::Vector<WordList*> lists;
    for (WordList* list : loaded) {
        keepValidWords(list);
        if (list->isNewForVectorList(_wordLists)) lists.pushBack(list);
    }
    // Only a list the import adds may become current: a refused one would
    // sit outside the lists and its edits would never be saved.
    const bool markedAdded = markedCurrent && lists.contains(markedCurrent);
    lists.pushBack(_wordLists);
    _wordLists = lists;
    if (markedAdded) setCurrentWordList(markedCurrent);
    return saveWordListsOnDisk();
}

// --- Export -----------------------------------------------------------------------

std::string TracingModel::prepareZipExport() {
    const std::string zipPath = CVHelp::addSlashToPath(CVAppHelper::getExportPath()) + AppMapper::getZipExportFileName();
    const std::string listsPath = CVFileHelper::userPathForFile(getWordListXMLExportFilename());
    WordListXMLHelper::saveWordListsAndFilePath(_wordLists, listsPath);
    std::string members = listsPath + kListSeparator;

    std::vector<std::string> names = LocalizationHelper::getAuthorizedLetters();
    std::unordered_set<std::string> known(names.begin(), names.end());
    for (WordList* list : _wordLists) {
        for (const std::string& word : list->getWords()) {
            if (known.insert(word).second) names.push_back(word);
        }
    }

    // Lower-casing gives "A" and "a" one recording: each file goes in once,
    // an archive cannot hold two members of one name.
    std::unordered_set<std::string> added;
    auto addMember = [&](const std::string& path) {
        if (CVFileHelper::fileExistAtPath(path) && added.insert(path).second) members += path + kListSeparator;
    };
    const bool preserveCase = AppMapper::preserveCaseForAudio();
    const std::string descriptionSuffix = AppMapper::getDescriptionSuffixForAudio();
    for (const std::string& name : names) {
        std::string fileName = CVFileHelper::replaceAccents(name);
        if (!preserveCase) fileName = CVHelp::toLower(fileName);
        addMember(CVHelpAudio::userPathForFile(fileName));
        addMember(CVFileHelper::pathForFileAndInUserDir(
            CVHelpAudio::soundFileForName(fileName + descriptionSuffix, false), true));
    }
    CVSystemContext::shared()->zipFilePaths(members, zipPath);
    return zipPath;
}

std::string TracingModel::prepareTxtExport() {
    const std::string path = CVHelp::addSlashToPath(CVAppHelper::getExportPath()) + AppMapper::getTxtExportFileName();
    WordListXMLHelper::saveWordListsAsTxt(_wordLists, path);
    return path;
}
