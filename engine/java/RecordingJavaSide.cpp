/*
 * Answers static Java calls from a table of handlers and keeps a list of the calls made. A lookup
 * through hasStaticMethod decides whether JavaCall goes on to callStaticMethod, which records the
 * call and then runs the handler. One mutex guards the table, the call list and the flag for
 * unknown methods.
 */
#include "engine/java/RecordingJavaSide.h"

#include <algorithm>
#include <iterator>

#include "engine/java/JavaCall.h"

namespace engine {

// Slashed and dotted class names give the same key, such as "org.example.Helper#run". The
// signature is not part of it, so overloads share one entry and a later registration replaces the
// earlier one.
std::string RecordingJavaSide::keyOf(const std::string& className, const std::string& methodName) {
    return JavaCall::dottedClassName(className) + "#" + methodName;
}

void RecordingJavaSide::setAnswer(const std::string& className, const std::string& methodName, JavaValue answer,
                                  const std::string& signature) {
    // The handler owns a copy of the answer and returns it on every call. The lock is taken in
    // setHandler.
    setHandler(className, methodName, [answer](const std::vector<JavaValue>&) { return answer; }, signature);
}

void RecordingJavaSide::setHandler(const std::string& className, const std::string& methodName, Handler handler,
                                   const std::string& signature) {
    std::lock_guard lock(_mutex);
    _methods[keyOf(className, methodName)] = Method{signature, std::move(handler)};
}

void RecordingJavaSide::removeMethod(const std::string& className, const std::string& methodName) {
    std::lock_guard lock(_mutex);
    _methods.erase(keyOf(className, methodName));
}

void RecordingJavaSide::setKnowsEveryMethod(bool knows) {
    std::lock_guard lock(_mutex);
    _knowsEveryMethod = knows;
}

std::vector<RecordingJavaSide::Call> RecordingJavaSide::calls() const {
    std::lock_guard lock(_mutex);
    // Returned as a copy, so the caller can read it while further calls are recorded.
    return _calls;
}

std::vector<RecordingJavaSide::Call> RecordingJavaSide::callsTo(const std::string& className,
                                                                const std::string& methodName) const {
    // Dotted to match the recorded names, which findStaticMethod has already converted.
    const std::string dotted = JavaCall::dottedClassName(className);
    std::lock_guard lock(_mutex);
    std::vector<Call> matching;
    std::copy_if(_calls.begin(), _calls.end(), std::back_inserter(matching), [&](const Call& call) {
        return call.className == dotted && call.methodName == methodName;
    });
    return matching;
}

size_t RecordingJavaSide::callCount(const std::string& className, const std::string& methodName) const {
    return callsTo(className, methodName).size();
}

void RecordingJavaSide::clearCalls() {
    std::lock_guard lock(_mutex);
    _calls.clear();
}

bool RecordingJavaSide::hasStaticMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature) {
    std::lock_guard lock(_mutex);
    auto it = _methods.find(keyOf(className, methodName));
    // The flag covers unregistered names only; a registered method with another signature is still
    // refused.
    if (it == _methods.end()) return _knowsEveryMethod;
    // An entry stored without a signature accepts any.
    return it->second.signature.empty() || it->second.signature == signature;
}

JavaValue RecordingJavaSide::callStaticMethod(const JavaMethodInfo& method, const std::vector<JavaValue>& args) {
    // Copied out under the lock, so the handler can still run if its entry is replaced or removed
    // meanwhile.
    Handler handler;
    {
        std::lock_guard lock(_mutex);
        // Recorded before the handler runs, so calls made from inside it are listed after this
        // one, and calls without a handler are recorded too.
        _calls.push_back(Call{method.className, method.methodName, method.signature, args});
        auto it = _methods.find(keyOf(method.className, method.methodName));
        if (it != _methods.end()) handler = it->second.handler;
    }
    // Run outside the lock: a handler may call back into the recorder.
    return handler ? handler(args) : JavaValue();
}

}  // namespace engine
