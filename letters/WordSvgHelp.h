#pragma once

#include <string>
#include <vector>

#include "engine/base/Vector.h"
#include "letters/LetterMetric.h"
#include "letters/WordScreenConstraints.h"

class TracingObject;

// The layout of a word: its measurements, its fit to the screen, the
// positions of its letters with the per-style cursive joins, and the join
// questions that the cursive file choice asks too.
//
// A word comes as tracing objects, one per letter in order (blanks included,
// as objects without strokes), or, with no objects, as the word prepared in
// CVSvgHelp (its letters' models and statistics).
class WordSvgHelp {
public:
    using Objects = engine::Vector<TracingObject*>;

    // --- measurements -----------------------------------------------------------
    static int getSpaceCountInWord(const std::vector<std::string>& letters);
    // The extent of the objects that have strokes, in model units; with the
    // flag each object's x extent is moved by its shift.
    static LetterMetric getWordMinMax(const Objects& objects, bool withShift);
    // x of the last point and largest x of one stroke (model units); 0 outside.
    static float getTracingLastX(TracingObject* object, int strokeIndex);
    static float getTracingMaxX(TracingObject* object, int strokeIndex);

    // --- fit and placement ----------------------------------------------------------
    static WordScreenConstraints screenConstraints(const std::vector<std::string>& letters);
    // Fits the word to the free area (scale into CVScalePos, vertical offset
    // into CVSvgHelp) and places its letters.
    static void updateScaleAndPosition(const std::string& word, const Objects& objects);
    // Places the letters one after the other and centres the row: the
    // letters' offsets into CVSvgHelp::letterOffsets and the objects' shifts.
    static void updateLettersPositionV2(const std::string& word, const Objects& objects);

    // --- capitals that join the next letter --------------------------------------------
    static bool isUpperCaseConnectingHWTLetter(const std::string& letter);
    static bool isUpperCaseConnectingZBLetter(const std::string& letter);
    static const std::vector<std::string>& getDNCapitalThatConnect();
    static bool isACapitalThatConnect(const std::string& letter);
    static bool isACapitalThatConnectAfter(const std::string& letter);

    // --- French cursive ---------------------------------------------------------------
    // The extra room that goes with a letter (punctuation, capitals, digits).
    static float getFrenchSpecialLetterSeparation(const std::string& letter, float separation);
    // The left nudge of a letter, as a fraction of its width (0 outside styles 3 and 4).
    static float getCursiveDecalXFactorForLetter(const std::string& letter, const std::string& previous,
                                                 const std::string& next);

    // --- Jarman cursive joins ---------------------------------------------------------
    static bool isJarmanLetterNeverConnectBeforeAndAfter(const std::string& letter);
    static bool isJarmanLetterCanConnectForwardBottom(const std::string& letter);
    static bool isJarmanLetterNotConnectWithPreviousLetter(const std::string& letter, const std::string& previous);
    static bool isJarmanCursiveLetterJoinTopAfterMandatory(const std::string& letter);
    static bool isJarmanCursiveLetterCanStartTop(const std::string& letter);
    static bool isJarmanStopLetter(const std::string& previous, const std::string& letter);

    // --- Swiss cursive joins -------------------------------------------------------------
    // The stroke whose end is the letter's join point; -1: the general rule.
    static int getSwissCursivePathToConnectIndex(const std::string& letter);
    static bool isSwissCursiveLetterConnectAfterAndNextLetter(const std::string& previous, const std::string& letter);
    // A correction of the join anchor, in model units.
    static float getSwissCursiveLetterSpaceAfterAndLetterAfter(const std::string& previous, const std::string& letter);
    static bool isSwissLetterEndingMiddle(const std::string& letter);
};
