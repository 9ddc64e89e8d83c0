#pragma once

#include <string>

// File names and paths of the sounds of words and letters: the resource sound
// under "element/", the user's recording and the description recording in the
// user folder. Names go through the file-name form of CVFileHelper::replaceAccents.
class CVHelpAudio {
public:
    // ["element/"] + file-name form + ".3gp"
    static std::string soundFileForName(const std::string& name, bool inBundle);
    // The recording in the user folder.
    static std::string userPathForFile(const std::string& name);
    // The resource sound's full path when it exists, else "".
    static std::string bundlePathForFile(const std::string& name);
    // Only "3gp", case included.
    static bool isValidAudioExtension(const std::string& extension);
    static bool isUserSoundForWord(const std::string& word);
    // The user recording when it exists; else, with the bundle, the resource
    // sound of the current language ("" when missing).
    static std::string getSoundPathForWord(const std::string& word, bool withBundle);
};
