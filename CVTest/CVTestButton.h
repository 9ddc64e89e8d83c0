#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

// Button sample 1: three rows of segmented buttons (pictures, texts, both).
class CVTestButton : public engine::Node {
public:
    static CVTestButton* create();
    bool init() override;

    void testImageOnly();
    void testTextOnly();
    void testTextImage();

    const engine::Size& getButtonArea() const { return _buttonArea; }

private:
    // A white rectangle of the button area, flush with the right edge in
    // the `rowsUp`-th of three even slots of the harness's free area (from
    // the bottom), holding the button.
    void addRow(int rowsUp, engine::Node* button, int z);

    engine::Size _buttonArea;
};

// Button sample 2: one button of every factory of the toolkit's button, in a column.
class CVTestButton2 : public engine::Node {
public:
    static CVTestButton2* create();
    bool init() override;
};

// Button sample 3: an empty page of the visible size.
class CVTestButton3 : public engine::Node {
public:
    static CVTestButton3* create();
    bool init() override;
};
