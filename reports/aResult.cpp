/*
 * Builds the header and sub-header of a step by branching on the mode string of the activity that
 * holds it. A step without an activity gets an empty mode, which matches no branch, so the default
 * texts are returned and the null pointer is not followed.
 */
#include "reports/aResult.h"

#include "platform/CVLocalization.h"
#include "reports/ActivityResult.h"

aResult* aResult::create() { return engine::createDefault<aResult>(); }

std::string aResult::getHeader() const {
    const std::string mode = activity ? activity->mode : std::string();
    if (mode == "FreeMode") return activity->getHeader();
    if (mode == "StepbyStepMode") {
        // A name of one char is labelled as a letter: "a" takes "Letter:", "cat" takes "Word:".
        const std::string prefix = CVLocalization::getString(name.size() == 1 ? "Letter:" : "Word:", "");
        return prefix + activity->name + " - 5 Stars Mode - " + CVLocalization::getString(name, "");
    }
    return "getHeader default";
}

std::string aResult::getSubHeader() const {
    const std::string mode = activity ? activity->mode : std::string();
    if (mode == "StepbyStepMode") return details;
    if (mode == "FreeMode") return activity->getSubHeader();
    return "getSubHeader default";
}
