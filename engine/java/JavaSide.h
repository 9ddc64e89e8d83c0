#pragma once

#include <string>
#include <vector>

#include "engine/java/JavaSignature.h"
#include "engine/java/JavaValue.h"

namespace engine {

// A static Java method as found by JavaCall::findStaticMethod. Class names
// are kept in dotted form ("org.example.Helper").
struct JavaMethodInfo {
    std::string className;
    std::string methodName;
    std::string signature;
    JavaSignature parsed;
    bool found = false;

    explicit operator bool() const { return found; }
};

// What answers the static Java calls: the host's desktop services, or a
// recorder in tests. Arguments arrive already checked against the
// signature, one per parameter, in the kinds it names.
class JavaSide {
public:
    virtual ~JavaSide() = default;
    virtual bool hasStaticMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature) = 0;
    virtual JavaValue callStaticMethod(const JavaMethodInfo& method, const std::vector<JavaValue>& args) = 0;
};

// The side every call goes to; nullptr unregisters. Not owned.
void registerJavaSide(JavaSide* side);
JavaSide* getJavaSide();

}  // namespace engine
