/*
 * Stores Ref pointers in an unordered_map and holds one retained reference per entry, whichever
 * method adds or removes it. Methods that drop a value take it out of the table before releasing
 * it, because a release can destroy the object and run code that comes back to this map. Values
 * must not be null, as they are dereferenced unchecked.
 */
#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// A hash map whose values are Ref pointers it retains.
template <class K, class V>
class Map {
    static_assert(std::is_pointer_v<V>, "engine::Map holds pointers to Ref objects");

public:
    using iterator = typename std::unordered_map<K, V>::iterator;
    using const_iterator = typename std::unordered_map<K, V>::const_iterator;

    Map() = default;
    Map(const Map& other) : _data(other._data) {
        for (auto& entry : _data) entry.second->retain();
    }
    Map& operator=(const Map& other) {
        if (this != &other) {
            // The copy retains the incoming values before the old ones are released by its
            // destructor, so an object held by both maps never reaches zero.
            Map copy(other);
            _data.swap(copy._data);
        }
        return *this;
    }
    ~Map() { clear(); }

    // Inserts or replaces; a replaced value is released.
    void insert(const K& key, V object) {
        // Retaining first matters when the same pointer is inserted again: its count goes 1, 2, 1
        // instead of touching 0.
        object->retain();
        auto it = _data.find(key);
        if (it != _data.end()) {
            V old = it->second;
            it->second = object;
            old->release();
        } else {
            _data.emplace(key, object);
        }
    }
    V at(const K& key) const {
        auto it = _data.find(key);
        // No reference is added for the caller, who must retain the object to keep it past its
        // removal.
        return it == _data.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return _data.find(key) != _data.end(); }
    bool erase(const K& key) {
        auto it = _data.find(key);
        if (it == _data.end()) return false;
        V object = it->second;
        _data.erase(it);
        object->release();
        return true;
    }
    void clear() {
        // Releases run over a local table, so a destructor that uses this map sees it already
        // empty.
        std::unordered_map<K, V> old;
        old.swap(_data);
        for (auto& entry : old) entry.second->release();
    }
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(_data.size());
        for (auto& entry : _data) result.push_back(entry.first);
        return result;
    }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }

    // Assigning a value through this iterator bypasses the reference counts; use insert() to
    // replace one.
    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    const_iterator find(const K& key) const { return _data.find(key); }

private:
    std::unordered_map<K, V> _data;
};

}  // namespace engine
