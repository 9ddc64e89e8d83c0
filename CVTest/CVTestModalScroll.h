#pragma once

#include "toolkit/CVModalNode.h"

// A modal host whose main view is a four-row sample table.
class CVTestModalScroll : public CVModalNode {
public:
    static CVTestModalScroll* create(const engine::Size& size);
    bool initTest(const engine::Size& size);
};

// A modal host showing the app's settings page over the live settings file
// (created from the defaults on first use).
class CVTestSettingsScroll : public CVModalNode {
public:
    static CVTestSettingsScroll* create(const engine::Size& size);
    bool initTest(const engine::Size& size);
    void loadSelf();

    // The live settings file, copied from the shipped defaults when missing;
    // false (logged) when neither exists.
    static bool prepareLiveSettings();

private:
    engine::Size _size;
};
