/*
 * Turns the users file and the reports files into maps. Each reader fetches the whole text, lets
 * parseRoot find the root element and walks the elements of one tag name under it. A missing,
 * empty or unparsable file ends as a null root and so as an empty result; getCurrentUser and
 * loadReports can also have createBackup copy the file, because a later save would replace it. An
 * absent name or id attribute is filled with a fixed text, so the element still reaches the
 * result. Nothing is kept between calls.
 */
#include "model/CVProfilesXMLHelper.h"

#include <tinyxml2.h>

#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVXMLHelp.h"
#include "reports/ActivityResult.h"
#include "reports/ProfilesXMLHelper.h"

namespace {

// Whole-text parse with entities decoded and white space kept; the root
// element, or nullptr when the document has no content.
tinyxml2::XMLElement* parseRoot(tinyxml2::XMLDocument& document, const std::string& text) {
    if (text.empty()) return nullptr;
    // The elements belong to the document, so a returned root is valid only while the caller's
    // document lives; each caller keeps it as a local until its loop is done.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return nullptr;
    // Skips a declaration or comments ahead of the root. The root's own tag name is not checked,
    // so any root is accepted.
    return document.FirstChildElement();
}

// Ids are read as 64-bit numbers; true when the id fits an int. A text that
// holds no number reads as 0, as every id text does.
bool idFitsInt(const char* id) {
    // Leading digits are enough: "12abc" reads as 12 and fits. "3000000000" reads without failure
    // but lies above 2147483647, so it is refused by the range test.
    std::istringstream in(id);
    // The start value matters: for an empty text the extraction stops before assigning anything,
    // and the 0 left here makes the id pass.
    long long value = 0;
    in >> value;
    // Tells the two kinds of failure apart: "abc" leaves 0 and passes, while twenty nines leave
    // the largest long long and are refused.
    if (in.fail()) return value == 0;  // an overflow gives the largest (or smallest) value
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// missingLog is a format text that must hold exactly one %s, for the path. A missing file comes
// back as an empty text, so callers handle it like an empty one.
std::string readIfExists(const std::string& path, const char* missingLog) {
    if (!CVFileHelper::fileExistAtPath(path)) {
        engine::log(missingLog, path.c_str());
        return {};
    }
    return CVFileHelper::readStringFile(path);
}

}  // namespace

std::map<std::string, std::string> CVProfilesXMLHelper::loadUsers(const std::string& path) {
    std::map<std::string, std::string> users;
    const std::string text = readIfExists(path, "  > CVProfilesXMLHelper::loadUsers > file does not exist: %s");
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    tinyxml2::XMLElement* root = parseRoot(document, text);
    if (!root) {
        engine::log("  > CVProfilesXMLHelper: loadUsers xml parser returned nil, returning empty users list");
        return users;
    }
    for (tinyxml2::XMLElement* user : CVXMLHelp::elementsForName(root, "User")) {
        // Texts are taken as the file can hold them, so that a save writes what was read.
        const char* nameText = user->Attribute("name");
        const char* idText = user->Attribute("id");
        const std::string name = nameText ? CVXMLHelp::xmlText(nameText) : "name not found";
        const std::string id = idText ? CVXMLHelp::xmlText(idText) : "-1";
        if (!nameText) engine::log("  > \n## CVERROR::CVProfilesXMLHelper::loadUsers -->Profiles Parsing: user name not found");
        if (!idText) engine::log("  > \n## CVERROR::CVProfilesXMLHelper::loadUsers -->Profiles Parsing: user id not found");
        // Only an id really present is tested; the "-1" used for an absent one needs no check. A
        // refused user does not occupy its name, so a later element with the same name can still
        // be entered.
        if (idText && !idFitsInt(id.c_str())) {
            engine::log("  > \n## CVERROR::CVProfilesXMLHelper::loadUsers -->Profiles Parsing: user id out of range: %s", id.c_str());
            continue;
        }
        // A user without a name or id is still entered, so that saving keeps it.
        users.emplace(name, id);
    }
    return users;
}

std::string CVProfilesXMLHelper::getCurrentUser(const std::string& path) {
    const std::string text = readIfExists(path, "  CVProfilesXMLHelper::getCurrentUser > file does not exist: %s");
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    tinyxml2::XMLElement* root = parseRoot(document, text);
    if (!root) {
        // Does nothing for a missing file, since createBackup tests for existence itself. The
        // result is ignored: the user name comes back empty whether or not the copy worked.
        createBackup(path);
        return {};
    }
    for (tinyxml2::XMLElement* user : CVXMLHelp::elementsForName(root, "User")) {
        // An absent attribute, or one that is not a boolean, counts as false. The search ends at
        // the first user marked true, even when others are marked too.
        if (user->BoolAttribute("currentUser", false)) {
            const char* name = user->Attribute("name");
            // Must give the same text as loadUsers does for this element, including the one for an
            // absent name, or the current user would not be found among the map's keys.
            return name ? CVXMLHelp::xmlText(name) : "name not found";
        }
    }
    return {};
}

bool CVProfilesXMLHelper::createBackup(const std::string& path) {
    if (!CVFileHelper::fileExistAtPath(path)) return false;
    // The cast matches the %i in the format. Two backups of one path within the same second get
    // the same name.
    const std::string backup = engine::format("%s.%i", path.c_str(), static_cast<int>(CVHelp::timeSinceZero()));
    const bool copied = CVFileHelper::copyFileAsDataFromFullPath(path, backup);
    engine::log("\n## CVERROR::CVProfilesXMLHelper::createBackup unreadable file kept as %s%s", backup.c_str(),
                copied ? "" : " (copy failed)");
    return copied;
}

CVProfilesXMLHelper::ActivityMap CVProfilesXMLHelper::loadReports(const std::string& path) {
    ActivityMap reports;
    // Unlike the users readers, this one logs nothing for a missing file.
    const std::string text = CVFileHelper::fileExistAtPath(path) ? CVFileHelper::readStringFile(path) : std::string();
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    tinyxml2::XMLElement* root = parseRoot(document, text);
    if (!root) {
        // The next save would replace the file: keep the unreadable one aside.
        if (!CVHelp::isEmptyString(text)) createBackup(path);
        return reports;
    }
    for (tinyxml2::XMLElement* element : CVXMLHelp::elementsForName(root, "ProfileActivities")) {
        CVProfilesActivities* activities = processProfileActivities(element);
        // The first list of an id creates its group and later ones are appended. One file may hold
        // several ids, each giving its own key.
        reports[activities->getUserId()].pushBack(activities);
    }
    return reports;
}

CVProfilesActivities* CVProfilesXMLHelper::processProfileActivities(tinyxml2::XMLElement* element) {
    CVProfilesActivities* activities = CVProfilesActivities::create();
    const char* userId = element->Attribute("userId");
    if (!userId) engine::log("-!!!!!->ProfileActivities: user id not found");
    // Set before the name is looked up, because the log line for a missing name prints the id from
    // the object. Lists without an id are grouped under "-1" by loadReports.
    activities->setUserId(userId ? CVXMLHelp::xmlText(userId) : "-1");
    const char* name = element->Attribute("name");
    if (!name) engine::log("-!!!!!->ProfileActivities:  name not found for userid %s", activities->getUserId().c_str());
    activities->setName(name ? CVXMLHelp::xmlText(name) : "not found");
    for (tinyxml2::XMLElement* child : CVXMLHelp::elementsForName(element, "ActivityResult")) {
        activities->addActivityResult(ProfilesXMLHelper::processActivityResult(child));
    }
    return activities;
}
