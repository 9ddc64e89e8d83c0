/*
 * Boxes a number in a reference-counted object; the int and the float are separate fields, so
 * setting one leaves the other as it was.
 */
#include "platform/CVValueRef.h"

CVValueRef* CVValueRef::createWithInt(int value) {
    return engine::createWith<CVValueRef>([&](CVValueRef* ref) { return ref->initWithInt(value); });
}

CVValueRef* CVValueRef::createWithFloat(float value) {
    return engine::createWith<CVValueRef>([&](CVValueRef* ref) { return ref->initWithFloat(value); });
}

bool CVValueRef::initWithInt(int value) {
    _intValue = value;
    return true;
}

bool CVValueRef::initWithFloat(float value) {
    _floatValue = value;
    return true;
}
