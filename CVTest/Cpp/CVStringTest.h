#pragma once

#include <string>

// The three accented texts the string checks use.
extern const char* const testU1;  // "ù" precomposed (U+00F9)
extern const char* const testU2;  // "u" and the combining grave accent (U+0075 U+0300)
extern const char* const testU3;  // "Ù" precomposed (U+00D9)

// A self-test of the UTF-8 string functions of CVStr: each check that fails
// writes one log line ("<file> function:<name> line:<n>") and the run goes on.
class CVStringTest {
public:
    static void doAll();
    static void testBasic();
    static void doLetterOfWordStringTest();

    // The letter-splitting check of one word: exactly ten letters (blanks and
    // punctuation count); fails once otherwise.
    static void checkTenLetters(const std::string& word, const char* function, int line);
};
