// Any bytes as the per-user settings file, the live settings copy and the
// tracing settings file, read and brought in line with the defaults as at
// start-up: each is afterwards a readable dictionary with every default key
// (scalar ones in the default's kind). The same bytes go through the settings
// schema reader and the typed store that the settings screen uses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Plist.h"
#include "model/CVSettingsHelper.h"
#include "model/CVSettingsReader.h"
#include "model/CVSettingsStore.h"
#include "platform/CVFileHelper.h"

namespace {

using engine::Value;
using engine::ValueMap;

// FLOAT and DOUBLE are one kind: both are written as <real>.
Value::Type kindOf(const Value& value) {
    // A DOUBLE default that comes back from the file as FLOAT therefore still matches.
    return value.getType() == Value::Type::DOUBLE ? Value::Type::FLOAT : value.getType();
}

// For the kinds excluded here, the check below asks only that the key is present.
bool isScalar(Value::Type type) { return type != Value::Type::VECTOR && type != Value::Type::MAP && type != Value::Type::NONE; }

// Parses the file from disk again instead of asking the settings code, so it judges what was
// really saved. Keys that the defaults lack are ignored, and the first broken rule stops the
// process.
void checkHoldsTheDefaults(const std::string& path, const ValueMap& defaults, const char* file) {
    const engine::Data data = CVFileHelper::readFile(path);
    const Value root = engine::plist::parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    if (root.getType() != Value::Type::MAP) fuzz::fail("a settings file is unreadable after its synchronisation", file);
    const ValueMap& values = root.asValueMap();
    for (const auto& [key, reference] : defaults) {
        auto found = values.find(key);
        if (found == values.end()) fuzz::fail("a default key is missing after the synchronisation", std::string(file) + ": " + key);
        // If the default is a boolean and the file still holds a string under that key, this
        // fails; a FLOAT against a DOUBLE passes.
        if (isScalar(kindOf(reference)) && kindOf(found->second) != kindOf(reference)) {
            fuzz::fail("a value is not of its default's kind after the synchronisation", std::string(file) + ": " + key);
        }
    }
}

const ValueMap& tracingDefaults() {
    // Built at the first call and kept for the whole process. That call must come after
    // fuzz::prepare(), which sets the resource folders the path is looked up in.
    static const ValueMap defaults = CVFileHelper::defaultFromFlatFilePath(
        CVFileHelper::pathForFileAndInUserDir("data/tracingSettingsDefault.plist", false));
    return defaults;
}

// The 0 passed to initSystem is the user number in the file name, so the bytes must be on disk
// before the call.
void checkUserSettings(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput("CVSettings0.plist", data, size);
    CVSettingsHelper::initSystem(0);
    checkHoldsTheDefaults(path, CVSettingsHelper::valueMapFromFlat(), "CVSettings0.plist");
    fuzz::removeKeptAside("CVSettings0.plist");
}

void checkLiveCopy(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput("CVSettingsCurrent.plist", data, size);
    CVSettingsHelper::checkAndCorrectExistingUserValues(path, false);
    checkHoldsTheDefaults(path, CVSettingsHelper::valueMapFromFlat(), "CVSettingsCurrent.plist");

    // The settings screen's store over the same bytes: typed reads, a write.
    fuzz::writeInput("CVSettingsCurrent.plist", data, size);
    // The raw bytes have just been put back over the corrected file, so the store meets values of
    // the wrong kind or no dictionary at all.
    CVSettingsStore* store = CVSettingsStore::create(path);
    // The values read are ignored, since the input may hold anything; the reads only have to
    // survive it.
    store->stringForKey("Language");
    store->boolForKey("LeftHanded");
    store->integerForKey("FontStyle");
    // Writes a string under the key just read as an integer, then saves it over the fuzzed file.
    store->setStringAndForKey("2", "FontStyle");
    store->synchronize();
    fuzz::removeKeptAside("CVSettingsCurrent.plist");
}

void checkTracingSettings(TracingModel* model, const uint8_t* data, size_t size) {
    // The model supplies the file name for user 0, so the bytes land where initTracingSettings
    // looks for them.
    const std::string path = fuzz::writeInput(TracingModel::getTracingSettingsFileNameForUser(0), data, size);
    model->initTracingSettings();
    checkHoldsTheDefaults(path, tracingDefaults(), "tracingSettings0.plist");
    fuzz::removeKeptAside(TracingModel::getTracingSettingsFileNameForUser(0));
}

void checkSchema(const uint8_t* data, size_t size) {
    // One reader serves all inputs. It is retained because the autorelease pool is cleared after
    // each input, and the static pointer would otherwise dangle.
    static CVSettingsReader* reader = [] {
        CVSettingsReader* made = CVSettingsReader::create("CVSettings");
        made->retain();
        return made;
    }();
    reader->reinterpretBundle(engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size));
    // The loop deliberately goes one past the last row: with 3 mapped rows it asks for 0 to 3, so
    // the out-of-range index is tried too.
    for (uint32_t row = 0; row <= reader->numberOfMappedRows(); ++row) {
        reader->titleAtIndex(row);
        reader->keyAtIndex(row);
        // A row may have no specifier, hence the null test before its titles and values are read.
        if (CVSpecifier* specifier = reader->specifierAtIndex(row)) {
            specifier->defaultValue();
            specifier->titleForCurrentValue(1);
            specifier->indiceForCurrentValue(1);
            specifier->multipleTitles();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TracingModel* model = fuzz::prepare();
    // Installed once, before the first store is used, so that the write in checkLiveCopy triggers
    // no reaction to changed settings.
    static const bool quietStore = [] {
        CVSettingsStore::setSettingsChangedHandler([] {});
        return true;
    }();
    (void)quietStore;
    checkUserSettings(data, size);
    checkLiveCopy(data, size);
    checkTracingSettings(model, data, size);
    checkSchema(data, size);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
