/*
 * Sets up the reports store and writes its activities as CSV text. toCSV walks users, their
 * activity groups, records and steps, and writes one line per step, with the step's other results
 * from the record's history in the last column.
 */
#include "reports/ProfilesReports.h"

#include "engine/base/Log.h"
#include "model/CVResultHistory.h"
#include "reports/ActivityResult.h"

ProfilesReports* ProfilesReports::create(CVProfilesReportsDelegate* delegate) {
    return engine::createWith<ProfilesReports>(
        [delegate](ProfilesReports* store) { return store->initWithDelegate(delegate); });
}

bool ProfilesReports::initWithDelegate(CVProfilesReportsDelegate* delegate) {
    if (!CVProfilesReports::initWithDelegate(delegate)) return false;
    _currentUser.clear();
    return true;
}

std::string ProfilesReports::toCSV(const std::string& userId, int64_t maxDate) const {
    std::string csv = "User,Date,Quiz Name,Word,Result,History\n";
    for (const auto& [id, group] : _activities) {
        if (!userId.empty() && userId != id) continue;
        const std::string user = getUserName(id);
        for (const CVProfilesActivities* activities : group) {
            for (ActivityResult* record : activities->getResults()) {
                // A record dated exactly maxDate is still included.
                if (record->date > maxDate) continue;
                for (aResult* step : record->results) {
                    csv += engine::format("\"%s\",\"%i\",\"%s\",\"%s\",\"%s\",", user.c_str(),
                                          static_cast<int32_t>(record->date), record->name.c_str(),
                                          step->name.c_str(), step->getResultForCSV().c_str());
                    CVResultHistory* history = record->getaResultWithHistory(step, true);
                    std::string earlier;
                    for (const aResult* other : history->getHistory()) {
                        // The history can contain the step itself, whose result is already in the
                        // Result column, so it is left out here.
                        if (other == step) continue;
                        // The separator is added only once there is text, so results A and B give
                        // "A;B" and a step without others gets an empty quoted field.
                        if (!earlier.empty()) earlier += ";";
                        earlier += other->getResultForCSV();
                    }
                    csv += "\"" + earlier + "\"\n";
                }
            }
        }
    }
    return csv;
}
