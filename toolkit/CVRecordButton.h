#pragma once

#include <string>

#include "toolkit/CVButton.h"

// Told when a record button's countdown has ended: recording starts now.
class CVRecordButtonDelegate {
public:
    virtual void buttonStartRecordNow() = 0;

protected:
    ~CVRecordButtonDelegate() = default;
};

// The record button of an audio control: "Record", then a countdown "1",
// "2", "3" with a beep, then "Stop Recording" with a pulsing tint while
// recording.
class CVRecordButton : public CVButton {
public:
    static constexpr int kCountdownActionTag = 11150010;
    static constexpr const char* kRecordPicture = "cvui/recordIcon.png";
    static constexpr const char* kStopPicture = "cvui/stopIcon.png";
    static constexpr const char* kBeepEffect = "recordbeeplong";

    static CVRecordButton* create(const engine::Size& size);
    bool initRecordButton(const engine::Size& size);

    // Plays the beep and sets the title.
    void setLabelString(const std::string& text);
    // The countdown: the recorder starts 3.2 s later.
    void prepareRecord();
    // Tells the delegate and shows the recording look.
    void startRecordingNow();
    // Stops the countdown or the pulse and shows the normal look.
    void forceNormalButtonState();

    const std::string& getRecordTitle() const { return _recordTitle; }
    const std::string& getStopTitle() const { return _stopTitle; }

    // Set by the owning control while the recorder runs.
    bool recording = false;
    // Assigned by the owning control; not retained.
    CVRecordButtonDelegate* delegate = nullptr;

private:
    std::string _recordTitle;
    std::string _stopTitle;
};
