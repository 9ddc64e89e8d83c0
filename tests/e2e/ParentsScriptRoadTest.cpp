// The parents' road through the real binary: tests/e2e/scripts/parents.script
// (its gates answered from dumps) adds, renames and chooses a user, turns a
// setting over and adds a word list of two words; a second run on the same
// folder finds all of it again, in its home screen and in the files.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ScriptRoadFixture.h"

namespace {

constexpr int kUserNameButtonTag = 11110013;
const std::vector<std::string> kArgs{"--locale", "fr_FR.UTF-8", "--seed", "7"};

// The text of the home screen's user-name button.
std::string homeUserName(const rapidjson::Value& dump) {
    const rapidjson::Value* button = findByTag(dump, kUserNameButtonTag);
    const rapidjson::Value* label = button ? findByType(*button, "Label") : nullptr;
    return label && label->HasMember("text") ? (*label)["text"].GetString() : "<no user name>";
}

// The word list's block of WordLists.xml ("" when it is not there).
std::string wordListXml(const std::string& lists, const std::string& name) {
    const size_t start = lists.find("<wordList name=\"" + name + "\"");
    if (start == std::string::npos) return "";
    return lists.substr(start, lists.find("</wordList>", start) - start);
}

class ParentsScriptRoadTest : public ScriptRoadFixture {};

TEST_F(ParentsScriptRoadTest, AParentsChangesAreFoundAgainByTheNextStart) {
    std::string error;
    const std::string script = resolveScriptMarkers(readFile(scriptPath("parents.script")), kArgs, error);
    ASSERT_FALSE(script.empty()) << error;
    ScriptRun run = runScript(writeScript("parents.script", script), writable(), kArgs);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    // The panels on the way.
    const rapidjson::Document users = run.readJson("parents-users.json");
    ASSERT_TRUE(users.IsObject());
    ASSERT_NE(findByType(users, "CVUserListNode"), nullptr) << "the users list is open";
    EXPECT_NE(findByText(users, "Nora"), nullptr);
    EXPECT_EQ(findByText(users, "Mia"), nullptr) << "renamed";
    EXPECT_EQ(homeUserName(run.readJson("parents-chosen.json")), "Nora");
    EXPECT_NE(findByType(run.readJson("parents-settings.json"), "CVSettingsScrollNode"), nullptr);
    const rapidjson::Document lists = run.readJson("parents-lists.json");
    ASSERT_NE(findByType(lists, "WordsListViewNode"), nullptr) << "the words of Zoo";
    EXPECT_NE(findByText(lists, "lion"), nullptr);
    EXPECT_NE(findByText(lists, "tiger"), nullptr);

    // The files: Nora is the current user, her left hand is on, Zoo holds both words.
    const std::string usersXml = file("users.xml");
    std::smatch nora;
    ASSERT_TRUE(std::regex_search(usersXml, nora, std::regex("<User name=\"Nora\" id=\"(\\d+)\" currentUser=\"true\"")))
        << usersXml;
    EXPECT_EQ(usersXml.find("Mia"), std::string::npos);
    const std::regex leftHanded("<key>LeftHanded</key>\\s*<true/>");
    EXPECT_TRUE(std::regex_search(file("CVSettings" + nora[1].str() + ".plist"), leftHanded));
    EXPECT_TRUE(std::regex_search(file("CVSettingsCurrent.plist"), leftHanded));
    const std::string zoo = wordListXml(file("WordLists.xml"), "Zoo");
    EXPECT_NE(zoo.find("<word name=\"lion\"/>"), std::string::npos) << zoo;
    EXPECT_NE(zoo.find("<word name=\"tiger\"/>"), std::string::npos) << zoo;

    // The next start on the same folder: Nora's home, the same files.
    const std::string listsBefore = file("WordLists.xml");
    ScriptRun again = runScript(writeScript("restart.script", "wait 6\n"), writable(), kArgs);
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    ASSERT_TRUE(again.dump.IsObject());
    EXPECT_NE(findByType(again.dump, "HomeLayer"), nullptr);
    EXPECT_EQ(homeUserName(again.dump), "Nora");
    EXPECT_EQ(file("users.xml"), usersXml);
    EXPECT_TRUE(std::regex_search(file("CVSettingsCurrent.plist"), leftHanded));
    EXPECT_EQ(wordListXml(file("WordLists.xml"), "Zoo"), zoo);
    EXPECT_EQ(file("WordLists.xml"), listsBefore);
}

}  // namespace
