#pragma once

#include <functional>
#include <string>
#include <vector>

// Moves an unpacked backup into the user folder all or nothing, across a
// kill as well. Before the first move a journal ("import.journal") names
// every recording that moves and whether it replaces one; a replaced
// recording is kept in "import-undo/" and new lists wait in
// "WordLists.xml.import" until the last step renames them over the user's.
// The next start (recover) finishes an import whose lists were renamed, or
// whose journal says "done", and puts everything else back as it was.
class WordListImportCommit {
public:
    struct Recording {
        std::string name;    // a plain file name
        std::string source;  // the unpacked file, on the user folder's disk
    };

    // `userFolder` holds "WordLists.xml" and the recordings.
    explicit WordListImportCommit(std::string userFolder);

    // Checks every name, source and target that can be checked before
    // anything moves; false (logged) refuses the import.
    bool check(const std::vector<Recording>& recordings) const;
    // Moves the recordings in and, with `listsXml` not empty, replaces
    // "WordLists.xml" with it. False: the user's files are as they were.
    bool apply(const std::vector<Recording>& recordings, const std::string& listsXml);

    // Finishes or rolls back what a killed import left; true when there was one.
    static bool recover(const std::string& userFolder);

    // For tests: called after each numbered step of apply (1: lists staged,
    // 2: journal written, 10, 11...: a recording set aside, moved in; 3: the
    // lists renamed, 4: the journal marked done); answering false stops apply
    // there, leaving the files as a kill at that point would.
    static void setStepHook(std::function<bool(int step)> hook);

    static constexpr const char* kJournal = "import.journal";
    static constexpr const char* kUndoFolder = "import-undo";
    static constexpr const char* kStagedLists = "WordLists.xml.import";

private:
    struct Entry {
        std::string name;
        bool replaces = false;
    };
    struct Journal {
        bool done = false;
        bool lists = false;
        std::vector<Entry> entries;
    };

    std::string path(const std::string& name) const;
    std::string undoPath(const std::string& name) const;
    bool step(int number);
    bool moveRecordings(const std::vector<Recording>& recordings);
    bool writeJournal(const Journal& journal) const;
    static bool readJournal(const std::string& file, Journal& journal);
    void rollBack(const Journal& journal) const;
    void finish() const;

    std::string _folder;
    bool _killed = false;
};
