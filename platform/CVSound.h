#pragma once

#include <string>
#include <vector>

#include "platform/CVSingleton.h"

// All sound of the app, played by the Java side: the looping background
// music, single long sounds (spoken letters and words, jingles, recordings)
// and short effects of the Java sound pool. It remembers whether music is
// playing so that pausing, resuming and stopping are cheap and idempotent.
class CVSound : public CVSingleton<CVSound> {
public:
    // Starts "base/background/<name>.3gp" in a loop, when the background-music
    // setting is on. The same music playing already is started again.
    void preloadAndPlayBackgroundMusic(const std::string& name, float volume);
    void stopBackground();
    void pauseBackgroundMusic();
    // Only with the setting on, music not playing and a music chosen before.
    void resumeBackgroundMusic();
    // Stops the music only.
    void stopAllSounds();
    // Stops the Java long-sound player.
    bool stopAllEffects();

    // Plays once "base/" + path (a path inside the user folder as it is),
    // with ".3gp" appended when asked. The flag is handed through.
    bool playLong(const std::string& path, float volume, bool addExtension, bool flag);
    // Plays a file by its full path once.
    bool playUser3gp(const std::string& path, float volume);

    // "base/pool/<name>.3gp"
    static std::string effectFile(const std::string& name);
    // The pool is keyed by the effect name.
    void preloadEffect(const std::string& name);
    void preloadEffects(const std::vector<std::string>& names);
    int playEffect(const std::string& name, float volume, float rate);
    static std::string extForSystem(bool flag);
    // Sounds are never unloaded.
    void unloadElement(const std::string& name);
    void unload3gp(const std::string& name);

    const std::string& getMusicName() const { return _musicName; }
    const std::string& getMusicFile() const { return _musicFile; }
    bool isMusicPlaying() const { return _musicPlaying; }
    // Back to no music chosen (tests).
    void resetMusicState();

private:
    friend class CVSingleton<CVSound>;
    CVSound() = default;

    std::string _musicName;
    std::string _musicFile;
    bool _musicPlaying = false;
};
