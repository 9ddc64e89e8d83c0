#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "toolkit/CVRecordButton.h"

namespace engine {
class EventListenerCustom;
}
class CVAudioControl;
class CVButton;

// The kind of recording an audio control handles.
enum CV_Audio_File_Type : int {
    // The context's sound: the user's recording, which replaces the resource sound.
    CV_Audio_File_Type_Sound = 0,
    // The context's description recording.
    CV_Audio_File_Type_Description = 1,
};

// Told that a new recording of this control has been saved.
class CVAudioControlDelegate {
public:
    virtual void newRecordByAudioControl(CVAudioControl* control) = 0;

protected:
    ~CVAudioControlDelegate() = default;
};

// Records, plays and deletes (or reverts) one recording of the current
// record-and-play context (CVAudioRecordHelper): a record button at the top
// left, a "Delete" or "Revert to Default" button at the top right and a play
// button at the bottom left; a message instead when recording is not
// possible. It follows the context's flags and its two recorder events.
class CVAudioControl : public engine::Node, public CVRecordButtonDelegate {
public:
    static constexpr int kMessageTag = 110;
    static constexpr int kSettingsButtonTag = 100;
    // The alert on the running scene when the recorder does not start.
    static constexpr int kFailureAlertTag = 7110;
    static constexpr int kFailureAlertZ = 6000;
    static constexpr const char* kRecordFailedKey = "The recording could not start: no microphone answered.";
    static constexpr int kMessageZOrder = 100;
    static constexpr int kButtonZOrder = 10;
    static constexpr const char* kPlayPicture = "cvui/playIcon.png";

    ~CVAudioControl() override;

    static CVAudioControl* create(const std::string& name, int kind, const engine::Size& size);
    bool initAudioControl(const std::string& name, int kind, const engine::Size& size);

    void build();
    void updateState();
    void hitRecordButton();
    void play();
    void deleteOrRevert();
    void doRecordStopFromListener();
    void resetRecordButtonState();
    void buttonStartRecordNow() override;
    void showRecordFailure();

    void onExit() override;

    // Assigned by the creating screen; not retained.
    CVAudioControlDelegate* delegate = nullptr;

    int getKind() const { return _kind; }
    bool isNoDefault() const { return _noDefault != 0; }
    CVRecordButton* getRecordButton() const { return _recordButton; }
    CVButton* getPlayButton() const { return _playButton; }
    CVButton* getThirdButton() const { return _thirdButton; }

private:
    void addMessage(const std::string& key);
    void removeListeners();

    int _noDefault = 0;
    int _kind = CV_Audio_File_Type_Sound;
    engine::Size _size;
    std::string _word;  // the word whose sounds are recorded and played
    bool _recordsDescription = false;
    std::string _playTitle;
    std::string _revertTitle;
    std::string _deleteTitle;
    engine::EventListenerCustom* _stopListener = nullptr;
    engine::EventListenerCustom* _hardStopListener = nullptr;
    CVRecordButton* _recordButton = nullptr;
    CVButton* _playButton = nullptr;
    CVButton* _thirdButton = nullptr;
};
