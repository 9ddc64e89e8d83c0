#pragma once

#include <string>
#include <vector>

#include "tools/letters/Geometry.h"
#include "tools/letters/LetterShapes.h"
#include "tools/letters/Styles.h"

namespace letters {

// One model file of a folder: its file name and its strokes on the canvas.
struct ModelFile {
    std::string name;
    Strokes strokes;
};

// Every model file of one style folder: single letters, capitals, digits, signs and the placeholder,
// their left-handed and loopless forms, and the joined forms that the word-letter choice looks for.
class ModelSet {
public:
    ModelSet(const LetterShapes& shapes, const Style& style) : shapes_(shapes), style_(style) {}

    std::vector<ModelFile> build() const;

    // The canvas strokes of a single letter model of this style (empty for an unknown letter).
    Strokes single(const std::string& letter, bool leftHanded = false, bool loopless = false) const;
    // The canvas strokes of the joined form used inside words; startOfWord drops the entry stroke.
    Strokes joinedForm(const std::string& letter, bool startOfWord, bool leftHanded = false,
                       bool loopless = false) const;

private:
    Strokes toCanvas(const Strokes& fontStrokes, bool fromScript) const;
    void addLetterFiles(std::vector<ModelFile>& out, const std::string& letter) const;
    void addWordFiles(std::vector<ModelFile>& out, const std::string& letter) const;
    void addWholeNameFiles(std::vector<ModelFile>& out) const;
    bool leftHandedIn(const std::string& letter) const;

    const LetterShapes& shapes_;
    const Style& style_;
};

}  // namespace letters
