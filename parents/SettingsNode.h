#pragma once

#include "parents/CVSettingsScrollNode.h"
#include "toolkit/CVModalNode.h"

// The "Main Settings" modal: the live settings file of the current user on a
// settings page of the schema "CVSettings" (gated when "ChildLockSettings"
// is on), and the reset of the five-step parameters after a confirmation.
class SettingsNode : public CVModalNode, public CVSettingsDelegate, public CVViewNodeDelegate {
public:
    static constexpr int kResetAlertTag = 19810001;
    static constexpr const char* kCurrentSettingsFile = "CVSettingsCurrent.plist";

    static SettingsNode* create(const engine::Size& size);
    bool initSettings(const engine::Size& size);

    void loadSelf();
    void settingsCellTouched(CVSettingsScrollNode* page, CVSpecifier* specifier) override;
    void dismissByViewNode(engine::Node* node) override;
    // Rewrites the five-step keys of the live settings with their defaults; the other keys stay.
    void doResetSteps();
    void onCVEnter() override;

    CVSettingsScrollNode* getPage() const { return _page; }

private:
    CVSettingsScrollNode* _page = nullptr;  // held by the navigation stack
};
