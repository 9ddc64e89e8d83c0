#pragma once

// One lazily created instance per type, never destroyed. The first caller of
// shared() pays the construction; engine thread only, no lock.
// A type with a private constructor makes CVSingleton<T> its friend.
template <class T>
class CVSingleton {
public:
    static T* shared() {
        if (!_singleton) _singleton = new T();
        return _singleton;
    }

protected:
    CVSingleton() = default;
    ~CVSingleton() = default;

private:
    static inline T* _singleton = nullptr;
};
