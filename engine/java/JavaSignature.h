#pragma once

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// A JNI method signature such as "(Ljava/lang/String;I)Z", split into the
// descriptors of its parameters and of its result.
struct JavaSignature {
    std::vector<std::string> parameters;
    std::string result;
    bool valid = false;

    static JavaSignature parse(const std::string& signature);
};

// JNI descriptors of the C++ types the derived calls accept.
template <class T>
struct JavaTypeCode;
template <> struct JavaTypeCode<void> { static constexpr const char* value = "V"; };
template <> struct JavaTypeCode<bool> { static constexpr const char* value = "Z"; };
template <> struct JavaTypeCode<int> { static constexpr const char* value = "I"; };
template <> struct JavaTypeCode<long> { static constexpr const char* value = "J"; };
template <> struct JavaTypeCode<long long> { static constexpr const char* value = "J"; };
template <> struct JavaTypeCode<float> { static constexpr const char* value = "F"; };
template <> struct JavaTypeCode<double> { static constexpr const char* value = "D"; };
template <> struct JavaTypeCode<std::string> { static constexpr const char* value = "Ljava/lang/String;"; };
template <> struct JavaTypeCode<const char*> { static constexpr const char* value = "Ljava/lang/String;"; };
template <> struct JavaTypeCode<char*> { static constexpr const char* value = "Ljava/lang/String;"; };

// "(" parameters ")" result, from C++ types: signatureFor<bool, std::string, int>()
// gives "(Ljava/lang/String;I)Z".
template <class Result, class... Args>
std::string signatureFor() {
    std::string signature = "(";
    ((signature += JavaTypeCode<std::decay_t<Args>>::value), ...);
    signature += ")";
    signature += JavaTypeCode<Result>::value;
    return signature;
}

}  // namespace engine
