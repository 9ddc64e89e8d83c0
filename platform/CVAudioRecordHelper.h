#pragma once

#include <string>

#include "platform/CVSingleton.h"

// Engine custom events of the recorder (no user data, delivered at once).
// A recording was saved and the context refreshed:
inline constexpr const char* CV_NOTIF_RECORD_STOP = "CV_NOTIF_RECORD_STOP";
// A recording was cancelled, could not be saved, or was deleted:
inline constexpr const char* CV_NOTIF_RECORD_HARD_STOP = "CV_NOTIF_RECORD_HARD_STOP";

// The record-and-play context of the one word or letter being edited or
// spoken: its resource sound, the user's recording and the description
// recording, which of them exist, and the Java recorder that makes new
// recordings. The recorder operations do nothing (false) unless recording
// is allowed (AppMapper::isOkToRecord).
class CVAudioRecordHelper : public CVSingleton<CVAudioRecordHelper> {
public:
    // Makes the word the context and resets the recorder state.
    void updateContext(const std::string& word, const std::string& suffix);

    // The record button was pressed: true when a new recording is armed.
    bool requestRecord(bool description);
    // Starts the Java recorder, or stops it when it runs. A recorder that does
    // not start answers false and leaves the context free for a new request.
    bool startRecord();
    bool startRecordingNow();
    bool stopRecord();
    // A record control leaves the screen: the next request is accepted and a
    // recording still running is saved when the Java side reports its stop.
    void forceToStop();
    // The Java recorder stopped (cppDidStopRecord): saves the recording.
    void didStopRecord();
    // Moves the temporary recording in place of the user or description
    // recording; the previous one stays when the move fails. True when saved.
    bool saveRecord();

    // Stops every sound, then plays the resource sound "base/" + path at 0.6
    // or the file at its full path at 1.
    void play(const std::string& path, bool fromResources);
    void playContextBundleFile();
    void playContextUserFile();
    void playContextDescription();
    // The user recording, else the resource sound.
    void playContextFile();

    // Seconds.
    float durationForFile(const std::string& path, bool inUserFolder);
    float durationForFileInContext();
    // Moves the user recording to the path.
    bool copyCurrentBaseUserFileTo(const std::string& path);
    void removeUserBaseFile();
    void removeDescriptionFile();
    bool hasMicrophone();
    void stopAllPlay();

    // Java's temporary folder + separator + "tmpSound.3gp"; "" while the
    // Java side names no folder.
    const std::string& getTmpPath();
    const std::string& getWord() const { return _word; }
    const std::string& getSuffix() const { return _suffix; }
    const std::string& getBundleFile() const { return _bundleFile; }
    const std::string& getUserPath() const { return _userPath; }
    const std::string& getDescriptionPath() const { return _descriptionPath; }
    bool canRequest() const { return _canRequest; }
    bool isRecording() const { return _recording; }
    bool isSaveAllowed() const { return _saveAllowed; }
    bool isRecorderFree() const { return _recorderFree; }
    bool isDescription() const { return _isDescription; }

    // Read directly by the record-and-play controls.
    bool hasUserFile = false;
    bool hasBundleFile = false;  // false whenever the user recording exists
    bool hasDescriptionFile = false;

private:
    friend class CVSingleton<CVAudioRecordHelper>;
    CVAudioRecordHelper();

    static void dispatch(const char* eventName);
    void removeContextFile(std::string path);

    std::string _tmpName = "tmpSound";
    std::string _tmpPath;
    bool _canRequest = true;
    bool _recording = false;
    bool _saveAllowed = false;
    bool _recorderFree = true;
    bool _isDescription = false;
    std::string _word;
    std::string _bundleFile;
    std::string _userPath;
    std::string _descriptionPath;
    std::string _suffix;
};
