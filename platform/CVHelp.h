#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Value.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine
class CVButton;

// Small recurring jobs of every screen and of the model, as static functions.
// Each group is defined in its own CVHelp<Group>.cpp.
class CVHelp {
public:
    // Strings (CVHelpStrings.cpp): the CVStr functions under the names the app calls.
    static bool isEmptyString(const std::string& text);
    static bool stringEquals(const std::string& a, const std::string& b);
    static bool stringEqualsIgnoreCase(const std::string& a, const std::string& b);
    static bool stringContains(const std::string& text, const std::string& part);
    static std::string trim(const std::string& text);
    static std::string replace(const std::string& text, const std::string& from, const std::string& to);
    static std::string toLower(const std::string& text);
    static std::string toUpper(const std::string& text);
    static bool isLower(const std::string& text);
    static bool isUpper(const std::string& text);
    static bool isDigit(const std::string& text);
    static bool isPunctuation(const std::string& text);
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
    static std::vector<std::string> lettersOfWord(const std::string& text);
    static int numberOfLetter(const std::string& text);

    // Splits on every delimiter of the list (the text comes out in NFC when there are several).
    static std::vector<std::string> multiSplit(const std::string& text, const std::vector<std::string>& delimiters);
    // The non-empty pieces joined by the separator.
    static std::string joinVectorString(const std::vector<std::string>& pieces, const std::string& separator);
    static std::vector<std::string> stringVectorFromValueVector(const engine::ValueVector& values);

    // Value maps (CVHelpValues.cpp): the value's own conversion, else the default.
    static bool valueMapHasKey(const engine::ValueMap& map, const std::string& key);
    static bool boolFromValueMap(const engine::ValueMap& map, const std::string& key, bool defaultValue);
    static int intFromValueMap(const engine::ValueMap& map, const std::string& key, int defaultValue);
    static float floatFromValueMap(const engine::ValueMap& map, const std::string& key, float defaultValue);
    static std::string stringFromValueMap(const engine::ValueMap& map, const std::string& key,
                                          const std::string& defaultValue);

    // Time and dates (CVHelpDates.cpp): time stamps are seconds since 1970, read in UTC.
    static int64_t timeSinceZero();
    static std::string addZeroIfOneDigit(int n);
    static std::string shortDateWithTimeStamp(int64_t timeStamp);    // MM-DD-Y, Y = year - 2000
    static std::string dateFromTimeStamp(int64_t timeStamp);         // MM/DD/YYYY
    static std::string hourFromTimeStamp(int64_t timeStamp);         // hh:mm
    static std::string dateAndhourFromTimeStamp(int64_t timeStamp);  // MM/DD/YYYY hh:mm:ss

    // Colours (CVHelpColors.cpp): "rrggbb" with an optional leading "#".
    static engine::Color4F color4FWithHexString(const std::string& hex);

    // Paths and one-key property-list files (CVHelpFiles.cpp).
    static std::string removeExtension(const std::string& fileName);
    static std::string getExtension(const std::string& fileName);
    static std::string fileNameFromPath(const std::string& path);
    static std::string addSlashToPath(const std::string& path);
    static bool hasKeyInFile(const std::string& key, const std::string& plistPath);
    // Writes a file holding only the key, set to true.
    static bool saveKeyInFile(const std::string& key, const std::string& plistPath);
    static bool removeFileSafely(const std::string& path);

    // Nodes (CVHelpNodes.cpp). A tagged child is the first direct child with the tag.
    // Removes the child's own listeners and children, then the child (with clean-up).
    static void removeByTag(engine::Node* parent, int tag);
    static void hideNodeWithTag(engine::Node* parent, int tag);
    static void showNodeWithTag(engine::Node* parent, int tag);
    static engine::Vec2 centerOfScreen();
    static engine::Vec2 cellDecoratorPositionAtLeft(const engine::Size& cellSize, const engine::Size& itemSize);
    static engine::Vec2 cellDecoratorPositionAtRight(const engine::Size& cellSize, const engine::Size& itemSize);
    static float realNodeWidth(engine::Node* node);
    static float realNodeHeight(engine::Node* node);
    // Shrinks the node (never enlarges it) so that it fits the size; returns it.
    static engine::Node* nodeAutoResize(engine::Node* node, const engine::Size& size);
    static bool sizeEquals(const engine::Size& a, const engine::Size& b);
    // A new sprite of the picture stretched to the visible size, at the screen centre.
    static engine::Sprite* resizeToFitScreen(engine::Sprite* sprite);
    static void removeCreateAddGraphic(engine::Node* parent, const std::string& file, int tag, int zOrder);
    static CVButton* removeCreateAddButton(engine::Node* parent, const std::string& file, int tag, int zOrder);
    // A point of a 1024 x 768 layout with its origin at the top left.
    static engine::Vec2 fromPhotoshop(const engine::Vec2& point);
    // The phone point as it is when not (0, 0), else the point scaled.
    static engine::Vec2 fromPhotoshopAndIphone(const engine::Vec2& point, const engine::Vec2& phonePoint);
    static engine::Label* createSysLabel(const std::string& text);

    // Debug hooks (CVHelpDebug.cpp): callers may call them; nothing is printed.
    static void warningError(const std::string& text);
    static void logPoint(const engine::Vec2& point);
    static void logPath(const std::string& path);
    static void logFileAsString(const std::string& path);
    static void logValue(const engine::Value& value, const std::string& prefix);
    static void logValueMap(const engine::ValueMap& map, const std::string& prefix);
    static void logValueVector(const engine::ValueVector& vector, const std::string& prefix);
    static void addRedrawButton(engine::Node* node);
};

// The value written with a string stream's default formatting.
template <class T>
std::string ToString(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The value read with a string stream's default parsing; 0 when the text holds no number.
template <class T>
T FromString(const std::string& text) {
    std::istringstream in(text);
    T value{};
    in >> value;  // leaves 0 when no number starts the text
    return value;
}
