/*
 * Wraps one schema entry and answers questions about its fields and its choices. Initialization
 * copies the entry and, for the two kinds that carry choices, puts the "Values" and "Titles" lists
 * into _values. The text getters read _specifier, while the choice lookups read only _values,
 * matching a value to its title by position.
 */
#include "model/CVSpecifier.h"

#include "platform/CVHelp.h"

namespace {

const engine::Value* findValue(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// An absent key and an entry of another kind both give nullptr, so callers have one case to test.
const engine::ValueVector* findVector(const engine::ValueMap& map, const std::string& key) {
    const engine::Value* value = findValue(map, key);
    return value && value->getType() == engine::Value::Type::VECTOR ? &value->asValueVector() : nullptr;
}

}  // namespace

CVSpecifier* CVSpecifier::create(const engine::ValueMap& specifier) {
    return engine::createWith<CVSpecifier>([&](CVSpecifier* object) { return object->initWithSpecifier(specifier); });
}

bool CVSpecifier::initWithSpecifier(const engine::ValueMap& specifier) {
    _specifier = specifier;
    _values.clear();
    // type() reads _specifier, so the entry must be copied before this line.
    const std::string kind = type();
    if (kind == "PSMultiValueSpecifier" || kind == "PSTitleValueSpecifier") {
        for (const char* key : {"Values", "Titles"}) {
            const engine::ValueVector* list = findVector(_specifier, key);
            // Empty lists are left out, so a list found later in _values has at least one element.
            if (list && !list->empty()) _values[key] = *list;
        }
    }
    return true;
}

std::string CVSpecifier::textForKey(const std::string& key) const {
    const engine::Value* value = findValue(_specifier, key);
    return value ? value->asString() : std::string();
}

std::string CVSpecifier::type() const { return textForKey("Type"); }
std::string CVSpecifier::title() const { return textForKey("Title"); }
std::string CVSpecifier::key() const { return textForKey("Key"); }
std::string CVSpecifier::file() const { return textForKey("File"); }
std::string CVSpecifier::viewControllerClassAsString() const { return textForKey("CVViewControllerClass"); }

bool CVSpecifier::defaultValue() const {
    const engine::Value* value = findValue(_specifier, "DefaultValue");
    return value && value->asBool();
}

// Unlike textForKey, this tells a missing key apart from an empty text, except on a placeholder.
std::string CVSpecifier::stringAtKey(const std::string& key) const {
    if (_specifier.empty()) return {};
    const engine::Value* value = findValue(_specifier, key);
    return value ? value->asString() : std::string("key not found");
}

// With "Values" 5, 10, 20, the value 10 gives 1 and 7 gives 0. A result of 0 can therefore mean
// the first choice or no match.
int CVSpecifier::indiceForCurrentValue(int value) const {
    const engine::ValueVector* values = findVector(_values, "Values");
    if (!values) return 0;
    for (size_t i = 0; i < values->size(); ++i) {
        if ((*values)[i].asInt() == value) return static_cast<int>(i);
    }
    return 0;
}

std::string CVSpecifier::titleForCurrentValue(int value) const {
    const engine::ValueVector* values = findVector(_values, "Values");
    const engine::ValueVector* titles = findVector(_values, "Titles");
    if (!values) return {};
    for (size_t i = 0; i < values->size(); ++i) {
        if ((*values)[i].asInt() != value) continue;
        // The first match ends the search even when "Titles" is shorter: with values 1, 2, 3 and
        // two titles, 2 gives the second title and 3 gives an empty string.
        return titles && i < titles->size() ? (*titles)[i].asString() : std::string();
    }
    return {};
}

// Reads the filtered copy, so an entry of another kind gives an empty vector even if it has a
// "Values" list.
std::vector<std::string> CVSpecifier::multipleValues() const {
    const engine::ValueVector* values = findVector(_values, "Values");
    return values ? CVHelp::stringVectorFromValueVector(*values) : std::vector<std::string>();
}

std::vector<std::string> CVSpecifier::multipleTitles() const {
    const engine::ValueVector* titles = findVector(_values, "Titles");
    return titles ? CVHelp::stringVectorFromValueVector(*titles) : std::vector<std::string>();
}
