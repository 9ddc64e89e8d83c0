/*
 * Builds the paths CVProfilesReports loads from and saves to; the flag is true for files in the
 * user folder and false for the defaults.
 */
#include "model/CVProfilesHelper.h"

#include "engine/base/Log.h"
#include "platform/CVFileHelper.h"

std::string CVProfilesHelper::bundleUsersListFile() {
    return CVFileHelper::pathForFileAndInUserDir(engine::format("data/%s", "users.xml"), false);
}

std::string CVProfilesHelper::userUsersListFile() { return CVFileHelper::pathForFileAndInUserDir("users.xml", true); }

std::string CVProfilesHelper::bundleReportFile() {
    return CVFileHelper::pathForFileAndInUserDir(engine::format("data/%s", "reports-default.xml"), false);
}

// The id keeps users' reports apart: 3 gives "reports3.xml".
std::string CVProfilesHelper::userReportFile(int id) {
    return CVFileHelper::pathForFileAndInUserDir(engine::format("reports%i.xml", id), true);
}
