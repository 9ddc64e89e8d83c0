// The model files of the letters of cursive words: every style's builder on
// its examples (every candidate present), then the fallbacks when files miss.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"

namespace {

// One row of the big table: a style, a word and the file expected for each of its letters, in
// reading order. A blank takes no entry but a hyphen or an apostrophe does, so "ab cd-ef" lists
// seven files and "it's" lists four.
struct WordCase {
    int style;
    const char* word;
    // Bare file names without the style's folder. The whole vector is compared, so a missing,
    // extra or swapped letter fails the row just as a wrong name does.
    std::vector<std::string> files;
};

class WordLettersTest : public StyleTest {};

// With every candidate present, the first name a style tries is the one it answers, so this table
// pins the most specific name for each letter. The third letter of "oboe" in style 6 shows it: its
// name here, with both before-e and after-bovw, is also the first one asked for in
// JoinedCandidatesAreTriedInTheStyleOrder.
TEST_F(WordLettersTest, EveryStyleOnItsExamplesWhenEveryCandidateExists) {
    // The neighbours of a letter and its place in the word choose the name. In "école" the l
    // stands between o and e and gets both before-e and after-o, while the é is one letter spelled
    // __eacute__. The letters in a tag are not the full group: in HWT "bob" the first b takes
    // before-acdg although an o follows. An apostrophe or hyphen closes the run before it, so the
    // t of "it's" takes endWord and the d of "cd-ef" takes shortEnd.
    const WordCase cases[] = {
        // French cursive, with loops (3) and without (4)
        {3, "bonjour",
         {"forWords-cursive-b-startWord.svg", "forWords-cursive-o.svg", "forWords-after-o-cursive-n.svg",
          "forWords-cursive-j.svg", "forWords-cursive-o.svg", "forWords-after-o-cursive-u.svg",
          "forWords-cursive-r.svg"}},
        {3, "école",
         {"forWords-cursive-__eacute__-startWord.svg", "forWords-cursive-c.svg", "forWords-cursive-o.svg",
          "forWords-before-e-after-o-cursive-l.svg", "forWords-cursive-e.svg"}},
        {3, "lune",
         {"forWords-before-e-cursive-l-startWord.svg", "forWords-cursive-u.svg", "forWords-before-e-cursive-n.svg",
          "forWords-cursive-e.svg"}},
        {4, "bravo",
         {"forWords-before-riu-cursive-sans-boucle-b-startWord.svg", "forWords-after-o-cursive-sans-boucle-r.svg",
          "forWords-cursive-a.svg", "forWords-cursive-sans-boucle-v.svg", "forWords-cursive-o.svg"}},
        {3, "as", {"forWords-cursive-a-startWord.svg", "forWords-cursive-s-endWord.svg"}},
        {3, "s", {"cursive-s.svg"}},
        {3, "be", {"forWords-cursive-b-startWord.svg", "forWords-cursive-e-apraxic.svg"}},
        {3, "wi", {"forWords-cursive-w-startWord.svg", "forWords-cursive-i-2.svg"}},
        {3, "vi", {"forWords-before-riu-cursive-v-startWord.svg", "forWords-after-o-cursive-i.svg"}},
        {3, "A b", {"cursive-a-maj.svg", "cursive-b.svg"}},
        // DN cursive (5)
        {5, "chien",
         {"forWords-cursive-dn-c-startWord.svg", "forWords-cursive-dn-h.svg", "forWords-cursive-dn-i.svg",
          "forWords-cursive-dn-e.svg", "forWords-cursive-dn-n.svg"}},
        {5, "gel",
         {"forWords-before-e-cursive-dn-g-startWord.svg", "forWords-cursive-dn-e.svg", "forWords-cursive-dn-l.svg"}},
        {5, "ove",
         {"forWords-cursive-dn-o-startWord.svg", "forWords-after-bovw-cursive-dn-v.svg",
          "forWords-cursive-dn-e-apraxic.svg"}},
        {5, "bébé",
         {"forWords-before-e-cursive-dn-b-startWord.svg", "forWords-after-bovw-cursive-dn-__eacute__-apraxic.svg",
          "forWords-before-e-cursive-dn-b.svg", "forWords-after-bovw-cursive-dn-__eacute__-apraxic.svg"}},
        {5, "Le", {"cursive-dn-l-maj.svg", "forWords-cursive-dn-e-after-uppercase.svg"}},
        {5, "Be", {"cursive-dn-b-maj.svg", "forWords-cursive-dn-e-startWord.svg"}},
        {5, "a", {"cursive-dn-a.svg"}},
        // ZB cursive (6)
        {6, "Hello",
         {"forWords-before-e-cursive-zb-h-maj.svg", "forWords-cursive-zb-e-after-H.svg", "forWords-cursive-zb-l.svg",
          "forWords-cursive-zb-l.svg", "forWords-cursive-zb-o-endWord.svg"}},
        {6, "He", {"forWords-before-e-cursive-zb-h-maj.svg", "forWords-cursive-zb-e-after-H-endWord.svg"}},
        {6, "oboe",
         {"forWords-cursive-zb-o-startWord.svg", "forWords-cursive-zb-b-after-bovw.svg",
          "forWords-before-e-cursive-zb-o-after-bovw.svg", "forWords-cursive-zb-e-after-bovw-endWord.svg"}},
        {6, "Bob",
         {"forWords-cursive-zb-b-maj.svg", "forWords-cursive-zb-o-startWord.svg",
          "forWords-cursive-zb-b-after-bovw-endWord.svg"}},
        {6, "Bo", {"forWords-cursive-zb-b-maj.svg", "cursive-zb-o.svg"}},
        {6, "AB", {"cursive-zb-a-maj.svg", "cursive-zb-b-maj.svg"}},
        // UK cursive (10)
        {10, "wow",
         {"forWords-cursive-uk-w.svg", "forWords-cursive-uk-o-after-rovw.svg",
          "forWords-cursive-uk-w-after-rovw-endWord.svg"}},
        {10, "tree",
         {"forWords-cursive-uk-t.svg", "forWords-cursive-uk-r.svg", "forWords-cursive-uk-e-after-rovw.svg",
          "forWords-cursive-uk-e-endWord.svg"}},
        {10, "it's",
         {"forWords-cursive-uk-i.svg", "forWords-cursive-uk-t-endWord.svg", "forWords-cursive-uk-'.svg",
          "forWords-cursive-uk-s-endWord.svg"}},
        {10, "a", {"cursive-uk-a.svg"}},
        // HWT cursive (11)
        {11, "bob",
         {"forWords-cursive-hwt-b-before-acdg-startWord.svg", "forWords-cursive-hwt-o-after-bovw.svg",
          "forWords-cursive-hwt-b-after-bovw.svg"}},
        {11, "wool",
         {"forWords-cursive-hwt-w-before-acdg-startWord.svg", "forWords-cursive-hwt-o-before-acdg-after-bovw.svg",
          "forWords-cursive-hwt-o-after-bovw.svg", "forWords-cursive-hwt-l-after-bovw.svg"}},
        {11, "obey",
         {"forWords-cursive-hwt-o-startWord.svg", "forWords-cursive-hwt-b-before-es-after-bovw.svg",
          "forWords-cursive-hwt-e-after-bovw.svg", "forWords-cursive-hwt-y.svg"}},
        {11, "bird",
         {"forWords-cursive-hwt-b-before-ijr-startWord.svg", "forWords-cursive-hwt-i-after-bovw.svg",
          "forWords-cursive-hwt-r.svg", "forWords-cursive-hwt-d.svg"}},
        {11, "Bob",
         {"cursive-hwt-b-maj.svg", "forWords-cursive-hwt-o-startWord.svg", "forWords-cursive-hwt-b-after-bovw.svg"}},
        {11, "Ann", {"cursive-hwt-a-maj.svg", "forWords-cursive-hwt-n.svg", "forWords-cursive-hwt-n.svg"}},
        // Swiss cursive (17)
        {17, "robe",
         {"forWords-cursive-swiss-r-longStart.svg", "forWords-cursive-swiss-o.svg",
          "forWords-cursive-swiss-b-shortEnd.svg", "forWords-cursive-swiss-e-middleStart-shortEnd.svg"}},
        {17, "os", {"forWords-cursive-swiss-o.svg", "forWords-cursive-swiss-s-middleStart-shortEnd.svg"}},
        {17, "ver",
         {"forWords-cursive-swiss-v-shortEnd.svg", "forWords-cursive-swiss-e-middleStart.svg",
          "forWords-cursive-swiss-r-shortEnd.svg"}},
        {17, "ab cd-ef",
         {"forWords-cursive-swiss-a.svg", "forWords-cursive-swiss-b.svg", "forWords-cursive-swiss-c.svg",
          "forWords-cursive-swiss-d-shortEnd.svg", "forWords-cursive-swiss---shortEnd.svg", "forWords-cursive-swiss-e.svg",
          "forWords-cursive-swiss-f-shortEnd.svg"}},
        // Jarman cursive (16)
        {16, "re", {"forWords-cursive-jarman-r-before-e-startWord.svg", "forWords-cursive-jarman-e-after-rovw.svg"}},
        {16, "ri", {"forWords-cursive-jarman-r-startWord.svg", "forWords-cursive-jarman-i-after-rovw-short.svg"}},
        {16, "oa", {"forWords-cursive-jarman-o-startWord.svg", "forWords-cursive-jarman-a-after-rovw-long.svg"}},
        {16, "bag",
         {"forWords-cursive-jarman-b-startWord.svg", "forWords-cursive-jarman-a-startWord.svg",
          "forWords-cursive-jarman-g.svg"}},
        {16, "Ann",
         {"cursive-jarman-a-maj.svg", "forWords-cursive-jarman-n-startWord.svg", "forWords-cursive-jarman-n.svg"}},
        // A letter alone between blanks takes its plain file in every style.
        {6, "le a bo", {"forWords-cursive-zb-l-startWord.svg", "forWords-cursive-zb-e-endWord.svg", "cursive-zb-a.svg",
                        "forWords-cursive-zb-b-startWord.svg", "forWords-cursive-zb-o-after-bovw-endWord.svg"}},
    };
    // Makes every path count as existing. It is set once, before the loop, so the rows rely on
    // useStyle leaving the flag alone.
    files.everything = true;
    for (const WordCase& c : cases) {
        useStyle(c.style);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
        // style and word tell which row failed.
        EXPECT_EQ(wordFiles(c.word), c.files) << "style " << c.style << " word " << c.word;
    }
}

// Calls svgForWord directly because the folder is part of the answer here. The looped or unlooped
// shape shows in the file name (sans-boucle), while the folder is the general svg-cursive-fr.
TEST_F(WordLettersTest, CursiveFileLiesInTheStyleFolder) {
    useStyle(4);
    files.everything = true;
    // The b is followed by an a, so it gets no before-riu tag, unlike the b of "bravo" in the
    // table above, which an r follows.
    EXPECT_EQ(FontHelp::svgForWord(CVHelp::lettersOfWord("bar"), 0),
              "svg-cursive-fr/forWords-cursive-sans-boucle-b-startWord.svg");
    // A capital leaves the joined scheme: no forWords prefix, no startWord, and in this style no
    // sans-boucle either.
    EXPECT_EQ(FontHelp::svgForWord(CVHelp::lettersOfWord("Bar"), 0), "svg-cursive-fr/cursive-b-maj.svg");
}

// Neither start name exists here, so the answers show what the French builder settles for at the
// start of a word, first for i and then for l.
TEST_F(WordLettersTest, FrenchStartProbeOnlyWhereTheVariantWasDrawn) {
    useStyle(3);
    exist({"forWords-cursive-i.svg", "forWords-cursive-l.svg"});
    EXPECT_EQ(wordFile("il", 0), "forWords-cursive-i.svg");
    // Neither the composed name nor its before-e form: the bare joined name.
    EXPECT_EQ(wordFile("lu", 0), "forWords-cursive-l.svg");
    // This adds to the files listed before, so the bare l is still there and loses to the before-e
    // form. The letter after this l is a u, not an e: at the start of a word the l takes that form
    // anyway, as "lune" does in the table.
    exist({"forWords-before-e-cursive-l.svg"});
    EXPECT_EQ(wordFile("lu", 0), "forWords-before-e-cursive-l.svg");
}

// Gives each style a few chosen files and checks which candidate wins, so that reordering the
// probes in a builder shows up even when the final fallback stays the same.
TEST_F(WordLettersTest, JoinedCandidatesAreTriedInTheStyleOrder) {
    // ZB, the third letter of "oboe": composed name, name with the suffix, then the bare name.
    useStyle(6);
    // Just the last candidate exists, which forces the lookup through all the earlier ones and
    // makes the order visible in files.asked.
    exist({"forWords-cursive-zb-o.svg"});
    EXPECT_EQ(wordFile("oboe", 2), "forWords-cursive-zb-o.svg");
    // The list is compared whole: a further probe, a dropped one or another order fails. It works
    // without clearing the list first because this is the first lookup of the test.
    EXPECT_EQ(files.asked, (std::vector<std::string>{inFolder("forWords-before-e-cursive-zb-o-after-bovw.svg"),
                                                     inFolder("forWords-cursive-zb-o-after-bovw.svg"),
                                                     inFolder("forWords-cursive-zb-o.svg")}));

    // UK, the r of "for": the end-of-word candidate before the bare one.
    useStyle(10);
    // Both names exist, so the answer depends on the order alone and not on what is missing.
    exist({"forWords-cursive-uk-r-endWord.svg", "forWords-cursive-uk-r.svg"});
    EXPECT_EQ(wordFile("for", 2), "forWords-cursive-uk-r-endWord.svg");
    // Assigning replaces the whole set, where exist would add to it, and so takes the endWord file
    // away. Stored paths include the folder, hence inFolder; exist takes bare names.
    files.paths = {inFolder("forWords-cursive-uk-r.svg")};
    EXPECT_EQ(wordFile("for", 2), "forWords-cursive-uk-r.svg");

    // HWT, the first b of "bob": the start-of-word candidate, then the bare one.
    useStyle(11);
    // The before-acdg-startWord name that the table expects for this b is absent, which leaves the
    // plain start name as the best match.
    exist({"forWords-cursive-hwt-b-startWord.svg"});
    EXPECT_EQ(wordFile("bob", 0), "forWords-cursive-hwt-b-startWord.svg");
    files.paths = {inFolder("forWords-cursive-hwt-b.svg")};
    // The log keeps growing over lookups, so it is emptied here for the count below to cover this
    // one call.
    files.asked.clear();
    EXPECT_EQ(wordFile("bob", 0), "forWords-cursive-hwt-b.svg");
    EXPECT_EQ(files.asked.size(), 4u);  // three candidates, then the dispatcher's test of the answer

    // Jarman, the a of "bag": every tested candidate is the start name.
    useStyle(16);
    // In the table this a takes the startWord form although it is the second letter of the word.
    // With that file missing, the bare name has to be found instead.
    exist({"forWords-cursive-jarman-a.svg"});
    EXPECT_EQ(wordFile("bag", 1), "forWords-cursive-jarman-a.svg");
}

// The counterpart of the big table: the specific names are missing, so each joined letter drops
// its tags. The n of "bonjour" goes from after-o-cursive-n to cursive-n, while letters without a
// usable file become the placeholder.
TEST_F(WordLettersTest, ExamplesFallBackWhenOnlyTheBareFilesExist) {
    // Unlike WordCase this also says what is on disk. The two lists differ in kind: existing names
    // each file once, in no particular order, while files has one entry per letter. "bonjour"
    // needs six existing files but expects seven, as the o comes twice.
    struct FallbackCase {
        int style;
        const char* word;
        std::vector<std::string> existing;  // file names of the style's folder
        std::vector<std::string> files;
    };
    // A capital does not fall back to the joined small letter: the B of "Bob" in style 6 becomes
    // the placeholder even though forWords-cursive-zb-b.svg exists. The placeholder has the
    // style's prefix with a hyphen in place of the letter, hence the double hyphen in
    // cursive-zb--.svg.
    const FallbackCase cases[] = {
        {3, "bonjour",
         {"forWords-cursive-b.svg", "forWords-cursive-o.svg", "forWords-cursive-n.svg", "forWords-cursive-j.svg",
          "forWords-cursive-u.svg", "forWords-cursive-r.svg"},
         {"forWords-cursive-b.svg", "forWords-cursive-o.svg", "forWords-cursive-n.svg", "forWords-cursive-j.svg",
          "forWords-cursive-o.svg", "forWords-cursive-u.svg", "forWords-cursive-r.svg"}},
        // The whole names of the capital and of the e after H are not tested: missing, they become the placeholder.
        {6, "Hello",
         {"forWords-cursive-zb-l.svg", "forWords-cursive-zb-o.svg"},
         {"cursive-zb--.svg", "cursive-zb--.svg", "forWords-cursive-zb-l.svg", "forWords-cursive-zb-l.svg",
          "forWords-cursive-zb-o.svg"}},
        {6, "Bob",
         {"forWords-cursive-zb-o.svg", "forWords-cursive-zb-b.svg"},
         {"cursive-zb--.svg", "forWords-cursive-zb-o.svg", "forWords-cursive-zb-b.svg"}},
        // The w of wool takes its start name before the bare one.
        {11, "wool",
         {"forWords-cursive-hwt-w-startWord.svg", "forWords-cursive-hwt-w.svg", "forWords-cursive-hwt-o.svg",
          "forWords-cursive-hwt-l.svg"},
         {"forWords-cursive-hwt-w-startWord.svg", "forWords-cursive-hwt-o.svg", "forWords-cursive-hwt-o.svg",
          "forWords-cursive-hwt-l.svg"}},
        {11, "bob",
         {"forWords-cursive-hwt-b.svg", "forWords-cursive-hwt-o.svg"},
         {"forWords-cursive-hwt-b.svg", "forWords-cursive-hwt-o.svg", "forWords-cursive-hwt-b.svg"}},
        {17, "robe",
         {"forWords-cursive-swiss-r.svg", "forWords-cursive-swiss-o.svg", "forWords-cursive-swiss-b.svg",
          "forWords-cursive-swiss-e.svg"},
         {"forWords-cursive-swiss-r.svg", "forWords-cursive-swiss-o.svg", "forWords-cursive-swiss-b.svg",
          "forWords-cursive-swiss-e.svg"}},
        {16, "bag",
         {"forWords-cursive-jarman-b.svg", "forWords-cursive-jarman-a.svg", "forWords-cursive-jarman-g.svg"},
         {"forWords-cursive-jarman-b.svg", "forWords-cursive-jarman-a.svg", "forWords-cursive-jarman-g.svg"}},
        {16, "Ann",
         {"forWords-cursive-jarman-n.svg"},
         {"cursive-jarman--.svg", "forWords-cursive-jarman-n.svg", "forWords-cursive-jarman-n.svg"}},
        // Nothing at all: the placeholder for every letter.
        {17, "robe", {}, {"cursive-swiss--.svg", "cursive-swiss--.svg", "cursive-swiss--.svg", "cursive-swiss--.svg"}},
    };
    for (const FallbackCase& c : cases) {
        useStyle(c.style);
        // exist adds to the set, so without this a row would see the files of the rows before it.
        // The last row, "robe" with nothing on disk, would then find the Swiss letters of the
        // earlier "robe" row instead of the placeholder.
        files.paths.clear();
        exist(c.existing);
        EXPECT_EQ(wordFiles(c.word), c.files) << "style " << c.style << " word " << c.word;
    }
}

// No file is declared at all, not even the placeholder, and the placeholder's path is still the
// answer. Callers therefore get a path and not an empty string in these cases.
TEST_F(WordLettersTest, MissingFilesEndAtThePlaceholder) {
    useStyle(6);
    EXPECT_EQ(FontHelp::svgForWord(CVHelp::lettersOfWord("oboe"), 2), "svg-cursive-zb/cursive-zb--.svg");
    // Whole names are answered untested, then replaced when missing.
    EXPECT_EQ(FontHelp::svgForWord(CVHelp::lettersOfWord("He"), 1), "svg-cursive-zb/cursive-zb--.svg");
    useStyle(5);
    // The e after a capital L has its own whole name in style 5 (after-uppercase), and it ends the
    // same way when that file is missing.
    EXPECT_EQ(FontHelp::svgForWord(CVHelp::lettersOfWord("Le"), 1), "svg-cursive-dn/cursive-dn--.svg");
}

// The variant depends on three things together: the left-handed setting, the letter and the file.
// Each step below changes one of them.
TEST_F(WordLettersTest, LeftHandedVariantWhenItExists) {
    useStyle(5, true);
    // No left-handed file yet: the setting alone must not lead to a missing name, so the normal
    // file stays the answer.
    exist({"forWords-cursive-dn-t-startWord.svg", "forWords-cursive-dn-a.svg"});
    EXPECT_EQ(FontHelp::svgForWord(CVHelp::lettersOfWord("ta"), 0), "svg-cursive-dn/forWords-cursive-dn-t-startWord.svg");
    // The normal file is still in the set, so the variant has to win over it. Its suffix comes
    // last, after startWord.
    exist({"forWords-cursive-dn-t-startWord-leftHanded.svg"});
    EXPECT_EQ(FontHelp::svgForWord(CVHelp::lettersOfWord("ta"), 0),
              "svg-cursive-dn/forWords-cursive-dn-t-startWord-leftHanded.svg");
    // Only the letters of the style's left-handed list take the variant.
    exist({"forWords-cursive-dn-a-leftHanded.svg"});
    EXPECT_EQ(FontHelp::svgForWord(CVHelp::lettersOfWord("ta"), 1), "svg-cursive-dn/forWords-cursive-dn-a.svg");
    // The left-handed t is still on disk, so the normal name below comes from the setting alone.
    // The files declared above also have to survive this second useStyle.
    useStyle(5, false);
    EXPECT_EQ(FontHelp::svgForWord(CVHelp::lettersOfWord("ta"), 0), "svg-cursive-dn/forWords-cursive-dn-t-startWord.svg");
}

// A word may hold characters that mean something in a path. A slash copied into the name would
// point to another folder, so the answer has to stay a single name below the style's folder.
TEST_F(WordLettersTest, UserTextStaysOneFileNameInTheStyleFolder) {
    useStyle(6);
    // Every name counts as existing, so the composed one comes back as it is. Without this the
    // placeholder would replace it and the checks would pass without looking at the user's
    // characters.
    files.everything = true;
    // The last word is a single backslash between two letters once the C++ escape is read.
    for (const char* word : {"a/b", "a..", "..", "a\\b"}) {
        const std::vector<std::string> letters = CVHelp::lettersOfWord(word);
        // Each position is checked, because the special character may sit anywhere: index 1 in
        // "a/b", index 0 in "..".
        for (size_t i = 0; i < letters.size(); ++i) {
            const std::string path = FontHelp::svgForWord(letters, static_cast<int>(i));
            // rfind with position 0 tests for a prefix. It is an ASSERT because the substr below
            // relies on the prefix being there and throws if the path is shorter.
            ASSERT_EQ(path.rfind("svg-cursive-zb/", 0), 0u) << path;
            const std::string name = path.substr(std::string("svg-cursive-zb/").size());
            EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << path;
            // Two dots hold no separator and so pass the check above, yet as a whole name they
            // would mean the parent folder.
            EXPECT_NE(name, "..");
        }
    }
}

}  // namespace
