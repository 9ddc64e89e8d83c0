/*
 * Reads a JavaValue as whichever type the caller wants, without throwing on a mismatch. asDouble
 * and asLong do the numeric conversions and asBool, asInt and asFloat build on them, while strings
 * and objects are returned only from their own kind.
 */
#include "engine/java/JavaValue.h"

namespace engine {

double JavaValue::asDouble() const {
    // The kind is the variant's index, so the Type enumerators and the variant's alternatives must
    // keep the same order, or std::get would throw.
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_data) ? 1.0 : 0.0;
        case Type::INT: return std::get<int>(_data);
        case Type::LONG: return static_cast<double>(std::get<int64_t>(_data));
        case Type::FLOAT: return std::get<float>(_data);
        case Type::DOUBLE: return std::get<double>(_data);
        default: return 0.0;
    }
}

int64_t JavaValue::asLong() const {
    switch (getType()) {
        case Type::INT: return std::get<int>(_data);
        // Read directly, because a double cannot hold every 64-bit integer: 9007199254740993 would
        // come back as 9007199254740992.
        case Type::LONG: return std::get<int64_t>(_data);
        // Fractions are cut toward zero, so 2.9 gives 2; true gives 1.
        default: return static_cast<int64_t>(asDouble());
    }
}

bool JavaValue::asBool() const {
    if (getType() == Type::BOOLEAN) return std::get<bool>(_data);
    return asDouble() != 0.0;
}

// Keeps the low 32 bits of a LONG: 4294967297 reads as 1.
int JavaValue::asInt() const { return static_cast<int>(asLong()); }

float JavaValue::asFloat() const { return static_cast<float>(asDouble()); }

std::string JavaValue::asString() const {
    return getType() == Type::STRING ? std::get<std::string>(_data) : std::string();
}

JavaObject JavaValue::asObject() const {
    return getType() == Type::OBJECT ? std::get<JavaObject>(_data) : JavaObject{};
}

std::string JavaValue::signatureCode() const {
    switch (getType()) {
        case Type::VOID: return "V";
        case Type::BOOLEAN: return "Z";
        case Type::INT: return "I";
        case Type::LONG: return "J";
        case Type::FLOAT: return "F";
        case Type::DOUBLE: return "D";
        case Type::STRING: return "Ljava/lang/String;";
        case Type::OBJECT: return "Ljava/lang/Object;";
    }
    return "V";
}

}  // namespace engine
