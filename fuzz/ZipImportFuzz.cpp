// Zip backups built from the fuzzer's choices (entry names from a list of
// hostile and normal ones or free bytes, sizes, kinds, compression, flags)
// and written with libzip, or any bytes that start as an archive does, go
// through the desktop Java side's unzip and the model's import, in a scratch
// app folder that holds a link to a folder beside it: nothing may land
// outside the app's folder, nothing of an archive may stay in the unzip and
// import folders, and the lists file the import writes stays well-formed.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/java/JavaSide.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopZip.h"
#include "model/WordList.h"
#include "platform/CVAppHelper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVSystemContext.h"
#include "platform/CVXMLHelp.h"

namespace fs = std::filesystem;

namespace {

const char* const kSentinel = "outside the app";

std::string outsideFolder() { return fuzz::userFolder() + "outside/"; }
std::string appFolder() { return fuzz::userFolder() + "app/"; }

// The app's folder is a sub folder of the scratch one, so that a folder beside
// it can be watched; a link inside the app's folder points there.
struct Scratch {
    Scratch() {
        fs::create_directories(outsideFolder());
        CVFileHelper::saveStringFile(outsideFolder() + "precious.txt", kSentinel);
        fs::create_directories(appFolder());
        fuzz::prepare();
        engine::FileUtils::getInstance()->setWritablePath(appFolder());
        CVDevice::shared()->prepareVersion();
        DesktopSettings settings;
        settings.writablePath = appFolder();
        side = new DesktopJavaSide(settings);
        engine::registerJavaSide(side);
        CVSystemContext::shared()->setActivity(engine::JavaObject{side});
        TracingModel::resetForTests();
        model = TracingModel::shared();
        model->initFirstPart();
        model->initSecondPart();
        lists = model->getWordLists();
        engine::AutoreleasePool::getInstance()->clear();
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(fuzz::userFolder(), error)) {
            beside.insert(entry.path().filename().string());
        }
    }
    std::set<std::string> beside;  // what the scratch folder holds before any input
    DesktopJavaSide* side = nullptr;
    TracingModel* model = nullptr;
    engine::Vector<WordList*> lists;
};

Scratch& scratch() {
    static Scratch* instance = new Scratch();
    return *instance;
}

// --- The archive the fuzzer's bytes describe ---------------------------------------

const std::string kLongElement(250, 'n');
const char* const kNames[] = {
    "PomalineWordLists.xml", "a.3gp", "b.3gp", "A.3gp", "a_description.3gp", "sub/", "sub/c.3gp", "sub/sub/",
    "..", "../x.3gp", "a/../../x.3gp", "/", "/abs.3gp", "./a.3gp", "a//b.3gp", "a\\b.3gp", "C:/z.3gp", "",
    "escape/x.3gp", "escape/", "unzipped/", "import.journal", "import-undo/a.3gp", "WordLists.xml",
    "WordLists.xml.import", "a.3gp.part", "a.3gp.tmpABCDEF", "\xc3\xa9t\xc3\xa9.3gp", "\xff\xfe.3gp", "notes.txt",
    "PomalineWordLists.xml/", "a.3gp/",
};

std::string entryName(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0: return in.ConsumeRandomLengthString(80);
        case 1: return kLongElement + ".3gp";                             // fits the disk, with a long temporary
        case 2: return std::string(300, 'm') + ".3gp";                    // does not fit
        case 3: return kLongElement + "/" + kLongElement + "/" + "d.3gp";  // a long path
        default: return in.PickValueInArray(kNames);
    }
}

// A lists file from a small grammar, its texts the fuzzer's (escaped or not).
std::string listsXml(FuzzedDataProvider& in) {
    const bool escape = in.ConsumeBool();
    auto text = [&](size_t most) {
        const std::string raw = in.ConsumeRandomLengthString(most);
        return escape ? CVXMLHelp::escapeForXML(raw) : raw;
    };
    std::string xml = in.ConsumeBool() ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "";
    xml += "<wordLists>";
    const int lists = in.ConsumeIntegralInRange(0, 6);
    for (int l = 0; l < lists; ++l) {
        xml += "<wordList name=\"" + text(40) + "\"" + (in.ConsumeBool() ? " currentWordList=\"true\"" : "") + ">";
        const int words = in.ConsumeIntegralInRange(0, 8);
        for (int w = 0; w < words; ++w) xml += "<word name=\"" + text(24) + "\"/>";
        xml += "</wordList>";
    }
    return xml + (in.ConsumeBool() ? "</wordLists>" : "");
}

std::string content(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0: return "";
        case 1: return listsXml(in);
        // Zeros pack well: sizes about the limits of one entry and of the ratio.
        case 2: return std::string(in.PickValueInArray({size_t{1} << 20, (size_t{4} << 20) + 1, size_t{3} << 20}), '\0');
        case 3: return std::string(in.ConsumeIntegralInRange<size_t>(1, 1 << 16), static_cast<char>(in.ConsumeIntegral<uint8_t>()));
        default: return in.ConsumeRandomLengthString(512);
    }
}

struct Planned {
    std::string name;
    std::string bytes;
};

// Writes the archive the bytes describe; false when libzip refuses to.
bool writeArchive(FuzzedDataProvider& in, const std::string& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return false;
    std::vector<Planned> entries;  // libzip reads the buffers at zip_close
    entries.reserve(16);
    const int count = in.ConsumeIntegralInRange(0, 14);
    for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
        entries.push_back({entryName(in), content(in)});
        const Planned& entry = entries.back();
        const zip_flags_t encoding = in.PickValueInArray({ZIP_FL_ENC_UTF_8, ZIP_FL_ENC_CP437, ZIP_FL_ENC_RAW});
        const bool folder = in.ConsumeIntegralInRange(0, 7) == 0;
        zip_source_t* source = folder ? nullptr : zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index =
            folder ? zip_dir_add(archive, entry.name.c_str(), encoding)
                   : zip_file_add(archive, entry.name.c_str(), source, encoding | ZIP_FL_OVERWRITE * in.ConsumeBool());
        if (index < 0 && source) zip_source_free(source);  // not taken: still the caller's
        if (index < 0) continue;
        const auto at = static_cast<zip_uint64_t>(index);
        const zip_int32_t method = in.PickValueInArray({ZIP_CM_DEFLATE, ZIP_CM_STORE, ZIP_CM_DEFAULT});
        zip_set_file_compression(archive, at, method, in.ConsumeIntegralInRange<zip_uint32_t>(0, 9));
        // The kind as the external attributes say it: file, folder, link, FIFO, device.
        const mode_t kind = in.PickValueInArray<mode_t>({S_IFREG, S_IFDIR, S_IFLNK, S_IFIFO, S_IFCHR, 0});
        const zip_uint8_t system = in.ConsumeBool() ? ZIP_OPSYS_UNIX : in.ConsumeIntegral<zip_uint8_t>();
        zip_file_set_external_attributes(archive, at, 0, system, static_cast<zip_uint32_t>(kind | 0644) << 16);
    }
    const bool closed = zip_close(archive) == 0;
    if (!closed) zip_discard(archive);
    return closed;
}

// --- The checks --------------------------------------------------------------------

void plantLink(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    fs::create_symlink(outsideFolder(), folder + "escape", error);
}

void checkOutsideUntouched() {
    std::error_code error;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(outsideFolder(), error)) {
        ++files;
        if (entry.path().filename() != "precious.txt") fuzz::fail("a file was written outside", entry.path().string());
    }
    if (files != 1 || CVFileHelper::readStringFile(outsideFolder() + "precious.txt") != kSentinel) {
        fuzz::fail("the file outside changed");
    }
    for (const auto& entry : fs::directory_iterator(fuzz::userFolder(), error)) {
        const std::string name = entry.path().filename().string();
        if (!scratch().beside.count(name)) fuzz::fail("a file was written beside the app's folder", name);
    }
}

void checkEmpty(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().filename() != "escape") fuzz::fail("something stayed in", entry.path().string());
    }
}

void checkListsFile() {
    const std::string text = CVFileHelper::readStringFile(appFolder() + "WordLists.xml");
    tinyxml2::XMLDocument document;
    if (!CVXMLHelp::isValidXMLText(text) || document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        fuzz::fail("the lists file is no well-formed XML", text.substr(0, 2000));
    }
    for (const char* leftover : {"import.journal", "import-undo", "WordLists.xml.import"}) {
        if (fs::exists(appFolder() + leftover)) fuzz::fail("the import left", leftover);
    }
}

// Puts the app's folder back as it was: the lists, no recordings, empty exchange folders.
void restore(Scratch& s) {
    s.model->getWordLists() = s.lists;
    s.model->saveWordListsOnDisk();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(appFolder(), error)) {
        if (entry.path().extension() == ".3gp") fs::remove(entry.path(), error);
    }
    fs::remove_all(appFolder() + "direct", error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scratch& s = scratch();
    const std::string importFolder = CVAppHelper::getImportPath() + "/";
    fs::create_directories(importFolder);
    const std::string archive = importFolder + "backup.pmlists";
    // Bytes that start as an archive does are taken as one (the corpus of
    // real and broken archives); any other bytes describe one.
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        engine::FileUtils::getInstance()->writeBytesToFile(data, size, archive);
    } else {
        FuzzedDataProvider in(data, size);
        if (!writeArchive(in, archive)) return 0;
    }

    // The Java side alone, into a folder that holds the link.
    plantLink(appFolder() + "direct/");
    DesktopZip::unzip(archive, appFolder() + "direct");
    checkOutsideUntouched();

    // The whole import, as a picked file comes in.
    plantLink(appFolder() + "unzipped/");
    s.model->didImportFromURL(archive, "application/zip");
    checkOutsideUntouched();
    checkEmpty(appFolder() + "unzipped");
    checkEmpty(importFolder);
    checkListsFile();

    restore(s);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
