/*
 * Builds the engine's whole search path list for one resource folder and the edition's short type.
 */
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/AppHelper.h"
#include "platform/AppMapper.h"

void AppHelper::loadResolutionPaths(const std::string& folder) {
    const std::string type = AppMapper::appShortType();
    // With folder "ipad" and type "cur", the list holds "cvres/ipad", "res/ipad/anim" and
    // "cur-res/ipad".
    const char* f = folder.c_str();
    engine::FileUtils::getInstance()->setSearchPaths({
        "cvbase",
        "base",
        "base/particle",
        "base/fonts",
        engine::format("cvres/%s", f),
        engine::format("cvres/%s/fnt", f),
        engine::format("res/%s", f),
        engine::format("res/%s/anim", f),
        engine::format("%s-res/%s", type.c_str(), f),
        type,
    });
}
