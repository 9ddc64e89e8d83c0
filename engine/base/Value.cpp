/*
 * Implements a variant value that holds nothing, a scalar, a string, or a vector or map of further
 * values. Scalars and strings live directly in the variant, while the containers sit in a heap Box
 * that each Value owns alone and frees in destroy(). Copies are therefore deep and moves hand the
 * pointer over. The as-methods convert between types without reporting failure, falling back to
 * zero, false or empty. Mutable container access is different: it changes the stored type to match
 * the request.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {
// Variant positions of the two container alternatives. Both hold a Box pointer, so the index tells
// them apart, and these numbers must follow the order of the alternatives in Data.
constexpr size_t kVector = 6;
constexpr size_t kMap = 7;

template <class T>
std::string shortestText(T v) {
    char buffer[64];
    // Writes the fewest digits that read back as the same number, whatever the locale: 0.1f gives
    // "0.1" and 1.0 gives "1". No terminator is written, so result.ptr marks the end.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

const ValueVector& emptyVector() {
    // Static because asValueVector() returns a reference, which must outlive the call.
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}
}  // namespace

// Keeping the containers behind a pointer lets a Value contain Values. A box has room for both,
// but only the one matching the variant index is used.
struct Value::Box {
    ValueVector vector;
    ValueMap map;
};

const Value Value::Null;

Value::Value(ValueVector v) : _data(std::in_place_index<kVector>, new Box{std::move(v), {}}) {}
Value::Value(ValueMap v) : _data(std::in_place_index<kMap>, new Box{{}, std::move(v)}) {}

Value::Data Value::copyData(const Data& data) {
    // Copying the variant itself would share the pointer and delete it twice. Copying the Box
    // copies its elements, which repeats this for nested containers.
    if (data.index() == kVector) return Data(std::in_place_index<kVector>, new Box(*std::get<kVector>(data)));
    if (data.index() == kMap) return Data(std::in_place_index<kMap>, new Box(*std::get<kMap>(data)));
    return data;
}

Value::Value(const Value& other) : _data(copyData(other._data)) {}

Value::Value(Value&& other) noexcept : _data(std::move(other._data)) {
    // Boxes are owned through raw pointers: the moved-from value lets go of them.
    other._data = std::monostate{};
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is made before destroy() because other may live inside this value's own
        // container, as in v = v.asValueVector()[0]. It also leaves this value unchanged if the
        // allocation throws.
        Data copy = copyData(other._data);
        destroy();
        _data = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        destroy();
        _data = std::move(other._data);
        other._data = std::monostate{};
    }
    return *this;
}

Value::~Value() { destroy(); }

void Value::destroy() {
    if (_data.index() == kVector) delete std::get<kVector>(_data);
    if (_data.index() == kMap) delete std::get<kMap>(_data);
    // Resetting the variant leaves no dangling pointer behind, so a later destroy() finds nothing
    // to delete.
    _data = std::monostate{};
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_data);
        case Type::INTEGER: return std::get<int>(_data) != 0;
        case Type::FLOAT: return std::get<float>(_data) != 0.0f;
        case Type::DOUBLE: return std::get<double>(_data) != 0.0;
        case Type::STRING: {
            const std::string& s = std::get<std::string>(_data);
            // Just these texts are false; "0.0" and "no" both count as true.
            return !(s.empty() || s == "0" || s == "false");
        }
        default: return false;
    }
}

namespace {

// Truncated toward zero; beyond the int range the nearest int, NaN 0.
int clampedInt(double number) {
    if (std::isnan(number)) return 0;
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined behaviour. For example, 3e9 returns 2147483647 and -2.7 becomes -2.
    if (number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

// The leading integer of the text, as atoi reads it, clamped to the int range.
int clampedInt(const std::string& text) {
    // Parsing stops at the first character that does not fit: "12px" gives 12 and "abc" gives 0.
    const long long number = std::strtoll(text.c_str(), nullptr, 10);  // saturates on overflow
    return static_cast<int>(std::clamp<long long>(number, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

int Value::asInt() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_data) ? 1 : 0;
        case Type::INTEGER: return std::get<int>(_data);
        case Type::FLOAT: return clampedInt(std::get<float>(_data));
        case Type::DOUBLE: return clampedInt(std::get<double>(_data));
        case Type::STRING: return clampedInt(std::get<std::string>(_data));
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_data) ? 1.0 : 0.0;
        case Type::INTEGER: return std::get<int>(_data);
        case Type::FLOAT: return std::get<float>(_data);
        case Type::DOUBLE: return std::get<double>(_data);
        // Text that does not start with a number gives 0.0, the same as a real zero.
        case Type::STRING: return std::atof(std::get<std::string>(_data).c_str());
        default: return 0.0;
    }
}

float Value::asFloat() const {
    // A stored float is returned directly; other types go through double and may lose precision,
    // as large ints do.
    if (getType() == Type::FLOAT) return std::get<float>(_data);
    return static_cast<float>(asDouble());
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_data) ? "true" : "false";
        case Type::INTEGER: return std::to_string(std::get<int>(_data));
        case Type::FLOAT: return shortestText(std::get<float>(_data));
        case Type::DOUBLE: return shortestText(std::get<double>(_data));
        case Type::STRING: return std::get<std::string>(_data);
        // Containers give an empty string, just like a value that holds nothing.
        default: return {};
    }
}

const ValueVector& Value::asValueVector() const {
    // Reading never changes the value: a type mismatch yields the shared empty vector.
    return _data.index() == kVector ? std::get<kVector>(_data)->vector : emptyVector();
}

ValueVector& Value::asValueVector() {
    // Any other content is discarded here: calling this on a string replaces it with an empty
    // vector. Read through a const Value when the type is uncertain.
    if (_data.index() != kVector) *this = Value(ValueVector{});
    return std::get<kVector>(_data)->vector;
}

const ValueMap& Value::asValueMap() const {
    return _data.index() == kMap ? std::get<kMap>(_data)->map : emptyMap();
}

ValueMap& Value::asValueMap() {
    // Allows filling a fresh Value directly, since the first access turns it into a map. The
    // returned reference lasts until the value is assigned or destroyed.
    if (_data.index() != kMap) *this = Value(ValueMap{});
    return std::get<kMap>(_data)->map;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place, so the integer 1 and the double 1.0 are unequal.
    if (getType() != other.getType()) return false;
    switch (getType()) {
        case Type::NONE: return true;
        // Containers are compared by content, element by element; comparing the variants would
        // compare Box addresses, and equal copies would differ.
        case Type::VECTOR: return asValueVector() == other.asValueVector();
        case Type::MAP: return asValueMap() == other.asValueMap();
        default: return _data == other._data;
    }
}

const char* valueTypeName(Value::Type type) {
    // Indexed by the enum's numeric value without a range check, so the order must match
    // Value::Type and a new type needs an entry here.
    static const char* const names[] = {"none", "bool", "int", "float", "double", "string", "vector", "map"};
    return names[static_cast<int>(type)];
}

}  // namespace engine
