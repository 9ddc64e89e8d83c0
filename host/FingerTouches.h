#pragma once

#include <cstdint>
#include <map>

// The touch ids of a touch screen's fingers: the mouse is touch 0, a finger
// that goes down takes the smallest free id from 1 and keeps it until it
// goes up.
class FingerTouches {
public:
    // The new finger's touch id.
    int begin(int64_t finger);
    // The id of a finger that is down; false for an unknown finger.
    bool find(int64_t finger, int& id) const;
    void end(int64_t finger);
    void clear() { _ids.clear(); }
    bool empty() const { return _ids.empty(); }

private:
    std::map<int64_t, int> _ids;
};
