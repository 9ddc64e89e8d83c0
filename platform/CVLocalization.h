#pragma once

#include <string>
#include <unordered_map>

#include "platform/CVSingleton.h"

// The app's string table: texts keyed by their English wording.
class CVLocalization : public CVSingleton<CVLocalization> {
public:
    // Replaces the table with "lang/<code>.json", then "lang/com.<code>.json";
    // an entry already loaded is not replaced.
    void loadLanguage(const std::string& isoCode);

    // The entry of the key; else the fallback when it is not empty; else the key.
    std::string getStringForKey(const std::string& key, const std::string& fallback) const;
    static std::string getString(const std::string& key, const std::string& fallback = "");

    bool isEmpty() const { return _table.empty(); }

private:
    friend class CVSingleton<CVLocalization>;
    CVLocalization() = default;

    // False on a parse error, which ends the load.
    bool loadFile(const std::string& name);

    std::unordered_map<std::string, std::string> _table;
};
