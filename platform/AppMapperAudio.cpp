/*
 * Answers the sound and recording questions from the language helper and the app model, with a
 * replaceable source for the music flag.
 */
#include <utility>

#include "model/TracingModel.h"
#include "platform/AppMapper.h"
#include "platform/LocalizationHelper.h"

namespace {

// The static is built on first use, and the returned reference lets the setter and the reader
// share one object.
std::function<bool()>& backgroundMusicSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

std::string AppMapper::getLangSuffixForAudio() { return LocalizationHelper::getLangSuffixForDefaultLetterSound(); }

std::string AppMapper::getDescriptionSuffixForAudio() { return TracingModel::shared()->getAudioDescriptionSuffix(); }

bool AppMapper::isBackgroundMusic() {
    const auto& source = backgroundMusicSource();
    return source ? source() : TracingModel::shared()->backgroundMusicOnPages;
}

void AppMapper::setBackgroundMusicSource(std::function<bool()> source) { backgroundMusicSource() = std::move(source); }

// Only 1 allows recording; 0, 2 or a negative value refuses it.
bool AppMapper::isOkToRecord() { return TracingModel::shared()->okToRecord == 1; }

void AppMapper::setOkToRecord(int value) { TracingModel::shared()->okToRecord = value; }
