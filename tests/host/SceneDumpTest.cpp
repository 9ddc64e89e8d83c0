/*
 * Builds small node trees, dumps them as JSON text and parses that text back to check it. The
 * cases go from the base fields and the world box through the fields a node adds in
 * addDumpFields() to labels, buttons and the whole running scene. The tests share the one Director
 * and the one autorelease pool, so the fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "host/SceneDump.h"

using namespace engine;

namespace {

// A node that adds fields of every kind, and one that tries to hide a base field.
class Probe : public Node {
public:
    void addDumpFields(ValueMap& fields) const override {
        fields["flag"] = true;
        fields["count"] = 3;
        // 0.5 and 0.25 are exact in binary, so the float and the double can be compared without a
        // tolerance.
        fields["ratio"] = 0.5f;
        fields["exact"] = 0.25;
        fields["word"] = "zwölf";
        // One stroke holding one point, which is an x, y pair; the x is therefore read back at
        // [0][0][0].
        fields["strokes"] = ValueVector{Value(ValueVector{Value(ValueVector{1.5f, 2.0f})})};
        // The keys are given as b before a, and a has no value, which tests both the sorting and
        // the null output.
        fields["nested"] = ValueMap{{"b", 2}, {"a", Value()}};
        fields["tag"] = 99;  // the base fields win
    }
};

// A parse error fails the test but does not stop it, so the document is returned either way.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

class SceneDumpTest : public ::testing::Test {
protected:
    // The running scene is dropped first, then the pool releases the nodes that the test created.
    void TearDown() override {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance()->clear();
    }
};

}  // namespace

TEST_F(SceneDumpTest, ANodeWithItsWorldBoxFieldsAndChildren) {
    Node* root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(5, 10);
    child->setTag(7);
    child->setName("leaf");
    child->setLocalZOrder(-3);
    child->setOpacity(128);
    child->setVisible(false);
    root->addChild(child);
    Node* hiddenKid = Node::create();
    child->addChild(hiddenKid);

    const rapidjson::Document dump = parse(nodeDumpJson(root));
    EXPECT_STREQ(dump["type"].GetString(), "Node");
    ASSERT_EQ(dump["children"].Size(), 1u);
    const rapidjson::Value& leaf = dump["children"][0];
    EXPECT_EQ(leaf["tag"].GetInt(), 7);
    EXPECT_STREQ(leaf["name"].GetString(), "leaf");
    EXPECT_EQ(leaf["z"].GetInt(), -3);
    EXPECT_EQ(leaf["opacity"].GetInt(), 128);
    EXPECT_FALSE(leaf["visible"].GetBool());
    EXPECT_EQ(leaf["children"].Size(), 1u) << "invisible subtrees are there";
    // (5, 10) centred, 10 x 20, scaled by 2 from (100, 50): x 100 + 2 * 0 .. 2 * 10.
    const rapidjson::Value& box = leaf["box"];
    EXPECT_DOUBLE_EQ(box[0].GetDouble(), 100.0);
    EXPECT_DOUBLE_EQ(box[1].GetDouble(), 50.0);
    EXPECT_DOUBLE_EQ(box[2].GetDouble(), 20.0);
    EXPECT_DOUBLE_EQ(box[3].GetDouble(), 40.0);
}

TEST_F(SceneDumpTest, ExtraFieldsOfEveryValueKindInAFixedOrder) {
    Probe* probe = createDefault<Probe>();
    // The text is kept next to the parsed document because the order of the keys is checked on the
    // text itself.
    const std::string text = nodeDumpJson(probe);
    const rapidjson::Document dump = parse(text);
    EXPECT_STREQ(dump["type"].GetString(), "Probe");
    // -1 is the tag of a node that was given none; the 99 from the probe is dropped.
    EXPECT_EQ(dump["tag"].GetInt(), -1) << "a node cannot replace a base field";
    EXPECT_TRUE(dump["flag"].GetBool());
    EXPECT_EQ(dump["count"].GetInt(), 3);
    EXPECT_DOUBLE_EQ(dump["ratio"].GetDouble(), 0.5);
    EXPECT_DOUBLE_EQ(dump["exact"].GetDouble(), 0.25);
    EXPECT_STREQ(dump["word"].GetString(), "zwölf");
    EXPECT_DOUBLE_EQ(dump["strokes"][0][0][0].GetDouble(), 1.5);
    EXPECT_TRUE(dump["nested"]["a"].IsNull());
    // The quotes are part of the search, so a longer key that begins with the same letter is not
    // found by mistake.
    EXPECT_LT(text.find("\"a\""), text.find("\"b\"")) << "keys sorted";
    EXPECT_LT(text.find("\"count\""), text.find("\"word\""));
    EXPECT_EQ(text, nodeDumpJson(probe)) << "the same text every time";
}

TEST_F(SceneDumpTest, LabelsGiveTheirTextAndButtonsWhetherEnabled) {
    Label* label = Label::createWithSystemFont("Bonjour", "Arial", 20);
    ASSERT_NE(label, nullptr);
    ui::Button* button = ui::Button::create();
    ASSERT_NE(button, nullptr);
    button->setEnabled(false);
    // The parsed document is a temporary that owns the string; it lives to the end of the
    // statement, long enough for the comparison.
    EXPECT_STREQ(parse(nodeDumpJson(label))["text"].GetString(), "Bonjour");
    const rapidjson::Document dump = parse(nodeDumpJson(button));
    EXPECT_STREQ(dump["type"].GetString(), "Button");
    EXPECT_FALSE(dump["enabled"].GetBool());
}

TEST_F(SceneDumpTest, TheSceneWithTheClockAndTheFrame) {
    Director* director = Director::getInstance();
    director->setOpenGLView(nullptr);
    director->reset();
    // With no scene running the dump is still valid JSON and says null for the scene.
    const rapidjson::Document empty = parse(sceneDumpJson());
    EXPECT_TRUE(empty["scene"].IsNull());
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->step(0.0);
    const rapidjson::Document dump = parse(sceneDumpJson());
    EXPECT_STREQ(dump["scene"]["type"].GetString(), "Scene");
    EXPECT_TRUE(dump["time"].IsNumber());
    // The frame has its two numbers even though no view is set.
    EXPECT_EQ(dump["frame"].Size(), 2u);
}
