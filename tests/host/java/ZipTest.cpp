/*
 * Tries the packing and unpacking of DesktopZip on archives that are written with libzip exactly
 * as each test wants them. An archive is unpacked into a temporary folder, and then the result,
 * the folder's content and the log are compared. The rule behind nearly every case is that an
 * archive is taken whole or refused without leaving a file. Size, number and packing limits are
 * tried close to their values, and the last test packs and unpacks through the Java calls.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

#include "TestFolder.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaCall.h"
#include "engine/platform/WholeFile.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopZip.h"

namespace fs = std::filesystem;

namespace {

// The order of the fields matters, as the tests fill them by position: {"link", "../../outside",
// true} is a link whose content is its target.
struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false;
    bool stored = false;  // no compression: packed as large as unpacked
};

// An archive written with libzip exactly as given, hostile names included.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry& entry : entries) {
        // With 0 as the last argument libzip does not take over the buffer, and it reads the data
        // only in zip_close. The entries therefore have to live until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name;
        if (entry.stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        if (entry.symlink) {
            // The upper 16 bits of the attributes hold the Unix file mode, which is what marks the
            // entry as a link.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    // The assertions end only this helper and not the test that called it.
    ASSERT_EQ(zip_close(archive), 0);
}

// Makes bytes that hardly compress but are the same in each run, as the start value is fixed. The
// unsigned arithmetic may wrap, and the byte is taken from bit 16 upwards because the low bits of
// such a generator repeat quickly.
std::string noiseOf(size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 3;
    for (char& byte : bytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    return bytes;
}

// Unpacked bytes per packed byte of the archive's entries, as the unzip counts them.
double packingRatio(const std::string& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    // A ratio of 0 lies below the lowest one a test accepts, so an unreadable archive fails there.
    if (!archive) return 0;
    double size = 0;
    double packed = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        size += static_cast<double>(stat.size);
        packed += static_cast<double>(stat.comp_size);
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return size / packed;
}

// A folder that does not exist counts as empty, so a refused unzip may or may not have created its
// target.
bool hasAnyFile(const std::string& folder) {
    std::error_code error;
    return fs::exists(folder, error) && !fs::is_empty(folder, error);
}

TEST(DesktopZipTest, HostileArchivesAreRefusedWhole) {
    // The names try different ways out: "a/../../x" starts inside and climbs out only later, and
    // the link has a harmless name but a target outside.
    const std::vector<std::pair<const char*, ZipEntry>> cases = {
        {"parent", {"../x", "escaped"}},
        {"nested parent", {"a/../../x", "escaped"}},
        {"absolute", {"/tmp/cv-absolute-entry", "escaped"}},
        {"backslash", {"..\\x", "escaped"}},
        {"symlink", {"link", "../../outside", true}},
    };
    for (const auto& [label, hostile] : cases) {
        TestFolder folder;
        const std::string zipPath = folder.file("hostile.zip");
        // A good entry first: nothing at all may be written.
        writeZip(zipPath, {{"good.txt", "fine"}, hostile});
        engine::LogCapture log;
        EXPECT_FALSE(DesktopZip::unzip(zipPath, folder.file("out"))) << label;
        EXPECT_FALSE(hasAnyFile(folder.file("out"))) << label;
        // This is where "../x" would land, seen from "out".
        EXPECT_FALSE(fs::exists(folder.file("x"))) << label;
        EXPECT_TRUE(log.contains("refused entry")) << label;
    }
    EXPECT_FALSE(fs::exists("/tmp/cv-absolute-entry"));
}

TEST(DesktopZipTest, SizesAreBounded) {
    TestFolder folder;
    const std::string zipPath = folder.file("big.zip");
    writeZip(zipPath, {{"a.bin", std::string(4000, 'a')}, {"b.bin", std::string(4000, 'b')}});
    DesktopZip::Limits perEntry;
    // Each entry has 4000 bytes, so the limit is one byte short for each of them.
    perEntry.maxEntrySize = 3999;
    EXPECT_FALSE(DesktopZip::unzip(zipPath, folder.file("one"), perEntry));
    DesktopZip::Limits total;
    // Each entry is allowed by itself; only the sum of 8000 exceeds the total.
    total.maxTotalSize = 7999;
    EXPECT_FALSE(DesktopZip::unzip(zipPath, folder.file("two"), total));
    EXPECT_FALSE(hasAnyFile(folder.file("one")));
    EXPECT_FALSE(hasAnyFile(folder.file("two")));
    EXPECT_TRUE(DesktopZip::unzip(zipPath, folder.file("three")));
}

// Within the old limits (256 MB an entry, 1 GB in all) a small archive could
// leave a gigabyte of recordings; sizes and the packing ratio are checked
// before anything is written.
TEST(DesktopZipTest, BombsAreRefusedBeforeAnythingIsWritten) {
    // Zeros pack to almost nothing, so the archive is tiny compared with what it unpacks to.
    const std::string zeros(5u << 20, '\0');
    const std::string noise = [] {
        std::string bytes(1u << 20, '\0');
        unsigned state = 3;
        for (char& byte : bytes) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
        return bytes;
    }();
    // The accepted case is as important as the refused ones: two recordings of 1 MB of noise
    // hardly pack at all, like real sound, and must get through.
    const struct {
        const char* label;
        std::vector<ZipEntry> entries;
        bool accepted;
    } cases[] = {
        {"a recording of 5 MB", {{"big.3gp", zeros}}, false},
        {"many recordings of 3 MB", {{"a.3gp", zeros.substr(0, 3u << 20)}, {"b.3gp", zeros.substr(0, 3u << 20)}}, false},
        {"lists of 5 MB that pack well", {{"PomalineWordLists.xml", std::string(5u << 20, 'w')}}, false},
        {"real recordings", {{"a.3gp", noise}, {"b.3gp", noise}, {"PomalineWordLists.xml", "<wordLists/>"}}, true},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        const std::string zipPath = folder.file("bomb.zip");
        writeZip(zipPath, c.entries);
        engine::LogCapture log;
        EXPECT_EQ(DesktopZip::unzip(zipPath, folder.file("out")), c.accepted) << c.label;
        if (!c.accepted) {
            EXPECT_FALSE(hasAnyFile(folder.file("out"))) << c.label;
            // Entries refused for their packing are expected to give this same message.
            EXPECT_TRUE(log.contains("entry too large")) << c.label;
        }
    }
    // Many small entries that together unpack far beyond the total.
    TestFolder folder;
    std::vector<ZipEntry> many;
    // 40 entries of 4 MB come to 160 MB unpacked.
    for (int i = 0; i < 40; ++i) many.push_back({"r" + std::to_string(i) + ".3gp", zeros.substr(0, 4u << 20)});
    writeZip(folder.file("many.zip"), many);
    EXPECT_FALSE(DesktopZip::unzip(folder.file("many.zip"), folder.file("out")));
    EXPECT_FALSE(hasAnyFile(folder.file("out")));
}

// An entry that cannot be written (a name too long for the disk, a file
// where a folder must go, a link in the way) refuses the whole archive and
// leaves nothing of it behind.
TEST(DesktopZipTest, ArchiveIsUnpackedWholeOrNotAtAll) {
    // 300 characters are more than the 255 that common file systems allow for one name.
    const std::string longName = std::string(300, 'n') + ".3gp";
    std::string longPath;
    // Six folder names of 200 characters, from "d" to "i". Each is allowed by itself, but with the
    // slashes and the file name the path has 1211 characters.
    for (char c = 'd'; c < 'j'; ++c) longPath += std::string(200, c) + "/";
    longPath += "x.3gp";
    // Each archive starts with a list that could be written without trouble, so an unzip that gave
    // up halfway would leave it behind. In the third case "a" is first a file and would then have
    // to be a folder.
    const struct {
        const char* label;
        std::vector<ZipEntry> entries;
    } cases[] = {
        {"long name", {{"PomalineWordLists.xml", "<wordLists/>"}, {longName, "x"}}},
        {"long path", {{"PomalineWordLists.xml", "<wordLists/>"}, {longPath, "x"}}},
        {"file then folder", {{"PomalineWordLists.xml", "<wordLists/>"}, {"a", "file"}, {"a/b", "under a file"}}},
        {"into a linked folder", {{"PomalineWordLists.xml", "<wordLists/>"}, {"escape/sub/x.3gp", "x"}}},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        folder.write("outside/keep.txt", "keep");
        fs::create_directories(folder.file("out"));
        // The link is already in the target before the unzip, as it might be in a folder used
        // earlier.
        fs::create_symlink(folder.file("outside"), folder.file("out/escape"));
        writeZip(folder.file("a.zip"), c.entries);
        EXPECT_FALSE(DesktopZip::unzip(folder.file("a.zip"), folder.file("out"))) << c.label;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder.file("out"))) left.push_back(entry.path().filename());
        // Only the link that was there before may be left: neither the good first entry nor a
        // working folder of the unzip.
        EXPECT_EQ(left, std::vector<std::string>{"escape"}) << c.label;
        EXPECT_FALSE(fs::exists(folder.file("outside/sub"))) << c.label;
    }
}

// What an archive of the app may hold by default.
constexpr uint64_t kMaxEntries = 10000;
// 32 shifted by 20 bits is 33554432 bytes, or 32 MB.
constexpr size_t kMaxListsBytes = 32u << 20;
constexpr double kMaxRatio = 100;

// The default limits, each tried just beyond and at its value.
TEST(DesktopZipTest, DefaultLimitsHoldAtTheirValues) {
    TestFolder folder;
    engine::LogCapture log;

    std::vector<ZipEntry> many;
    // The loop includes its upper bound, so it makes 10001 entries, one more than allowed. They
    // are empty so that size plays no part.
    for (uint64_t i = 0; i <= kMaxEntries; ++i) many.push_back({"e" + std::to_string(i), ""});
    writeZip(folder.file("many.zip"), many);
    EXPECT_FALSE(DesktopZip::unzip(folder.file("many.zip"), folder.file("many")));
    EXPECT_TRUE(log.contains("too many entries"));
    EXPECT_FALSE(hasAnyFile(folder.file("many")));

    // Stored, so that only the size decides (not the packing ratio).
    const std::string lists = noiseOf(kMaxListsBytes);
    // One byte over the limit.
    writeZip(folder.file("lists.zip"), {{"PomalineWordLists.xml", lists + "x", false, true}});
    EXPECT_FALSE(DesktopZip::unzip(folder.file("lists.zip"), folder.file("over")));
    EXPECT_FALSE(hasAnyFile(folder.file("over")));
    // The archive is written anew under the same name, now exactly at the limit, and the new
    // target folder keeps the two results apart.
    writeZip(folder.file("lists.zip"), {{"PomalineWordLists.xml", lists, false, true}});
    EXPECT_TRUE(DesktopZip::unzip(folder.file("lists.zip"), folder.file("at")));
    EXPECT_EQ(fs::file_size(folder.file("at/PomalineWordLists.xml")), kMaxListsBytes);
}

// Recordings of 3 MB that are mostly silence: packed a little above and a
// little below the ratio the unzip allows.
TEST(DesktopZipTest, PackingRatioIsHeldJustAboveItsLimit) {
    // The noise sets the packed size. With 22 KB of it in 3 MB the ratio is at most about 139, and
    // the packed zeros bring it down somewhat, still above 100. With 36 KB it is at most about 85.
    const struct {
        const char* label;
        size_t noise;
        double lowest, highest;
        bool accepted;
    } cases[] = {
        {"just above", 22u << 10, kMaxRatio * 1.05, kMaxRatio * 1.6, false},
        {"just below", 36u << 10, kMaxRatio * 0.7, kMaxRatio * 0.98, true},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        const std::string recording = noiseOf(c.noise) + std::string((3u << 20) - c.noise, '\0');
        writeZip(folder.file("quiet.zip"), {{"a.3gp", recording}});
        const double ratio = packingRatio(folder.file("quiet.zip"));
        // How well the data packs depends on the compression library, so the ratio is measured
        // first. Outside these bounds the case would no longer test the limit.
        ASSERT_GT(ratio, c.lowest) << c.label;
        ASSERT_LT(ratio, c.highest) << c.label;
        EXPECT_EQ(DesktopZip::unzip(folder.file("quiet.zip"), folder.file("out")), c.accepted) << c.label << " " << ratio;
        EXPECT_EQ(hasAnyFile(folder.file("out")), c.accepted) << c.label;
    }
}

// The unpacked entries are renamed into the target, and the target's
// entries synced afterwards: a power cut cannot bring back half of them.
TEST(DesktopZipTest, TargetFolderIsSyncedAfterTheMove) {
    TestFolder folder;
    writeZip(folder.file("a.zip"), {{"a.3gp", "a"}, {"b.3gp", "b"}});
    fs::create_directories(folder.file("out"));
    // The observer is given only an open descriptor, so the target is recognised by its inode and
    // device. For that it has to exist before the unzip.
    struct stat target {};
    ASSERT_EQ(::stat(folder.file("out").c_str(), &target), 0);
    bool syncedWhole = false;
    engine::WholeFile::setFolderSyncObserver([&](int fd) {
        struct stat synced {};
        if (::fstat(fd, &synced) == 0 && synced.st_ino == target.st_ino && synced.st_dev == target.st_dev) {
            // Set again at each sync of the target, so the last one decides: at that moment both
            // files must already have their final names.
            syncedWhole = fs::exists(folder.file("out/a.3gp")) && fs::exists(folder.file("out/b.3gp"));
        }
    });
    EXPECT_TRUE(DesktopZip::unzip(folder.file("a.zip"), folder.file("out")));
    // The observer refers to local variables and is removed before they go.
    engine::WholeFile::setFolderSyncObserver(nullptr);
    EXPECT_TRUE(syncedWhole);
}

TEST(DesktopZipTest, EntryNames) {
    // Two dots inside a name, as in "a..b", are no step upwards, and "dir/" is an entry for a
    // folder.
    for (const char* good : {"a.txt", "dir/a.txt", "dir/", "a..b", "./a"}) EXPECT_TRUE(DesktopZip::isSafeEntryName(good)) << good;
    // "a/.." is refused although it would stay inside: a part that is ".." is enough, wherever it
    // leads.
    for (const char* bad : {"", "..", "../a", "a/..", "a/../../b", "/a", "C:/a", "a\\b"})
        EXPECT_FALSE(DesktopZip::isSafeEntryName(bad)) << bad;
}

TEST(DesktopZipTest, NotAnArchiveOrMissingFile) {
    TestFolder folder;
    engine::LogCapture log;
    EXPECT_FALSE(DesktopZip::unzip(folder.write("fake.zip", "not a zip"), folder.file("out")));
    EXPECT_FALSE(DesktopZip::unzip(folder.file("missing.zip"), folder.file("out")));
    EXPECT_FALSE(DesktopZip::zipFiles({folder.file("missing.txt")}, folder.file("a.zip")));
    // A failed packing must not leave an archive that looks like a backup.
    EXPECT_FALSE(fs::exists(folder.file("a.zip")));
    EXPECT_FALSE(DesktopZip::zipFiles({}, folder.file("a.zip")));
}

// Through the Java calls the app makes: paths joined by "<||>", then back.
TEST(DesktopZipTest, RoundTripThroughTheJavaSide) {
    TestFolder folder;
    DesktopSettings settings;
    settings.writablePath = folder.file("writable");
    DesktopJavaSide side(settings);
    engine::registerJavaSide(&side);
    // The length is given because the first byte is a zero, at which a plain literal would end.
    const std::string binary("\x00\x01\xff zero\x00tail", 12);
    // The name is split after the bytes of "é" because the "c" that follows would be read as
    // another hex digit. It also shows that a name beyond ASCII comes back unchanged.
    const std::string list = folder.write("writable/src/PomalineWordLists.xml", "<wordLists/>") + "<||>" +
                             folder.write("writable/src/r\xc3\xa9" "cord.wav", binary);
    const std::string zipPath = folder.file("writable/backup.pmlists");
    const engine::JavaObject activity{&side};
    const std::string sig = "(Lorg/vexa/cpp/CVAppActivity;Ljava/lang/String;Ljava/lang/String;)Z";
    EXPECT_TRUE(engine::JavaCall::callStaticBool("org.vexa.tools.CVSystemHelp", "zipFilePaths", sig, activity, list,
                                                 zipPath));
    EXPECT_TRUE(engine::JavaCall::callStaticBool("org.vexa.tools.CVSystemHelp", "unzipFilePaths", sig, activity,
                                                 zipPath, folder.file("writable/unzipped")));
    EXPECT_EQ(TestFolder::read(folder.file("writable/unzipped/PomalineWordLists.xml")), "<wordLists/>");
    EXPECT_EQ(TestFolder::read(folder.file("writable/unzipped/r\xc3\xa9" "cord.wav")), binary);
    // The working file must have been renamed and not copied.
    EXPECT_FALSE(fs::exists(zipPath + ".part"));
    // The side is a local object, so it is taken back before it is destroyed.
    engine::registerJavaSide(nullptr);
}

}  // namespace
