#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

// The description of an animated ink sprite: its sheet, the base names of its
// animations in the sheet and its motion.
class TracingSpriteConfig : public engine::Ref {
public:
    static TracingSpriteConfig* create(const std::string& sheetName, const std::vector<std::string>& fileNames);
    bool init(const std::string& sheetName, const std::vector<std::string>& fileNames);

    std::string getSheetName() const { return _sheetName; }
    std::vector<std::string> getFileNames() const { return _fileNames; }

    // Scale 1, no random rotation, spin mode 4, rotation range 0, swing angle 10.
    void spinCustomConf();
    // Random start rotation on, with that range (a fraction of a full turn).
    void allowRotationWithRotVar(float range);

    float _scale = 1.0f;
    float _scaleVar = 0.0f;
    bool _allowRotation = false;
    bool _rotateQuarterLeft = false;
    int _spinMode = 0;
    float _scalePulse = 0.0f;
    float _frameDelay = 0.1f;
    bool _playBackwardsToo = true;
    float _rotationVar = 0.0f;
    float _spinAngle = 0.0f;
    bool _spinStartAtZero = false;
    bool _keepRotation = false;

private:
    std::string _sheetName;
    std::vector<std::string> _fileNames;
};
