/*
 * Turns sound names into file paths and passes them to CVSystemContext, which calls the Java side.
 * Only the background music leaves state here: its name, its file and a playing flag, which
 * decides whether a stop, pause or resume reaches Java at all. Stopping and pausing both clear the
 * flag but keep the file, so a resume can follow either. Effects and long sounds go through
 * without touching that state.
 */
#include "platform/CVSound.h"

#include "engine/base/Log.h"
#include "platform/AppMapper.h"
#include "platform/CVDevice.h"
#include "platform/CVHelp.h"
#include "platform/CVSystemContext.h"

namespace {

// Recordings live in the user folder; every other sound is a resource under "base/".
bool isInUserFolder(const std::string& path) {
    const std::string root = CVDevice::shared()->getUserRoot();
    // An empty root would be "contained" in every path.
    return !root.empty() && CVHelp::stringContains(path, root);
}

}  // namespace

void CVSound::preloadAndPlayBackgroundMusic(const std::string& name, float volume) {
    if (!AppMapper::isBackgroundMusic()) return;
    if (name.empty()) {
        engine::log("Error: name is empty");
        return;
    }
    // Another music playing is replaced by the Java player itself.
    if (_musicPlaying && CVHelp::stringEquals(name, _musicName)) {
        CVSystemContext::shared()->stopMusic();
        _musicPlaying = false;
    }
    _musicName = name;
    _musicFile = engine::format("base/background/%s.3gp", name.c_str());
    CVSystemContext::shared()->playSound(_musicFile, volume, false, true);
    _musicPlaying = true;  // whatever the Java side answered
}

void CVSound::stopBackground() {
    if (!_musicPlaying) return;
    CVSystemContext::shared()->stopMusic();
    _musicPlaying = false;
}

void CVSound::pauseBackgroundMusic() {
    if (!_musicPlaying) return;
    CVSystemContext::shared()->pauseMusic();
    _musicPlaying = false;
}

void CVSound::resumeBackgroundMusic() {
    if (!AppMapper::isBackgroundMusic() || _musicPlaying || _musicFile.empty()) return;
    CVSystemContext::shared()->resumeMusic();
    _musicPlaying = true;
}

void CVSound::stopAllSounds() { stopBackground(); }

bool CVSound::stopAllEffects() { return CVSystemContext::shared()->stopPlayer(); }

bool CVSound::playLong(const std::string& path, float volume, bool addExtension, bool flag) {
    // With the extension asked for, "words/cat" becomes "base/words/cat.3gp". A path in the user
    // folder gets no prefix but still takes the extension.
    std::string fullPath = isInUserFolder(path) ? path : "base/" + path;
    if (addExtension) fullPath += ".3gp";
    // The flag ends here: playSound leaves its third parameter unnamed and unused. The last
    // argument asks for no loop.
    return CVSystemContext::shared()->playSound(fullPath, volume, flag, false);
}

bool CVSound::playUser3gp(const std::string& path, float volume) {
    return CVSystemContext::shared()->playSound(path, volume, false, false);
}

std::string CVSound::effectFile(const std::string& name) {
    return engine::format("base/pool/%s%s", name.c_str(), ".3gp");
}

void CVSound::preloadEffect(const std::string& name) { CVSystemContext::shared()->loadPoolSound(effectFile(name), name); }

void CVSound::preloadEffects(const std::vector<std::string>& names) {
    for (const std::string& name : names) preloadEffect(name);
}

int CVSound::playEffect(const std::string& name, float volume, float rate) {
    // Sends the same path and key as preloadEffect. Java's answer is dropped, so the 0 below says
    // nothing about success.
    CVSystemContext::shared()->playPool(effectFile(name), name, volume, rate);
    return 0;
}

std::string CVSound::extForSystem(bool) { return ".3gp"; }

void CVSound::unloadElement(const std::string&) {}

void CVSound::unload3gp(const std::string&) {}

// Forgets the music without telling Java to stop it. With the file empty, resumeBackgroundMusic
// does nothing until a music is started again.
void CVSound::resetMusicState() {
    _musicName.clear();
    _musicFile.clear();
    _musicPlaying = false;
}
