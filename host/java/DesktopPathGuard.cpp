/*
 * Resolves a path and the app's root folders to their real locations and accepts the path only
 * when it lies in one of them. resolveOwned decides and yields the matching root with the rest of
 * the path; ownsPath keeps only the yes or no, while openOwnedFolder opens that rest below the
 * root. isPickedImport stands apart and compares a path with the import file of the settings.
 */
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "host/java/DesktopJavaSide.h"

namespace fs = std::filesystem;

namespace {

// The path with ".", ".." and every symbolic link of its existing part resolved.
fs::path resolved(const std::string& path) {
    std::error_code error;
    // Made absolute first, because weakly_canonical may leave a path relative when none of it
    // exists, and that would match no root.
    fs::path absolute = fs::absolute(path, error);
    if (error) return {};
    fs::path result = fs::weakly_canonical(absolute, error);
    return error ? fs::path() : result;
}

// Element by element, so that "/a/bc" is not inside "/a/b".
bool isInside(const fs::path& path, const fs::path& root) {
    auto element = path.begin();
    for (const fs::path& part : root) {
        if (part.empty()) continue;  // a trailing slash
        // A path that runs out first is outside: "/a" is not in "/a/b". The root itself counts as
        // inside.
        if (element == path.end() || *element != part) return false;
        ++element;
    }
    return true;
}

}  // namespace

bool DesktopJavaSide::ownsPath(const std::string& path, PathUse use, const char* operation) const {
    return resolveOwned(path, use, operation).has_value();
}

std::optional<DesktopJavaSide::OwnedPath> DesktopJavaSide::resolveOwned(const std::string& path, PathUse use,
                                                                         const char* operation) const {
    // The roots first: a link in place of one of the app's folders is
    // replaced before the target is resolved through it.
    std::vector<std::string> roots{writablePath(), sharablePath(), outboxPath(), inboxPath()};
    if (use == PathUse::READ) roots.push_back(resourcePath());
    const fs::path target = path.empty() ? fs::path() : resolved(path);
    if (!target.empty()) {
        for (const std::string& root : roots) {
            const fs::path resolvedRoot = resolved(root);
            if (!resolvedRoot.empty() && isInside(target, resolvedRoot)) {
                // For the root "/d/out" and the target "/d/out/x/y" the rest is "x/y"; for the
                // root itself it is ".", which openBelow skips.
                return OwnedPath{resolvedRoot, target.lexically_relative(resolvedRoot)};
            }
        }
    }
    engine::log("\n## CVERROR::DesktopJavaSide::%s refused %s outside the app's folders", operation, path.c_str());
    return std::nullopt;
}

DesktopSafeFiles::Folder DesktopJavaSide::openOwnedFolder(const std::string& path, bool create,
                                                          const char* operation) const {
    // Asked as WRITE even when nothing is created, so the resource folder is not among the roots
    // here.
    const std::optional<OwnedPath> owned = resolveOwned(path, PathUse::WRITE, operation);
    if (!owned) return {};
    DesktopSafeFiles::Folder folder =
        DesktopSafeFiles::openBelow(DesktopSafeFiles::openTrusted(owned->root), owned->relative, create);
    if (!folder.isOpen()) {
        engine::log("\n## CVERROR::DesktopJavaSide::%s refused %s: a link or no folder on the way", operation,
                    path.c_str());
    }
    return folder;
}

bool DesktopJavaSide::isPickedImport(const std::string& path) const {
    const std::string& picked = _settings.importFile;
    return !path.empty() && !picked.empty() && resolved(path) == resolved(picked);
}
