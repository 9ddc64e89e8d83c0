#pragma once

#include <string>

#include "toolkit/CVViewNode.h"

// A small modal panel with a title, a message and one button that closes it.
// Without a gate the message and button exist when create returns; with a
// gate they appear once it is answered.
class CVAlertNode : public CVViewNode {
public:
    static constexpr int kMessageLabelTag = 12;

    static CVAlertNode* create(const std::string& title, const std::string& dismissString,
                               const std::string& message, bool gate);
    bool initAlert(const std::string& title, const std::string& dismissString, const std::string& message,
                   bool gate);

    // Draws (or draws again, without duplicates) the buttons and the message
    // into the content sprite; nothing without one. The app redraws an alert
    // that is up when it comes back to the foreground.
    virtual void loadSelf();
    void onCVEnter() override;

    const std::string& getMessage() const { return _message; }
    engine::Label* getMessageLabel() const;

protected:
    std::string _message;
};

// An alert with a second ("yes") button; the no button is the titled dismiss
// button. hasSuccess tells the delegate whether the yes button closed it.
class CVYesNoNode : public CVAlertNode {
public:
    static constexpr int kYesButtonTag = 11010011;

    static CVYesNoNode* create(const std::string& title, const std::string& noText, const std::string& yesText,
                               const std::string& message, bool gate);
    bool initYesNo(const std::string& title, const std::string& noText, const std::string& yesText,
                   const std::string& message, bool gate);

    void loadSelf() override;
    void onCVEnter() override;
    void hitYes();
    bool hasSuccess() const { return _success; }
    const std::string& getYesText() const { return _yesText; }

protected:
    bool _success = false;
    std::string _yesText;
};

// The "Rate the App" question of the home screen, behind the parental gate.
class CVRateAlert : public CVYesNoNode {
public:
    static CVRateAlert* create();
    bool init() override;
};
