/*
 * Reads typed values out of a ValueMap with a default for a missing key. The getters share one
 * lookup, find, and convert what it returns; the int, float and string ones log before they fall
 * back, while the bool one falls back silently.
 */
#include "engine/base/Log.h"
#include "platform/CVHelp.h"

namespace {
// Returns a pointer into the map itself, which saves a copy; it must not be kept once the entry is
// erased or the map is gone. Null means that the key is absent.
const engine::Value* find(const engine::ValueMap& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

bool CVHelp::valueMapHasKey(const engine::ValueMap& map, const std::string& key) { return map.count(key) > 0; }

bool CVHelp::boolFromValueMap(const engine::ValueMap& map, const std::string& key, bool defaultValue) {
    const engine::Value* value = find(map, key);
    return value ? value->asBool() : defaultValue;
}

// The default stands in for an absent key only. An entry of another type still goes through asInt.
int CVHelp::intFromValueMap(const engine::ValueMap& map, const std::string& key, int defaultValue) {
    if (const engine::Value* value = find(map, key)) return value->asInt();
    engine::log("\n## CVERROR::CVHelp::intFromValueMap returning default %i val (%s)", defaultValue, key.c_str());
    return defaultValue;
}

float CVHelp::floatFromValueMap(const engine::ValueMap& map, const std::string& key, float defaultValue) {
    if (const engine::Value* value = find(map, key)) return value->asFloat();
    engine::log("\n## CVERROR::CVHelp::floatFromValueMap returning default %f for (%s)", static_cast<double>(defaultValue),
                key.c_str());
    return defaultValue;
}

std::string CVHelp::stringFromValueMap(const engine::ValueMap& map, const std::string& key,
                                       const std::string& defaultValue) {
    if (const engine::Value* value = find(map, key)) return value->asString();
    engine::log("\n## CVERROR::CVHelp::stringFromValueMap returning default %s for (%s)", defaultValue.c_str(),
                key.c_str());
    return defaultValue;
}
