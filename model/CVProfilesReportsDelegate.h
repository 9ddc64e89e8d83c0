#pragma once

#include <string>

// Told by the users-and-reports store when the current user changes or a
// user is added. Held as a raw, non-owning pointer.
class CVProfilesReportsDelegate {
public:
    virtual ~CVProfilesReportsDelegate() = default;
    // After the current user has been chosen.
    virtual void userSelectedAndUserID(const std::string& name, int id) = 0;
    // After a user has been added; fromId is the user current before, or -1
    // when the new user was not made current.
    virtual void newUserCreated(const std::string& name, int newId, int fromId) = 0;
};
