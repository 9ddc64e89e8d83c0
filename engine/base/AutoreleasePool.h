#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one pending release per autorelease() call until clear().
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every pending object; objects autoreleased during the clear
    // wait for the next one.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
