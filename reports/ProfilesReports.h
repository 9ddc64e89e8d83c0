#pragma once

#include <cstdint>
#include <string>

#include "model/CVProfilesReports.h"

// The app's users-and-reports store.
class ProfilesReports : public CVProfilesReports {
public:
    static ProfilesReports* create(CVProfilesReportsDelegate* delegate);
    ~ProfilesReports() override = default;
    // Sets the delegate and empties the current user.
    bool initWithDelegate(CVProfilesReportsDelegate* delegate);

    // The loaded activities as CSV (userId empty: every user), records up to maxDate.
    std::string toCSV(const std::string& userId, int64_t maxDate) const;

private:
    ProfilesReports() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);
};
