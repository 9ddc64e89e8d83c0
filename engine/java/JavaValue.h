#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// An opaque reference to a Java object (the activity handed over by the
// Java side). The handle means something only to the Java side.
struct JavaObject {
    const void* handle = nullptr;
    bool operator==(const JavaObject&) const = default;
};

// One argument or answer of a static Java call.
class JavaValue {
public:
    enum class Type { VOID, BOOLEAN, INT, LONG, FLOAT, DOUBLE, STRING, OBJECT };

    JavaValue() = default;
    JavaValue(bool v) : _data(v) {}
    JavaValue(int v) : _data(v) {}
    JavaValue(long v) : _data(static_cast<int64_t>(v)) {}
    JavaValue(long long v) : _data(static_cast<int64_t>(v)) {}
    JavaValue(float v) : _data(v) {}
    JavaValue(double v) : _data(v) {}
    JavaValue(const char* v) : _data(std::string(v ? v : "")) {}
    JavaValue(std::string v) : _data(std::move(v)) {}
    JavaValue(JavaObject v) : _data(v) {}

    Type getType() const { return static_cast<Type>(_data.index()); }
    bool isVoid() const { return getType() == Type::VOID; }

    // Lenient reads: numbers and booleans convert among themselves; a
    // string or object reads as 0 / false, a non-string as "".
    bool asBool() const;
    int asInt() const;
    int64_t asLong() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    JavaObject asObject() const;

    // The JNI type letter of the value's kind ("Z", "I", ...); a Java string
    // is "Ljava/lang/String;", an object "Ljava/lang/Object;".
    std::string signatureCode() const;

    bool operator==(const JavaValue& other) const { return _data == other._data; }

private:
    std::variant<std::monostate, bool, int, int64_t, float, double, std::string, JavaObject> _data;
};

}  // namespace engine
