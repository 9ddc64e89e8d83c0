// Every text resource parses in its format and sits where the resource search paths find it.
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using namespace textres;

namespace {

// Returns the first problem found, or empty text when the file is fine. The extension alone
// chooses the parser.
std::string parseProblem(const std::string& path) {
    const std::string ext = extensionOf(path);
    const auto text = readFile(path);
    // Must come before the UTF-8 check, because codePoints also returns nothing for an empty text
    // and the message would then be misleading.
    if (!text || text->empty()) return "empty or unreadable";
    if (codePoints(*text).empty()) return "not UTF-8";
    if (ext == "json") {
        rapidjson::Document doc;
        doc.Parse(text->c_str());
        if (doc.HasParseError()) return "JSON parse error";
        if (!doc.IsObject()) return "JSON root is not an object";
        // loadStringTable turns a value that is not a string into empty text, so such a value has
        // to be caught here where its kind is still known.
        for (const auto& member : doc.GetObject())
            if (!member.value.IsString()) return std::string("non-text value for ") + member.name.GetString();
    } else if (ext == "plist") {
        Plist root = loadPlist(path);
        // A plist that does not parse gives a null root, whose kind is None, so this one check
        // covers parse errors too.
        if (kindOf(static_cast<plist_t>(root.get())) != Kind::Dict) return "plist root is not a dictionary";
    } else if (ext == "xml" || ext == "html") {
        // The help pages are written as well-formed XHTML so that this check covers them.
        tinyxml2::XMLDocument doc;
        if (doc.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) return doc.ErrorStr();
        if (!doc.RootElement()) return "no root element";
    } else if (ext != "txt") {
        // Text files need only the UTF-8 check above. Any other extension is refused, so adding a
        // new kind of file under the resource root means adding a branch here.
        return "unexpected file kind";
    }
    return {};
}

}  // namespace

TEST(TextResourceFormats, EveryFileParses) {
    const auto files = filesUnder(resourceRoot());
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) EXPECT_EQ(parseProblem(file), "") << file;
}

// Shows that parseProblem can fail at all; if it returned empty text for everything,
// EveryFileParses would pass without checking anything.
TEST(TextResourceFormats, BrokenFilesAreCaught) {
    const std::string dir = std::string(CV_TEST_DATA_DIR);
    for (const char* name : {"broken.json", "broken.plist", "broken.xml", "array-root.json"})
        EXPECT_NE(parseProblem(dir + "/" + name), "") << name;
}

// The names the app asks for, each resolved along the search paths of every resource folder.
TEST(TextResourceFormats, NamesResolveAlongTheSearchPaths) {
    const std::vector<std::string> names = {
        "lang/en.json", "lang/fr.json", "lang/com.en.json", "lang/com.fr.json",
        "settings/CVSettings.plist", "settings/CVSettings-defaultValues.plist",
        "data/users.xml", "data/reports-default.xml", "data/tracingSettingsDefault.plist",
        "wordlist/WordLists-EN.xml", "wordlist/WordLists-FR.xml",
        "html/help-main-settings-EN.html", "html/help-main-settings-FR.html",
        "html/help-tracing-settings-EN.html", "html/help-tracing-settings-FR.html",
        "html/policy-en.html", "html/cur-forparents-local-EN.html", "html/cur-forparents-local-FR.html",
        "market/market.plist", "base/version.txt", "newfeature/newFeature.txt", "newfeature/newFeature-FR.txt"};
    for (const std::string folder : {"sd", "ipad", "ipadhd"}) {
        const std::vector<std::string> searchPaths = {
            "cvbase", "base", "base/particle", "base/fonts", "cvres/" + folder, "cvres/" + folder + "/fnt",
            "res/" + folder, "res/" + folder + "/anim", "cur-res/" + folder, "cur"};
        for (const auto& name : names) {
            // One hit on any path is enough, and the short circuit skips the remaining lookups.
            // Which path wins when several hold the name is not checked.
            bool found = false;
            for (const auto& path : searchPaths)
                found = found || std::filesystem::is_regular_file(resourceRoot() + "/" + path + "/" + name);
            EXPECT_TRUE(found) << name << " for " << folder;
        }
    }
}

TEST(TextResourceFormats, VersionIsOneDottedLine) {
    // The first "base" comes from pathOf and the second is part of the name, so the file read is
    // resources/base/base/version.txt.
    const auto text = readFile(pathOf("base/version.txt"));
    ASSERT_TRUE(text);
    // regex_match must cover the whole text: "1.2.0" with or without one final newline passes,
    // while "1.2", a second line or a "\r\n" ending fails.
    EXPECT_TRUE(std::regex_match(*text, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+\n?"))) << *text;
}
