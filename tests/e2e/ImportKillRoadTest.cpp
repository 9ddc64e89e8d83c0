// Imports and a backup export through the real binary, killed with SIGKILL
// at moments seen in the user folder, as a tablet kills an app: the next
// start leaves every list and recording as it was, or the import whole, and
// nothing of the killed run lying about.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ScriptRoadFixture.h"
#include "ScriptRun.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;  // file name -> content

constexpr size_t kRecordingBytes = 3u << 20;
constexpr int kNewRecordings = 24;
constexpr const char* kReplaced[] = {"a", "b", "c"};
constexpr const char* kOwn[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};

// Bytes that deflate packs about two to one, different for every seed.
std::string recordingBytes(uint32_t seed) {
    std::string bytes(kRecordingBytes, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>('a' + (state >> 28));
    }
    return bytes;
}

// A word of letters only, one per number.
std::string wordFor(int number, const std::string& stem) {
    return stem + static_cast<char>('a' + number / 26 % 26) + static_cast<char>('a' + number % 26);
}

std::string listsXml(const std::vector<std::pair<std::string, std::vector<std::string>>>& lists) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wordLists>\n";
    for (const auto& [name, words] : lists) {
        xml += "    <wordList name=\"" + name + "\">\n";
        for (const std::string& word : words) xml += "        <word name=\"" + word + "\"/>\n";
        xml += "    </wordList>\n";
    }
    return xml + "</wordLists>\n";
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool writeZip(const fs::path& path, const Files& members) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return false;
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    return zip_close(archive) == 0;
}

// A whole archive: it opens with its consistency checked and every member reads to its end.
bool isWholeArchive(const fs::path& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) return false;
    bool whole = zip_get_num_entries(archive, 0) > 0;
    char buffer[64 * 1024];
    for (zip_int64_t i = 0; whole && i < zip_get_num_entries(archive, 0); ++i) {
        zip_file_t* member = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_int64_t read = 0;
        while (member && (read = zip_fread(member, buffer, sizeof buffer)) > 0) {
        }
        whole = member && read == 0;
        if (member) zip_fclose(member);
    }
    zip_discard(archive);
    return whole;
}

// The recordings and the lists of the user folder (its root only).
Files userFiles(const fs::path& folder) {
    Files files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (entry.path().extension() == ".3gp" || name == "WordLists.xml")) {
            files[name] = ScriptRoadFixture::readFile(entry.path());
        }
    }
    return files;
}

bool hasEntries(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error) && !fs::is_empty(folder, error);
}

// Every file and folder below the user folder whose name a killed run may leave.
std::vector<std::string> leftovers(const fs::path& user) {
    std::vector<std::string> found;
    for (const char* folder : {"unzipped", "sharable/import"}) {
        if (hasEntries(user / folder)) found.push_back(std::string(folder) + "/ holds files");
    }
    std::error_code error;
    for (fs::recursive_directory_iterator it(user, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.find(".part") != std::string::npos || name.find(".tmp") != std::string::npos ||
            name.find(".unzip-") != std::string::npos || name == "import.journal" ||
            name == "WordLists.xml.import" || name == "import-undo") {
            found.push_back(fs::relative(it->path(), user).string());
        }
    }
    return found;
}

constexpr const char* kLocale = "fr_FR.UTF-8";  // no style chooser on the home screen

// An import from the parents' word lists: the words menu (bottom right
// picture), its word-list button, the parental gate, the table's "Import"
// button. A backup export from the test screens' catalogue: "Export", the
// gate, "Export as backup".
std::string scriptText(bool exportBackup) {
    if (exportBackup) {
        return "wait 0.5\ntap 92 79\nwait 0.3\ntap 60 460\nwait 1\n# gate\nwait 1\ntap 750 574\nwait 1.5\n";
    }
    return "wait 6\ntap 679 203\nwait 2.5\ntap 658 730\nwait 1.5\n# gate\nwait 1.5\ntap tag 18120002\nwait 2\n";
}

// A change in one folder of the user folder ("" its root): a name made or
// moved in (`arrives`), or moved away.
struct Moment {
    std::string folder;
    std::function<bool(const std::string& name)> name;
    bool arrives = true;
};

Moment arrival(const std::string& folder, const std::string& part = "") {
    return {folder, [part](const std::string& name) { return name.find(part) != std::string::npos; }, true};
}
Moment arrivalOf(const std::string& folder, const std::string& exact) {
    return {folder, [exact](const std::string& name) { return name == exact; }, true};
}

// Every folder below a root watched with inotify, the folders made later as
// well; the events queue up, so that a moment that lasts a millisecond is
// seen on a busy machine too.
class FolderWatch {
public:
    explicit FolderWatch(fs::path root) : _root(std::move(root)), _fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watch("");
    }
    ~FolderWatch() {
        if (_fd >= 0) ::close(_fd);
    }

    // Kills the app as soon as the moment comes; true when it was killed
    // then, false when it ended first (or a few minutes went by).
    bool killAt(pid_t pid, const Moment& moment) {
        constexpr int kMaxWaits = 6000;  // of 20 ms
        for (int wait = 0; _fd >= 0 && wait < kMaxWaits; ++wait) {
            if (seen(moment)) {
                ::kill(pid, SIGKILL);
                int status = 0;
                ::waitpid(pid, &status, 0);
                return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            }
            if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;
            pollfd ready{_fd, POLLIN, 0};
            ::poll(&ready, 1, 20);
            readEvents();
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return false;
    }

private:
    struct Event {
        std::string folder;
        std::string name;
        bool arrives;
    };

    bool seen(const Moment& moment) {
        for (; _checked < _events.size(); ++_checked) {
            const Event& e = _events[_checked];
            if (e.folder == moment.folder && e.arrives == moment.arrives && moment.name(e.name)) return true;
        }
        return false;
    }

    // A folder's entries count as arrived: they came before its watch did.
    void watch(const std::string& folder) {
        const int wd = ::inotify_add_watch(_fd, (_root / folder).c_str(),
                                           IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_ONLYDIR);
        if (wd < 0) return;
        _folders[wd] = folder;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(_root / folder, error)) {
            arrived(folder, entry.path().filename());
        }
    }

    void arrived(const std::string& folder, const std::string& name) {
        _events.push_back({folder, name, true});
        const std::string path = folder.empty() ? name : folder + "/" + name;
        std::error_code error;
        if (fs::is_directory(_root / path, error) && !fs::is_symlink(_root / path, error)) watch(path);
    }

    void readEvents() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t size; (size = ::read(_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                at += sizeof(inotify_event) + event->len;
                const auto folder = _folders.find(event->wd);
                if (folder == _folders.end() || event->len == 0) continue;
                if (event->mask & IN_MOVED_FROM) {
                    _events.push_back({folder->second, event->name, false});
                } else {
                    arrived(folder->second, event->name);
                }
            }
        }
    }

    fs::path _root;
    int _fd;
    std::map<int, std::string> _folders;  // watch -> folder below the root
    std::vector<Event> _events;
    size_t _checked = 0;
};

enum class Pick { Backup, Xml, Text, Export };

struct KillCase {
    const char* name;
    Pick pick;
    const char* watched;  // the moment, told
    Moment moment;
};

std::ostream& operator<<(std::ostream& out, const KillCase& killCase) { return out << killCase.name; }

bool isThere(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

const std::vector<KillCase>& killCases() {
    const std::string newRecording = wordFor(0, "kil") + ".3gp";
    // The lists are staged under this name, then renamed over the user's.
    const Moment listsRenamed{"", [](const std::string& name) { return name == "WordLists.xml.import"; }, false};
    static const std::vector<KillCase> cases{
        {"BackupHandedOver", Pick::Backup, "sharable/import/ gets the picked copy", arrival("sharable/import")},
        {"BackupUnzipping", Pick::Backup, "unzipped/ gets files", arrival("unzipped")},
        {"BackupListsStaged", Pick::Backup, "WordLists.xml.import appears", arrivalOf("", "WordLists.xml.import")},
        {"BackupJournal", Pick::Backup, "import.journal appears", arrivalOf("", "import.journal")},
        {"BackupFirstReplaced", Pick::Backup, "the first recording set aside in import-undo/",
         arrival("import-undo")},
        {"BackupNewRecordingIn", Pick::Backup, "the first new recording in place", arrivalOf("", newRecording)},
        {"BackupListsRenamed", Pick::Backup, "the new lists renamed over WordLists.xml", listsRenamed},
        {"XmlHandedOver", Pick::Xml, "sharable/import/ gets the picked copy", arrival("sharable/import")},
        {"XmlListsStaged", Pick::Xml, "WordLists.xml.import appears", arrivalOf("", "WordLists.xml.import")},
        {"XmlListsRenamed", Pick::Xml, "the new lists renamed over WordLists.xml", listsRenamed},
        {"TextHandedOver", Pick::Text, "sharable/import/ gets the picked copy", arrival("sharable/import")},
        {"TextListsStaged", Pick::Text, "WordLists.xml.import appears", arrivalOf("", "WordLists.xml.import")},
        {"ExportWriting", Pick::Export, "a .part of the archive appears", arrival("sharable/export", ".part")},
        {"ExportSharing", Pick::Export, "the shared copy is being written into outbox/", arrival("outbox", ".part")},
    };
    return cases;
}

// What an import adds: its recordings and a text each list of it puts in WordLists.xml.
struct Expected {
    Files recordings;
    std::vector<std::string> listTexts;
};

// A user folder made by the app, with recordings of its own; the picks made
// beside it. Made once: the archive takes a few seconds.
class KillWorld {
public:
    static KillWorld& shared() {
        static KillWorld world;
        return world;
    }

    fs::path root;
    fs::path user;      // the prepared user folder
    Files before;       // its lists and recordings
    fs::path backup, xml, text;
    Expected backupAdds, xmlAdds, textAdds;
    std::string problem;  // why the world could not be made

private:
    ~KillWorld() { fs::remove_all(root); }
    KillWorld() {
        root = fs::temp_directory_path() / ("import-kill-world-" + std::to_string(::getpid()));
        fs::remove_all(root);
        user = root / "user";
        fs::create_directories(user);
        const fs::path script = root / "start.script";
        writeFile(script, "wait 0.2\n");
        ScriptRun first = runScript(script.string(), user.string(), {"--size", "512x384", "--locale", kLocale});
        if (first.exitCode != 0 || !isThere(user / "WordLists.xml")) {
            problem = "the first start made no user folder: " + first.stderrText;
            return;
        }
        uint32_t seed = 1;
        for (const char* name : kOwn) writeFile(user / (std::string(name) + ".3gp"), recordingBytes(seed++));
        before = userFiles(user);
        makeBackup(seed);
        makeLists();
    }

    void makeBackup(uint32_t seed) {
        std::vector<std::pair<std::string, std::vector<std::string>>> lists(3);
        for (int i = 0; i < kNewRecordings; ++i) {
            const std::string word = wordFor(i, "kil");
            lists[static_cast<size_t>(i % 3)].second.push_back(word);
            backupAdds.recordings[word + ".3gp"] = recordingBytes(seed++);
        }
        for (const char* name : kReplaced) backupAdds.recordings[std::string(name) + ".3gp"] = recordingBytes(seed++);
        for (size_t i = 0; i < lists.size(); ++i) {
            lists[i].first = "Killed Backup " + std::to_string(i);
            backupAdds.listTexts.push_back("name=\"" + lists[i].first + "\"");
        }
        Files members = backupAdds.recordings;
        members["PomalineWordLists.xml"] = listsXml(lists);
        backup = root / "Kill.pmlists";
        if (!writeZip(backup, members)) problem = "libzip could not write " + backup.string();
    }

    // Many lists, so that reading and checking them takes a moment.
    void makeLists() {
        std::vector<std::pair<std::string, std::vector<std::string>>> lists;
        for (int i = 0; i < 150; ++i) {
            std::vector<std::string> words;
            for (int w = 0; w < 150; ++w) words.push_back(wordFor(w, "xm") + wordFor(i, ""));
            lists.emplace_back("Killed Xml " + std::to_string(i), words);
            xmlAdds.listTexts.push_back("name=\"Killed Xml " + std::to_string(i) + "\"");
        }
        xml = root / "Kill.xml";
        writeFile(xml, listsXml(lists));
        std::string lines;
        for (int i = 0; i < 6; ++i) {
            for (int w = 0; w < 150; ++w) lines += (w ? ";" : "") + wordFor(w, "tx") + wordFor(i, "");
            lines += "\n";
            textAdds.listTexts.push_back("name=\"" + wordFor(0, "tx") + wordFor(i, "") + "\"");
        }
        text = root / "Kill.txt";
        writeFile(text, lines);
    }
};

}  // namespace

class ImportKillRoadTest : public ScriptRoadFixtureOf<::testing::TestWithParam<KillCase>> {
protected:
    void SetUp() override {
        ScriptRoadFixtureOf::SetUp();
        ASSERT_TRUE(world().problem.empty()) << world().problem;
        fs::remove_all(user());
        fs::copy(world().user, user(), fs::copy_options::recursive);
    }

    static KillWorld& world() { return KillWorld::shared(); }
    fs::path user() const { return _root / "user"; }

    static const fs::path& pickFile(Pick pick) {
        switch (pick) {
            case Pick::Xml: return world().xml;
            case Pick::Text: return world().text;
            default: return world().backup;
        }
    }
    static const Expected& adds(Pick pick) {
        switch (pick) {
            case Pick::Xml: return world().xmlAdds;
            case Pick::Text: return world().textAdds;
            default: return world().backupAdds;
        }
    }

    std::vector<std::string> appArgs(Pick pick) const {
        std::vector<std::string> args{"--seed", "7", "--locale", kLocale};
        if (pick == Pick::Export) args.push_back("--test-screens");
        if (pick != Pick::Export) args.insert(args.end(), {"--import", pickFile(pick).string()});
        return args;
    }

    // The script with its gate answered, for a folder like the prepared one.
    std::string resolvedScript(Pick pick) {
        std::string error;
        const std::string text = resolveScriptMarkers(scriptText(pick == Pick::Export), appArgs(pick), error,
                                                      world().user.string(), {"--size", "512x384"});
        EXPECT_FALSE(text.empty()) << error;
        return writeScript("kill.script", text);
    }

    std::vector<std::string> commandLine(const std::string& script, Pick pick) const {
        std::vector<std::string> args{pomalinePath(), "--headless", "--writable", user().string(), "--script", script,
                                      "--frames", "30", "--size", "512x384"};
        const std::vector<std::string> extra = appArgs(pick);
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // A short start of the app on the user folder, as after the kill.
    void restart() {
        ScriptRun again = runScript(writeScript("again.script", "wait 0.2\n"), user().string(),
                                    {"--size", "512x384", "--locale", kLocale});
        ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    }

    // The user's files as they were, or with the import whole.
    void expectUnchangedOrWhole(Pick pick) {
        const Files now = userFiles(user());
        const bool unchanged = now == world().before;
        RecordProperty("outcome", unchanged ? "as before" : "changed: to be whole");
        if (unchanged) return;
        const Expected& expected = adds(pick);
        Files whole = world().before;
        for (const auto& [name, bytes] : expected.recordings) whole[name] = bytes;
        Files nowRecordings = now;
        nowRecordings.erase("WordLists.xml");
        whole.erase("WordLists.xml");
        EXPECT_TRUE(nowRecordings == whole) << "the recordings are neither as before nor the archive's whole";
        const std::string lists = now.count("WordLists.xml") ? now.at("WordLists.xml") : "";
        for (const std::string& text : expected.listTexts) {
            EXPECT_NE(lists.find(text), std::string::npos) << "lists changed but " << text << " is missing";
        }
        // Each of the user's own lists, as `name="..."`.
        const std::string old = world().before.at("WordLists.xml");
        const std::string opening = "<wordList ";
        for (size_t at = old.find(opening); at != std::string::npos; at = old.find(opening, at + 1)) {
            const size_t name = at + opening.size();
            const std::string text = old.substr(name, old.find('"', name + 6) + 1 - name);
            EXPECT_NE(lists.find(text), std::string::npos) << "the user's own list " << text << " is lost";
        }
    }

    void expectWellFormedLists() {
        tinyxml2::XMLDocument document;
        const std::string text = file("WordLists.xml");
        ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << text.substr(0, 400);
        ASSERT_NE(document.FirstChildElement("wordLists"), nullptr);
    }

    void expectWholeArchivesOnly() {
        for (const auto& entry : fs::recursive_directory_iterator(user())) {
            if (entry.path().extension() == ".pmlists") {
                EXPECT_TRUE(isWholeArchive(entry.path())) << "a half archive under its final name: " << entry.path();
            }
        }
    }
};

// Not killed: the import is whole (the picks are good ones, the road reaches its moments).
TEST_F(ImportKillRoadTest, AnImportNotKilledIsWhole) {
    for (Pick pick : {Pick::Backup, Pick::Xml, Pick::Text}) {
        SCOPED_TRACE(pickFile(pick).filename().string());
        fs::remove_all(user());
        fs::copy(world().user, user(), fs::copy_options::recursive);
        const fs::path stderrFile = _root / "stderr.txt";
        const pid_t pid = startProgram(commandLine(resolvedScript(pick), pick), _root.string(), stderrFile.string());
        ASSERT_GT(pid, 0);
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(stderrFile);
        EXPECT_NE(userFiles(user()), world().before) << readFile(stderrFile).substr(0, 2000);
        expectUnchangedOrWhole(pick);
        EXPECT_TRUE(leftovers(user()).empty());
    }
}

TEST_P(ImportKillRoadTest, AKilledRunLeavesTheFilesAsTheyWereOrTheImportWhole) {
    const KillCase& killCase = GetParam();
    const std::string script = resolvedScript(killCase.pick);
    const fs::path stderrFile = _root / "killed-stderr.txt";
    FolderWatch watch(user());
    const pid_t pid = startProgram(commandLine(script, killCase.pick), _root.string(), stderrFile.string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(watch.killAt(pid, killCase.moment))
        << "the run ended before " << killCase.watched << ": " << readFile(stderrFile).substr(0, 2000);

    restart();
    if (killCase.pick == Pick::Export) {
        EXPECT_TRUE(userFiles(user()) == world().before) << "an export changes no list or recording";
    } else {
        expectUnchangedOrWhole(killCase.pick);
    }
    EXPECT_EQ(userFiles(user()).count("WordLists.xml"), 1u);
    expectWellFormedLists();
    expectWholeArchivesOnly();
    const std::vector<std::string> left = leftovers(user());
    EXPECT_TRUE(left.empty()) << "left after the restart: " << ::testing::PrintToString(left);
}

INSTANTIATE_TEST_SUITE_P(Moments, ImportKillRoadTest, ::testing::ValuesIn(killCases()),
                         [](const auto& info) { return std::string(info.param.name); });
