/*
 * Wraps a std::vector of reference-counted pointers so that one slot stands for one reference:
 * storing an object retains it, and dropping a slot releases it. Removal takes the pointer out of
 * the storage before calling release, since a release may destroy the object and run code that
 * looks at this same vector. Reads outside the range answer null or -1 instead of failing, while
 * stored pointers must not be null, as retain is called on them directly.
 */
#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

namespace engine {

// A vector of Ref pointers that retains what it holds.
template <class T>
class Vector {
    static_assert(std::is_pointer_v<T>, "engine::Vector holds pointers to Ref objects");

public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    // The references move along with the pointers, so no count changes.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) {}
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The copy retains the new objects before the old ones are released at the end of this
            // block, so an object held by both vectors never drops to zero.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
        }
        return *this;
    }

    void swap(Vector& other) noexcept { _data.swap(other._data); }

    void pushBack(T object) {
        object->retain();
        _data.push_back(object);
    }
    void pushBack(const Vector& other) {
        for (T object : other) pushBack(object);
    }
    void insert(size_t index, T object) {
        object->retain();
        // An index past the end is cut to the size, so inserting at 9 into 3 elements appends.
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(std::min(index, _data.size())), object);
    }
    // Removes the first occurrence; returns whether one was found.
    bool eraseObject(T object) {
        auto it = std::find(_data.begin(), _data.end(), object);
        if (it == _data.end()) return false;
        _data.erase(it);
        object->release();
        return true;
    }
    void erase(size_t index) {
        if (index >= _data.size()) return;
        T object = _data[index];
        _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    void popBack() {
        if (!_data.empty()) erase(_data.size() - 1);
    }
    void replace(size_t index, T object) {
        if (index >= _data.size()) return;
        // Retained before the old one is released, so replacing an object with itself cannot
        // destroy it.
        object->retain();
        _data[index]->release();
        _data[index] = object;
    }
    void clear() {
        std::vector<T> old;
        old.swap(_data);
        for (T object : old) object->release();
    }

    T at(size_t index) const { return index < _data.size() ? _data[index] : nullptr; }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    void reserve(size_t n) { _data.reserve(n); }
    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
    long getIndex(T object) const {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    // Stable, so elements that compare equal keep their order.
    template <class Compare>
    void sort(Compare compare) { std::stable_sort(_data.begin(), _data.end(), compare); }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    const std::vector<T>& data() const { return _data; }

private:
    void retainAll() {
        for (T object : _data) object->retain();
    }

    std::vector<T> _data;
};

}  // namespace engine
