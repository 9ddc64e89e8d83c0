#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaValue.h"

class DesktopJavaSide;

// The methods of the app's Java class org.vexa.tools.CVAudio on a desktop:
// looping music, one long-sound player and a pool of short effects through
// SDL2_mixer, and voice recording through SDL2 audio capture into a WAV file.
// The mixer opens on the first call; without an audio device every playing
// call answers as without a player (false, nothing played). Sound names
// ending ".3gp" that do not exist fall back to ".wav", then ".ogg".
// One instance per process; engine thread only (the capture callback runs on
// SDL's audio thread and only fills the capture buffer).
class DesktopAudio {
public:
    using Handler = std::function<engine::JavaValue(const std::vector<engine::JavaValue>& args)>;
    using Registrar = std::function<void(const std::string& className, const std::string& methodName,
                                         const std::string& signature, Handler handler)>;
    // Stands in for the capture device (tests): called at stopRecord, the
    // samples it gives (16-bit mono at kCaptureRate) are the recording.
    using CaptureSource = std::function<std::vector<int16_t>()>;

    // The file the recorder writes in the temporary folder, as the native side expects it.
    static constexpr const char* kTmpSoundFile = "tmpSound.3gp";
    static constexpr int kCaptureRate = 16000;
    // Longest recording kept; later samples are dropped.
    static constexpr int kMaxRecordSeconds = 600;

    DesktopAudio();
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    // Relative sound paths ("base/pool/fail.3gp") are read from the resource
    // folder ("": the file utilities' resource root), relative user-folder
    // paths of durationForFile from the user folder.
    void setResourceRoot(const std::string& folder);
    void setUserFolder(const std::string& folder);
    // The folder of the temporary recording ("": the system's temporary folder).
    void setTmpFolder(const std::string& folder);
    // Runs on the engine thread (engine::EngineQueue) after each stopped recording.
    void setDidStopRecord(std::function<void()> callback);
    void setCaptureSource(CaptureSource source);

    // True once SDL audio and the mixer are open (tried once, at the first call).
    bool hasPlayer();

    bool playMusic(const std::string& path, float volume);
    // Resumes paused music, or starts again the music last played after a stop.
    bool resumeMusic();
    bool pauseMusic();
    bool stopMusic();
    // Looping sounds are the music; the others go to the long-sound player,
    // which plays one sound at a time.
    bool playSound(const std::string& path, float volume, bool loop);
    bool stopPlayer();
    bool loadPoolSound(const std::string& path, const std::string& name);
    // The effect of that name (loaded from the path when new) at a playback
    // rate in 0.5 .. 2 (resampled in steps of 0.05).
    bool playPool(const std::string& path, const std::string& name, float volume, float rate);
    bool stopAllSounds();

    // The temporary folder, without a trailing separator, created when missing.
    std::string tmpSoundPath() const;
    bool hasMicrophone();
    bool record();
    // Writes the recording to tmpSoundPath()/kTmpSoundFile and reports the stop.
    bool stopRecord();
    bool isRecording() const;
    // Milliseconds of sound in the file; 0 when it cannot be measured.
    int durationForFile(const std::string& path, bool inUserFolder);

    // The file a sound path names, "" when there is none.
    std::string resolve(const std::string& path, bool inUserFolder = false) const;

    // Milliseconds of sound of a WAV file from its header; -1 when it is no WAV.
    static int wavDurationMs(const std::string& path);
    // A 16-bit PCM WAV file; the old file is replaced only once the new one is written.
    static bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
                         int channels);

    // Hands every CVAudio method, with its signature, to the registrar.
    void registerInto(const Registrar& add);

private:
    struct Impl;
    bool openPlayer();
    bool openSdlAudio();
    // Says once that there is no sound device; the app goes on silently.
    void reportNoDevice();

    std::unique_ptr<Impl> _impl;
};

// Registers the CVAudio methods of `audio` into the desktop Java side: sounds
// from the side's resource folder, the temporary recording in
// <writable>/tmp, stops reported through the side's didStopRecord native.
// The audio object must outlive the registration.
void registerDesktopAudio(DesktopJavaSide& side, DesktopAudio& audio);
