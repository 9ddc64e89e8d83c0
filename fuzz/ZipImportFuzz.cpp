// Any bytes as an imported zip backup go through the desktop Java side's
// unzip and the model's import, in a scratch app folder that holds a link
// to a folder beside it: nothing may land outside the app's folder, nothing
// of an archive may stay in the unzip and import folders, and the lists file
// the import writes stays well-formed.
#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "engine/java/JavaSide.h"
#include "host/java/DesktopJavaSide.h"
#include "host/java/DesktopZip.h"
#include "model/WordList.h"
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
    fs::create_directories(appFolder() + "import");
    const std::string archive = fuzz::writeInput("app/import/backup.pmlists", data, size);

    // The Java side alone, into a folder that holds the link.
    plantLink(appFolder() + "direct/");
    DesktopZip::unzip(archive, appFolder() + "direct");
    checkOutsideUntouched();

    // The whole import, as a picked file comes in.
    plantLink(appFolder() + "unzipped/");
    s.model->didImportFromURL(archive, "application/zip");
    checkOutsideUntouched();
    checkEmpty(appFolder() + "unzipped");
    checkEmpty(appFolder() + "import");
    checkListsFile();

    restore(s);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
