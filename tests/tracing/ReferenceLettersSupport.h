#pragma once

// Reference-letter models of the current style written into the scratch
// folder, each a single straight stroke from its top to its bottom.
#include <string>

#include "letters/FontHelp.h"
#include "model/ModelTypes.h"
#include "tests/letters/LayoutTestSupport.h"

class ReferenceLettersTest : public ScreenLayoutTest {
protected:
    // Only the scratch models: none of the app's own.
    void SetUp() override {
        ScreenLayoutTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(scratch.string());
    }

    // A vertical stroke at x from y top down to y bottom (model units, y down).
    void writeLetter(const std::string& letter, float top, float bottom, float x = 200) {
        writeModel(FontHelp::svgForLetterInTheory(letter, PX_SvgType_Letter), {{{x, top}, {x, bottom}}});
    }
    // A horizontal stroke from x left to x right at height y.
    void writeWideLetter(const std::string& letter, float left, float right, float y = 250) {
        writeModel(FontHelp::svgForLetterInTheory(letter, PX_SvgType_Letter), {{{left, y}, {right, y}}});
    }
};
