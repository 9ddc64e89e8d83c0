/*
 * Loads HTML from a string, a file or an HTTP request and lays it out as labels in a scroll view.
 * The public load calls first cancel a running request; a successful load reaches showPage, which
 * stores address and source, parses them, rebuilds the nodes and reports the finish, while a
 * failed one goes to fail. buildContent recreates the nodes from _document, so a new size or font
 * size needs no parsing. A tapped link comes back through openLink, which resolves it against _url
 * and calls loadURL.
 */
#include "engine/ui/WebView.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/HttpRequest.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

const Color4B kTextColor(0, 0, 0, 255);
const Color4B kLinkColor(0, 0, 238, 255);
constexpr float kListIndent = 20.0f;

// "http", "file", ... in lower case; "" when the text has no scheme.
std::string schemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // A character such as '/' before the colon means there is no scheme, so "a/b:c" is taken
        // as a path.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool isRemote(const std::string& url) {
    const std::string scheme = schemeOf(url);
    return scheme == "http" || scheme == "https";
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "%20" becomes 2 * 16 + 0 = 32, a space. An incomplete or non-hex escape is copied as it
        // stands, and decoded output is not decoded again.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// "file:///a/b.html#x" -> "/a/b.html", "file:b.html" -> "b.html". The
// caller has checked the scheme, so the text starts with "file:".
std::string pathOfFileURL(const std::string& url) {
    std::string path = url.substr(std::string("file:").size());
    if (path.rfind("//", 0) == 0) path.erase(0, 2);
    // The query and fragment are cut before decoding, so an encoded "%23" can still stand for a
    // '#' in a file name.
    path = path.substr(0, path.find_first_of("?#"));
    return percentDecoded(path);
}

// Removes "." and ".." segments; ".." never climbs above the root.
std::string normalisedPath(const std::string& path) {
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    // The loop also visits the segment after the last slash. "/a/b/../c.html" collects a and b,
    // drops b, adds c.html and gives "/a/c.html".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            // A relative path keeps its leading "..", as in "../../x", since there is nothing to
            // remove; an absolute path drops them.
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!absolute) {
                parts.push_back(part);
            }
        } else if (part != "." && !part.empty()) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    if (path.size() > 1 && path.back() == '/' && out.back() != '/') out += "/";
    return out;
}

// One unit of flow layout: a word with its link target, or a forced line break, in which case the
// text is empty.
struct Token {
    std::string text;
    std::string href;
    bool spaceBefore = false;
    bool lineBreak = false;
};

std::vector<Token> tokensOf(const HtmlBlock& block) {
    std::vector<Token> tokens;
    // The marker loses its last character and a pending space takes its place, so the gap after it
    // is made by the layout.
    if (!block.marker.empty()) tokens.push_back({block.marker.substr(0, block.marker.size() - 1), "", false, false});
    bool space = !block.marker.empty();
    for (const HtmlRun& run : block.runs) {
        std::string word;
        // Stores the collected word and uses up the pending space. The space flag outlives a run:
        // in "see ", link "here", ".", the link has a space before it and the full stop sticks to
        // the link.
        auto endWord = [&]() {
            if (word.empty()) return;
            tokens.push_back({word, run.href, space, false});
            word.clear();
            space = false;
        };
        for (char c : run.text) {
            if (c == '\n') {
                endWord();
                tokens.push_back({"", "", false, true});
                space = false;
            } else if (c == ' ') {
                endWord();
                space = true;
            } else {
                word.push_back(c);
            }
        }
        endWord();
    }
    return tokens;
}

// Measures a space as the difference between "a a" and "aa". If that is not positive, 0.3 of the
// font size is used, 5.4 for size 18.
float spaceWidth(float fontSize) {
    Label* spaced = Label::createWithSystemFont("a a", "", fontSize);
    Label* joined = Label::createWithSystemFont("aa", "", fontSize);
    const float width = spaced->getContentSize().width - joined->getContentSize().width;
    return width > 0 ? width : fontSize * 0.3f;
}

}  // namespace

WebView* WebView::create() { return createDefault<WebView>(); }

WebView* WebView::create(const Size& size) {
    return createWith<WebView>([&](WebView* view) {
        if (!view->init()) return false;
        // Sized after init, when the background and scroll view exist to receive the size.
        view->setContentSize(size);
        return true;
    });
}

bool WebView::init() {
    // Keeps the size given to setContentSize instead of following a renderer's size.
    _ignoreSize = false;
    return Widget::init();
}

// The request's callback holds a plain pointer to this view, so the request must not outlive it.
WebView::~WebView() { cancelRequest(); }

void WebView::initRenderer() {
    _background = LayerColor::create(Color4B::WHITE, 0, 0);
    Node::addChild(_background, -1);
    _scrollView = ScrollView::create();
    _scrollView->setDirection(ScrollView::Direction::VERTICAL);
    Node::addChild(_scrollView, 0);
}

void WebView::onSizeChanged() {
    Widget::onSizeChanged();
    // The background is created before the scroll view, so this one test covers both.
    if (!_scrollView) return;
    _background->setContentSize(_contentSize);
    _scrollView->setContentSize(_contentSize);
    // The wrapping width may have changed. Rebuilding also scrolls back to the top.
    buildContent();
}

void WebView::setBaseFontSize(float size) {
    _baseFontSize = size;
    buildContent();
}

// --- loading ---------------------------------------------------------------------------

void WebView::loadURL(const std::string& url) {
    // Cancelled first so that the answer to an older load cannot replace this page.
    cancelRequest();
    const std::string scheme = schemeOf(url);
    // An address without a scheme is treated as a file path.
    if (scheme.empty()) {
        loadLocal(url, url);
        return;
    }
    if (scheme == "file") {
        loadLocal(pathOfFileURL(url), url);
        return;
    }
    if (!isRemote(url)) {
        log("\n## ERROR::WebView::loadURL cannot load %s", url.c_str());
        fail(url);
        return;
    }
    // Set before the answer arrives, so getURL and reload refer to this address even if the fetch
    // fails.
    _url = url;
    _request = HttpRequest::create(url, [this](HttpRequest*, const HttpRequest::Response& response) {
        // The finish or fail callback may drop the last outside reference to the view; this one
        // holds it until the lambda ends.
        RefPtr<WebView> keep(this);
        if (_request) _request->release();
        // Cleared before the page is shown, so isLoading is false inside the callbacks and a load
        // started there can store its own request.
        _request = nullptr;
        if (response.succeeded) {
            // Uses the address in the response, which then becomes the base for relative links.
            showPage(response.body, response.url);
        } else {
            log("\n## ERROR::WebView::loadURL %s: %s", response.url.c_str(), response.error.c_str());
            fail(response.url);
        }
    });
    // Retained before sending, so the reference released in the callback or in cancelRequest is
    // already held.
    _request->retain();
    _request->send();
}

void WebView::loadFile(const std::string& path) {
    cancelRequest();
    loadLocal(path, path);
}

void WebView::loadLocal(const std::string& path, const std::string& url) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = path.empty() ? std::string() : files->fullPathForFilename(path);
    // An empty path, a name that is not found and a directory all count as failures; _url and the
    // page shown stay as they were.
    if (full.empty() || files->isDirectoryExist(full)) {
        log("\n## ERROR::WebView::loadFile no file %s", path.c_str());
        fail(url);
        return;
    }
    showPage(files->getStringFromFile(full), "file://" + full);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    cancelRequest();
    showPage(html, baseURL);
}

// A remote page is fetched again. Any other page is parsed again from the stored source, so a file
// changed on disk is not read anew.
void WebView::reload() {
    if (isRemote(_url)) {
        loadURL(_url);
    } else {
        showPage(_html, _url);
    }
}

void WebView::stopLoading() { cancelRequest(); }

void WebView::cancelRequest() {
    if (!_request) return;
    HttpRequest* request = _request;
    // The field is cleared before cancel, so code that runs during cancel sees no request and a
    // nested call returns at once. The local pointer still holds the reference to release.
    _request = nullptr;
    request->cancel();
    request->release();
}

void WebView::showPage(const std::string& html, const std::string& url) {
    _url = url;
    _html = html;
    // Address, source and document are all replaced before finish, so the callback sees the new
    // page.
    _document = HtmlDocument::parse(html, url);
    buildContent();
    finish(url);
}

void WebView::finish(const std::string& url) {
    RefPtr<WebView> keep(this);
    // Calls a copy, since the callback may set another one on the view while it runs.
    if (auto callback = _onDidFinishLoading) callback(this, url);
}

void WebView::fail(const std::string& url) {
    RefPtr<WebView> keep(this);
    if (auto callback = _onDidFailLoading) callback(this, url);
}

// --- links -----------------------------------------------------------------------------

std::string WebView::resolveURL(const std::string& href, const std::string& base) {
    // An href with its own scheme is already absolute, and without a base there is nothing to
    // resolve against.
    if (!schemeOf(href).empty() || base.empty()) return href;
    const std::string page = base.substr(0, base.find_first_of("?#"));
    const size_t schemeEnd = page.find("://");
    // The substring includes the colon, so "//host/x" takes only "https:" from the page.
    if (href.rfind("//", 0) == 0) return schemeEnd == std::string::npos ? href : page.substr(0, schemeEnd + 1) + href;
    std::string prefix, path;
    if (schemeEnd != std::string::npos) {
        const size_t pathStart = page.find('/', schemeEnd + 3);
        prefix = page.substr(0, pathStart);
        path = pathStart == std::string::npos ? "/" : page.substr(pathStart);
    } else {
        path = page;
    }
    const size_t suffixStart = href.find_first_of("?#");
    const std::string hrefPath = href.substr(0, suffixStart);
    const std::string suffix = suffixStart == std::string::npos ? "" : href.substr(suffixStart);
    std::string joined;
    // An href of only a query or fragment keeps the page's path; the page's own query was cut off
    // above.
    if (hrefPath.empty()) {
        joined = path;
    } else if (hrefPath[0] == '/') {
        joined = hrefPath;
    } else {
        // Replaces everything after the page's last slash. From "/docs/a/index.html",
        // "../b.html#s" joins to "/docs/a/../b.html" and ends as "/docs/b.html#s". Without a slash
        // rfind gives npos, npos + 1 is 0, and the href path stands alone.
        joined = path.substr(0, path.rfind('/') + 1) + hrefPath;
    }
    return prefix + normalisedPath(joined) + suffix;
}

void WebView::openLink(const std::string& href) {
    if (href.empty() || href[0] == '#') return;  // the same page
    RefPtr<WebView> keep(this);
    const std::string target = resolveURL(href, _url);
    if (auto shouldStart = _onShouldStartLoading) {
        // A refusal ends here, with neither the finish nor the fail callback.
        if (!shouldStart(this, target)) return;
    }
    const std::string scheme = schemeOf(target);
    // A target without a scheme counts as local too, because loadURL would open it as a file.
    if (isRemote(_url) && (scheme == "file" || scheme.empty())) {
        log("\n## ERROR::WebView::openLink a remote page cannot open %s", target.c_str());
        fail(target);
        return;
    }
    // The fragment is cut for files and web addresses; another scheme goes whole to loadURL, which
    // reports it as failed.
    loadURL(scheme.empty() || scheme == "file" || isRemote(target) ? target.substr(0, target.find('#')) : target);
}

// --- drawing the page ------------------------------------------------------------------

float WebView::fontSizeFor(const HtmlBlock& block) const {
    if (block.kind != HtmlBlock::Kind::HEADING) return _baseFontSize;
    static const float kHeadingScale[] = {1.0f, 1.8f, 1.5f, 1.3f, 1.15f, 1.1f, 1.05f};
    // Clamping keeps the index within 1 to 6, so entry 0 is not read. At base size 18 a level 2
    // heading gets 18 * 1.5 = 27.
    return _baseFontSize * kHeadingScale[std::clamp(block.level, 1, 6)];
}

void WebView::buildContent() {
    if (!_scrollView) return;
    _scrollView->removeAllChildren();
    // _links and _page point at nodes just removed with the scroll view's children, so both are
    // reset before a possible early return.
    _links.clear();
    _page = nullptr;
    // With margins of 10, a view 20 wide or less has no room for text and stays blank.
    if (_document.blocks.empty() || _contentSize.width <= 2 * kMargin) return;
    _page = Node::create();
    _scrollView->addChild(_page);
    float top = kMargin;
    // Nodes are placed downwards from the page's origin (negative y); the
    // page is then put at the top of the inner container.
    auto* previous = static_cast<const HtmlBlock*>(nullptr);
    for (const HtmlBlock& block : _document.blocks) {
        const float fontSize = fontSizeFor(block);
        // The gap depends on the block below it: 0.5 * 18 = 9 before a paragraph, 0.8 * 27 = 21.6
        // before a level 2 heading. The first block has only the margin above it.
        if (previous) top += (block.kind == HtmlBlock::Kind::HEADING ? 0.8f : 0.5f) * fontSize;
        const float indent = block.kind == HtmlBlock::Kind::LIST_ITEM ? kListIndent * static_cast<float>(block.level) : 0;
        // Blocks with links are placed word by word, others as one wrapped label. Both helpers
        // return the height used, which moves top down.
        const float height = block.hasLinks() ? addFlowBlock(block, top, indent, fontSize)
                                              : addPlainBlock(block, top, indent, fontSize);
        top += height;
        previous = &block;
    }
    const float total = top + kMargin;
    _scrollView->setInnerContainerSize(Size(_contentSize.width, total));
    // The height is read back from the scroll view, so the page hangs from the top edge even if
    // the container is taller than total.
    _page->setPosition(0, _scrollView->getInnerContainerSize().height);
    _scrollView->jumpToTop();
}

float WebView::addPlainBlock(const HtmlBlock& block, float top, float indent, float fontSize) {
    // Both margins and the indent come off: a 320 wide view leaves 320 - 20 - 20 = 280 for a level
    // 1 list item.
    const float width = _contentSize.width - 2 * kMargin - indent;
    Label* label = Label::createWithSystemFont(block.marker + block.plainText(), "", fontSize, Size(width, 0),
                                               TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setTextColor(kTextColor);
    label->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    label->setPosition(kMargin + indent, -top);
    _page->addChild(label);
    return label->getContentSize().height;
}

// Word by word, so that links sit in the text and can be tapped.
float WebView::addFlowBlock(const HtmlBlock& block, float top, float indent, float fontSize) {
    const float width = _contentSize.width - 2 * kMargin - indent;
    const float space = spaceWidth(fontSize);
    const float emptyLine = fontSize * 1.2f;
    float x = 0, lineTop = top, lineHeight = 0;
    for (const Token& token : tokensOf(block)) {
        if (token.lineBreak) {
            // A break on a line without words still moves down, by 1.2 times the font size.
            lineTop += lineHeight > 0 ? lineHeight : emptyLine;
            x = lineHeight = 0;
            continue;
        }
        Node* word;
        if (token.href.empty()) {
            Label* label = Label::createWithSystemFont(token.text, "", fontSize);
            label->setTextColor(kTextColor);
            word = label;
        } else {
            Text* link = Text::create(token.text, "", fontSize);
            link->setTextColor(kLinkColor);
            link->setName(token.href);
            link->setTouchEnabled(true);
            const std::string href = token.href;
            // openLink may rebuild the page and remove this very link; Widget::releaseUpEvent
            // holds a reference to it until the click returns.
            link->addClickEventListener([this, href](Ref*) { openLink(href); });
            LayerColor* underline = LayerColor::create(kLinkColor, link->getContentSize().width, 1);
            underline->setPosition(0, 1);
            link->addChild(underline);
            _links.push_back(link);
            word = link;
        }
        const Size size = word->getContentSize();
        // The first word on a line gets no gap, even if a space came before it.
        float gap = (x > 0 && token.spaceBefore) ? space : 0;
        // With width 280, x 250, gap 5 and a word 30 wide, 285 does not fit, so the word opens the
        // next line. The x > 0 test places a word wider than the whole line on its own line
        // instead of wrapping without end.
        if (x > 0 && x + gap + size.width > width) {
            lineTop += lineHeight;
            x = lineHeight = 0;
            gap = 0;
        }
        word->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
        word->setPosition(kMargin + indent + x + gap, -lineTop);
        _page->addChild(word);
        x += gap + size.width;
        lineHeight = std::max(lineHeight, size.height);
    }
    // Adds the last line, which no wrap or break has counted yet.
    return lineTop + lineHeight - top;
}

}  // namespace engine::ui
