/*
 * Turns the running scene, or one node's subtree, into indented JSON text and can write that text
 * to a file. sceneDumpJson and nodeDumpJson give their writer the same format through setUp and
 * then pass it to writeNode, which recurses into the children. Fields that a node adds itself go
 * through writeValue and writeMap, which call each other for nested data. Map keys are sorted
 * before writing, so a map's own iteration order does not reach the text.
 */
#include "host/SceneDump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/platform/WholeFile.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// RapidJSON cuts further digits off rather than rounding: 1.239 is written as 1.23.
constexpr int kDecimals = 2;
// The keys writeNode writes itself. A key added to writeNode belongs here too, or a node field of
// that name would appear twice in the object.
constexpr std::array<const char*, 8> kBaseKeys = {"type", "tag", "name", "visible", "opacity", "z", "box",
                                                  "children"};

// Declared ahead because writeMap needs it and it needs writeMap.
void writeValue(Writer& out, const engine::Value& value);

void writeMap(Writer& out, const engine::ValueMap& map) {
    // Pointers to the keys are sorted instead of copies. They stay valid because the map is not
    // changed here.
    std::vector<const std::string*> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(&entry.first);
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    out.StartObject();
    for (const std::string* key : keys) {
        out.Key(key->c_str(), static_cast<rapidjson::SizeType>(key->size()));
        writeValue(out, map.at(*key));
    }
    out.EndObject();
}

void writeValue(Writer& out, const engine::Value& value) {
    using Type = engine::Value::Type;
    // Lists keep their order because it is part of the data, while maps are sorted by writeMap. An
    // empty value becomes null, so its key still shows up in the dump.
    switch (value.getType()) {
        case Type::NONE:
            out.Null();
            break;
        case Type::BOOLEAN:
            out.Bool(value.asBool());
            break;
        case Type::INTEGER:
            out.Int(value.asInt());
            break;
        case Type::FLOAT:
        case Type::DOUBLE:
            out.Double(value.asDouble());
            break;
        case Type::STRING: {
            const std::string text = value.asString();
            out.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
            break;
        }
        case Type::VECTOR:
            out.StartArray();
            for (const engine::Value& item : value.asValueVector()) writeValue(out, item);
            out.EndArray();
            break;
        case Type::MAP:
            writeMap(out, value.asValueMap());
            break;
    }
}

void writeString(Writer& out, const char* key, const std::string& text) {
    out.Key(key);
    out.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

engine::Rect nodeWorldBox(const engine::Node* node) {
    const engine::Rect local = node->getDumpBounds();
    const float left = local.getMinX(), right = local.getMaxX(), bottom = local.getMinY(), top = local.getMaxY();
    const engine::Vec2 corners[4] = {node->convertToWorldSpace(engine::Vec2(left, bottom)),
                                     node->convertToWorldSpace(engine::Vec2(right, bottom)),
                                     node->convertToWorldSpace(engine::Vec2(left, top)),
                                     node->convertToWorldSpace(engine::Vec2(right, top))};
    // Starts from a real corner, not from zero, which would stretch the box to the origin.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

namespace {

void writeNode(Writer& out, const engine::Node* node) {
    out.StartObject();
    writeString(out, "type", node->getDumpTypeName());
    out.Key("tag");
    out.Int(node->getTag());
    writeString(out, "name", node->getName());
    out.Key("visible");
    out.Bool(node->isVisible());
    out.Key("opacity");
    out.Int(node->getOpacity());
    out.Key("z");
    out.Int(node->getLocalZOrder());
    // Already in world space, so the parents' boxes must not be added to it.
    const engine::Rect box = nodeWorldBox(node);
    out.Key("box");
    out.StartArray();
    for (float v : {box.origin.x, box.origin.y, box.size.width, box.size.height}) out.Double(v);
    out.EndArray();

    engine::ValueMap fields;
    node->addDumpFields(fields);
    // The base value wins over a field of the same name. Erasing a key that is absent does
    // nothing.
    for (const char* key : kBaseKeys) fields.erase(key);
    std::vector<std::string> keys;
    for (const auto& entry : fields) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        out.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writeValue(out, fields.at(key));
    }

    out.Key("children");
    out.StartArray();
    for (const engine::Node* child : node->getChildren()) writeNode(out, child);
    out.EndArray();
    out.EndObject();
}

// Both dump functions call this before the first value. Single-line arrays keep a box on one line,
// as in [0.0, 0.0, 10.0, 5.0].
void setUp(Writer& out) {
    out.SetIndent(' ', 1);
    out.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    out.SetMaxDecimalPlaces(kDecimals);
}

}  // namespace

std::string nodeDumpJson(const engine::Node* node) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    setUp(out);
    // A null node gives the text "null", which is still valid JSON.
    if (node) writeNode(out, node);
    else out.Null();
    return buffer.GetString();
}

std::string sceneDumpJson() {
    engine::Director* director = engine::Director::getInstance();
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    setUp(out);
    out.StartObject();
    out.Key("time");
    out.Double(engine::Clock::now());
    out.Key("frame");
    out.StartArray();
    const engine::GLView* view = director->getOpenGLView();
    // Without a view the key is still written, with a default size.
    const engine::Size frame = view ? view->getFrameSize() : engine::Size();
    out.Int(static_cast<int>(frame.width));
    out.Int(static_cast<int>(frame.height));
    out.EndArray();
    // The part of the design area the frame shows (the no-border policy cuts
    // the rest off), in design units.
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    out.Key("visible");
    out.StartArray();
    for (float v : {origin.x, origin.y, visible.width, visible.height}) out.Double(v);
    out.EndArray();
    out.Key("scene");
    // With no running scene the key stays and holds null, so readers find the same top-level keys.
    if (const engine::Scene* scene = director->getRunningScene()) writeNode(out, scene);
    else out.Null();
    out.EndObject();
    return buffer.GetString();
}

bool writeSceneDump(const std::string& path) {
    // The whole text is built in memory before the file is touched.
    const std::string text = sceneDumpJson() + "\n";
    if (engine::WholeFile::writeBytes(path, text.data(), text.size(), engine::WholeFile::Temporary::Part, 0644)) {
        return true;
    }
    engine::log("\n## ERROR::writeSceneDump cannot write %s", path.c_str());
    return false;
}
