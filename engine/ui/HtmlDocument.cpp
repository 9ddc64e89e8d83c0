/*
 * Turns an HTML page into a flat list of text blocks. parse() has libxml2 build a tree, and a
 * Walker goes through it depth first: block elements close the block being gathered, while text,
 * links and breaks add runs to it. One block at most is open at a time, so nested containers end
 * up as successive blocks. A block reaches the document only through flush(), which is why the
 * walk must be followed by finish().
 */
#include "engine/ui/HtmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"

namespace engine::ui {

namespace {

// Tests single bytes of UTF-8 text. These are all ASCII values, which never occur inside a
// multi-byte character, so no character is split. A non-breaking space is not in the set and
// survives.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Turns each run of white space into one space, also at the ends: "  a \n b " gives " a b ". The
// end spaces must stay, because the next text node may continue the same line.
std::string collapseSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool space = false;
    for (char c : text) {
        if (isSpace(c)) {
            space = true;
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    if (space) out.push_back(' ');
    return out;
}

std::string trimmed(const std::string& text) {
    const size_t start = text.find_first_not_of(' ');
    // Text of spaces alone ends here; substr() would throw when given npos as its start.
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

const char* nameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// An exact, case-sensitive comparison is enough, since libxml2's HTML parser stores element names
// in lower case.
bool is(const xmlNode* node, const char* name) { return std::strcmp(nameOf(node), name) == 0; }

bool isOneOf(const xmlNode* node, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return is(node, n); });
}

// A missing attribute and an empty one both give "". xmlGetProp() returns a copy that the caller
// owns, hence the xmlFree().
std::string attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Joins the text of all descendants; the returned buffer is owned here and freed after the copy.
std::string textContent(const xmlNode* node) {
    xmlChar* value = xmlNodeGetContent(node);
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Without a declared charset a page is read as UTF-8 (the parser's own
// default would be Latin-1).
const char* encodingFor(const std::string& html) {
    // Only the first 2048 bytes are searched. A match anywhere in them returns null, which leaves
    // the choice of encoding to the parser.
    std::string head = html.substr(0, 2048);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.find("charset") == std::string::npos && head.find("encoding=") == std::string::npos ? "UTF-8"
                                                                                                     : nullptr;
}

// Holds the state of one pass over the tree. The link target, the list stack and the <pre> depth
// are put back when the walk leaves the element that changed them, so siblings are not affected.
class Walker {
public:
    explicit Walker(HtmlDocument& document) : _document(document) {}

    // Goes through siblings in a loop and recurses only for children. A null node is allowed, so
    // callers pass the children of an empty element unchecked.
    void walk(const xmlNode* node) {
        for (; node; node = node->next) visit(node);
    }

    // Stores text that stood outside any block element and so had no closing flush().
    void finish() { flush(); }

private:
    // One entry for each list being walked, so an inner ordered list counts from 1 and the outer
    // one then goes on from its own number.
    struct ListState {
        bool ordered;
        int counter;
    };

    void visit(const xmlNode* node) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            appendText(reinterpret_cast<const char*>(node->content ? node->content : BAD_CAST ""));
            return;
        }
        // Comments and other node types that are neither text nor element are dropped.
        if (node->type != XML_ELEMENT_NODE) return;
        if (is(node, "title")) {
            // The first title with any text wins; later ones are ignored.
            if (_document.title.empty()) _document.title = trimmed(collapseSpaces(textContent(node)));
            return;
        }
        if (is(node, "head")) {
            // Nothing of the head is shown; only its title is kept.
            for (const xmlNode* child = node->children; child; child = child->next) {
                if (child->type == XML_ELEMENT_NODE && is(child, "title")) visit(child);
            }
            return;
        }
        if (isOneOf(node, {"script", "style", "noscript", "template", "select", "option"})) return;
        if (is(node, "br")) {
            appendBreak();
            return;
        }
        if (is(node, "a")) {
            const std::string saved = _href;
            const std::string href = attribute(node, "href");
            // An anchor without an href keeps the target of the enclosing link, if there is one.
            if (!href.empty()) _href = href;
            walk(node->children);
            _href = saved;
            return;
        }
        if (is(node, "ul") || is(node, "ol")) {
            // Text before the list is stored first, so it does not become part of an item.
            flush();
            _lists.push_back({is(node, "ol"), 0});
            walk(node->children);
            _lists.pop_back();
            flush();
            return;
        }
        if (is(node, "li")) {
            flush();
            HtmlBlock block;
            block.kind = HtmlBlock::Kind::LIST_ITEM;
            // An item outside any list still gets level 1.
            block.level = std::max<int>(1, static_cast<int>(_lists.size()));
            if (!_lists.empty() && _lists.back().ordered) {
                // The counter starts at 0 and is raised before use, so the third item gets "3. ".
                block.marker = std::to_string(++_lists.back().counter) + ". ";
            } else {
                block.marker = "\xE2\x80\xA2 ";
            }
            openBlock(block);
            walk(node->children);
            flush();
            return;
        }
        // Tests left to right, so a short name stops at its terminator and nothing past it is
        // read. "hr" and "head" fail on the second character, "h10" on the third.
        if (node->name[0] == 'h' && node->name[1] >= '1' && node->name[1] <= '6' && node->name[2] == 0) {
            flush();
            HtmlBlock block;
            block.kind = HtmlBlock::Kind::HEADING;
            block.level = node->name[1] - '0';
            openBlock(block);
            walk(node->children);
            flush();
            return;
        }
        if (is(node, "pre")) {
            flush();
            HtmlBlock block;
            block.kind = HtmlBlock::Kind::PREFORMATTED;
            openBlock(block);
            // A depth rather than a flag, so leaving an inner <pre> does not end the outer one.
            ++_preformatted;
            walk(node->children);
            --_preformatted;
            flush();
            return;
        }
        if (isOneOf(node, {"p", "div", "blockquote", "table", "tr", "section", "article", "header", "footer",
                           "nav", "dl", "dt", "dd", "hr", "address", "center", "form", "body", "html", "main",
                           "aside", "figure", "figcaption", "caption"})) {
            // Containers open no block themselves; the first text inside opens a paragraph. An
            // empty container therefore leaves nothing behind.
            flush();
            walk(node->children);
            flush();
            return;
        }
        if (isOneOf(node, {"td", "th"})) {
            // The cells of a row share one paragraph; without these spaces "a" and "b" would read
            // "ab".
            appendText(" ");
            walk(node->children);
            appendText(" ");
            return;
        }
        walk(node->children);  // inline elements: b, i, span, em, strong, ...
    }

    // Overwrites whatever _block held, so callers either flush() first or check that no block is
    // open.
    void openBlock(const HtmlBlock& block) {
        _block = block;
        _open = true;
    }

    void appendText(const std::string& raw) {
        const std::string text = _preformatted ? raw : collapseSpaces(raw);
        if (text.empty()) return;
        if (!_open) openBlock(HtmlBlock());
        // Text with an unchanged target extends the last run, so "a<b>b</b>c" becomes the single
        // run "abc".
        if (!_block.runs.empty() && _block.runs.back().href == _href) {
            _block.runs.back().text += text;
        } else {
            _block.runs.push_back({text, _href});
        }
    }

    void appendBreak() {
        if (!_open) openBlock(HtmlBlock());
        // A break carries no target even inside a link. Plain text after it joins the same run
        // ("\nb"), while link text starts a new one.
        _block.runs.push_back({"\n", ""});
    }

    // Trims the block's spaces (not in <pre>) and keeps it when text is left.
    void flush() {
        // Makes repeated calls harmless; nested containers that close together each call flush().
        if (!_open) return;
        _open = false;
        std::vector<HtmlRun> runs;
        for (HtmlRun& run : _block.runs) {
            if (_block.kind != HtmlBlock::Kind::PREFORMATTED) {
                const bool afterSpace = runs.empty() || runs.back().text.empty() || runs.back().text.back() == ' ' ||
                                        runs.back().text.back() == '\n';
                // Drops a leading space at the start of the block or after a space or break: "see
                // " and " here" become "see here".
                if (afterSpace && !run.text.empty() && run.text.front() == ' ') run.text.erase(0, 1);
                if (run.text == "\n" && !runs.empty() && !runs.back().text.empty() && runs.back().text.back() == ' ') {
                    runs.back().text.pop_back();
                }
            }
            if (!run.text.empty()) runs.push_back(std::move(run));
        }
        // Trims from the end, across runs: with "a" and "\n" the second is emptied and removed,
        // then "a" stops the loop.
        while (!runs.empty() && _block.kind != HtmlBlock::Kind::PREFORMATTED) {
            std::string& last = runs.back().text;
            while (!last.empty() && (last.back() == ' ' || last.back() == '\n')) last.pop_back();
            if (!last.empty()) break;
            runs.pop_back();
        }
        if (runs.empty()) return;
        _block.runs = std::move(runs);
        _document.blocks.push_back(std::move(_block));
        _block = HtmlBlock();
    }

    HtmlDocument& _document;
    HtmlBlock _block;
    bool _open = false;
    std::string _href;
    std::vector<ListState> _lists;
    int _preformatted = 0;
};

}  // namespace

// The list marker is not included; a caller that wants it must add it.
std::string HtmlBlock::plainText() const {
    std::string text;
    for (const HtmlRun& run : runs) text += run.text;
    return text;
}

bool HtmlBlock::hasLinks() const {
    return std::any_of(runs.begin(), runs.end(), [](const HtmlRun& run) { return run.isLink(); });
}

HtmlDocument HtmlDocument::parse(const std::string& html, const std::string& url) {
    HtmlDocument document;
    if (html.empty()) return document;
    // htmlReadMemory() takes the size as an int, so a longer page cannot be passed on.
    if (html.size() > static_cast<size_t>(INT32_MAX)) {
        log("\n## ERROR::HtmlDocument::parse page too large %s", url.c_str());
        return document;
    }
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), url.empty() ? nullptr : url.c_str(),
                                    encodingFor(html), options);
    if (!doc) {
        log("\n## ERROR::HtmlDocument::parse cannot read the page %s", url.c_str());
        return document;
    }
    Walker walker(document);
    // The root may be null, in which case nothing is walked. The blocks hold their own strings, so
    // the tree can be freed afterwards.
    walker.walk(xmlDocGetRootElement(doc));
    walker.finish();
    xmlFreeDoc(doc);
    return document;
}

std::vector<std::string> HtmlDocument::links() const {
    std::vector<std::string> targets;
    for (const HtmlBlock& block : blocks) {
        for (const HtmlRun& run : block.runs) {
            // Only neighbouring repeats are dropped, so a link split by a <br> counts once, while
            // targets A, B, A give three entries.
            if (run.isLink() && (targets.empty() || targets.back() != run.href)) targets.push_back(run.href);
        }
    }
    return targets;
}

}  // namespace engine::ui
