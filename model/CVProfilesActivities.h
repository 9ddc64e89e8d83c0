#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

class ActivityResult;
class CVProfilesReports;

// One named activity ("Tracing", "TracingStars") of one user: its results,
// newest first, never more than maxResults.
class CVProfilesActivities : public engine::Ref {
public:
    static constexpr size_t maxResults = 500;

    static CVProfilesActivities* create();
    ~CVProfilesActivities() override;
    virtual bool init() { return true; }

    // Files the result here (owner set, retained), keeps the list newest
    // first and drops the oldest beyond maxResults.
    void addActivityResult(ActivityResult* result);
    void sortByDate();
    void removeOldActivitiesIfNeeded();

    // The owner's name for userId ("undefined" without owner or user).
    std::string getUserName() const;
    // The ProfileActivities element of the list, with its results.
    std::string toXML(const std::string& indent) const;
    void appendXML(std::string& out, const std::string& indent) const;

    void setProfilesAndReports(CVProfilesReports* store) { _owner = store; }
    CVProfilesReports* getProfilesAndReports() const { return _owner; }

    // Results named exactly so, newest first, at most max of them.
    engine::Vector<ActivityResult*> getAllActivityResultNamed(const std::string& name, size_t max) const;
    // A copy of the whole list, newest first.
    engine::Vector<ActivityResult*> getResults() const;
    // The list itself, for reading without a copy.
    const engine::Vector<ActivityResult*>& getResultList() const { return _results; }
    size_t size() const { return _results.size(); }

    const std::string& getUserId() const { return _userId; }
    void setUserId(const std::string& id) { _userId = id; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

private:
    CVProfilesActivities() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);

    std::string _userId;
    std::string _name;
    engine::Vector<ActivityResult*> _results;
    CVProfilesReports* _owner = nullptr;  // not owned
};
