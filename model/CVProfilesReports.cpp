/*
 * Keeps the users and their activity results in memory and carries them to and from XML files.
 * loadUsers comes first: it fills the map from name to id, picks the current user and sets the
 * next id. The current name is resolved to an id, which names the reports file and is the key for
 * that user's group in _activities. Adding, renaming or deleting a user writes the users file at
 * once, while results reach the disk through saveCurrentUserActivitiesToDisk. The delegate hears
 * of new users and of a changed selection.
 */
#include "model/CVProfilesReports.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/CVProfilesHelper.h"
#include "model/CVProfilesXMLHelper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVString.h"
#include "platform/CVXMLHelp.h"
#include "reports/ActivityResult.h"

namespace {

const char* const kXMLHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \n <ProfilesAndReports> \n";
const char* const kXMLFooter = "\n</ProfilesAndReports>\n";

std::string idText(int id) { return engine::format("%i", id); }

void removeIfExists(const std::string& path) {
    if (CVFileHelper::fileExistAtPath(path)) engine::FileUtils::getInstance()->removeFile(path);
}

}  // namespace

CVProfilesReports* CVProfilesReports::create(CVProfilesReportsDelegate* delegate) {
    return engine::createWith<CVProfilesReports>(
        [delegate](CVProfilesReports* store) { return store->initWithDelegate(delegate); });
}

CVProfilesReports::~CVProfilesReports() {
    _users.clear();
    // Lists may outlive the store if someone else retains them. Swapping in an empty map clears
    // their pointer to it, so that none is left dangling.
    replaceActivities({});
}

bool CVProfilesReports::initWithDelegate(CVProfilesReportsDelegate* delegate) {
    _delegate = delegate;
    return true;
}

// --- Loading -------------------------------------------------------------------

bool CVProfilesReports::loadUsers() {
    const std::string path = CVProfilesHelper::userUsersListFile();
    bool copied = false;
    if (!CVFileHelper::fileExistAtPath(path)) {
        // The result tells the caller whether this call made the users file from the defaults.
        copied = CVFileHelper::copyFileAsDataFromFullPath(CVProfilesHelper::bundleUsersListFile(), path);
    }
    _users = CVProfilesXMLHelper::loadUsers(path);
    _currentUser = CVProfilesXMLHelper::getCurrentUser(path);
    // A mark on no loaded user (its id refused) counts as no mark: the root user is current.
    if (_currentUser.empty() || !hasUserNamed(_currentUser)) _currentUser = getUserName("0");
    // Ids 0, 1 and 4 give 5 as the next id, so a gap below the largest is not filled. Without
    // users it is 0. The 64-bit type lets the sum pass the largest int without overflow.
    int64_t largest = -1;
    for (const auto& [name, id] : _users) largest = std::max<int64_t>(largest, FromString<int>(id));
    _nextUserId = largest + 1;
    return copied;
}

void CVProfilesReports::loadActivitiesForCurrentUser() {
    const std::string path = CVProfilesHelper::userReportFile(getCurrentUserId());
    if (!CVFileHelper::fileExistAtPath(path)) {
        const std::string bundle = CVProfilesHelper::bundleReportFile();
        CVHelp::logPath(bundle);
        // A failed copy is only logged; loading goes on with whatever the path yields.
        if (!CVFileHelper::copyFileAsDataFromFullPath(bundle, path)) engine::log("Error while creating reports file");
    }
    replaceActivities(CVProfilesXMLHelper::loadReports(path));
    for (auto& [id, group] : _activities) {
        // A list asks the store for the user name that its XML carries, so the pointer must be set
        // before anything is saved.
        for (CVProfilesActivities* activities : group) activities->setProfilesAndReports(this);
    }
    // addActivityResult searches by date and needs sorted lists from the start.
    sortActivitiesByDate();
}

void CVProfilesReports::loadActivitiesForAllUsers() {
    ActivityMap all;
    for (const auto& [name, id] : _users) {
        ActivityMap loaded = CVProfilesXMLHelper::loadReports(CVProfilesHelper::userReportFile(FromString<int>(id)));
        // Only the first group of a file is used, filed under the id from the users list and not
        // under the key found in the file. A load that yields nothing gives an empty group.
        ActivityGroup group = loaded.empty() ? ActivityGroup() : loaded.begin()->second;
        for (CVProfilesActivities* activities : group) activities->setProfilesAndReports(this);
        all[id] = group;
    }
    // The map is swapped in once all files are read, so _activities does not pass through a
    // half-filled state.
    replaceActivities(std::move(all));
}

void CVProfilesReports::sortActivitiesByDate() {
    for (auto& [id, group] : _activities) {
        for (CVProfilesActivities* activities : group) activities->sortByDate();
    }
}

std::string CVProfilesReports::getReportsFilePathForCurrentUser() {
    return CVProfilesHelper::userReportFile(getCurrentUserId());
}

void CVProfilesReports::replaceActivities(ActivityMap activities) {
    ActivityMap old;
    // The new map is in place before the old lists are detached; the old groups give up their
    // references when this method returns.
    old.swap(_activities);
    _activities = std::move(activities);
    for (auto& [id, group] : old) {
        for (CVProfilesActivities* list : group) {
            // A list that has since been given to another store keeps that pointer.
            if (list->getProfilesAndReports() == this) list->setProfilesAndReports(nullptr);
        }
    }
}

// --- Users ---------------------------------------------------------------------

std::vector<std::string> CVProfilesReports::getUsers() const {
    std::vector<std::string> names;
    names.reserve(_users.size());
    for (const auto& [name, id] : _users) names.push_back(name);
    // As a person reads them: "Élodie" before "Utilisateur 1".
    std::sort(names.begin(), names.end(), CVString::readsBefore);
    return names;
}

const std::string* CVProfilesReports::findUserNamed(const std::string& name) const {
    // Walks the map because the comparison is looser than the map's own key order. The answer
    // points at the key inside _users, so it is good only until that entry is erased.
    for (const auto& [userName, id] : _users) {
        if (CVHelp::stringEquals(userName, name)) return &userName;
    }
    return nullptr;
}

bool CVProfilesReports::hasUserNamed(const std::string& name) const { return findUserNamed(name) != nullptr; }

int CVProfilesReports::getCurrentUserId() {
    // The lookup cannot fail, since the name is itself a key of the map.
    if (const std::string* name = findUserNamed(_currentUser)) return FromString<int>(_users.at(*name));
    engine::log("---> ERROR ProfilesReports::getCurrentUserId , id not found for current user: %s", _currentUser.c_str());
    return 0;
}

std::string CVProfilesReports::getCurrentUserStringId() const {
    auto found = _users.find(_currentUser);
    return found == _users.end() ? std::string("0") : found->second;
}

std::string CVProfilesReports::getUserId(const std::string& name) const {
    const std::string* found = findUserNamed(name);
    // An unknown name gives "0", the root user's id, not an empty text.
    return found ? _users.at(*found) : std::string("0");
}

std::string CVProfilesReports::getUserName(const std::string& id) const {
    for (const auto& [name, userId] : _users) {
        if (userId == id) return name;
    }
    return "undefined";
}

std::string CVProfilesReports::getRootUserName() const {
    for (const auto& [name, id] : _users) {
        if (FromString<int>(id) == 0) return name;
    }
    engine::log("\n## CVERROR::ProfilesReports --->ERROR getRootUserName-> cannot find root user with id=0");
    return "Root User not found";
}

bool CVProfilesReports::isRootUser(const std::string& name) const { return name == getRootUserName(); }

// Names are compared as ids are resolved (NFC), so that two users never
// resolve to the same entry.
std::string CVProfilesReports::createUniqueName(const std::string& name) const {
    // With "Ana" taken the answer is "Ana 2", and with that taken too, "Ana 3". The loop ends
    // because the number of users is finite.
    if (!hasUserNamed(name)) return name;
    for (int n = 2;; ++n) {
        std::string candidate = engine::format("%s %i", name.c_str(), n);
        if (!hasUserNamed(candidate)) return candidate;
    }
}

int CVProfilesReports::addUserAndIsCurrentUser(const std::string& name, bool makeCurrent) {
    // The counter is wider than an int, so running out shows here instead of wrapping to a
    // negative id. Nothing has been changed when -1 is returned.
    if (_nextUserId > std::numeric_limits<int>::max()) {
        engine::log("\n## CVERROR::CVProfilesReports::addUserAndIsCurrentUser no user id left for %s", name.c_str());
        return -1;
    }
    const int id = static_cast<int>(_nextUserId++);
    // An entry is added just for a name not yet in use, so an existing user's id is not
    // overwritten.
    if (!hasUserNamed(name)) _users.emplace(name, idText(id));
    // Read before _currentUser changes, so that the delegate learns which user was current until
    // now.
    int fromId = getCurrentUserId();
    if (makeCurrent) {
        _currentUser = name;
        saveUsersToDisk();
        // Comes after the change of _currentUser, which decides the file that is read.
        loadActivitiesForCurrentUser();
    } else {
        saveUsersToDisk();
        // Tells the delegate that the current user stayed the same.
        fromId = -1;
    }
    if (_delegate) {
        // Called last, when the map, the file and the loaded activities already agree on the new
        // user.
        _delegate->newUserCreated(name, id, fromId);
    } else {
        engine::log("\n## CVERROR::CVProfilesReports::addUserAndIsCurrentUser delegate is nullptr");
    }
    return id;
}

void CVProfilesReports::updateUserName(const std::string& oldName, const std::string& newName) {
    auto found = _users.find(oldName);
    if (found == _users.end()) {
        engine::log("CVERROR: ProfilesReports ERROR updateUserName-> cannot find user id for %s", oldName.c_str());
        return;
    }
    // A match on the user being renamed is allowed, so a name can be changed to another spelling
    // that compares as equal.
    const std::string* other = findUserNamed(newName);
    if (other && *other != oldName) {
        // Two users of one name would share one entry: one of them would be lost.
        engine::log("\n## CVERROR::ProfilesReports::updateUserName name already used: %s", newName.c_str());
        return;
    }
    // Copied before the erase, which invalidates the iterator. The id stays the same, so the
    // user's reports file needs no renaming.
    const std::string id = found->second;
    _users.erase(found);
    _users.emplace(newName, id);
    // The current user is held by name and must follow the change, or it would no longer resolve.
    if (_currentUser == oldName) _currentUser = newName;
    saveUsersToDisk();
}

bool CVProfilesReports::deleteUser(const std::string& name) {
    auto found = _users.find(name);
    if (found == _users.end() || found->second.empty()) {
        engine::log("\n## CVERROR::ProfilesReports ERROR deleteUser-> cannot find user -%s-", name.c_str());
        return false;
    }
    const int id = FromString<int>(found->second);
    // The root user is the fallback of every other: without it no user would be current.
    if (id == 0) {
        engine::log("\n## CVERROR::ProfilesReports ERROR deleteUser-> the root user cannot be deleted: %s", name.c_str());
        return false;
    }
    const bool wasCurrent = _currentUser == name;
    _users.erase(found);
    // The root user takes a deleted current user's place: the users file
    // records it and the delegate loads that user, as after any selection.
    if (wasCurrent) _currentUser = getRootUserName();
    // The list is saved before the reports file goes. A stop between the two steps leaves an
    // unused file, not a listed user whose reports are gone.
    saveUsersToDisk();
    removeIfExists(CVProfilesHelper::userReportFile(id));
    if (wasCurrent) {
        // Loaded before the delegate is told, so that it finds the root user's activities in
        // place.
        loadActivitiesForCurrentUser();
        if (_delegate) userSelectionUpdated();
    }
    return true;
}

void CVProfilesReports::deleteReportsFor(const std::string& name) {
    auto found = _users.find(name);
    if (found == _users.end()) {
        engine::log("\n## CVERROR::ProfilesReports ERROR deleteReportsFor-> cannot find user -%s-", name.c_str());
        return;
    }
    // Clears the file and then the lists in memory; the user stays in the list of users.
    removeIfExists(CVProfilesHelper::userReportFile(FromString<int>(found->second)));
    auto group = _activities.find(found->second);
    if (group != _activities.end()) {
        // Detached before the group lets go of them, as others may still hold a reference.
        for (CVProfilesActivities* list : group->second) list->setProfilesAndReports(nullptr);
        group->second.clear();
    } else {
        // Leaves the id with an empty group, the same state as in the branch above.
        _activities[found->second] = ActivityGroup();
    }
}

void CVProfilesReports::userSelectionUpdated() {
    if (!_delegate) {
        engine::log("\n## CVERROR::CVProfilesReports::userSelectionUpdated delegate is nullptr");
        return;
    }
    _delegate->userSelectedAndUserID(_currentUser, getCurrentUserId());
}

// --- Saving ----------------------------------------------------------------------

std::string CVProfilesReports::usersToXML() const {
    // The mark goes to the user the current name resolves to, as its id does.
    const std::string* current = findUserNamed(_currentUser);
    std::string xml = kXMLHeader;
    for (const auto& [name, id] : _users) {
        xml += "\t<User name=\"" + CVXMLHelp::escapeForXML(name) + "\" id=\"" + CVXMLHelp::escapeForXML(id) + "\"";
        // Comparing addresses works because findUserNamed returns a pointer to the key in this
        // same map and the loop binds by reference. At most one user gets the mark.
        xml += &name == current ? " currentUser=\"true\"/>\n" : "/>\n";
    }
    xml += kXMLFooter;
    return xml;
}

// The new text replaces the file in one rename: the old file stays intact
// until the new one is complete.
bool CVProfilesReports::saveUsersToDisk() {
    const std::string path = CVProfilesHelper::userUsersListFile();
    const bool written = CVFileHelper::saveStringFile(path, usersToXML());
    // The save counts only if the write succeeded and the file is there afterwards.
    if (!written || !CVFileHelper::fileExistAtPath(path)) {
        engine::log("CVERROR : user file not saved !!");
        return false;
    }
    return true;
}

// Room for the whole text at once: the tracing strings make up most of it.
size_t CVProfilesReports::estimatedReportsSize() const {
    // The constants are allowances for tags and attributes. One list with one result of name 5 and
    // mode 5, holding one step with 204 characters of text, gives 256 + 128 + 106 + 268 = 758. A
    // low guess costs a regrowth of the string, not a wrong text.
    size_t size = 256;
    for (const auto& [id, group] : _activities) {
        for (const CVProfilesActivities* activities : group) {
            size += 128;
            for (const ActivityResult* result : activities->getResultList()) {
                size += 96 + result->name.size() + result->mode.size();
                for (const aResult* step : result->results) {
                    size += 64 + step->name.size() + step->result.size() + step->details.size();
                }
            }
        }
    }
    return size;
}

std::string CVProfilesReports::currentUserActivitiesToXML() const {
    std::string xml;
    xml.reserve(estimatedReportsSize());
    xml += kXMLHeader;
    // The whole map is written, under whichever id a group is filed.
    for (const auto& [id, group] : _activities) {
        for (const CVProfilesActivities* activities : group) {
            activities->appendXML(xml, "\t");
            xml += "\n";
        }
    }
    xml += kXMLFooter;
    return xml;
}

bool CVProfilesReports::saveCurrentUserActivitiesToDisk() {
    const std::string path = CVProfilesHelper::userReportFile(getCurrentUserId());
    // A failed save leaves the activities in memory untouched, so the call can be repeated.
    if (!CVFileHelper::saveStringFile(path, currentUserActivitiesToXML())) {
        engine::log("\n##ERROR saveCurrentUserActivities --------> Error saving reports file for current user");
        return false;
    }
    return true;
}

// --- Activities ------------------------------------------------------------------

CVProfilesActivities* CVProfilesReports::getActivities(const std::string& activityName) {
    return getActivitiesAndUserName(activityName, _currentUser);
}

CVProfilesActivities* CVProfilesReports::getActivitiesAndUserName(const std::string& activityName,
                                                                  const std::string& userName) {
    const std::string uid = getUserId(userName);
    // getUserId answers "0" for an unknown name, so this catches a user stored with an empty id.
    if (uid.empty()) {
        engine::log("CVProfilesReports ERROR -(ProfileActivity*) getActivity : userId not found for %s",
                    userName.c_str());
        return nullptr;
    }
    // The index operator creates the group when the id has none yet.
    ActivityGroup& group = _activities[uid];
    for (CVProfilesActivities* activities : group) {
        if (activities->getName() == activityName) return activities;
    }
    // Asking for an activity that does not exist creates it, so that results can be added right
    // away. The group retains the new list, and the caller gets a pointer it does not own.
    CVProfilesActivities* activities = CVProfilesActivities::create();
    activities->setUserId(uid);
    activities->setName(activityName);
    activities->setProfilesAndReports(this);
    group.pushBack(activities);
    return activities;
}

engine::Vector<ActivityResult*> CVProfilesReports::getActivityResults(const std::string& activityName,
                                                                      const std::string& resultName) {
    // As the lookup creates a missing activity, a mere question about results can add an empty
    // list to the group.
    CVProfilesActivities* activities = getActivities(activityName);
    if (!activities) return {};
    // 1000 lies above maxResults (500), so this limit cuts nothing from a list kept by
    // addActivityResult.
    return activities->getAllActivityResultNamed(resultName, 1000);
}
