/*
 * Checks fillPlaceholders, which puts a list of texts into the placeholders of a translated
 * string, one parameterized test per case.
 */
#include <gtest/gtest.h>

#include "platform/LocalizedText.h"

namespace {

struct FillCase {
    const char* text;
    // Values are already text, so "%i" and "%.0f" insert them as they stand. Surplus values are
    // dropped, and a placeholder without a value becomes empty.
    std::vector<std::string> values;
    const char* expected;
};

class FillPlaceholdersTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPlaceholdersTest, ValuesTakeThePlaceholdersInOrder) {
    EXPECT_EQ(fillPlaceholders(GetParam().text, GetParam().values), GetParam().expected);
}

// In "%s %s %n %s" with one value, the first placeholder takes "a", the other two become empty and
// "%n" stays as written, giving "a  %n ". Elision needs "de" or "que" as a whole word, so "Made"
// and "Inde" keep their ending, and an empty value leaves "de " alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, FillPlaceholdersTest,
    ::testing::Values(FillCase{"%s Report", {"Anna"}, "Anna Report"},
                      FillCase{"%s - %s - Page %i (x)", {"A", "12-21-26", "2"}, "A - 12-21-26 - Page 2 (x)"},
                      FillCase{"%s %.0f%%", {"Wait", "50"}, "Wait 50%"},
                      // a damaged table: too many placeholders, a stray "%", a pointer conversion
                      FillCase{"%s %s %n %s", {"a"}, "a  %n "}, FillCase{"100%", {}, "100%"},
                      FillCase{"%@ and %d", {"x", "3", "surplus"}, "x and 3"},
                      // French elides "de" and "que" before a vowel or an h, accented ones too
                      FillCase{"Rapport de %s", {"\xC3\x89lodie"}, "Rapport d'\xC3\x89lodie"},
                      FillCase{"Rapport de %s", {"anna"}, "Rapport d'anna"},
                      FillCase{"Trac\xC3\xA9s de %s", {"Hugo"}, "Trac\xC3\xA9s d'Hugo"},
                      FillCase{"De %s", {"\xC3\x8Enes"}, "D'\xC3\x8Enes"},
                      FillCase{"Plus que %s", {"Yves"}, "Plus qu'Yves"},
                      FillCase{"Rapport de %s", {"Tom"}, "Rapport de Tom"},
                      FillCase{"Rapport de %s", {"Utilisateur 1"}, "Rapport d'Utilisateur 1"},
                      FillCase{"Made %s", {"Anna"}, "Made Anna"},
                      FillCase{"Inde %s", {"Anna"}, "Inde Anna"},
                      FillCase{"de %s", {""}, "de "}));

}  // namespace
