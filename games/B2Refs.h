#pragma once

#include <box2d/box2d.h>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

// Reference-counted holders that let Box2D pointers and node lists live in
// the engine's reference-counting containers. The Box2D holders do not own
// what they point to (the world does).
template <class T>
class B2PointerRef : public engine::Ref {
public:
    static B2PointerRef* create(T* value) {
        return engine::createWith<B2PointerRef>([&](B2PointerRef* ref) { return ref->init(value); });
    }
    bool init(T* value) {
        _value = value;
        return true;
    }
    T* get() const { return _value; }

private:
    T* _value = nullptr;
};

using B2BodyRef = B2PointerRef<b2Body>;
using B2MouseJointRef = B2PointerRef<b2MouseJoint>;

// A list of retained elements; init replaces the list by a copy of another.
template <class T>
class RefVectorHolder : public engine::Ref {
public:
    static RefVectorHolder* create(const engine::Vector<T*>& values = {}) {
        return engine::createWith<RefVectorHolder>([&](RefVectorHolder* holder) { return holder->init(values); });
    }
    bool init(const engine::Vector<T*>& values) {
        engine::Vector<T*> copy(values);
        _values.swap(copy);
        return true;
    }
    engine::Vector<T*>& getVector() { return _values; }
    const engine::Vector<T*>& getVector() const { return _values; }

private:
    engine::Vector<T*> _values;
};

using VectorNode = RefVectorHolder<engine::Node>;

// The bodies a touch has already toggled.
class VectorB2BodyRef : public RefVectorHolder<B2BodyRef> {
public:
    static VectorB2BodyRef* create() { return engine::createWith<VectorB2BodyRef>([](VectorB2BodyRef*) { return true; }); }
    bool holds(const b2Body* body) const {
        for (B2BodyRef* ref : getVector()) {
            if (ref->get() == body) return true;
        }
        return false;
    }
    void add(b2Body* body) { getVector().pushBack(B2BodyRef::create(body)); }
};
