#pragma once

#include "engine/base/Ref.h"

// A reference-counted int or float, for the engine's reference-counted containers.
class CVValueRef : public engine::Ref {
public:
    static CVValueRef* createWithInt(int value);
    static CVValueRef* createWithFloat(float value);
    bool initWithInt(int value);
    bool initWithFloat(float value);

    int getIntValue() const { return _intValue; }
    float getFloatValue() const { return _floatValue; }

private:
    int _intValue = 0;
    float _floatValue = 0.0f;
};
