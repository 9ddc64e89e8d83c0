// Handwriting styles and menu kinds: plain answers from the style table and
// the current menu kind.
#include <initializer_list>

#include "engine/base/Log.h"
#include "model/FontStyleTable.h"
#include "model/TracingModel.h"
#include "platform/CVFileHelper.h"

namespace {

// Plain linear search, so a style that is not in the list gives false. The menu of predicates
// below relies on that: a new style code answers false in each of them until it is added to their
// lists.
bool styleIn(int style, std::initializer_list<int> codes) {
    for (int code : codes) {
        if (code == style) return true;
    }
    return false;
}

}  // namespace

// A style without a table row falls back to "svg", the same folder addFontSvgPath uses for forms,
// and unlike the prefix lookup nothing is logged.
std::string TracingModel::svgCurrentFontSubDirectory() const {
    const FontStyleInfo* info = FontStyleTable::find(fontStyle);
    return info ? info->folder : "svg";
}

std::string TracingModel::getFontStylePrefix(const std::string& letter) const {
    const FontStyleInfo* info = FontStyleTable::find(fontStyle);
    if (!info) {
        engine::log("CVError::TracingModel::getFontStylePrefix fontStyle(%i) not recognized ", fontStyle);
        return "dn";
    }
    // The no-loop French style mixes two sets of files: letters the table lists as no-loop letters
    // take this prefix, and the rest fall through to the prefix of the style's own row.
    if (fontStyle == PX_FontStyle_CursiveFRNoLoop && FontStyleTable::isNoLoopLetter(letter)) {
        return "cursive-sans-boucle";
    }
    return info->prefix;
}

std::string TracingModel::getFontStyleString(bool withLoopsName) const {
    const FontStyleInfo* info = FontStyleTable::find(fontStyle);
    if (!info) {
        engine::log("CVError::TracingModel::getFontStyleString fontStyle(%i) not recognized ", fontStyle);
        return "DN";
    }
    // With withLoopsName the no-loop style answers under this name instead of its row's
    // styleString; the flag changes nothing for other styles.
    if (fontStyle == PX_FontStyle_CursiveFRNoLoop && withLoopsName) return "FRENCH-CURSIVE";
    return info->styleString;
}

// Looks up the style passed in, not the current fontStyle, so it can describe a style that is not
// in use.
std::string TracingModel::fontDebugString(PX_FontStyle style) const {
    const FontStyleInfo* info = FontStyleTable::find(style);
    return info ? info->shortCode : "er";
}

// The order matters: setFontStyle takes the first code, 3, for a style that is not listed here.
std::vector<int> TracingModel::getAvailableFontCodes() const { return {3, 4, 5, 6, 10, 11, 16, 17}; }

std::vector<int> TracingModel::getAvailableLangCodes() const {
    return {PX_Language_English, PX_Language_French};
}

std::string TracingModel::addFontSvgPath(const std::string& fileName, PX_SvgType type) const {
    // Forms do not depend on the handwriting style, so they come from "svg" whatever fontStyle is;
    // words and letters follow the current style's folder.
    const std::string folder = type == PX_SvgType_Form ? "svg" : svgCurrentFontSubDirectory();
    // The path is folder "/" name; the file-name form applies to the name, the
    // folder names being plain ASCII already.
    return folder + "/" + CVFileHelper::replaceAccents(fileName);
}

bool TracingModel::isCursive() const {
    const FontStyleInfo* info = FontStyleTable::find(fontStyle);
    return info && info->cursive;
}

bool TracingModel::isFrenchCursive() const { return styleIn(fontStyle, {3, 4}); }
bool TracingModel::isDNorZBCursive() const { return styleIn(fontStyle, {5, 6}); }
bool TracingModel::isSwissRomandyCursive() const { return fontStyle == PX_FontStyle_CursiveSwiss; }
// Overlaps the other groups: 5 and 6 are also in isDNorZBCursive, while the French cursive codes 3
// and 4 are left out.
bool TracingModel::useNewFontLayoutAlgo() const { return styleIn(fontStyle, {5, 6, 9, 10, 11, 16, 17}); }
bool TracingModel::isAustralianPrint() const { return styleIn(fontStyle, {12, 13, 15}); }
bool TracingModel::isStyleZBBased() const { return styleIn(fontStyle, {0, 14}); }
bool TracingModel::isJapaneseFont() const { return fontStyle == PX_FontStyle_JP; }

// Numbers, lower and upper case menus have no type of their own and end as Letter. The Android
// menu gives Form, because isFormMenu covers it.
PX_SvgType TracingModel::getSvgType() const {
    if (isFormMenu()) return PX_SvgType_Form;
    if (isWordsMenu()) return PX_SvgType_Word;
    return PX_SvgType_Letter;
}

// Counts the Android menu as a form menu; isFormOnlyMenu is the test that tells the two apart.
bool TracingModel::isFormMenu() const {
    return _currentViewType == PX_ViewType_Forms || _currentViewType == PX_ViewType_Android;
}
bool TracingModel::isFormOnlyMenu() const { return _currentViewType == PX_ViewType_Forms; }
bool TracingModel::isAndroidMenu() const { return _currentViewType == PX_ViewType_Android; }
bool TracingModel::isWordsMenu() const { return _currentViewType == PX_ViewType_Words; }
bool TracingModel::isNumberMenu() const { return _currentViewType == PX_ViewType_Numbers; }
bool TracingModel::isLowerLetterMenu() const { return _currentViewType == PX_ViewType_Lower; }
bool TracingModel::isUpperLetterMenu() const { return _currentViewType == PX_ViewType_Upper; }
bool TracingModel::isUpperOrNumberMenu() const {
    return _currentViewType == PX_ViewType_Upper || _currentViewType == PX_ViewType_Numbers;
}
