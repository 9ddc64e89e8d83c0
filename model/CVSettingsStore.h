#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

// Typed key/value store over one settings plist (in practice the live copy
// "CVSettingsCurrent.plist"), kept in memory until synchronize().
class CVSettingsStore : public engine::Ref {
public:
    static CVSettingsStore* create(const std::string& path);
    ~CVSettingsStore() override = default;
    bool initWithPath(const std::string& path);

    // A missing key gives the default and a log line.
    std::string stringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool boolForKey(const std::string& key, bool defaultValue = false) const;
    int integerForKey(const std::string& key, int defaultValue = 0) const;
    // Stores the text in the kind already stored under the key (int, float,
    // bool); as a string otherwise. Written at synchronize().
    void setStringAndForKey(const std::string& value, const std::string& key);
    // Writes the file whole (atomically), then tells the app the settings
    // changed, whether or not the write succeeded; the write's result.
    bool synchronize();

    const std::string& getPath() const { return _path; }
    const engine::ValueMap& getValues() const { return _values; }

    // What synchronize() calls after writing; by default the model reloads the
    // app settings. Tests replace it; an empty function restores the default.
    static void setSettingsChangedHandler(std::function<void()> handler);

private:
    CVSettingsStore() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);

    const engine::Value* find(const std::string& key, const char* operation) const;

    std::string _path;
    engine::ValueMap _values;
};
