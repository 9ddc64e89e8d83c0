#pragma once

#include <functional>
#include <string>

// Keeps the letters of typed text that a field accepts. A blank that would
// follow a blank across a refused letter goes too, so that "a & b" typed
// into a field refusing "&" gives "a b", not "a  b".
class CVLetterFilter {
public:
    using Accept = std::function<bool(const std::string& letter)>;

    explicit CVLetterFilter(Accept accept) : _accept(std::move(accept)) {}

    // kept followed by the accepted letters of typed.
    std::string append(const std::string& kept, const std::string& typed);
    // Forgets a refusal (after a deletion, the text no longer ends where it happened).
    void reset() { _refusedAfterBlank = false; }

    // The accepted letters of the whole text.
    static std::string filter(const std::string& text, const Accept& accept);

private:
    Accept _accept;
    bool _refusedAfterBlank = false;
};
