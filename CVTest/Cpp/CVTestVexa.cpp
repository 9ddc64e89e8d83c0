/*
 * Loads a property list, walks its list of applications and logs up to three texts for each. A
 * missing file, a missing list or an entry of another type is passed over silently, so no output
 * is a normal result.
 */
#include "CVTest/Cpp/CVTestVexa.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

namespace {

void logTextOf(const engine::ValueMap& entry, const char* key, const char* line) {
    // Checked first because at() throws on a missing key.
    if (!CVHelp::valueMapHasKey(entry, key)) return;
    // The line is itself the format string, so it must contain exactly one %s.
    engine::log(line, entry.at(key).asString().c_str());
}

}  // namespace

void CVTestVexa::testValueMap() {
    const std::string path = CVFileHelper::pathForFileAndInUserDir("market/market.plist", false);
    if (!CVFileHelper::fileExistAtPath(path)) return;
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    auto applications = root.find("Applications");
    // A file without the list has nothing to show.
    if (applications == root.end() || applications->second.getType() != engine::Value::Type::VECTOR) return;
    for (const engine::Value& element : applications->second.asValueVector()) {
        if (element.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& entry = element.asValueMap();
        logTextOf(entry, "App", "  > App %s");
        logTextOf(entry, "Bundle", "  > Bundle %s");
        logTextOf(entry, "Short", "  > Short %s");
    }
}
