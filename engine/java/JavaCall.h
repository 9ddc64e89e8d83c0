#pragma once

#include <string>
#include <vector>

#include "engine/java/JavaSide.h"

namespace engine {

// Static Java calls by class, method name and JNI signature, answered by
// the registered JavaSide. A call whose method cannot be found, or whose
// arguments or result do not fit the signature, logs and answers
// false / 0 / "".
class JavaCall {
public:
    // Class names may be dotted or use slashes; they are looked up dotted.
    static JavaMethodInfo findStaticMethod(const std::string& className, const std::string& methodName,
                                           const std::string& signature);

    // Calls a found method. The answer is converted to the signature's
    // result kind; VOID for a void method or on failure.
    static JavaValue invoke(const JavaMethodInfo& method, std::vector<JavaValue> args);
    // Finds then calls.
    static JavaValue callStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, std::vector<JavaValue> args);

    // Typed calls with an explicit signature. The void form takes a method
    // of any result and drops the answer.
    template <class... Args>
    static void callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                               Args&&... args) {
        callTyped(nullptr, cls, method, sig, {JavaValue(std::forward<Args>(args))...});
    }
    template <class... Args>
    static bool callStaticBool(const std::string& cls, const std::string& method, const std::string& sig,
                               Args&&... args) {
        return callTyped("Z", cls, method, sig, {JavaValue(std::forward<Args>(args))...}).asBool();
    }
    template <class... Args>
    static int callStaticInt(const std::string& cls, const std::string& method, const std::string& sig,
                             Args&&... args) {
        return callTyped("I", cls, method, sig, {JavaValue(std::forward<Args>(args))...}).asInt();
    }
    template <class... Args>
    static long long callStaticLong(const std::string& cls, const std::string& method, const std::string& sig,
                                    Args&&... args) {
        return callTyped("J", cls, method, sig, {JavaValue(std::forward<Args>(args))...}).asLong();
    }
    template <class... Args>
    static float callStaticFloat(const std::string& cls, const std::string& method, const std::string& sig,
                                 Args&&... args) {
        return callTyped("F", cls, method, sig, {JavaValue(std::forward<Args>(args))...}).asFloat();
    }
    template <class... Args>
    static double callStaticDouble(const std::string& cls, const std::string& method, const std::string& sig,
                                   Args&&... args) {
        return callTyped("D", cls, method, sig, {JavaValue(std::forward<Args>(args))...}).asDouble();
    }
    template <class... Args>
    static std::string callStaticString(const std::string& cls, const std::string& method,
                                        const std::string& sig, Args&&... args) {
        return callTyped("Ljava/lang/String;", cls, method, sig, {JavaValue(std::forward<Args>(args))...})
            .asString();
    }

    // The signature derived from the C++ types: call<bool>(cls, "fileExists",
    // path) calls fileExists "(Ljava/lang/String;)Z".
    template <class Result, class... Args>
    static Result call(const std::string& cls, const std::string& method, Args&&... args) {
        const std::string sig = signatureFor<Result, Args...>();
        if constexpr (std::is_same_v<Result, void>) callStaticVoid(cls, method, sig, std::forward<Args>(args)...);
        else if constexpr (std::is_same_v<Result, bool>) return callStaticBool(cls, method, sig, std::forward<Args>(args)...);
        else if constexpr (std::is_same_v<Result, int>) return callStaticInt(cls, method, sig, std::forward<Args>(args)...);
        else if constexpr (std::is_same_v<Result, long> || std::is_same_v<Result, long long>)
            return static_cast<Result>(callStaticLong(cls, method, sig, std::forward<Args>(args)...));
        else if constexpr (std::is_same_v<Result, float>) return callStaticFloat(cls, method, sig, std::forward<Args>(args)...);
        else if constexpr (std::is_same_v<Result, double>) return callStaticDouble(cls, method, sig, std::forward<Args>(args)...);
        else {
            static_assert(std::is_same_v<Result, std::string>, "unsupported Java result type");
            return callStaticString(cls, method, sig, std::forward<Args>(args)...);
        }
    }

    static std::string dottedClassName(const std::string& className);

private:
    // resultCode: the result descriptor the caller reads, nullptr for any.
    static JavaValue callTyped(const char* resultCode, const std::string& cls, const std::string& method,
                               const std::string& sig, std::vector<JavaValue> args);
};

}  // namespace engine
