#pragma once

#include <initializer_list>
#include <string>

#include "platform/CVHelp.h"

// Membership of a letter in a fixed list of letters, as the letter rules test it.
namespace LetterLists {

// Text equality (NFC forms) with one of the letters.
inline bool isAmong(const std::string& letter, std::initializer_list<const char*> letters) {
    for (const char* candidate : letters) {
        if (CVHelp::stringEquals(letter, candidate)) return true;
    }
    return false;
}

// Byte equality with one of the letters.
inline bool isAmongBytes(const std::string& letter, std::initializer_list<const char*> letters) {
    for (const char* candidate : letters) {
        if (letter == candidate) return true;
    }
    return false;
}

}  // namespace LetterLists
