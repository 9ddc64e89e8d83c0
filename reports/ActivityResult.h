#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "reports/aResult.h"

class CVProfilesActivities;
class CVResultHistory;

// One saved tracing activity: the item's name, its mode, its date and its
// ordered steps. The fields are set by the creator right after create().
class ActivityResult : public engine::Ref {
public:
    static ActivityResult* create();
    ~ActivityResult() override;
    virtual bool init() { return true; }

    std::string name;
    // "FreeMode" or "StepbyStepMode" for "Tracing" records, the style's
    // report name for "TracingStars" records; written as the attribute "details".
    std::string mode;
    int64_t date = 0;  // seconds since 1970
    engine::Vector<aResult*> results;
    CVProfilesActivities* owner = nullptr;  // not owned; set when filed

    // The mode under the name the list readers use for it.
    const std::string& getDetails() const { return mode; }

    // Appends a new step named after the record (stepName is not stored).
    void addResultAndResultAndDetails(const std::string& stepName, const std::string& result,
                                      const std::string& details);
    void addResult(aResult* step);

    // The record's element, steps indented by one more tab, then "\n\n".
    std::string toXML(const std::string& indent) const;
    void appendXML(std::string& out, const std::string& indent) const;

    // Texts of the report rows and headers.
    std::string getOverview() const;
    std::string getHeader() const;
    std::string getSubHeader() const;
    std::string getResultPercent() const { return "0"; }

    // The owner's other records of the same name, newest first (empty when not filed).
    engine::Vector<ActivityResult*> getHistory(size_t max) const;
    // The earlier tracings of one step.
    CVResultHistory* getaResultWithHistory(aResult* step, bool notOlderOnly) const;

private:
    ActivityResult() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);
};
