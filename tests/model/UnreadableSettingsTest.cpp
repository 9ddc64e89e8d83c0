// An unreadable settings file is kept aside, never silently replaced by the
// defaults.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/LogCapture.h"
#include "ModelTestSupport.h"

namespace {

struct Junk {
    const char* kind;
    std::string bytes;
};

// The length 13 is given explicitly because the text starts with a zero byte, which would
// otherwise end it at once. The last entry is proper XML, but its root is an array where settings
// need keys and values.
const std::vector<Junk> kJunk = {
    {"truncated", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>Fon"},
    {"binary", std::string("\x00\xff\x13\x37 bplist\x01\x02", 13)},
    {"array root", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><array><integer>1</integer></array></plist>\n"},
};

const char* const kFiles[] = {"tracingSettings0.plist", "CVSettings0.plist", "CVSettingsCurrent.plist"};

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class UnreadableSettingsTest : public ModelTest {
protected:
    // Contents of the files kept aside for `name`.
    std::vector<std::string> keptAside(const std::string& name) const {
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(userDir)) {
            // `rfind` from position 0 tests for a prefix; what follows ".broken-" is left open.
            if (entry.path().filename().string().rfind(name + ".broken-", 0) == 0) kept.push_back(readWhole(entry.path()));
        }
        return kept;
    }
};

TEST_F(UnreadableSettingsTest, UnreadableFileIsKeptAsideBeforeTheDefaultsReplaceIt) {
    for (const char* name : kFiles) {
        for (const Junk& junk : kJunk) {
            SCOPED_TRACE(std::string(name) + ", " + junk.kind);
            restartModel();  // every file exists and is readable
            std::ofstream(userPath(name), std::ios::binary | std::ios::trunc) << junk.bytes;

            // Capturing starts after the first restart, so the message must come from loading the
            // junk.
            engine::LogCapture log;
            restartModel();
            // Exactly one copy, byte for byte what was in the file.
            EXPECT_EQ(keptAside(name), std::vector<std::string>{junk.bytes});
            EXPECT_TRUE(log.contains("unreadable file kept as " + userPath(name) + ".broken-"));
            EXPECT_FALSE(readPlist(name).empty()) << "a readable file takes its place";

            // The copies are removed after each round; otherwise the next kind of junk would find
            // two for the same file.
            for (const auto& entry : std::filesystem::directory_iterator(userDir)) {
                if (entry.path().filename().string().find(".broken-") != std::string::npos) {
                    std::filesystem::remove(entry.path());
                }
            }
        }
    }
}

TEST_F(UnreadableSettingsTest, ReadableFilesAreNotKeptAside) {
    startModel();
    // The first start leaves the files in place, so this restart is the one that reads existing,
    // readable files.
    restartModel();
    for (const char* name : kFiles) EXPECT_TRUE(keptAside(name).empty()) << name;
}
