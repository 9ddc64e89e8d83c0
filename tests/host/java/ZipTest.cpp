#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

#include "TestFolder.h"
#include "engine/base/LogCapture.h"
#include "engine/java/JavaCall.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopZip.h"

namespace fs = std::filesystem;

namespace {

struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false;
};

// An archive written with libzip exactly as given, hostile names included.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name;
        if (entry.symlink) {
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

bool hasAnyFile(const std::string& folder) {
    std::error_code error;
    return fs::exists(folder, error) && !fs::is_empty(folder, error);
}

TEST(DesktopZipTest, HostileArchivesAreRefusedWhole) {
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
    perEntry.maxEntrySize = 3999;
    EXPECT_FALSE(DesktopZip::unzip(zipPath, folder.file("one"), perEntry));
    DesktopZip::Limits total;
    total.maxTotalSize = 7999;
    EXPECT_FALSE(DesktopZip::unzip(zipPath, folder.file("two"), total));
    EXPECT_FALSE(hasAnyFile(folder.file("one")));
    EXPECT_FALSE(hasAnyFile(folder.file("two")));
    EXPECT_TRUE(DesktopZip::unzip(zipPath, folder.file("three")));
}

TEST(DesktopZipTest, EntryNames) {
    for (const char* good : {"a.txt", "dir/a.txt", "dir/", "a..b", "./a"}) EXPECT_TRUE(DesktopZip::isSafeEntryName(good)) << good;
    for (const char* bad : {"", "..", "../a", "a/..", "a/../../b", "/a", "C:/a", "a\\b"})
        EXPECT_FALSE(DesktopZip::isSafeEntryName(bad)) << bad;
}

TEST(DesktopZipTest, NotAnArchiveOrMissingFile) {
    TestFolder folder;
    engine::LogCapture log;
    EXPECT_FALSE(DesktopZip::unzip(folder.write("fake.zip", "not a zip"), folder.file("out")));
    EXPECT_FALSE(DesktopZip::unzip(folder.file("missing.zip"), folder.file("out")));
    EXPECT_FALSE(DesktopZip::zipFiles({folder.file("missing.txt")}, folder.file("a.zip")));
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
    const std::string binary("\x00\x01\xff zero\x00tail", 12);
    const std::string list = folder.write("src/PomalineWordLists.xml", "<wordLists/>") + "<||>" +
                             folder.write("src/r\xc3\xa9" "cord.wav", binary);
    const std::string zipPath = folder.file("writable/backup.pmlists");
    const engine::JavaObject activity{&side};
    const std::string sig = "(Lorg/vexa/cpp/CVAppActivity;Ljava/lang/String;Ljava/lang/String;)Z";
    EXPECT_TRUE(engine::JavaCall::callStaticBool("org.vexa.tools.CVSystemHelp", "zipFilePaths", sig, activity, list,
                                                 zipPath));
    EXPECT_TRUE(engine::JavaCall::callStaticBool("org.vexa.tools.CVSystemHelp", "unzipFilePaths", sig, activity,
                                                 zipPath, folder.file("writable/unzipped")));
    EXPECT_EQ(TestFolder::read(folder.file("writable/unzipped/PomalineWordLists.xml")), "<wordLists/>");
    EXPECT_EQ(TestFolder::read(folder.file("writable/unzipped/r\xc3\xa9" "cord.wav")), binary);
    EXPECT_FALSE(fs::exists(zipPath + ".part"));
    engine::registerJavaSide(nullptr);
}

}  // namespace
