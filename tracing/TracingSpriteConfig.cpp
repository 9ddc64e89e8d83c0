/*
 * Fills in the settings that describe an animated sprite, either the sheet and animation names at
 * creation or a preset of motion values applied afterwards.
 */
#include "tracing/TracingSpriteConfig.h"

TracingSpriteConfig* TracingSpriteConfig::create(const std::string& sheetName,
                                                 const std::vector<std::string>& fileNames) {
    return engine::createWith<TracingSpriteConfig>(
        [&](TracingSpriteConfig* config) { return config->init(sheetName, fileNames); });
}

bool TracingSpriteConfig::init(const std::string& sheetName, const std::vector<std::string>& fileNames) {
    _sheetName = sheetName;
    _fileNames = fileNames;
    return true;
}

// Fields not set here, such as _scaleVar and _scalePulse, keep their values. Called after
// allowRotationWithRotVar, it switches the random rotation off again.
void TracingSpriteConfig::spinCustomConf() {
    _scale = 1.0f;
    _allowRotation = false;
    _spinMode = 4;
    _rotationVar = 0.0f;
    _spinAngle = 10.0f;
}

void TracingSpriteConfig::allowRotationWithRotVar(float range) {
    _allowRotation = true;
    _rotationVar = range;
}
