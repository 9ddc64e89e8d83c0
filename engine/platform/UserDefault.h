#pragma once

#include <mutex>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// A small persistent key-value store, kept as a property list in the
// writable folder. Values set are written by flush().
class UserDefault {
public:
    static UserDefault* getInstance();
    static const char* fileName() { return "UserDefault.plist"; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    // Writes the store when it changed; false when the write failed.
    bool flush();

    // Path of the store's file in the current writable folder.
    std::string getFilePath() const;
    // Forgets what is in memory; the next access reads the file again from
    // the writable folder of that moment (tests).
    void reset();

private:
    UserDefault() = default;
    void loadIfNeeded();

    std::mutex _mutex;
    ValueMap _values;
    bool _loaded = false;
    bool _dirty = false;
};

}  // namespace engine
