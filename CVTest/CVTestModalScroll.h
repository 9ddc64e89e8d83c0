#pragma once

#include "parents/CVSettingsScrollNode.h"
#include "toolkit/CVModalNode.h"

// A modal host whose main view is a four-row sample table.
class CVTestModalScroll : public CVModalNode {
public:
    static CVTestModalScroll* create(const engine::Size& size);
    bool initTest(const engine::Size& size);
};

// A modal host showing the app's settings page over the live settings file
// (created from the defaults on first use).
class CVTestSettingsScroll : public CVModalNode, public CVSettingsDelegate {
public:
    static CVTestSettingsScroll* create(const engine::Size& size);
    bool initTest(const engine::Size& size);
    void loadSelf();
    void settingsCellTouched(CVSettingsScrollNode* /*page*/, CVSpecifier* /*specifier*/) override {}
    CVSettingsScrollNode* getPage() const { return _page; }

    // The live settings file, copied from the shipped defaults when missing;
    // false (logged) when neither exists.
    static bool prepareLiveSettings();

private:
    engine::Size _size;
    CVSettingsScrollNode* _page = nullptr;  // not owned
};
