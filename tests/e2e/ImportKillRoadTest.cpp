// Imports and a backup export through the real binary, killed with SIGKILL
// at moments seen in the user folder, as a tablet kills an app: the next
// start leaves every list and recording as it was, or the import whole, and
// nothing of the killed run lying about.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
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

extern char** environ;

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

// The app started, not waited for; stdout dropped, stderr into a file.
pid_t startApp(const std::vector<std::string>& args, const fs::path& stderrFile) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

// Watches the user folder until the moment comes, then kills the app; true
// when it was killed there, false when it ended first (or the watch ran out).
bool killAtMoment(pid_t pid, const fs::path& user, const std::function<bool(const fs::path&)>& moment) {
    constexpr long kMaxLooks = 50'000'000;
    for (long look = 0; look < kMaxLooks; ++look) {
        if (moment(user)) {
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

enum class Pick { Backup, Xml, Text, Export };

struct KillCase {
    const char* name;
    Pick pick;
    const char* watched;  // the moment, told
    std::function<bool(const fs::path& user)> moment;
};

std::ostream& operator<<(std::ostream& out, const KillCase& killCase) { return out << killCase.name; }

bool isThere(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool anyNameBelow(const fs::path& folder, const std::string& part) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().find(part) != std::string::npos) return true;
    }
    return false;
}

const std::vector<KillCase>& killCases() {
    static const std::vector<KillCase> cases{
        {"BackupHandedOver", Pick::Backup, "sharable/import/ holds the picked copy",
         [](const fs::path& user) { return hasEntries(user / "sharable" / "import"); }},
        {"BackupUnzipping", Pick::Backup, "unzipped/ holds files",
         [](const fs::path& user) { return hasEntries(user / "unzipped"); }},
        {"BackupListsStaged", Pick::Backup, "WordLists.xml.import appears",
         [](const fs::path& user) { return isThere(user / "WordLists.xml.import"); }},
        {"BackupJournal", Pick::Backup, "import.journal appears",
         [](const fs::path& user) { return isThere(user / "import.journal"); }},
        {"BackupFirstReplaced", Pick::Backup, "the first recording set aside in import-undo/",
         [](const fs::path& user) { return hasEntries(user / "import-undo"); }},
        {"BackupNewRecordingIn", Pick::Backup, "the first new recording in place",
         [](const fs::path& user) { return isThere(user / (wordFor(0, "kil") + ".3gp")); }},
        // The journal stays until the end; the staged lists are gone once renamed over the user's.
        {"BackupListsRenamed", Pick::Backup, "the new lists renamed over WordLists.xml",
         [](const fs::path& user) {
             return isThere(user / "import.journal") && !isThere(user / "WordLists.xml.import");
         }},
        {"XmlListsRenamed", Pick::Xml, "the new lists renamed over WordLists.xml",
         [](const fs::path& user) {
             return isThere(user / "import.journal") && !isThere(user / "WordLists.xml.import");
         }},
        {"XmlHandedOver", Pick::Xml, "sharable/import/ holds the picked copy",
         [](const fs::path& user) { return hasEntries(user / "sharable" / "import"); }},
        {"XmlListsStaged", Pick::Xml, "WordLists.xml.import appears",
         [](const fs::path& user) { return isThere(user / "WordLists.xml.import"); }},
        {"TextHandedOver", Pick::Text, "sharable/import/ holds the picked copy",
         [](const fs::path& user) { return hasEntries(user / "sharable" / "import"); }},
        {"TextListsStaged", Pick::Text, "WordLists.xml.import appears",
         [](const fs::path& user) { return isThere(user / "WordLists.xml.import"); }},
        {"ExportWriting", Pick::Export, "a .part of the archive appears",
         [](const fs::path& user) { return anyNameBelow(user, ".part"); }},
        {"ExportSharing", Pick::Export, "the shared copy is being written into outbox/",
         [](const fs::path& user) { return anyNameBelow(user / "outbox", ".part"); }},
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
        const std::string old = world().before.at("WordLists.xml");
        for (size_t at = old.find("<wordList name="); at != std::string::npos; at = old.find("<wordList name=", at + 1)) {
            const std::string text = old.substr(at + 10, old.find('"', at + 16) + 1 - at - 10);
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
        SCOPED_TRACE(static_cast<int>(pick));
        fs::remove_all(user());
        fs::copy(world().user, user(), fs::copy_options::recursive);
        const std::string script = resolvedScript(pick);
        std::vector<std::string> args{"--size", "512x384", "--frames", "30"};
        const std::vector<std::string> extra = appArgs(pick);
        args.insert(args.end(), extra.begin(), extra.end());
        ScriptRun run = runScript(script, user().string(), args);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_NE(userFiles(user()), world().before) << run.stderrText.substr(0, 2000);
        expectUnchangedOrWhole(pick);
        EXPECT_TRUE(leftovers(user()).empty());
    }
}

TEST_P(ImportKillRoadTest, AKilledRunLeavesTheFilesAsTheyWereOrTheImportWhole) {
    const KillCase& killCase = GetParam();
    const std::string script = resolvedScript(killCase.pick);
    const pid_t pid = startApp(commandLine(script, killCase.pick), _root / "killed-stderr.txt");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(killAtMoment(pid, user(), killCase.moment))
        << "the run ended before " << killCase.watched << ": " << readFile(_root / "killed-stderr.txt").substr(0, 2000);

    restart();
    if (killCase.pick != Pick::Export) expectUnchangedOrWhole(killCase.pick);
    EXPECT_EQ(userFiles(user()).count("WordLists.xml"), 1u);
    expectWellFormedLists();
    expectWholeArchivesOnly();
    const std::vector<std::string> left = leftovers(user());
    EXPECT_TRUE(left.empty()) << "left after the restart: " << ::testing::PrintToString(left);
}

INSTANTIATE_TEST_SUITE_P(Moments, ImportKillRoadTest, ::testing::ValuesIn(killCases()),
                         [](const auto& info) { return std::string(info.param.name); });
