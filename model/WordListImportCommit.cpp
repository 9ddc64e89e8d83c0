/*
 * Moves recordings and a new lists file into the user folder so that an interruption can be either
 * completed or undone. apply checks the input, stages the lists, writes the journal, sets replaced
 * recordings aside, moves the new ones in and renames the lists last; finish then clears the
 * helper files. The journal on disk, not the object, carries the state across a kill: recover
 * reads it and chooses between finish and rollBack. recover has to run before the next apply,
 * because check refuses while a journal exists.
 */
#include "model/WordListImportCommit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WholeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLists = "WordLists.xml";
constexpr const char* kDone = "done";

// One hook shared by all instances, created on first use.
std::function<bool(int)>& stepHook() {
    static std::function<bool(int)> hook;
    return hook;
}

void refuse(const std::string& what) {
    engine::log("\n## CVERROR::WordListImportCommit::check %s", what.c_str());
}

bool isPlainName(const std::string& name) {
    // Both kinds of slash are refused so that a joined path stays directly inside the user folder
    // or the undo folder. NAME_MAX counts bytes, so accented letters use up more of it.
    return !name.empty() && name.size() <= NAME_MAX && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

// lstat: what lies under the name itself, a link not followed.
bool entryKind(const std::string& path, mode_t& mode) {
    struct stat info {};
    // Any failure of lstat, not just a missing entry, is reported as nothing being there, and
    // `mode` then keeps its old value.
    if (::lstat(path.c_str(), &info) != 0) return false;
    mode = info.st_mode;
    return true;
}

// rename replaces an existing file in one step but can not cross file systems, which is why
// sources must lie on the user folder's disk.
bool renamed(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    engine::log("\n## CVERROR::WordListImportCommit::apply can not move %s to %s", from.c_str(), to.c_str());
    return false;
}

}  // namespace

WordListImportCommit::WordListImportCommit(std::string userFolder) : _folder(std::move(userFolder)) {
    while (_folder.size() > 1 && _folder.back() == '/') _folder.pop_back();
}

void WordListImportCommit::setStepHook(std::function<bool(int)> hook) { stepHook() = std::move(hook); }

std::string WordListImportCommit::path(const std::string& name) const { return _folder + "/" + name; }

std::string WordListImportCommit::undoPath(const std::string& name) const {
    return _folder + "/" + kUndoFolder + "/" + name;
}

bool WordListImportCommit::step(int number) {
    // Without a hook each step passes. A refusal sets _killed, which tells apply to leave the
    // files as they are instead of rolling back.
    if (!stepHook() || stepHook()(number)) return true;
    _killed = true;
    return false;
}

bool WordListImportCommit::check(const std::vector<Recording>& recordings) const {
    mode_t mode = 0;
    // The undo folder may still hold the user's recordings from that import, and apply would
    // delete it.
    if (entryKind(path(kJournal), mode)) {
        refuse("an unfinished import is still in the way");
        return false;
    }
    std::set<std::string> names;
    for (const Recording& recording : recordings) {
        const std::string target = path(recording.name);
        if (!names.insert(recording.name).second) {
            refuse("a name comes twice: " + recording.name.substr(0, 64));  // its undo copy would be lost
            return false;
        }
        // The undo path is the target path plus "import-undo/", 12 characters longer, so its
        // length test covers both. PATH_MAX includes the closing null, hence >=.
        if (!isPlainName(recording.name) || undoPath(recording.name).size() >= PATH_MAX) {
            refuse("name too long or no plain name: " + recording.name.substr(0, 64));
            return false;
        }
        // Since links are not followed, a link to a regular file is refused as a source too.
        if (!entryKind(recording.source, mode) || !S_ISREG(mode)) {
            refuse("no regular file to move: " + recording.name);
            return false;
        }
        if (entryKind(target, mode) && S_ISDIR(mode)) {
            refuse("a folder is in the way: " + recording.name);
            return false;
        }
    }
    return true;
}

bool WordListImportCommit::writeJournal(const Journal& journal) const {
    // One item per line. An import with lists that replaces a.rec and adds b.rec gives "lists",
    // "replace a.rec", "new b.rec"; the later rewrite puts "done" on top.
    std::ostringstream text;
    if (journal.done) text << kDone << "\n";
    if (journal.lists) text << "lists\n";
    for (const Entry& entry : journal.entries) text << (entry.replaces ? "replace " : "new ") << entry.name << "\n";
    return engine::FileUtils::getInstance()->writeStringToFile(text.str(), path(kJournal));
}

bool WordListImportCommit::readJournal(const std::string& file, Journal& journal) {
    std::istringstream text(engine::FileUtils::getInstance()->getStringFromFile(file));
    std::string line;
    while (std::getline(text, line)) {
        if (line == kDone) {
            journal.done = true;
        } else if (line == "lists") {
            journal.lists = true;
        } else if (line.rfind("new ", 0) == 0 || line.rfind("replace ", 0) == 0) {
            // The prefixes "new " and "replace " are 4 and 8 characters long, so "replace a.rec"
            // gives back "a.rec".
            const bool replaces = line[0] == 'r';
            const std::string name = line.substr(replaces ? 8 : 4);
            // Names are tested again after reading because rollBack renames and unlinks files by
            // them. Lines of an unknown form are skipped.
            if (isPlainName(name)) journal.entries.push_back({name, replaces});
        }
    }
    return true;
}

bool WordListImportCommit::apply(const std::vector<Recording>& recordings, const std::string& listsXml) {
    if (!check(recordings)) return false;
    _killed = false;
    Journal journal;
    journal.lists = !listsXml.empty();
    mode_t mode = 0;
    for (const Recording& recording : recordings) {
        // Whether a recording replaces one must be noted now, before anything moves; afterwards
        // the target exists in both cases.
        journal.entries.push_back({recording.name, entryKind(path(recording.name), mode)});
    }
    std::error_code error;
    fs::remove_all(path(kUndoFolder), error);  // without a journal it holds nothing of the user's
    if (journal.lists && !engine::FileUtils::getInstance()->writeStringToFile(listsXml, path(kStagedLists))) {
        return false;
    }
    if (!step(1)) return false;
    // create_directory also answers false for a folder that already exists, so the removal above
    // is needed. The journal must be complete before the first move, or a kill could not be
    // undone.
    if (!fs::create_directory(path(kUndoFolder), error) || !writeJournal(journal)) {
        // Nothing has moved yet, so this clears the helper files whether or not a journal reached
        // the disk.
        recover(_folder);
        return false;
    }
    if (!step(2)) return false;
    // The lists come last on purpose: their rename is the point after which recover finishes the
    // import instead of undoing it.
    if (!moveRecordings(recordings) || (journal.lists && !renamed(path(kStagedLists), path(kLists)))) {
        if (!_killed) rollBack(journal);
        return false;
    }
    engine::WholeFile::syncFolderOf(path(kLists));
    if (!step(3)) return false;
    // An import without lists has no staged file whose absence could show recover that the moves
    // are over, so the "done" line is its only sign.
    journal.done = true;
    writeJournal(journal);  // from here on a kill finishes the import
    if (!step(4)) return false;
    finish();
    return true;
}

// Each replaced recording goes aside first, then the new one takes its name.
bool WordListImportCommit::moveRecordings(const std::vector<Recording>& recordings) {
    // Each recording uses two numbers, so the third one has steps 14 and 15, clear of the steps 1
    // to 4 in apply.
    int number = 10;
    mode_t mode = 0;
    for (const Recording& recording : recordings) {
        const std::string target = path(recording.name);
        if (entryKind(target, mode) && !renamed(target, undoPath(recording.name))) return false;
        if (!step(number++) || !renamed(recording.source, target) || !step(number++)) return false;
    }
    engine::WholeFile::syncFolderOf(undoPath("."));
    return true;
}

void WordListImportCommit::rollBack(const Journal& journal) const {
    mode_t mode = 0;
    // Handles entries wherever the import stopped, so it can run again after a kill. It must come
    // before the staged lists are deleted: once they are gone, recover takes the import for
    // finished and drops the undo folder.
    for (auto entry = journal.entries.rbegin(); entry != journal.entries.rend(); ++entry) {
        const std::string target = path(entry->name);
        // An undo copy goes back over whatever has the name now. Without one, a replaced entry was
        // never set aside or is already restored, so its target stays. A new recording is deleted,
        // not returned to its source.
        if (entryKind(undoPath(entry->name), mode)) {
            renamed(undoPath(entry->name), target);
        } else if (!entry->replaces && entryKind(target, mode) && !S_ISDIR(mode)) {
            ::unlink(target.c_str());  // it came with the import
        }
    }
    ::unlink(path(kStagedLists).c_str());
    engine::WholeFile::syncFolderOf(path(kLists));
    std::error_code error;
    fs::remove_all(path(kUndoFolder), error);
    ::unlink(path(kJournal).c_str());
    engine::log("\n## CVERROR::WordListImportCommit::rollBack rolled back an unfinished import in %s", _folder.c_str());
}

// The journal is deleted last, so a kill during the clean-up still leads recover back here.
void WordListImportCommit::finish() const {
    std::error_code error;
    fs::remove_all(path(kUndoFolder), error);
    ::unlink(path(kStagedLists).c_str());
    ::unlink(path(kJournal).c_str());
    engine::WholeFile::syncFolderOf(path(kJournal));
}

bool WordListImportCommit::recover(const std::string& userFolder) {
    const WordListImportCommit commit(userFolder);
    mode_t mode = 0;
    if (!entryKind(commit.path(kJournal), mode)) {
        // No journal: an undo folder or staged lists hold nothing of the user's.
        std::error_code error;
        fs::remove_all(commit.path(kUndoFolder), error);
        ::unlink(commit.path(kStagedLists).c_str());
        return false;
    }
    Journal journal;
    readJournal(commit.path(kJournal), journal);
    // The staged lists are written before the journal, so a journal that says "lists" with no
    // staged file means the rename took place. If the file is still there, the import stopped
    // earlier and is rolled back.
    const bool listsRenamed = journal.lists && !entryKind(commit.path(kStagedLists), mode);
    if (journal.done || listsRenamed) {
        engine::log("  > WordListImportCommit::recover finished an import killed at its end");
        commit.finish();
    } else {
        commit.rollBack(journal);
    }
    return true;
}
