// The reports road through the real binary: a first start makes the app's
// files, two stored tracings are added to the first user's reports the way
// the app writes them, then tests/e2e/scripts/reports.script (its gates
// answered from dumps) opens the user's list, replays a tracing, mails the
// report page (the PNG attached) and shares a worksheet of a word list (a zip
// in the outbox).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScriptRoadFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "reports/ActivityResult.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kArgs{"--locale", "fr_FR.UTF-8", "--seed", "7"};
// The PNG signature as the first characters of its base64.
const char* kBase64Png = "iVBORw0KGgo";

// A stored letter: a bar of 21 points and a cross bar of 11, its model and size.
std::string storedLetter() {
    std::string bar, cross;
    for (int i = 0; i <= 20; ++i) bar += (i ? "," : "") + std::string("0,") + std::to_string(4 * i);
    for (int i = 0; i <= 10; ++i) cross += std::to_string(4 * i) + ",40,";
    return bar + ";" + cross + "||0,0,0,80||100.00,68.00";
}

// The first user's tracings of "a" and "b", as the app's reports file holds them.
std::string tracingsXml(const std::string& userName) {
    std::string xml = "\t<ProfileActivities name=\"Tracing\" userId=\"0\" userName=\"" + userName + "\">\n";
    for (const char* letter : {"a", "b"}) {
        ActivityResult* record = ActivityResult::create();
        record->name = letter;
        record->mode = "FreeMode";
        record->date = 1766318400;
        record->addResultAndResultAndDetails(letter, storedLetter(), "Size: big");
        xml += record->toXML("\t\t") + "\n";
    }
    engine::AutoreleasePool::getInstance()->clear();
    return xml + "\t</ProfileActivities>\n\n";
}

class ReportsScriptRoadTest : public ScriptRoadFixture {
protected:
    // The outbox's files of this extension, read whole.
    std::string outbox(const std::string& extension) const {
        std::string all;
        const fs::path folder = _root / "user" / "outbox";
        if (!fs::is_directory(folder)) return all;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == extension) all += readFile(entry.path());
        }
        return all;
    }
};

TEST_F(ReportsScriptRoadTest, AParentReplaysMailsAPageAndSharesAWorksheet) {
    // A first start writes the app's files; the tracings go into its reports file.
    ScriptRun first = runScript(writeScript("first.script", "wait 5\n"), writable(), kArgs);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    std::string reports = file("reports0.xml");
    const size_t end = reports.find("</ProfilesAndReports>");
    ASSERT_NE(end, std::string::npos) << reports;
    reports.insert(end, tracingsXml("Utilisateur 1"));
    writeScript("user/reports0.xml", reports);

    std::string error;
    const std::string script = resolveScriptMarkers(readFile(scriptPath("reports.script")), kArgs, error, writable());
    ASSERT_FALSE(script.empty()) << error;
    ScriptRun run = runScript(writeScript("reports.script", script), writable(), kArgs);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const rapidjson::Document history = run.readJson("reports-history.json");
    ASSERT_NE(findByType(history, "ProfileActivitiesViewNode"), nullptr) << run.stderrText;
    EXPECT_EQ(findAllByType(history, "ActivityCellNode").size(), 2u) << "the two stored tracings";

    const rapidjson::Document replay = run.readJson("reports-replay.json");
    const rapidjson::Value* replaying = findByType(replay, "ActivityPathNode");
    ASSERT_NE(replaying, nullptr);
    EXPECT_NE(findByText(*replaying, "Lettre : a"), nullptr);
    EXPECT_TRUE((*replaying)["replaying"].GetBool());
    const rapidjson::Document afterReplay = run.readJson("reports-replayed.json");
    const rapidjson::Value* replayed = findByType(afterReplay, "ActivityPathNode");
    ASSERT_NE(replayed, nullptr);
    EXPECT_FALSE((*replayed)["replaying"].GetBool());
    EXPECT_GT((*replayed)["replayProgress"].GetDouble(), 30) << "every point of the 32 redrawn";

    EXPECT_NE(findByType(run.readJson("reports-page.json"), "ProfileExportViewNode"), nullptr);
    const std::string mails = outbox(".eml");
    EXPECT_NE(mails.find("Content-Type: image/png"), std::string::npos) << mails.substr(0, 2000);
    EXPECT_NE(mails.find("-tracings-"), std::string::npos);
    EXPECT_NE(mails.find("-p1.png\""), std::string::npos);
    EXPECT_NE(mails.find(kBase64Png), std::string::npos) << "the page's PNG is in the mail";

    EXPECT_NE(findByType(run.readJson("reports-worksheet.json"), "WordListWorksheet"), nullptr);
    const std::string zips = outbox(".zip");
    ASSERT_FALSE(zips.empty()) << "the worksheet shared as a zip";
    EXPECT_EQ(zips.substr(0, 4), std::string("PK\x03\x04", 4));
}

}  // namespace
