/*
 * Carries static Java calls from C++ to the registered JavaSide. A call is first looked up, which
 * dots the class name, parses the signature and asks the side; then its arguments are fitted to
 * the parameter types and the answer to the result type. A failure at one of these stages is
 * logged and ends in a VOID value, which the typed wrappers read as false, 0 or an empty string.
 * The side is a single process-wide pointer shared by all calls.
 */
#include "engine/java/JavaCall.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Atomic, so a thread making a call reads either the old or the new side. It does not keep the
// side alive: the side must outlive calls still running on it.
std::atomic<JavaSide*> gSide{nullptr};

const char* const kStringType = "Ljava/lang/String;";

// Byte, short and char have no JavaValue kind of their own and travel as INT.
bool isIntLike(const std::string& type) { return type == "I" || type == "B" || type == "S" || type == "C"; }

// The argument in the kind the parameter type names; VOID when it does
// not fit. Numbers widen or narrow between float and double and from int
// to long; nothing else converts.
JavaValue fitArgument(const JavaValue& arg, const std::string& type) {
    using T = JavaValue::Type;
    const T kind = arg.getType();
    if (type == "Z") return kind == T::BOOLEAN ? arg : JavaValue();
    if (isIntLike(type)) return kind == T::INT ? arg : JavaValue();
    // An INT 5 becomes a LONG 5 here, while a LONG given for "I" is refused above, even if its
    // value is small.
    if (type == "J") return kind == T::INT || kind == T::LONG ? JavaValue(static_cast<long long>(arg.asLong())) : JavaValue();
    if (type == "F") return kind == T::FLOAT || kind == T::DOUBLE ? JavaValue(arg.asFloat()) : JavaValue();
    if (type == "D") return kind == T::FLOAT || kind == T::DOUBLE ? JavaValue(arg.asDouble()) : JavaValue();
    if (type == kStringType) return kind == T::STRING ? arg : JavaValue();
    // What remains are class and array descriptors, which both need an OBJECT. A STRING is
    // therefore refused for "Ljava/lang/Object;".
    return kind == T::OBJECT ? arg : JavaValue();
}

// The side's answer in the kind of the result type.
JavaValue fitResult(const JavaValue& answer, const std::string& type) {
    if (type == "V") return JavaValue();
    // Unlike arguments, answers are read leniently: INT 1 becomes true for "Z", and a STRING
    // becomes 0 for "I". A VOID answer gives the zero value of the result type.
    if (type == "Z") return JavaValue(answer.asBool());
    if (isIntLike(type)) return JavaValue(answer.asInt());
    if (type == "J") return JavaValue(static_cast<long long>(answer.asLong()));
    if (type == "F") return JavaValue(answer.asFloat());
    if (type == "D") return JavaValue(answer.asDouble());
    if (type == kStringType) return JavaValue(answer.asString());
    // An answer of another kind becomes an object with a null handle, so the caller still receives
    // an OBJECT.
    return answer.getType() == JavaValue::Type::OBJECT ? answer : JavaValue(JavaObject{});
}

bool resultFits(const char* wanted, const std::string& result) {
    if (!wanted) return true;
    // A caller reading an int also accepts methods answering byte, short or char; the other codes
    // must match exactly.
    if (std::string(wanted) == "I") return isIntLike(result);
    return result == wanted;
}

std::string describe(const JavaMethodInfo& method) {
    return method.className + "." + method.methodName + method.signature;
}

}  // namespace

void registerJavaSide(JavaSide* side) { gSide = side; }

JavaSide* getJavaSide() { return gSide; }

std::string JavaCall::dottedClassName(const std::string& className) {
    std::string dotted = className;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    return dotted;
}

JavaMethodInfo JavaCall::findStaticMethod(const std::string& className, const std::string& methodName,
                                          const std::string& signature) {
    // The names are filled in before any check, so a failed lookup still returns a describable
    // method, with found left false.
    JavaMethodInfo info;
    info.className = dottedClassName(className);
    info.methodName = methodName;
    info.signature = signature;
    info.parsed = JavaSignature::parse(signature);
    if (!info.parsed.valid || info.className.empty() || methodName.empty()) {
        log("\n## CVERROR::JavaCall::findStaticMethod invalid method %s", describe(info).c_str());
        return info;
    }
    // Read once, so the null check and the call below use the same pointer even if another thread
    // registers a side in between.
    JavaSide* side = gSide;
    if (!side) {
        log("\n## CVERROR::JavaCall::findStaticMethod no Java side for %s", describe(info).c_str());
        return info;
    }
    info.found = side->hasStaticMethod(info.className, methodName, signature);
    if (!info.found) log("\n## CVERROR::JavaCall::findStaticMethod %s not found", describe(info).c_str());
    return info;
}

JavaValue JavaCall::invoke(const JavaMethodInfo& method, std::vector<JavaValue> args) {
    // The side is read afresh: a method found earlier is called on whichever side is registered
    // now, and fails if there is none.
    JavaSide* side = gSide;
    if (!method.found || !side) {
        log("\n## CVERROR::JavaCall::invoke %s is not callable", describe(method).c_str());
        return JavaValue();
    }
    const std::vector<std::string>& types = method.parsed.parameters;
    if (args.size() != types.size()) {
        log("\n## CVERROR::JavaCall::invoke %s takes %zu arguments, %zu given", describe(method).c_str(),
            types.size(), args.size());
        return JavaValue();
    }
    // All arguments are fitted before the side is called, so one bad argument means no call at
    // all. The vector is this function's own copy and can be overwritten in place.
    for (size_t i = 0; i < args.size(); ++i) {
        JavaValue fitted = fitArgument(args[i], types[i]);
        // VOID can serve as the failure mark because no parameter type accepts it.
        if (fitted.isVoid()) {
            log("\n## CVERROR::JavaCall::invoke %s argument %zu is not %s", describe(method).c_str(), i + 1,
                types[i].c_str());
            return JavaValue();
        }
        args[i] = std::move(fitted);
    }
    return fitResult(side->callStaticMethod(method, args), method.parsed.result);
}

JavaValue JavaCall::callStaticMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, std::vector<JavaValue> args) {
    return callTyped(nullptr, className, methodName, signature, std::move(args));
}

JavaValue JavaCall::callTyped(const char* resultCode, const std::string& cls, const std::string& method,
                              const std::string& sig, std::vector<JavaValue> args) {
    JavaMethodInfo info = findStaticMethod(cls, method, sig);
    if (!info) return JavaValue();
    // Checked before invoking, so a mismatch has no effect on the Java side. Reading an int from
    // "()Z" stops here, while "()S" passes. A null resultCode fits everything and so never reaches
    // the log.
    if (!resultFits(resultCode, info.parsed.result)) {
        log("\n## CVERROR::JavaCall::callStatic %s does not answer %s", describe(info).c_str(), resultCode);
        return JavaValue();
    }
    return invoke(info, std::move(args));
}

}  // namespace engine
