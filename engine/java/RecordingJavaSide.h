#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/java/JavaSide.h"

namespace engine {

// A Java side for tests: knows the methods it is given, answers each with
// a fixed value or a function, and keeps every call with its arguments.
class RecordingJavaSide : public JavaSide {
public:
    struct Call {
        std::string className;
        std::string methodName;
        std::string signature;
        std::vector<JavaValue> args;
    };
    using Handler = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    // The method exists and answers the value. With a signature, only a
    // look-up with exactly that signature finds it.
    void setAnswer(const std::string& className, const std::string& methodName, JavaValue answer,
                   const std::string& signature = "");
    void setHandler(const std::string& className, const std::string& methodName, Handler handler,
                    const std::string& signature = "");
    void removeMethod(const std::string& className, const std::string& methodName);
    // When set, methods not configured exist too and answer VOID (which the
    // typed calls read as false / 0 / "").
    void setKnowsEveryMethod(bool knows);

    std::vector<Call> calls() const;
    std::vector<Call> callsTo(const std::string& className, const std::string& methodName) const;
    size_t callCount(const std::string& className, const std::string& methodName) const;
    void clearCalls();

    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) override;
    JavaValue callStaticMethod(const JavaMethodInfo& method, const std::vector<JavaValue>& args) override;

private:
    struct Method {
        std::string signature;
        Handler handler;
    };
    static std::string keyOf(const std::string& className, const std::string& methodName);

    mutable std::mutex _mutex;
    std::map<std::string, Method> _methods;
    std::vector<Call> _calls;
    bool _knowsEveryMethod = false;
};

}  // namespace engine
