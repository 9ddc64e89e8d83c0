/*
 * Holds one user's results for one activity, sorted and capped, and writes them as XML.
 * addActivityResult finds its place by binary search and so relies on a sorted list; sortByDate
 * restores that order for the whole list. A filed result points back here through its owner field,
 * which is cleared when the list drops the result or is freed, provided it still names this list.
 */
#include "model/CVProfilesActivities.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "model/CVProfilesReports.h"
#include "model/XMLText.h"
#include "reports/ActivityResult.h"

CVProfilesActivities* CVProfilesActivities::create() { return engine::createDefault<CVProfilesActivities>(); }

// A record kept elsewhere (the tracing layer's current one) must not point at a freed list.
CVProfilesActivities::~CVProfilesActivities() {
    for (ActivityResult* result : _results) {
        if (result->owner == this) result->owner = nullptr;
    }
}

void CVProfilesActivities::addActivityResult(ActivityResult* result) {
    if (!result) {
        engine::log("\n## CVERROR::CVProfilesActivities::addActivityResult result is nullptr");
        return;
    }
    result->owner = this;
    // The list is kept sorted, so placing the new result after every result
    // at least as new is the same as sorting the whole list again.
    const auto& results = _results.data();
    // Equal dates keep their order of arrival: with dates 30, 20, 20, 10 a new 20 goes to position
    // 3, just before the 10.
    const auto position = std::upper_bound(results.begin(), results.end(), result->date,
                                           [](int64_t date, const ActivityResult* other) { return date > other->date; });
    _results.insert(static_cast<size_t>(position - results.begin()), result);
    // In a full list, a result older than the rest lands at the end and is dropped again at once.
    removeOldActivitiesIfNeeded();
}

void CVProfilesActivities::sortByDate() {
    _results.sort([](const ActivityResult* a, const ActivityResult* b) { return a->date > b->date; });
}

void CVProfilesActivities::removeOldActivitiesIfNeeded() {
    while (_results.size() > maxResults) {
        ActivityResult* oldest = _results.back();
        // The owner is cleared before popBack, which gives up the list's reference and may free
        // the result.
        if (oldest->owner == this) oldest->owner = nullptr;
        _results.popBack();
    }
}

std::string CVProfilesActivities::getUserName() const {
    return _owner ? _owner->getUserName(_userId) : std::string("undefined");
}

std::string CVProfilesActivities::toXML(const std::string& indent) const {
    std::string xml;
    appendXML(xml, indent);
    return xml;
}

void CVProfilesActivities::appendXML(std::string& out, const std::string& indent) const {
    out += indent;
    out += "<ProfileActivities name=\"";
    appendEscapedXML(out, _name);
    out += "\" userId=\"";
    appendEscapedXML(out, _userId);
    out += "\" userName=\"";
    appendEscapedXML(out, getUserName());
    out += "\">\n";
    const std::string resultIndent = "\t" + indent;
    for (const ActivityResult* result : _results) {
        result->appendXML(out, resultIndent);
        out += "\n";
    }
    out += indent;
    out += "</ProfileActivities>\n\n";
}

engine::Vector<ActivityResult*> CVProfilesActivities::getAllActivityResultNamed(const std::string& name,
                                                                                 size_t max) const {
    engine::Vector<ActivityResult*> found;
    for (ActivityResult* result : _results) {
        // Tested before each push, so a max of 0 gives an empty answer.
        if (found.size() >= max) break;
        if (result->name == name) found.pushBack(result);
    }
    return found;
}

engine::Vector<ActivityResult*> CVProfilesActivities::getResults() const { return _results; }
