/*
 * Passes each typed letter through the accept test and drops a second blank left by a refusal.
 */
#include "toolkit/CVLetterFilter.h"

#include "platform/CVHelp.h"

namespace {

bool endsWithBlank(const std::string& text) { return !text.empty() && text.back() == ' '; }

}  // namespace

std::string CVLetterFilter::append(const std::string& kept, const std::string& typed) {
    std::string result = kept;
    for (const std::string& letter : CVHelp::lettersOfWord(typed)) {
        if (!_accept(letter)) {
            // The flag outlives the call, so a refused letter and the blank after it may come in
            // separate calls.
            _refusedAfterBlank = _refusedAfterBlank || endsWithBlank(result);
            continue;
        }
        if (letter == " " && _refusedAfterBlank && endsWithBlank(result)) continue;
        _refusedAfterBlank = false;
        result += letter;
    }
    return result;
}

std::string CVLetterFilter::filter(const std::string& text, const Accept& accept) {
    CVLetterFilter filter(accept);
    return filter.append("", text);
}
