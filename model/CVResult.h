#pragma once

#include <string>

#include "engine/base/Ref.h"

// One result step: its name, its result (a stored tracing string or a star
// count) and its details.
class CVResult : public engine::Ref {
public:
    static CVResult* create();
    ~CVResult() override = default;
    virtual bool init() { return true; }

    // The step's single line (no line feed):
    // indent<aResult name="..." result="..." details="..."/>
    std::string toXML(const std::string& indent) const;
    void appendXML(std::string& out, const std::string& indent) const;

    std::string name;
    std::string result;
    std::string details;

protected:
    CVResult() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);
};
