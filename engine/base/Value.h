#pragma once

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// A variant of the kinds property lists and settings hold. Float and double
// are distinct kinds; conversions between all scalar kinds are lenient.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    static const Value Null;

    Value() = default;
    Value(bool v) : _data(v) {}
    Value(int v) : _data(v) {}
    Value(unsigned v) : _data(static_cast<int>(v)) {}
    Value(long v) : _data(static_cast<int>(v)) {}
    Value(long long v) : _data(static_cast<int>(v)) {}
    Value(unsigned long v) : _data(static_cast<int>(v)) {}
    Value(float v) : _data(v) {}
    Value(double v) : _data(v) {}
    Value(const char* v) : _data(std::string(v ? v : "")) {}
    Value(std::string v) : _data(std::move(v)) {}
    Value(ValueVector v);
    Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return static_cast<Type>(_data.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Vector and map access; a value of another kind answers an empty one.
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    // Containers are boxed so that Value stays small and can hold itself.
    struct Box;
    using Data = std::variant<std::monostate, bool, int, float, double, std::string, Box*, Box*>;
    Data _data;

    static Data copyData(const Data& data);
    void destroy();
};

const char* valueTypeName(Value::Type type);

}  // namespace engine
