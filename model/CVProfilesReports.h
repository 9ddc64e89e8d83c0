#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "model/CVProfilesActivities.h"
#include "model/CVProfilesReportsDelegate.h"

class ActivityResult;

// The users-and-reports store: users (name -> id text), the current user,
// and the activity lists loaded from the current user's reports file.
// Files: "users.xml" and "reports%i.xml" in the user folder.
class CVProfilesReports : public engine::Ref {
public:
    using UserMap = std::map<std::string, std::string>;
    using ActivityGroup = engine::Vector<CVProfilesActivities*>;
    using ActivityMap = std::map<std::string, ActivityGroup>;

    static CVProfilesReports* create(CVProfilesReportsDelegate* delegate);
    ~CVProfilesReports() override;
    bool initWithDelegate(CVProfilesReportsDelegate* delegate);

    // --- Loading -------------------------------------------------------------
    // True exactly when the users file was copied from its default here.
    bool loadUsers();
    void loadActivitiesForCurrentUser();
    void loadActivitiesForAllUsers();
    void sortActivitiesByDate();
    std::string getReportsFilePathForCurrentUser();

    // --- Users ---------------------------------------------------------------
    std::vector<std::string> getUsers() const;
    const std::string& getCurrentUser() const { return _currentUser; }
    // Sets the name only: no file is written, the delegate is not told.
    void setCurrentUser(const std::string& name) { _currentUser = name; }
    // The id of the current user (NFC comparison); 0 and a log line when none.
    int getCurrentUserId();
    std::string getCurrentUserStringId() const;
    // The id text of the user of that name (NFC comparison), else "0".
    std::string getUserId(const std::string& name) const;
    // The name of the user with that id text, else "undefined".
    std::string getUserName(const std::string& id) const;
    std::string getRootUserName() const;
    bool isRootUser(const std::string& name) const;
    // The name itself when free, else the first free "name N" (N from 2).
    std::string createUniqueName(const std::string& name) const;
    // True when a user's name equals the name after NFC normalisation.
    bool hasUserNamed(const std::string& name) const;
    // The id the next user gets; beyond the largest int once every id is used.
    int64_t getNextUserId() const { return _nextUserId; }
    const UserMap& getUserMap() const { return _users; }

    // The new user's id; -1 (nothing added, a log line) when no id is left.
    int addUserAndIsCurrentUser(const std::string& name, bool makeCurrent);
    void updateUserName(const std::string& oldName, const std::string& newName);
    // Removes the user and its reports file; when it was the current user, the
    // root user becomes current, is saved as such and the delegate is told.
    // False (and a log line) for an unknown user and for the root user.
    bool deleteUser(const std::string& name);
    void deleteReportsFor(const std::string& name);
    void userSelectionUpdated();

    // --- Saving (each file replaced whole, atomically); false when the write failed.
    bool saveUsersToDisk();
    std::string usersToXML() const;
    bool saveCurrentUserActivitiesToDisk();
    std::string currentUserActivitiesToXML() const;

    // --- Activities ----------------------------------------------------------
    // The current user's list of that name, created empty when absent (held
    // by the store; not owned by the caller).
    CVProfilesActivities* getActivities(const std::string& activityName);
    CVProfilesActivities* getActivitiesAndUserName(const std::string& activityName, const std::string& userName);
    engine::Vector<ActivityResult*> getActivityResults(const std::string& activityName, const std::string& resultName);
    const ActivityMap& getActivityMap() const { return _activities; }

    CVProfilesReportsDelegate* getDelegate() const { return _delegate; }

protected:
    CVProfilesReports() = default;
    template <class T, class Init>
    friend T* engine::createWith(Init&&);

    void replaceActivities(ActivityMap activities);
    size_t estimatedReportsSize() const;
    // The name of the first user (name order) whose name matches after NFC
    // normalisation; nullptr when none.
    const std::string* findUserNamed(const std::string& name) const;

    CVProfilesReportsDelegate* _delegate = nullptr;  // not owned
    UserMap _users;
    ActivityMap _activities;
    std::string _currentUser;
    int64_t _nextUserId = 0;
};
