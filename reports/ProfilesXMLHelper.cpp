/*
 * Builds activity records from XML elements. processActivityResult reads a record's attributes and
 * hands each aResult child to processaResult; both fill gaps with placeholder values, so the
 * caller gets an object even for incomplete input.
 */
#include "reports/ProfilesXMLHelper.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "platform/CVHelp.h"
#include "platform/CVXMLHelp.h"
#include "reports/ActivityResult.h"

ActivityResult* ProfilesXMLHelper::processActivityResult(tinyxml2::XMLElement* element) {
    ActivityResult* record = ActivityResult::create();
    // A null element gives a record with its default values.
    if (!element) return record;
    const char* name = element->Attribute("name");
    record->name = name ? name : "User Name not found";
    const char* mode = element->Attribute("details");
    record->mode = mode ? mode : "";
    if (const char* date = element->Attribute("date")) {
        record->date = FromString<int64_t>(date);
    } else {
        engine::log("  > ProfilesXMLHelper: date not found");
        // An undated record takes its time from CVHelp instead, so date is set on either path.
        record->date = CVHelp::timeSinceZero();
    }
    for (tinyxml2::XMLElement* child : CVXMLHelp::elementsForName(element, "aResult")) {
        record->addResult(processaResult(child));
    }
    return record;
}

aResult* ProfilesXMLHelper::processaResult(tinyxml2::XMLElement* element) {
    aResult* step = aResult::create();
    if (!element) return step;
    const char* name = element->Attribute("name");
    if (!name) engine::log("CVProfilesXMLHelper::processaResult: user name not found");
    step->name = name ? name : "User Name not found";
    const char* result = element->Attribute("result");
    if (!result) engine::log("CVProfilesXMLHelper::processaResult: result not found");
    step->result = result ? result : "N/A";
    // Unlike name and result, missing details get neither a placeholder nor a log line; the field
    // keeps its default.
    if (const char* details = element->Attribute("details")) step->details = details;
    return step;
}
