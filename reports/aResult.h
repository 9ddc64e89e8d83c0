#pragma once

#include <string>

#include "model/CVResult.h"

class ActivityResult;

// One step of an ActivityResult: the stored tracing string (or a star count)
// with the settings text it was traced with.
class aResult : public CVResult {
public:
    static aResult* create();
    ~aResult() override = default;
    bool init() override { return true; }

    // The record holding the step (not owned; null until added).
    ActivityResult* activity = nullptr;

    // Texts of the step views.
    std::string getHeader() const;
    std::string getSubHeader() const;
    std::string getMessageForCell() const { return "no result"; }
    std::string getResultForCSV() const { return "no result"; }

private:
    aResult() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);
};
