#pragma once

namespace engine {

// Intrusive reference count. Objects start owned once by their creator;
// autorelease() hands that ownership to the pool drained after each frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

// Two-phase construction: allocates a T, runs init on it and returns it
// autoreleased, or nullptr when init fails.
template <class T, class Init>
T* createWith(Init&& init) {
    T* object = new T();
    if (init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Autoreleased T built by its default init().
template <class T>
T* createDefault() {
    return createWith<T>([](T* object) { return object->init(); });
}

// Keeps one retained reference and releases it when replaced or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) { if (_object) _object->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(other._object) { other._object = nullptr; }
    ~RefPtr() { if (_object) _object->release(); }

    RefPtr& operator=(const RefPtr& other) { reset(other._object); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            if (_object) _object->release();
            _object = other._object;
            other._object = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }

    void reset(T* object = nullptr) {
        if (object) object->retain();
        if (_object) _object->release();
        _object = object;
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    T* _object = nullptr;
};

}  // namespace engine
