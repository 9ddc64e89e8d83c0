#pragma once

namespace tinyxml2 {
class XMLElement;
}
class ActivityResult;
class aResult;

// Reading of the ActivityResult and aResult elements of a reports file.
class ProfilesXMLHelper {
public:
    // A new, autoreleased record; missing attributes take their defaults.
    static ActivityResult* processActivityResult(tinyxml2::XMLElement* element);
    static aResult* processaResult(tinyxml2::XMLElement* element);
};
