#pragma once

#include <string>
#include <vector>

namespace engine::ui {

// The readable text of an HTML page, as blocks of runs: what a simple
// text-only browser shows. Parsed with libxml2's HTML parser in recovery
// mode, without network access; scripts, styles and the head are skipped,
// white space is collapsed (kept in <pre>), <br> becomes "\n".
struct HtmlRun {
    std::string text;
    std::string href;  // the link's target; empty for plain text
    bool isLink() const { return !href.empty(); }
};

struct HtmlBlock {
    enum class Kind { HEADING, PARAGRAPH, LIST_ITEM, PREFORMATTED };
    Kind kind = Kind::PARAGRAPH;
    int level = 0;       // heading 1 to 6; list nesting depth from 1
    std::string marker;  // list items: "• " or "3. "
    std::vector<HtmlRun> runs;

    std::string plainText() const;
    bool hasLinks() const;
};

struct HtmlDocument {
    std::string title;
    std::vector<HtmlBlock> blocks;

    // An empty document (logged) when nothing can be read.
    static HtmlDocument parse(const std::string& html, const std::string& url = "");
    // Every link target in page order.
    std::vector<std::string> links() const;
};

}  // namespace engine::ui
