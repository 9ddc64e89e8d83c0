#pragma once

#include <string>

// Paths of the users and reports files and of their defaults.
class CVProfilesHelper {
public:
    static std::string bundleUsersListFile();  // resource "data/users.xml"
    static std::string userUsersListFile();    // user folder "users.xml"
    static std::string bundleReportFile();     // resource "data/reports-default.xml"
    static std::string userReportFile(int id); // user folder "reports%i.xml"
};
