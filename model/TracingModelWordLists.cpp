// Word lists: start-up, the current list, removal and saving, the import of
// a handed-over file (deferred until the app is ready) and the two exports.
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "model/TracingModel.h"
#include "model/WordList.h"
#include "model/WordListImportCommit.h"
#include "model/WordListImportRules.h"
#include "model/WordListXMLHelper.h"
#include "platform/AppMapper.h"
#include "platform/CVAppHelper.h"
#include "platform/CVDevice.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVHelpAudio.h"
#include "platform/CVLocalization.h"
#include "platform/CVNotification.h"
#include "platform/CVSystem.h"
#include "platform/CVSystemContext.h"
#include "platform/LocalizationHelper.h"
#include "platform/LocalizedText.h"
#include "reports/CVZipHelp.h"
#include "reports/ProfilesReports.h"
#include "toolkit/CVAlertNode.h"

namespace {

// Joins and splits the path lists exchanged with the platform calls. listFiles, the split in
// importUnpackedBackup and the member string of prepareZipExport have to agree on it.
constexpr const char* kListSeparator = "<||>";
// resumeListener finds the import alert among the listener's children by this tag, so the code
// that adds the alert must use the same number.
constexpr int kImportAlertTag = 636016;
constexpr const char* kImportedMessage = "File imported successfully. Lists added: %i";
constexpr const char* kImportFailedMessage = "Sorry, there was an error when importing the file.";
constexpr const char* kNothingMessage = "Sorry, there is no file to import.";
// The two placeholders are filled in order, lists first and words second, and a translation has to
// keep that order.
constexpr const char* kTooLargeMessage =
    "Sorry, this file is too large to import: one import may add at most %i lists of %i words each.";

// The base name of an archive member, or "" when it is no plain file name.
std::string safeMemberName(const std::string& name) {
    const std::string base = CVHelp::fileNameFromPath(name);
    // The result is appended to the unpacking folder, so a name that still holds a separator, or
    // is "." or "..", could point to something other than a file directly inside it.
    if (base.empty() || base == "." || base == ".." || base.find('/') != std::string::npos ||
        base.find('\\') != std::string::npos) {
        return "";
    }
    return base;
}

}  // namespace

// Fills _wordLists but leaves _currentWordList alone. It has to run before initTracingSettings,
// which picks the current list out of these.
void TracingModel::initWordLists() {
    _wordListsPath = CVFileHelper::userPathForFile("WordLists.xml");
    if (!CVFileHelper::fileExistAtPath(_wordListsPath)) restoreBundleWordList();
    bool parseFailed = false;
    WordList* marked = nullptr;
    _wordLists = WordListXMLHelper::loadWordLists(_wordListsPath, &parseFailed, &marked);
    // Covers both a file that cannot be parsed and one that holds no lists; parseFailed tells them
    // apart, and a readable file without lists is simply overwritten.
    if (_wordLists.empty()) {
        // An unreadable file is kept aside before the defaults replace it.
        if (parseFailed) WordListXMLHelper::keepBrokenFileAside(_wordListsPath);
        restoreBundleWordList();
        // A failure is not asked for this time: if the bundled file gives no lists either,
        // addEmptyWordList supplies one later.
        _wordLists = WordListXMLHelper::loadWordLists(_wordListsPath, nullptr, &marked);
    }
    // The current list is chosen once the user's tracing settings are read
    // (updateCurrentWordListFromSettings); the mark is its fallback.
    _markedWordList = marked;
}

// Replaces the file on disk and leaves _wordLists untouched, so a caller has to load the file
// again afterwards, as initWordLists does.
bool TracingModel::restoreBundleWordList() {
    // The path may not be set yet when this is called before initWordLists.
    if (_wordListsPath.empty()) _wordListsPath = CVFileHelper::userPathForFile("WordLists.xml");
    const std::string name = "wordlist/WordLists-" + LocalizationHelper::getLanguageSuffix() + ".xml";
    const std::string source = CVFileHelper::pathForFileAndInUserDir(name, false);
    if (CVFileHelper::copyFileAsDataFromFullPath(source, _wordListsPath)) return true;
    engine::log("\n## CVERROR::TracingModel::restoreBundleWordList cannot copy %s", name.c_str());
    return false;
}

// Tries the list named in the user's settings, then the list marked in the file, then the first
// list, and last a new one called "Empty". So _currentWordList is set when it returns. It holds
// its own reference, which is why each assignment is paired with a retain.
void TracingModel::updateCurrentWordListFromSettings() {
    if (_currentWordList) _currentWordList->release();
    _currentWordList = nullptr;
    const std::string name = CVHelp::stringFromValueMap(_tracingSettings, "selectedWordList", "");
    if (!name.empty()) {
        for (WordList* list : _wordLists) {
            // Lists are chosen by name, and the first match wins when two share one.
            // renameWordList depends on this.
            if (list->getName() == name) {
                _currentWordList = list;
                _currentWordList->retain();
                break;
            }
        }
    }
    // A setting that names no list gives the list the file marks.
    WordList* marked = _markedWordList.get();
    // The marked list was noted at start-up and may have been removed since; without the contains
    // test a deleted list would become current again.
    if (!_currentWordList && marked && _wordLists.contains(marked)) {
        _currentWordList = marked;
        _currentWordList->retain();
    }
    addEmptyWordList();
}

// Does nothing when a list is already current. Otherwise it makes sure there is at least one list
// and takes the first, so code after it can use _currentWordList without a null test. The "Empty"
// list is added in memory; saving it is a separate step.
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
    // Retained before the old one is released: when both are the same list, releasing first could
    // drop its last reference and leave a dangling pointer.
    list->retain();
    if (_currentWordList) _currentWordList->release();
    _currentWordList = list;
    // The choice is stored by name in the user's own settings file, so each user can have a
    // different current list out of the shared ones.
    setTracingSettingString("selectedWordList", list->getName());
    notifyEvent(ModelEvent_WordList);
}

void TracingModel::removeWordList(WordList* list) {
    if (!list) return;
    // Erasing the list and releasing it as current can drop the last references to it. This one
    // keeps the pointer valid until the method returns, for the comparison and the release below.
    const engine::RefPtr<WordList> keep(list);
    _wordLists.eraseObject(list);
    if (list != _currentWordList) return;
    _currentWordList->release();
    _currentWordList = nullptr;
    // After the current list is removed another must take its place: the first remaining one, or a
    // new "Empty" list when the last was removed. The word list file is not written here;
    // saveWordListsOnDisk does that.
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
            // Stops after the first match: other lists of that name stay, and the loop does not go
            // on with indexes shifted by the erase.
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
    // The zip test comes first, so a type that fits both groups counts as an archive:
    // "application/zip+xml" gives Zip. A plain octet stream is also taken for an archive, while
    // "image/png" gives None and the import fails.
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
    // Before the app is ready the file is only remembered, and false is returned without any
    // event, so false here does not mean that the import failed. There is one slot: a second file
    // arriving early replaces the first.
    if (!CVNotification::shared()->getAppReady()) {
        _pendingImportPath = path;
        _pendingImportType = type;
        return false;
    }
    // Cleared before the work starts, so that a later whenAppReady does not import the same file
    // again.
    _pendingImportPath.clear();
    _pendingImportType.clear();
    // getImportMessage reads these fields, so what the previous import left must not leak into the
    // message for this one.
    _importedListCount = 0;
    _importTooLarge = false;
    _importNothing = false;
    bool ok = false;
    switch (importKindForType(type)) {
        case ImportKind::Zip: ok = importDataFromZip(path); break;
        case ImportKind::Lists: ok = importDataFromXml(path); break;
        case ImportKind::None: break;
    }
    // The handed-over copy is not kept, imported or refused.
    if (!CVDevice::shared()->getSharableRoot().empty()) {
        // Has to wait until the import is over, because the file being read may lie in this
        // folder.
        CVSystemContext::shared()->clearDirectory(CVAppHelper::getImportPath(), false);
    }
    // Sent last, when the count and the flags are final, so a listener can ask getImportMessage
    // for the text right away.
    notifyEvent(ok ? ModelEvent_ImportSucceeded : ModelEvent_ImportFailed);
    return ok;
}

// The reasons are tested from the most specific down: nothing to import, too large, then the
// general error. With two lists added the success text ends in "Lists added: 2".
std::string TracingModel::getImportMessage(bool success) const {
    if (success) return localizedWith(kImportedMessage, {std::to_string(_importedListCount)});
    if (_importNothing) return CVLocalization::getString(kNothingMessage, "");
    if (_importTooLarge) {
        return localizedWith(kTooLargeMessage, {std::to_string(WordListImportRules::kMaxNewLists),
                                                std::to_string(WordListImportRules::kMaxWordsPerList)});
    }
    return CVLocalization::getString(kImportFailedMessage, "");
}

// Reports a failed import without a file. It resets the other results too, because
// getImportMessage would otherwise have old values to choose from.
void TracingModel::reportNothingToImport() {
    _importedListCount = 0;
    _importTooLarge = false;
    _importNothing = true;
    notifyEvent(ModelEvent_ImportFailed);
}

void TracingModel::whenAppReady() {
    if (!CVNotification::shared()->getAppReady() || _pendingImportPath.empty()) return;
    // Copies are needed: didImportFromURL takes its arguments by reference and clears both pending
    // members before it uses them, which would empty the path in mid-import.
    const std::string path = _pendingImportPath;
    const std::string type = _pendingImportType;
    didImportFromURL(path, type);
}

void TracingModel::resumeListener() {
    engine::Node* listener = getModelListener();
    if (!listener) return;
    // The cast gives null when there is no such child or when it is another kind of node, and then
    // nothing is reloaded.
    if (auto* alert = dynamic_cast<CVAlertNode*>(listener->getChildByTag(kImportAlertTag))) alert->loadSelf();
}

bool TracingModel::importDataFromZip(const std::string& path) {
    const std::string folder = CVZipHelp::pathForUnzipping();
    // The platform unpacks the archive whole or refuses it (too large, unsafe
    // or unwritable entries); what it answers decides, not what lies in the folder.
    const bool unpacked = CVZipHelp::uncompress(CVFileHelper::bundlePathForFile(path, ""));
    // When the archive was refused the folder is not looked at, so whatever it holds is not
    // imported.
    const bool ok = unpacked && importUnpackedBackup(folder);
    if (!unpacked) engine::log("\n## CVERROR::TracingModel::importDataFromZip archive refused: %s", path.c_str());
    // Runs on success and on failure alike, but after the import, since the recordings are moved
    // out of this folder.
    CVSystemContext::shared()->clearDirectory(folder, false);
    return ok;
}

// Everything is checked before anything is moved, and the moves are undone
// when one fails, so that a refused backup leaves the user's lists and
// recordings as they were.
bool TracingModel::importUnpackedBackup(const std::string& folder) {
    const std::string separator = CVFileHelper::folderSeparator();
    std::vector<std::pair<std::string, std::string>> recordings;
    // Holds the names seen so far. Planning the same file twice would make the second move fail
    // for lack of a source, and with it the whole import.
    std::unordered_set<std::string> taken;
    std::string listsFile;
    for (const std::string& member : CVHelp::split(CVSystem::listFiles(folder), kListSeparator)) {
        const std::string name = safeMemberName(member);
        // One unusable name does not refuse the backup; the member is logged and skipped. Files
        // that are neither audio nor the list file are skipped without a log entry.
        if (name.empty()) {
            engine::log("\n## CVERROR::TracingModel::importDataFromZip member passed over: %s", member.c_str());
        } else if (CVHelpAudio::isValidAudioExtension(CVHelp::getExtension(name))) {
            // Two members of one base name are one file: it moves once.
            if (taken.insert(name).second) recordings.emplace_back(name, folder + separator + name);
        } else if (CVHelp::stringEquals(name, getWordListXMLExportFilename())) {
            listsFile = folder + separator + name;
        }
    }
    if (recordings.empty() && listsFile.empty()) {
        engine::log("\n## CVERROR::TracingModel::importDataFromZip nothing to import in %s", folder.c_str());
        return false;
    }
    engine::Vector<WordList*> added;
    // The lists are checked before the recordings, and a refusal here refuses the recordings as
    // well. This step fills "added" and leaves _wordLists as it was.
    if (!listsFile.empty() && !selectImportedLists(listsFile, added)) return false;
    for (const auto& recording : recordings) {
        // A size of 0 or less covers both an empty recording and one that cannot be found. A
        // single such file refuses the whole backup, since nothing has been moved yet.
        if (engine::FileUtils::getInstance()->getFileSize(recording.second) <= 0) {
            engine::log("\n## CVERROR::TracingModel::importDataFromZip empty or missing recording %s",
                        recording.first.c_str());
            return false;
        }
    }
    // A backup may hold recordings alone. Then there is no list text to write, _wordLists stays as
    // it is and the count of added lists remains 0.
    if (listsFile.empty()) {
        WordListImportCommit commit(CVFileHelper::getWritablePath());
        std::vector<WordListImportCommit::Recording> moves;
        for (const auto& [name, source] : recordings) moves.push_back({name, source});
        return commit.apply(moves, "");
    }
    return addImportedLists(added, recordings);
}

bool TracingModel::importDataFromXml(const std::string& path) {
    engine::Vector<WordList*> added;
    // The && keeps the order: nothing is written unless the selection succeeded. A bare list file
    // brings no recordings, hence the empty list of moves.
    return selectImportedLists(path, added) && addImportedLists(added, {});
}

bool TracingModel::selectImportedLists(const std::string& path, engine::Vector<WordList*>& added) {
    // Tested before parsing, so an oversized file is not loaded into memory. A file of exactly the
    // limit is still accepted.
    if (engine::FileUtils::getInstance()->getFileSize(path) > WordListImportRules::kMaxFileBytes) {
        engine::log("\n## CVERROR::TracingModel::importDataFromXml file too large: %s", path.c_str());
        _importTooLarge = true;
        return false;
    }
    // A list the file marks as current is not taken as the child's: an import
    // never changes which list is in use.
    WordList* marked = nullptr;
    const engine::Vector<WordList*> loaded = WordListXMLHelper::loadWordLists(path, nullptr, &marked);
    // Compares the loaded lists with those already held and puts the ones to add into "added". A
    // TooLarge verdict sets the same flag as the size test above, so both lead to the same
    // message; NothingValid ends in the general one.
    switch (WordListImportRules::selectNewLists(loaded, _wordLists, added)) {
        case WordListImportRules::Verdict::Added: return true;
        case WordListImportRules::Verdict::TooLarge: _importTooLarge = true; return false;
        case WordListImportRules::Verdict::NothingValid: return false;
    }
    return false;
}

bool TracingModel::addImportedLists(const engine::Vector<WordList*>& added,
                                    const std::vector<std::pair<std::string, std::string>>& recordings) {
    // New lists go in front of the lists held before.
    engine::Vector<WordList*> lists = added;
    // With A and B held and C imported the order becomes C, A, B. The work is done on a copy, so
    // _wordLists is untouched if the commit fails.
    lists.pushBack(_wordLists);
    std::vector<WordListImportCommit::Recording> moves;
    for (const auto& [name, source] : recordings) moves.push_back({name, source});
    WordListImportCommit commit(CVFileHelper::getWritablePath());
    // The text holds old and new lists together because it stands for the complete file, and the
    // current list is passed so that the mark stays on it. Memory is changed after the commit has
    // succeeded, which keeps _wordLists and the file in step.
    if (!commit.apply(moves, WordListXMLHelper::wordListsToXML(lists, _currentWordList))) return false;
    _wordLists = lists;
    _importedListCount = static_cast<int>(added.size());
    return true;
}

// Meant for start-up, before any new import: it empties the import folder, and a file just handed
// over there would be lost.
void TracingModel::recoverUnfinishedImports() {
    WordListImportCommit::recover(CVFileHelper::getWritablePath());
    // Copies unpacked or handed over by an import that never ended.
    const std::string userRoot = CVDevice::shared()->getUserRoot();
    // Without a user root the joined path would not lie in the user's folder, so nothing is
    // removed then.
    if (!userRoot.empty()) CVFileHelper::removeFolderContent(CVHelp::addSlashToPath(userRoot) + "unzipped");
    if (!CVDevice::shared()->getSharableRoot().empty()) CVFileHelper::removeFolderContent(CVAppHelper::getImportPath());
}

// Settings refer to lists by name, so a rename has to follow into each settings file that names
// this list, or those users would fall back to another list. The list file is not saved here.
void TracingModel::renameWordList(WordList* list, const std::string& name) {
    if (!list) return;
    // A copy, not a reference: the name is still needed after setName has changed it.
    const std::string oldName = list->getName();
    // Users who chose by the old name found the first list that had it.
    bool firstOfItsName = true;
    for (WordList* other : _wordLists) {
        // Searching up to the list itself is enough. If two lists are called "Animals" and the
        // second is renamed, a stored "Animals" still finds the first, so no setting may change.
        if (other == list) break;
        if (other->getName() == oldName) firstOfItsName = false;
    }
    list->setName(name);
    if (!firstOfItsName || oldName == name) return;
    // The second test catches a setting that names this list although another one is current at
    // the moment.
    if (list == _currentWordList ||
        CVHelp::stringFromValueMap(_tracingSettings, "selectedWordList", "") == oldName) {
        setTracingSettingString("selectedWordList", name);
    }
    renameSelectionOfOtherUsers(oldName, name);
}

void TracingModel::renameSelectionOfOtherUsers(const std::string& oldName, const std::string& name) {
    if (!_profilesReports) return;
    const int current = _profilesReports->getCurrentUserId();
    for (const std::string& user : _profilesReports->getUsers()) {
        const int id = FromString<int>(_profilesReports->getUserId(user));
        // The current user's settings live in _tracingSettings and the caller has dealt with them;
        // a change made to that file here would be overwritten by the next save.
        if (id == current) continue;
        const std::string path = CVFileHelper::userPathForFile(getTracingSettingsFileNameForUser(id));
        // A user without a file has made no choice yet and gets the defaults when first loaded, so
        // none is created here.
        if (!CVFileHelper::fileExistAtPath(path)) continue;
        engine::ValueMap settings = CVFileHelper::defaultFromFlatFilePath(path);
        if (CVHelp::stringFromValueMap(settings, "selectedWordList", "") != oldName) continue;
        settings["selectedWordList"] = engine::Value(name);
        if (!engine::FileUtils::getInstance()->writeToFile(settings, path)) {
            // A failed write affects that one user; the loop goes on with the others.
            engine::log("\n## CVERROR::TracingModel::renameWordList cannot write %s", path.c_str());
        }
    }
}

// --- Export -----------------------------------------------------------------------

std::string TracingModel::prepareZipExport() {
    const std::string zipPath = CVHelp::addSlashToPath(CVAppHelper::getExportPath()) + AppMapper::getZipExportFileName();
    const std::string listsPath = CVFileHelper::userPathForFile(getWordListXMLExportFilename());
    // Written from memory just before packing, so the archive also has list changes that were not
    // saved yet.
    WordListXMLHelper::saveWordListsAndFilePath(_wordLists, listsPath);
    std::string members = listsPath + kListSeparator;

    // Recordings are looked up by name: first the letters of the app, then each word of each list
    // that has not come up before.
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
        // Most names have no recording, so files that do not exist are passed over quietly. The
        // existence test comes first, so "added" holds just the paths that went in.
        if (CVFileHelper::fileExistAtPath(path) && added.insert(path).second) members += path + kListSeparator;
    };
    const bool preserveCase = AppMapper::preserveCaseForAudio();
    const std::string descriptionSuffix = AppMapper::getDescriptionSuffixForAudio();
    for (const std::string& name : names) {
        // The name must take the form used when the recording was stored, or the file would not be
        // found.
        std::string fileName = CVFileHelper::replaceAccents(name);
        if (!preserveCase) fileName = CVHelp::toLower(fileName);
        // Each name can bring two files, the recording itself and the one with the description
        // suffix.
        addMember(CVHelpAudio::userPathForFile(fileName));
        addMember(CVFileHelper::pathForFileAndInUserDir(
            CVHelpAudio::soundFileForName(fileName + descriptionSuffix, false), true));
    }
    CVSystemContext::shared()->zipFilePaths(members, zipPath);
    return zipPath;
}

// Writes the lists as they are in memory and returns the path of the text file. It holds no
// recordings, and importKindForType takes plain text for a list file.
std::string TracingModel::prepareTxtExport() {
    const std::string path = CVHelp::addSlashToPath(CVAppHelper::getExportPath()) + AppMapper::getTxtExportFileName();
    WordListXMLHelper::saveWordListsAsTxt(_wordLists, path);
    return path;
}
