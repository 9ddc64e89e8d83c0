/*
 * Supplies the item lists of the two letter menus and the digit menu, with their place on the
 * screen. Each initLetters fills _letters first and then lets the base class go on with the type.
 * The letters depend on the font style and, for one style, the language, both read afresh from the
 * tracing model at each call.
 */
#include "menus/LetterMenus.h"

#include "model/TracingModel.h"
#include "platform/CVDevice.h"

namespace LetterMenuItems {

std::vector<std::string> letters(bool capitals, int style, int language) {
    std::vector<std::string> items;
    for (char c = 'A'; c <= 'Z'; ++c) items.emplace_back(1, capitals ? c : static_cast<char>(c - 'A' + 'a'));
    if (style == PX_FontStyle_SV && language == PX_Language_Swedish) {
        // These letters take two bytes in UTF-8, so they are added as strings rather than as
        // single chars like the loop above; a Swedish list has 29 items.
        for (const char* extra :
             capitals ? std::vector<const char*>{"Å", "Ä", "Ö"} : std::vector<const char*>{"å", "ä", "ö"}) {
            items.emplace_back(extra);
        }
    }
    if (style == PX_FontStyle_SwissGerman) {
        for (const char* extra :
             capitals ? std::vector<const char*>{"Ä", "Ö", "Ü"} : std::vector<const char*>{"ä", "ö", "ü"}) {
            items.emplace_back(extra);
        }
    }
    return items;
}

std::vector<std::string> digits() {
    std::vector<std::string> items;
    for (char c = '0'; c <= '9'; ++c) items.emplace_back(1, c);
    return items;
}

}  // namespace LetterMenuItems

namespace {

// The language is read only for the style that needs it.
std::vector<std::string> currentLetters(bool capitals) {
    TracingModel* model = TracingModel::shared();
    const int style = model->getFontStyle();
    // -1 marks a language that was not asked for; letters() looks at the language only under the
    // same style.
    const int language = style == PX_FontStyle_SV ? model->getLanguage() : -1;
    return LetterMenuItems::letters(capitals, style, language);
}

}  // namespace

UppercaseMenuView* UppercaseMenuView::create() { return engine::createDefault<UppercaseMenuView>(); }

void UppercaseMenuView::initLetters(PX_SvgType type) {
    _letters = currentLetters(true);
    AbstractTracingMenuView::initLetters(type);
}

float UppercaseMenuView::getStartYForMenu() const {
    CVDevice* device = CVDevice::shared();
    // Tablets keep the base position; the fractions below apply to other devices, with French
    // cursive starting slightly lower, at 0.8 instead of 0.82 of the height.
    if (device->isTablet()) return AbstractTracingMenuView::getStartYForMenu();
    return (TracingModel::shared()->isFrenchCursive() ? 0.8f : 0.82f) * device->sizeHeight();
}

LowercaseMenuView* LowercaseMenuView::create() { return engine::createDefault<LowercaseMenuView>(); }

void LowercaseMenuView::initLetters(PX_SvgType type) {
    _letters = currentLetters(false);
    AbstractTracingMenuView::initLetters(type);
}

float LowercaseMenuView::getStartYForMenu() const { return 0.85f * CVDevice::shared()->sizeHeight(); }

NumbersMenuView* NumbersMenuView::create() { return engine::createDefault<NumbersMenuView>(); }

void NumbersMenuView::initLetters(PX_SvgType type) {
    _letters = LetterMenuItems::digits();
    AbstractTracingMenuView::initLetters(type);
}

float NumbersMenuView::getLineHeightForMenu() const { return 1.6f * AbstractTracingMenuView::getLineHeightForMenu(); }

float NumbersMenuView::getStartYForMenu() const { return 0.65f * CVDevice::shared()->sizeHeight(); }
