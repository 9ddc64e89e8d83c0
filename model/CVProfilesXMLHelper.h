#pragma once

#include <map>
#include <string>

#include "engine/base/Vector.h"
#include "model/CVProfilesActivities.h"

namespace tinyxml2 {
class XMLElement;
}

// Readers of the users and reports files.
class CVProfilesXMLHelper {
public:
    using ActivityMap = std::map<std::string, engine::Vector<CVProfilesActivities*>>;

    // name -> id text; a name met again does not replace the first.
    static std::map<std::string, std::string> loadUsers(const std::string& path);
    // The first user marked current; empty when none. An unparsable file is
    // kept aside (createBackup) first.
    static std::string getCurrentUser(const std::string& path);
    // Copies an existing file to "path.<seconds>"; false when nothing was copied.
    static bool createBackup(const std::string& path);
    // id text -> the activity lists of that id, in document order.
    static ActivityMap loadReports(const std::string& path);
    static CVProfilesActivities* processProfileActivities(tinyxml2::XMLElement* element);
};
