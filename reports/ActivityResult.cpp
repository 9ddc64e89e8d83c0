/*
 * Holds one saved activity with its steps, writes it as XML and makes the texts for the report
 * screens. Steps come in through addResult, which also points each step back to its record. The
 * texts branch on the mode and fall back to fixed strings for an unknown mode or a record without
 * results. History lookups go through the owner, so they give nothing until the record is filed.
 */
#include "reports/ActivityResult.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "model/CVProfilesActivities.h"
#include "model/CVResultHistory.h"
#include "model/TracingModel.h"
#include "platform/CVLocalization.h"
#include "platform/LocalizedText.h"
#include "model/XMLText.h"

namespace {

// A localised count text: its "%d" replaced by the number (the text is never
// used as a format, so a damaged table cannot break the formatting).
std::string countText(const std::string& key, int count) {
    return fillPlaceholders(CVLocalization::getString(key, ""), {std::to_string(count)});
}

std::string itemPrefix(const std::string& name) {
    return CVLocalization::getString(name.size() == 1 ? "Letter:" : "Word:", "") + " ";
}

}  // namespace

ActivityResult* ActivityResult::create() { return engine::createDefault<ActivityResult>(); }

// A step can outlive its record when someone else retains it, so its back pointer is cleared here.
// The comparison spares a step that was added to another record afterwards.
ActivityResult::~ActivityResult() {
    for (aResult* step : results) {
        if (step->activity == this) step->activity = nullptr;
    }
}

void ActivityResult::addResultAndResultAndDetails(const std::string& /*stepName*/, const std::string& result,
                                                  const std::string& details) {
    aResult* step = aResult::create();
    // The step takes the record's name, and getaResultWithHistory matches steps by that name.
    step->name = name;
    step->result = result;
    step->details = details;
    addResult(step);
}

void ActivityResult::addResult(aResult* step) {
    if (!step) {
        engine::log("\n## CVERROR::ActivityResult::addResult step is nullptr");
        return;
    }
    step->activity = this;
    results.pushBack(step);
}

std::string ActivityResult::toXML(const std::string& indent) const {
    std::string xml;
    appendXML(xml, indent);
    return xml;
}

// The date in seconds, written whole: older files hold the same digits, and
// a date after 2038 must not wrap.
void ActivityResult::appendXML(std::string& out, const std::string& indent) const {
    out += indent;
    out += "<ActivityResult name=\"";
    appendEscapedXML(out, name);
    // Only the date goes through the format; name and mode are appended escaped, so a "%" in them
    // has no effect.
    out += engine::format("\" date=\"%lld\" details=\"", static_cast<long long>(date));
    appendEscapedXML(out, mode);
    out += "\">\n";
    const std::string stepIndent = "\t" + indent;
    for (const aResult* step : results) {
        step->appendXML(out, stepIndent);
        out += "\n";
    }
    out += indent;
    out += "</ActivityResult>\n\n";
}

// The star count comes from TracingModel by name and date, not from the steps held here. It is
// capped for display, so 7 is shown as 5, and 1 has a text of its own. Free mode shows the details
// of the first step.
std::string ActivityResult::getOverview() const {
    if (mode == "StepbyStepMode") {
        const int stars = TracingModel::shared()->getNumbersOfStarsForTimestamp(name, date);
        if (stars < 1) return "no result available";
        if (stars == 1) return CVLocalization::getString("1 Star", "");
        return countText("%d Stars", std::min(stars, 5));
    }
    if (mode == "FreeMode") return results.empty() ? "no result available" : results.front()->details;
    return "overview";
}

std::string ActivityResult::getHeader() const {
    if (mode != "FreeMode" && mode != "StepbyStepMode") return "getHeader default";
    if (results.empty()) return "no result available";
    std::string header = itemPrefix(name) + name;
    if (mode == "StepbyStepMode") {
        header += " 5 Stars Mode - ";
        // Here the number is the count of stored steps, unlike the star count in getOverview.
        header += results.size() == 1
                      ? CVLocalization::getString("Star 1", "")
                      : countText("Stars %d", static_cast<int>(results.size()));
    }
    return header;
}

std::string ActivityResult::getSubHeader() const {
    if (mode != "FreeMode" && mode != "StepbyStepMode") return "getSubHeader default";
    return results.empty() ? "no result available" : results.front()->details;
}

engine::Vector<ActivityResult*> ActivityResult::getHistory(size_t max) const {
    if (!owner) {
        engine::log("\n## CVERROR::ActivityResult::getHistory record not filed: %s", name.c_str());
        return {};
    }
    // The owner applies max before this record is taken out, so a request for 10 can leave 9
    // others when this record is among them.
    engine::Vector<ActivityResult*> history = owner->getAllActivityResultNamed(name, max);
    history.eraseObject(const_cast<ActivityResult*>(this));
    return history;
}

// Gathers at most one step per record, the first whose name matches, from up to 1000 records. With
// notOlderOnly, records dated before this one are skipped, while those of the same second or later
// stay.
CVResultHistory* ActivityResult::getaResultWithHistory(aResult* step, bool notOlderOnly) const {
    engine::Vector<aResult*> earlier;
    for (ActivityResult* record : getHistory(1000)) {
        if (notOlderOnly && record->date < date) continue;
        for (aResult* other : record->results) {
            if (other->name == step->name) {
                earlier.pushBack(other);
                break;
            }
        }
    }
    return CVResultHistory::createWithHistory(step, earlier);
}
