/*
 * Finds the sounds that belong to a word, plays or removes them, and records new ones.
 * updateContext sets the paths and flags that the other methods work on, so it comes first for
 * each word. A recording is armed by requestRecord, started by startRecord and finished by
 * didStopRecord, which has saveRecord move the temporary file to its target, look the files up
 * again and post an event. The recording steps return early while AppMapper::isOkToRecord() is
 * false.
 */
#include "platform/CVAudioRecordHelper.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "platform/AppMapper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"
#include "platform/CVHelpAudio.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"

namespace {

// The file-name form of a word's sounds.
std::string soundNameOf(const std::string& word) {
    // Lookup and saving both depend on this form, so a change here would leave existing recordings
    // under names no longer searched for.
    const std::string name = CVFileHelper::replaceAccents(word);
    return AppMapper::preserveCaseForAudio() ? name : CVHelp::toLower(name);
}

}  // namespace

// A first try only: the path may stay empty here, and later calls to getTmpPath try again.
CVAudioRecordHelper::CVAudioRecordHelper() { getTmpPath(); }

const std::string& CVAudioRecordHelper::getTmpPath() {
    // Fixed once the Java side has named its folder; until then a path
    // would point at the root of the file system.
    if (_tmpPath.empty()) {
        const std::string folder = CVSystemContext::shared()->tmpSoundPath();
        if (!folder.empty())
            _tmpPath = folder + CVFileHelper::folderSeparator() + CVHelpAudio::soundFileForName(_tmpName, false);
    }
    return _tmpPath;
}

void CVAudioRecordHelper::dispatch(const char* eventName) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

// Resets the recording flags, then looks for three files: the bundled sound, the user's recording
// and the description. The suffix and the language suffix apply to the bundled name only.
void CVAudioRecordHelper::updateContext(const std::string& word, const std::string& suffix) {
    _canRequest = true;
    _recording = false;
    _saveAllowed = false;
    _recorderFree = true;
    _suffix = suffix;
    _word = word;

    const std::string name = soundNameOf(word);
    _bundleFile = CVHelpAudio::soundFileForName(name + suffix + AppMapper::getLangSuffixForAudio(), true);
    const std::string bundlePath = CVFileHelper::pathForFileAndInUserDir(_bundleFile, false);
    hasBundleFile = !bundlePath.empty() && CVFileHelper::fileExistAtPath(bundlePath);

    _userPath = CVHelpAudio::userPathForFile(name);
    hasUserFile = CVFileHelper::fileExistAtPath(_userPath);
    // The user's recording hides the bundled sound, so the two flags are never both true after
    // this call.
    if (hasUserFile) hasBundleFile = false;

    _descriptionPath = CVFileHelper::pathForFileAndInUserDir(
        CVHelpAudio::soundFileForName(name + AppMapper::getDescriptionSuffixForAudio(), false), true);
    hasDescriptionFile = CVFileHelper::fileExistAtPath(_descriptionPath);
}

// Arms a recording and returns true only when the recorder is free and no request is pending. It
// does not start the recorder; it only stores whether the result will be a description or the word
// itself.
bool CVAudioRecordHelper::requestRecord(bool description) {
    if (!AppMapper::isOkToRecord()) return false;
    if (_recorderFree && _canRequest) {
        _canRequest = false;
        _isDescription = description;
        // An old temporary file has to go first: saveRecord checks only that the file exists and
        // would take it for the new recording.
        const std::string& tmp = getTmpPath();
        if (!tmp.empty() && CVFileHelper::fileExistAtPath(tmp) && !engine::FileUtils::getInstance()->removeFile(tmp))
            engine::log("\n## CVERROR::CVAudioRecordHelper::requestRecord > !!!!! error when removing cache file");
        return true;
    }
    dispatch(CV_NOTIF_RECORD_HARD_STOP);
    if (_recorderFree) {
        // A second press while armed cancels the armed recording.
        CVSystemContext::shared()->stopRecord();
        _recording = false;
    }
    return false;
}

// Works as a toggle: a call while _recording is set stops the recorder and returns the answer of
// that stop.
bool CVAudioRecordHelper::startRecord() {
    if (!AppMapper::isOkToRecord()) return false;
    if (_recording) {
        const bool answer = CVSystemContext::shared()->stopRecord();
        _recording = false;
        return answer;
    }
    CVSound::shared()->stopAllSounds();
    _recording = true;
    if (!_recorderFree) return false;
    _saveAllowed = false;
    // The recorder counts as busy from here until didStopRecord, or until the failure branch below
    // frees it.
    _recorderFree = false;
    if (CVSystemContext::shared()->record()) return true;
    // No recorder started (no microphone): nothing will stop, so the next
    // request must be free again.
    engine::log("\n## CVERROR::CVAudioRecordHelper::startRecord the recorder did not start");
    _recording = false;
    _recorderFree = true;
    _canRequest = true;
    return false;
}

// Goes straight to the recorder and leaves the flags as they are, unlike startRecord.
bool CVAudioRecordHelper::startRecordingNow() {
    if (!AppMapper::isOkToRecord()) return false;
    return CVSystemContext::shared()->record();
}

// Does not save and does not free the recorder; both happen in didStopRecord.
bool CVAudioRecordHelper::stopRecord() {
    if (!AppMapper::isOkToRecord()) return false;
    const bool answer = CVSystemContext::shared()->stopRecord();
    _recording = false;
    return answer;
}

void CVAudioRecordHelper::forceToStop() {
    if (!AppMapper::isOkToRecord()) return;
    CVSystemContext::shared()->pauseMusic();
    // Lets a later saveRecord through without saving here; _recorderFree is left unchanged.
    _saveAllowed = true;
    _canRequest = true;
    _recording = false;
}

void CVAudioRecordHelper::didStopRecord() {
    if (!AppMapper::isOkToRecord()) return;
    _recorderFree = true;
    _canRequest = true;
    _recording = false;
    // Must be set before the call below, since saveRecord returns at once without it.
    _saveAllowed = true;
    saveRecord();
}

bool CVAudioRecordHelper::saveRecord() {
    if (!AppMapper::isOkToRecord()) return false;
    CVSound::shared()->stopAllSounds();
    if (!_saveAllowed) return false;
    const std::string& tmp = getTmpPath();
    if (tmp.empty() || !CVFileHelper::fileExistAtPath(tmp)) {
        engine::log("\n## CVERROR::CVAudioRecordHelper::saveRecord _tmpSoundFilePath is not here");
        CVHelp::logPath(tmp);
        return false;
    }
    // The move replaces the target only once the new file is complete, so
    // the previous recording is kept when it fails.
    const std::string& target = _isDescription ? _descriptionPath : _userPath;
    // The move comes before updateContext because target refers to a member path that
    // updateContext assigns again.
    const bool saved = !target.empty() && CVFileHelper::moveFile(tmp, target);
    if (!saved) engine::log("\n## CVERROR::CVAudioRecordHelper::saveRecord  when moving tmp sound file");
    // The new lookup precedes the event, so listeners already see the flags of the saved file. It
    // also clears _saveAllowed, so one stop cannot save twice.
    updateContext(_word, "");
    // A failed move posts the same event as a cancelled request or a removed file.
    dispatch(saved ? CV_NOTIF_RECORD_STOP : CV_NOTIF_RECORD_HARD_STOP);
    return saved;
}

void CVAudioRecordHelper::play(const std::string& path, bool fromResources) {
    if (path.empty()) return;
    CVSound::shared()->stopAllSounds();
    if (fromResources) {
        CVSound::shared()->playLong(path, 0.6f, false, false);
    } else {
        CVSound::shared()->playUser3gp(path, 1.0f);
    }
}

void CVAudioRecordHelper::playContextBundleFile() {
    if (hasBundleFile) play(_bundleFile, true);
}

void CVAudioRecordHelper::playContextUserFile() {
    if (hasUserFile) play(_userPath, false);
}

void CVAudioRecordHelper::playContextDescription() {
    if (hasDescriptionFile) play(_descriptionPath, false);
}

void CVAudioRecordHelper::playContextFile() {
    if (hasUserFile) {
        playContextUserFile();
    } else {
        playContextBundleFile();
    }
}

float CVAudioRecordHelper::durationForFile(const std::string& path, bool inUserFolder) {
    // The cast comes before the division to keep the fraction: 2500 gives 2.5.
    return static_cast<float>(CVSystemContext::shared()->durationForFile(path, inUserFolder)) / 1000.0f;
}

// Follows the same preference as playContextFile, the user's recording first, and gives 0 when the
// word has neither sound.
float CVAudioRecordHelper::durationForFileInContext() {
    if (hasUserFile) return durationForFile(_userPath, true);
    if (hasBundleFile) return durationForFile("base/" + _bundleFile, false);
    return 0.0f;
}

bool CVAudioRecordHelper::copyCurrentBaseUserFileTo(const std::string& path) {
    return CVFileHelper::moveFile(_userPath, path);
}

// The path is taken by value, so it stays intact when updateContext assigns the member it came
// from. An empty path or a missing file ends the call without an event.
void CVAudioRecordHelper::removeContextFile(std::string path) {
    if (path.empty() || !CVFileHelper::fileExistAtPath(path)) return;
    engine::FileUtils::getInstance()->removeFile(path);
    // Once the user's recording is gone, this lookup can make the bundled sound available again.
    updateContext(_word, "");
    dispatch(CV_NOTIF_RECORD_HARD_STOP);
}

void CVAudioRecordHelper::removeUserBaseFile() { removeContextFile(_userPath); }

void CVAudioRecordHelper::removeDescriptionFile() { removeContextFile(_descriptionPath); }

bool CVAudioRecordHelper::hasMicrophone() { return CVSystemContext::shared()->hasMicrophone(); }

void CVAudioRecordHelper::stopAllPlay() { CVSound::shared()->stopAllSounds(); }
