#include <utility>

#include "platform/AppMapper.h"
#include "platform/LocalizationHelper.h"

namespace {

std::function<bool()>& backgroundMusicSource() {
    static std::function<bool()> source;
    return source;
}

// Nothing is allowed before the first answer to the permission request.
int gOkToRecord = 0;

}  // namespace

std::string AppMapper::getLangSuffixForAudio() { return LocalizationHelper::getLangSuffixForDefaultLetterSound(); }

std::string AppMapper::getDescriptionSuffixForAudio() { return "_description"; }

bool AppMapper::isBackgroundMusic() {
    const auto& source = backgroundMusicSource();
    return source ? source() : true;
}

void AppMapper::setBackgroundMusicSource(std::function<bool()> source) { backgroundMusicSource() = std::move(source); }

bool AppMapper::isOkToRecord() { return gOkToRecord == 1; }

void AppMapper::setOkToRecord(int value) { gOkToRecord = value; }
