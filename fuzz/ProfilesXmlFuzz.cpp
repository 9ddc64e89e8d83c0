// Any bytes as the users file and as a reports file go through the store's
// reading, writing and reading again: the text written back reads as itself
// (nothing lost or changed by a save), and no user id overflows.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzSupport.h"
#include "model/CVProfilesXMLHelper.h"
#include "reports/ProfilesReports.h"

namespace {

// The store takes a delegate; these empty callbacks let it load and add users with nothing
// reacting.
struct QuietDelegate : CVProfilesReportsDelegate {
    void userSelectedAndUserID(const std::string&, int) override {}
    void newUserCreated(const std::string&, int, int) override {}
};

// A well-formed users file whose one user is current and has id 0, the number in reports0.xml, so
// loading the current user's activities reaches the fuzzed bytes.
const char* const kOneUser =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> \n <ProfilesAndReports> \n"
    "\t<User name=\"Alpha\" id=\"0\" currentUser=\"true\"/>\n\n</ProfilesAndReports>\n";

ProfilesReports* loadedStore(QuietDelegate& delegate) {
    ProfilesReports* store = ProfilesReports::create(&delegate);
    store->loadUsers();
    return store;
}

void checkUsersFile(const uint8_t* data, size_t size) {
    fuzz::writeInput("users.xml", data, size);
    QuietDelegate delegate;
    ProfilesReports* first = loadedStore(delegate);
    // The next id may be one past the largest int: a file with id 2147483647 can give 2147483648.
    // The sum is done in 64 bits, as it would overflow in int.
    if (first->getNextUserId() > int64_t{std::numeric_limits<int>::max()} + 1) fuzz::fail("next user id beyond range");
    // Text and current id are taken before the save, and compared with what a second store reads
    // from disk. Comparing the store's own text, not the input, allows unreadable parts to be
    // dropped on the first load.
    const std::string text = first->usersToXML();
    const int current = first->getCurrentUserId();
    first->saveUsersToDisk();

    ProfilesReports* second = loadedStore(delegate);
    if (second->usersToXML() != text) fuzz::fail("the users file changes when read back", text + "\n--\n" + second->usersToXML());
    if (second->getCurrentUserId() != current) fuzz::fail("the current user changes when read back", text);
    // A result of -1 is accepted, anything lower is a failure. It comes last because adding a user
    // alters the first store.
    if (first->addUserAndIsCurrentUser("Fuzz", false) < -1) fuzz::fail("negative new user id");
}

void checkReportsFile(const uint8_t* data, size_t size) {
    fuzz::writeInput("reports0.xml", data, size);
    fuzz::writeInput("users.xml", reinterpret_cast<const uint8_t*>(kOneUser), std::char_traits<char>::length(kOneUser));
    QuietDelegate delegate;
    ProfilesReports* first = loadedStore(delegate);
    first->loadActivitiesForCurrentUser();
    const std::string text = first->currentUserActivitiesToXML();
    // The CSV is thrown away. As the export runs between taking the text and saving, activities
    // changed by it would show up in the comparison below.
    first->toCSV("", std::numeric_limits<int64_t>::max());
    first->saveCurrentUserActivitiesToDisk();

    ProfilesReports* second = loadedStore(delegate);
    second->loadActivitiesForCurrentUser();
    const std::string again = second->currentUserActivitiesToXML();
    if (again != text) fuzz::fail("the reports file changes when read back", text + "\n--\n" + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepare();
    checkUsersFile(data, size);
    checkReportsFile(data, size);
    fuzz::removeKeptAside("users.xml");
    fuzz::removeKeptAside("reports0.xml");
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
