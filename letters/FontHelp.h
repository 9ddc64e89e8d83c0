#pragma once

#include <string>
#include <vector>

// Whether a letter model file exists. The default looks the resource path up
// along the resource search paths; tests put a fixed set of files in its place.
class FontHelpFiles {
public:
    virtual ~FontHelpFiles() = default;
    virtual bool exists(const std::string& resourcePath) const;
};

// The model file of a letter, digit, shape or letter of a word in the current
// handwriting style: file-name patterns, left-handed variants, accent folding,
// the joined variants of cursive words and the style's placeholder. Every
// answer reads the current style and the left-handed setting of the model.
class FontHelp {
public:
    // Not owned; nullptr restores the resource search paths.
    static void setFiles(const FontHelpFiles* files);
    static bool modelFileExists(const std::string& resourcePath);

    // --- single letters, digits and shapes ------------------------------------
    // The path the letter's model would have, without any existence test.
    static std::string svgForLetterInTheory(const std::string& letter, int svgType);
    // An existing model: the letter's, else its accent-folded letter's, else
    // the style's placeholder.
    static std::string svgForLetter(const std::string& letter, int svgType);
    // The style's placeholder model "<prefix>--.svg" (not tested).
    static std::string placeholder();

    // --- letters of a word ----------------------------------------------------
    // The model of letters[index]: the joined variant in a cursive style, the
    // single-letter model otherwise. "" for an index outside the word.
    static std::string svgForWord(const std::vector<std::string>& letters, int index);
    // Cursive styles: the builder of the style, the left-handed variant when
    // it exists, the placeholder when the chosen file is missing.
    static std::string svgForWordCursive(const std::vector<std::string>& letters, int index);

    // The per-style builders: a file name without folder.
    static std::string svgForWordFrenchCursive(const std::vector<std::string>& letters, int index);
    static std::string svgForWordDNCursive(const std::vector<std::string>& letters, int index);
    static std::string svgForWordZBCursive(const std::vector<std::string>& letters, int index);
    static std::string svgForWordUKCursive(const std::vector<std::string>& letters, int index);
    static std::string svgForWordHWTCursive(const std::vector<std::string>& letters, int index);
    static std::string svgForWordSwissCursive(const std::vector<std::string>& letters, int index);
    static std::string svgForWordJarmanCursive(const std::vector<std::string>& letters, int index);

    // --- accent folding ---------------------------------------------------------
    static std::string replaceAccentedLetter(const std::string& letter);
    // Keeps é, è, ê, ë, à, â, ô, ù and î; folds the others.
    static std::string replaceAccentedLetterForDNCursive(const std::string& letter);
    // Keeps the small e-letters, ç and most accents; folds capitals of e and a few letters.
    static std::string replaceAccentedLetterForSwissCursive(const std::string& letter);

    // --- letter tests ---------------------------------------------------------
    // The letters that have a left-handed model in the current style (bytes compared).
    static bool isLetterSpecificToLeftHanded(const std::string& letter);
    static bool isLetterA(const std::string& letter);
    static bool isLetterE(const std::string& letter);
    static bool isLetterI(const std::string& letter);
    static bool isLetterO(const std::string& letter);
    static bool isLetterU(const std::string& letter);

    // --- menu factors -----------------------------------------------------------
    // Factor of the thumbnail pen width for the current menu and style.
    static float strokeCoefForSvgMenu();
    // Thumbnail scale factor of the current style, whatever the menu kind.
    static float scaleForMenu(int viewType);
};
