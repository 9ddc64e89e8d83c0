#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Type = engine::Value::Type;

namespace {

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->reset();
        files->setDefaultResourceRootPath(CV_TEST_DATA_DIR);
        files->setWritablePath(writable.path());
    }
    void TearDown() override { files->reset(); }

    FileUtils* files = FileUtils::getInstance();
    TempDir writable;
};

const std::string kBlob("\x00\x01\x02\xff", 4);

void expectSettingsFixture(const ValueMap& map) {
    ASSERT_EQ(map.size(), 7u);
    EXPECT_EQ(map.at("GameTimeLimit").getType(), Type::INTEGER);
    EXPECT_EQ(map.at("GameTimeLimit").asInt(), -5);
    EXPECT_EQ(map.at("tracingScale").getType(), Type::FLOAT);
    EXPECT_FLOAT_EQ(map.at("tracingScale").asFloat(), 0.75f);
    EXPECT_EQ(map.at("LockProfiles"), Value(true));
    EXPECT_EQ(map.at("LeftHanded"), Value(false));
    EXPECT_EQ(map.at("name").asString(), "Élève & co");
    EXPECT_EQ(map.at("blob").asString(), kBlob);

    const ValueVector& specifiers = map.at("PreferenceSpecifiers").asValueVector();
    ASSERT_EQ(specifiers.size(), 2u);
    EXPECT_EQ(specifiers[0].asValueMap().at("Type").asString(), "PSToggleSwitchSpecifier");
    EXPECT_EQ(specifiers[0].asValueMap().at("DefaultValue").getType(), Type::INTEGER);
    EXPECT_EQ(specifiers[1].asString(), "second");
}

TEST_F(PlistTest, ReadsXmlAndBinaryLists) {
    for (const char* name : {"settings.plist", "settings-binary.plist"}) {
        SCOPED_TRACE(name);
        expectSettingsFixture(files->getValueMapFromFile(name));
    }
}

TEST_F(PlistTest, WrittenListReadsBackTheSame) {
    ValueMap nested;
    nested["depth"] = Value(2);
    nested["list"] = Value(ValueVector{Value(1), Value(0.5f), Value("x"), Value(ValueMap{{"k", Value(true)}})});
    ValueMap map;
    map["int"] = Value(42);
    map["negative"] = Value(-5);
    map["float"] = Value(0.1f);
    map["double"] = Value(2.5);
    map["bool"] = Value(false);
    map["text"] = Value("a < b & \"c\"");
    map["empty"] = Value("");
    map["data"] = Value(kBlob);
    map["nested"] = Value(nested);

    const std::string path = writable.file("round.plist");
    ASSERT_TRUE(files->writeToFile(map, path));
    ValueMap back = files->getValueMapFromFile(path);

    // Reals come back as floats; every other kind as written.
    ValueMap expected = map;
    expected["double"] = Value(2.5f);
    EXPECT_EQ(back, expected);
    EXPECT_FLOAT_EQ(back["float"].asFloat(), 0.1f);

    // A float is written as its decimal value, not as the nearest double.
    EXPECT_EQ(files->getStringFromFile(path).find("0.100000001"), std::string::npos);

    // The binary form reads the same.
    const std::string binary = engine::plist::toBinary(Value(map));
    ASSERT_FALSE(binary.empty());
    EXPECT_EQ(files->getValueMapFromData(binary.data(), binary.size()), expected);
}

TEST_F(PlistTest, VectorRootRoundTrip) {
    ValueVector vector{Value("a"), Value(3), Value(ValueVector{Value(true)})};
    const std::string path = writable.file("list.plist");
    ASSERT_TRUE(files->writeValueVectorToFile(vector, path));
    EXPECT_EQ(files->getValueVectorFromFile(path), vector);
    // A dictionary asked for as a vector gives nothing.
    engine::LogCapture capture;
    EXPECT_TRUE(files->getValueVectorFromFile("settings.plist").empty());
    EXPECT_TRUE(files->getValueMapFromFile(path).empty());
    EXPECT_TRUE(capture.contains("## CVERROR::FileUtils::getValueMapFromFile"));
}

TEST_F(PlistTest, IntegersOutsideIntRangeKeepTheirValue) {
    const std::string xml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>big</key><integer>4294967296</integer>"
        "<key>date</key><date>2020-01-01T00:00:00Z</date></dict></plist>";
    ValueMap map = files->getValueMapFromData(xml.data(), xml.size());
    EXPECT_EQ(map["big"].getType(), Type::DOUBLE);
    EXPECT_DOUBLE_EQ(map["big"].asDouble(), 4294967296.0);
    EXPECT_DOUBLE_EQ(map["date"].asDouble(), 1577836800.0);
}

// A NUL byte inside a text string (a damaged or hostile file) ends the text,
// as it does in keys and binary lists; it is no crash of the list library.
TEST_F(PlistTest, StringWithANulByteIsRead) {
    const std::string xml = std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>name</key><string>a") +
                            '\0' + "b</string><key>next</key><integer>3</integer></dict></plist>";
    ValueMap map = files->getValueMapFromData(xml.data(), xml.size());
    EXPECT_EQ(map["name"].asString(), "a");
    EXPECT_EQ(map["next"].asInt(), 3);
}

// A binary list whose key holds U+0000 (UTF-16 in the file): the key ends
// there, the other entries read as usual.
TEST_F(PlistTest, BinaryKeyWithANulCharacterIsRead) {
    // {"a\u0000b": 1, "c": 2}: the first key is a UTF-16 string object.
    const unsigned char bytes[] = {
        'b', 'p', 'l', 'i', 's', 't', '0', '0',
        0xD2, 0x01, 0x02, 0x03, 0x04,                    // dict of 2: keys 1, 2; values 3, 4
        0x63, 0x00, 'a', 0x00, 0x00, 0x00, 'b',          // UTF-16 "a\0b"
        0x51, 'c',                                       // ASCII "c"
        0x10, 0x01, 0x10, 0x02,                          // 1, 2
        0x08, 0x0D, 0x14, 0x16, 0x18,                    // offsets of the objects
        0, 0, 0, 0, 0, 0, 0x01, 0x01,                    // trailer: offset size 1, ref size 1
        0, 0, 0, 0, 0, 0, 0, 0x05,                       // 5 objects
        0, 0, 0, 0, 0, 0, 0, 0x00,                       // the root is object 0
        0, 0, 0, 0, 0, 0, 0, 0x1A,                       // the offset table starts at 26
    };
    ValueMap map = files->getValueMapFromData(reinterpret_cast<const char*>(bytes), sizeof bytes);
    EXPECT_EQ(map["a"].asInt(), 1);
    EXPECT_EQ(map["c"].asInt(), 2);
}

TEST_F(PlistTest, MissingOrMalformedListsGiveEmptyMapAndLog) {
    const std::string garbage = writable.file("garbage.plist");
    ASSERT_TRUE(files->writeStringToFile("not a plist at all", garbage));
    struct Case {
        std::string name;
        const char* logged;
    };
    for (const Case& c : {Case{"no-such.plist", "can not read"}, Case{"truncated.plist", "malformed plist"},
                          Case{garbage, "malformed plist"}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        EXPECT_TRUE(files->getValueMapFromFile(c.name).empty());
        EXPECT_TRUE(capture.contains("## CVERROR::FileUtils::getValueMapFromFile"));
        EXPECT_TRUE(capture.contains(c.logged));
    }
    engine::LogCapture capture;
    EXPECT_TRUE(files->getValueMapFromData(nullptr, 0).empty());
    EXPECT_TRUE(capture.contains("## CVERROR::"));
}

}  // namespace
