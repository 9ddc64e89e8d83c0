/*
 * Turns a word into a sound path: soundFileForName builds the name, two path methods place it in
 * the user folder or the resources, and getSoundPathForWord tries the user's recording first.
 */
#include "platform/CVHelpAudio.h"

#include "platform/AppMapper.h"
#include "platform/CVFileHelper.h"
#include "platform/CVHelp.h"

std::string CVHelpAudio::soundFileForName(const std::string& name, bool inBundle) {
    return std::string(inBundle ? "element/" : "") + CVFileHelper::replaceAccents(name) + ".3gp";
}

std::string CVHelpAudio::userPathForFile(const std::string& name) {
    return CVFileHelper::pathForFileAndInUserDir(soundFileForName(name, false), true);
}

std::string CVHelpAudio::bundlePathForFile(const std::string& name) {
    const std::string path = CVFileHelper::pathForFileAndInUserDir(soundFileForName(name, true), false);
    // An unresolved name and a path without a file both end as "".
    return !path.empty() && CVFileHelper::fileExistAtPath(path) ? path : "";
}

bool CVHelpAudio::isValidAudioExtension(const std::string& extension) {
    return CVHelp::stringEquals(extension, "3gp");
}

bool CVHelpAudio::isUserSoundForWord(const std::string& word) {
    return CVFileHelper::fileExistAtPath(userPathForFile(word));
}

std::string CVHelpAudio::getSoundPathForWord(const std::string& word, bool withBundle) {
    if (isUserSoundForWord(word)) return userPathForFile(word);
    // The language suffix goes into the resource name only; a user recording is looked up by the
    // bare word.
    if (withBundle) return bundlePathForFile(word + AppMapper::getLangSuffixForAudio());
    return "";
}
