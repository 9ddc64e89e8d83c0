#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Data.h"
#include "platform/CVSingleton.h"

// The bytes of the letter-model files by model path, read once per style
// from a preload list so that building a menu parses from memory.
class CVSvgManager : public CVSingleton<CVSvgManager> {
public:
    void basicInit() {}

    // Empties the cache, then stores the bytes of every existing file that the
    // list names, one model path a line (lines are kept as they are).
    void clearAndLoad(const std::string& listPath);
    // The bytes of a model file: cached, or read now and cached; empty when the
    // file does not exist.
    engine::Data getDataFromFileName(const std::string& path);

    // The cached model paths in order.
    std::vector<std::string> cachedFileNames() const;

private:
    friend class CVSingleton<CVSvgManager>;
    CVSvgManager() = default;

    std::map<std::string, engine::Data> _files;
};
