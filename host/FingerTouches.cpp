/*
 * Maps the system's finger numbers to small touch ids, held from begin() to end() or clear().
 */
#include "host/FingerTouches.h"

#include <set>

int FingerTouches::begin(int64_t finger) {
    if (auto it = _ids.find(finger); it != _ids.end()) return it->second;
    std::set<int> used;
    for (const auto& entry : _ids) used.insert(entry.second);
    // With 1 and 3 in use the next finger gets 2.
    int id = 1;
    while (used.count(id)) ++id;
    _ids[finger] = id;
    return id;
}

bool FingerTouches::find(int64_t finger, int& id) const {
    auto it = _ids.find(finger);
    if (it == _ids.end()) return false;
    id = it->second;
    return true;
}

void FingerTouches::end(int64_t finger) { _ids.erase(finger); }
