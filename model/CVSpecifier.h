#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

// One entry of a settings schema ("PreferenceSpecifiers" item). Header and
// footer rows get a placeholder made from an empty dictionary.
class CVSpecifier : public engine::Ref {
public:
    static CVSpecifier* create(const engine::ValueMap& specifier);
    ~CVSpecifier() override = default;
    bool initWithSpecifier(const engine::ValueMap& specifier);

    // "Type", "Title", "Key", "File", "CVViewControllerClass"; empty when absent.
    std::string type() const;
    std::string title() const;
    std::string key() const;
    std::string file() const;
    std::string viewControllerClassAsString() const;
    // "DefaultValue" as a bool (false when absent).
    bool defaultValue() const;
    // Empty for a placeholder; the value as text; else "key not found".
    std::string stringAtKey(const std::string& key) const;

    // The "Titles" entry matching the first "Values" entry equal to value; empty when none.
    std::string titleForCurrentValue(int value) const;
    // The position of the first "Values" entry equal to value; 0 when none.
    int indiceForCurrentValue(int value) const;
    std::vector<std::string> multipleValues() const;
    std::vector<std::string> multipleTitles() const;

    const engine::ValueMap& getSpecifier() const { return _specifier; }
    const engine::ValueMap& getValues() const { return _values; }

private:
    CVSpecifier() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);

    std::string textForKey(const std::string& key) const;

    engine::ValueMap _specifier;
    engine::ValueMap _values;  // "Values" and "Titles" of multi-value and title-value entries
};
