/*
 * Registers the handlers that answer the app's Java calls about folders, device texts and free
 * storage. Each is filed under a class, a method name and a JNI signature, and works out its
 * answer when it is called, from the side object, from uname or from a constant. Many handlers
 * hold the side by reference, so it must outlive them.
 */
#include <sys/utsname.h>

#include <string>

#include "host/java/DesktopFiles.h"
#include "host/java/DesktopJavaSide.h"
#include "platform/CVJavaNames.h"

using engine::JavaValue;

namespace {

// The size test keeps the root folder intact: "/a//" becomes "/a", but "/" stays "/".
std::string withoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

struct utsname systemNames() {
    // Zeroed first, so that the names are empty strings rather than garbage if uname fails.
    struct utsname names {};
    uname(&names);
    return names;
}

}  // namespace

// CVPathHelp and CVHelp: the app's folders and the device texts.
void registerDesktopPaths(DesktopJavaSide& side) {
    const std::string S = CVJAVA_S;
    const std::string C = CVJAVA_C;
    const char* cls = CVJava::kPathHelp;
    side.registerMethod(cls, "javaCommunicationTest", "()" + S,
                        [](const auto&) { return JavaValue("CVPathHelp: desktop java side answers"); });
    // The folder the export and import panels start from.
    side.registerMethod(cls, "externalPath", "()" + S,
                        [&side](const auto&) { return JavaValue(withoutSlash(side.sharablePath())); });
    side.registerMethod(cls, "buildVersionSdk", "()" + S, [](const auto&) {
        const struct utsname names = systemNames();
        // The first array is made a std::string, since + can not join two char arrays; the result
        // reads like "Linux 6.1.0".
        return JavaValue(std::string(names.sysname) + " " + names.release);
    });
    side.registerMethod(cls, "deviceInfos", "()" + S, [](const auto&) {
        const struct utsname names = systemNames();
        return JavaValue(std::string("Desktop ") + names.sysname + " " + names.machine);
    });
    side.registerMethod(cls, "megaFreeOnStorage", "(" + S + ")I", [&side](const auto& args) {
        // A missing or empty argument means the writable folder.
        const std::string path = args.empty() ? "" : args[0].asString();
        return JavaValue(DesktopFiles::megaFree(path.empty() ? side.writablePath() : path));
    });
    side.registerMethod(cls, "packageName", "(" + C + ")" + S,
                        [&side](const auto&) { return JavaValue(side.settings().appId); });
    side.registerMethod(cls, "appBundleDirectory", "(" + C + ")" + S,
                        [&side](const auto&) { return JavaValue(side.resourcePath()); });
    side.registerMethod(cls, "userDirectory", "(" + C + ")" + S,
                        [&side](const auto&) { return JavaValue(side.writablePath()); });
    side.registerMethod(cls, "getSharablePath", "(" + C + ")" + S,
                        [&side](const auto&) { return JavaValue(side.sharablePath()); });
    side.registerMethod(CVJava::kHelp, "fileSep", "()" + S, [](const auto&) { return JavaValue("/"); });
}
