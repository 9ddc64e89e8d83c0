#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// One row of a settings table: a group header, a group footer or a setting's
// cell (whose key is the specifier's "Type", by which the page picks the cell).
class CVMapperObject : public engine::Ref {
public:
    static CVMapperObject* create();
    ~CVMapperObject() override = default;
    bool init() { return true; }

    bool isHeader = false;
    bool isFooter = false;
    uint64_t index = 0;
    std::string title;
    std::string key;

private:
    CVMapperObject() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);
};
