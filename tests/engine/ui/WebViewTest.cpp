/*
 * Follows a page from its HTML to navigation: markup becomes blocks and links, relative addresses
 * are resolved against the page, and a WebView shows the result and reacts to taps on link words.
 * WebViewTest records the view's three callbacks in vectors, so a test can compare which addresses
 * were asked about, finished or failed. WebViewRemoteTest adds a local HTTP server; its tests wait
 * by running the engine queue until the expected callback has come.
 */
#include "UITestSupport.h"

#include "LocalHttpServer.h"
#include "engine/ui/HtmlDocument.h"
#include "engine/ui/HttpRequest.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"

using namespace engine;
using namespace engine::ui;
using Kind = HtmlBlock::Kind;

namespace {

TEST(HtmlDocumentTest, PageTextBecomesBlocks) {
    const std::string html = engine::FileUtils::getInstance()->getStringFromFile(CV_TEST_DATA_DIR "/page.html");
    HtmlDocument doc = HtmlDocument::parse(html);
    EXPECT_EQ(doc.title, "Help");
    std::vector<std::string> texts;
    // The list marker is kept apart from the block's text, so both are joined to check bullets and
    // numbers along with the words.
    for (const HtmlBlock& block : doc.blocks) texts.push_back(block.marker + block.plainText());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Main settings",
                         "Letters are traced with a finger.\nOne stroke at a time.",
                         "\xE2\x80\xA2 Sound",
                         "\xE2\x80\xA2 Size & speed",
                         "1. First",
                         "2. Second",
                         "Read the second page, write to us.",
                         "a  b\nc",
                     }));
    // Stops the test on a wrong count, because the indexes up to 7 below would read past the end
    // of a shorter list.
    ASSERT_EQ(doc.blocks.size(), 8u);
    EXPECT_EQ(doc.blocks[0].kind, Kind::HEADING);
    EXPECT_EQ(doc.blocks[0].level, 1);
    EXPECT_EQ(doc.blocks[2].kind, Kind::LIST_ITEM);
    EXPECT_EQ(doc.blocks[7].kind, Kind::PREFORMATTED);
    EXPECT_FALSE(doc.blocks[1].hasLinks());
    EXPECT_TRUE(doc.blocks[6].hasLinks());
    // links() gives the targets in page order and as written; "second.html" is not yet resolved
    // here.
    EXPECT_EQ(doc.links(), (std::vector<std::string>{"second.html", "mailto:help@example.org"}));
}

TEST(HtmlDocumentTest, BrokenOrEmptyPagesGiveWhatCanBeRead) {
    EXPECT_TRUE(HtmlDocument::parse("").blocks.empty());
    HtmlDocument broken = HtmlDocument::parse("<p>open <b>bold <a href='x'>link");
    ASSERT_EQ(broken.blocks.size(), 1u);
    EXPECT_EQ(broken.blocks[0].plainText(), "open bold link");
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end at once. The 8 bytes are the seven written ones and the literal's closing zero.
    EXPECT_TRUE(HtmlDocument::parse(std::string("\0\xff\xfe<<>>", 8)).links().empty());
    // No network for entities or DTDs; a page without a charset is UTF-8.
    HtmlDocument accents = HtmlDocument::parse(
        "<!DOCTYPE html SYSTEM \"http://127.0.0.1:1/x.dtd\"><p>\xC3\xA9l\xC3\xA8ve &eacute;</p>");
    ASSERT_EQ(accents.blocks.size(), 1u);
    // The raw UTF-8 letter and the entity must both come out as the same two bytes, C3 A9.
    EXPECT_EQ(accents.blocks[0].plainText(), "\xC3\xA9l\xC3\xA8ve \xC3\xA9");
}

TEST(WebViewLinksTest, RelativeLinksResolveAgainstThePage) {
    struct Case {
        const char* href;
        const char* base;
        const char* expected;
    };
    // Surplus ".." steps stop at the root: three of them from /res/page.html give /x.html. The
    // base's query is dropped, a bare host gains a slash, and "//host" takes just the scheme from
    // the base. A target with its own scheme, or one with an empty base, comes back unchanged.
    const Case cases[] = {
        {"second.html", "file:///res/html/page.html", "file:///res/html/second.html"},
        {"../img/a.html#top", "file:///res/html/page.html", "file:///res/img/a.html#top"},
        {"../../../x.html", "file:///res/page.html", "file:///x.html"},
        {"/abs.html", "http://example.org/dir/page.html?q=1", "http://example.org/abs.html"},
        {"b.html", "http://example.org", "http://example.org/b.html"},
        {"//cdn.example.org/c.html", "https://example.org/p", "https://cdn.example.org/c.html"},
        {"mailto:help@example.org", "file:///res/page.html", "mailto:help@example.org"},
        {"market://details?id=x", "file:///res/page.html", "market://details?id=x"},
        {"other.html", "", "other.html"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebView::resolveURL(c.href, c.base), c.expected) << c.href;
}

class WebViewTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        web = WebView::create(Size(600, 400));
        web->setPosition(512, 384);
        scene->addChild(web);
        web->setOnDidFinishLoading([this](WebView*, const std::string& url) { finished.push_back(url); });
        web->setOnDidFailLoading([this](WebView*, const std::string& url) { failed.push_back(url); });
        // The address is recorded before the decision, so a refused one is in `asked` too.
        // Returning false refuses it, which here happens to mailto targets.
        web->setOnShouldStartLoading([this](WebView*, const std::string& url) {
            asked.push_back(url);
            return url.find("mailto:") == std::string::npos;
        });
    }
    Text* link(const std::string& word) const {
        // Each word of a link is a widget of its own, so the search takes a single word, not the
        // whole link text. The first match wins, and null means the word is in no link.
        for (Text* text : web->getLinkWidgets()) {
            if (text->getString() == word) return text;
        }
        return nullptr;
    }
    static std::string pagePath(const char* name) { return std::string("file://") + CV_TEST_DATA_DIR + "/" + name; }

    WebView* web = nullptr;
    std::vector<std::string> finished, failed, asked;
};

TEST_F(WebViewTest, ALocalPageIsShownAsText) {
    web->loadFile("page.html");
    // The local load has finished by the time loadFile returns; no frame or queue run is needed in
    // between.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], pagePath("page.html"));
    EXPECT_EQ(web->getURL(), pagePath("page.html"));
    EXPECT_EQ(web->getDocument().title, "Help");
    ASSERT_NE(link("second"), nullptr);
    ASSERT_NE(link("us"), nullptr);
    // A link widget carries its target as its name.
    EXPECT_EQ(link("us")->getName(), "mailto:help@example.org");
    EXPECT_EQ(web->getLinkWidgets().size(), 4u) << "three words of one link and one of the other";
    EXPECT_TRUE(asked.empty()) << "a page loaded by the program is not asked about";
    // The content is exactly as wide as the view, so a long page grows in height alone.
    const Size inner = web->getScrollView()->getInnerContainerSize();
    EXPECT_FLOAT_EQ(inner.width, 600);
    EXPECT_GE(inner.height, 400);
}

TEST_F(WebViewTest, ARefusedLinkDoesNothingAnAcceptedOneLoads) {
    web->loadFile("page.html");
    // Forgets the first load, so that the checks below show what the taps did.
    finished.clear();
    tap(centreOf(link("us")));
    EXPECT_EQ(asked, (std::vector<std::string>{"mailto:help@example.org"}));
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(web->getURL(), pagePath("page.html"));

    tap(centreOf(link("second")));
    // The callback gets the resolved address, not the "second.html" written in the page.
    EXPECT_EQ(asked.back(), pagePath("second.html"));
    EXPECT_EQ(finished, (std::vector<std::string>{pagePath("second.html")}));
    ASSERT_FALSE(web->getDocument().blocks.empty());
    EXPECT_EQ(web->getDocument().blocks[0].plainText(), "Second");
    // This word belongs to the second page, so it can be looked up only after that page has
    // replaced the first.
    tap(centreOf(link("first")));
    // The fragment is passed to the question but is gone from the address reported as finished.
    EXPECT_EQ(asked.back(), pagePath("page.html#top"));
    EXPECT_EQ(finished.back(), pagePath("page.html"));
}

TEST_F(WebViewTest, AMissingPageFails) {
    // Created before the load, so that it is in place when the message is logged.
    LogCapture capture;
    web->loadFile("no-such-page.html");
    // The failure reports the name as it was given, without a path or scheme.
    EXPECT_EQ(failed, (std::vector<std::string>{"no-such-page.html"}));
    EXPECT_TRUE(capture.contains("WebView::loadFile no file no-such-page.html"));
    web->loadURL("mailto:someone@example.org");
    EXPECT_EQ(failed.back(), "mailto:someone@example.org");
    // File addresses shorter than "file://" name no page.
    for (const char* url : {"file:", "FILE:x", "file:/"}) {
        web->loadURL(url);
        EXPECT_EQ(failed.back(), url);
    }
    EXPECT_TRUE(finished.empty());
}

class WebViewRemoteTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // A fatal failure in SetUp makes the test body be skipped, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        // Lets running transfers end while the server member and the director's scene still exist;
        // the base then resets the director.
        runQueueUntil([] { return HttpRequest::getActiveTransferCount() == 0; });
        WebViewTest::TearDown();
    }
    // Knows one page and answers 404 to any other path, which gives the "next" link a target that
    // fails.
    LocalHttpServer server{[](const std::string& path) {
        LocalHttpServer::Reply reply;
        if (path == "/page") {
            reply.body = "<h1>Remote</h1><p><a href=\"file:///etc/passwd\">local</a> <a href=\"next\">next</a></p>";
        } else {
            reply.status = 404;
        }
        return reply;
    }};
};

TEST_F(WebViewRemoteTest, ARemotePageIsFetchedAndCannotOpenLocalFiles) {
    web->loadURL(server.url("/page"));
    // The answer is handled when the queue runs, so the view is still loading right after the
    // call.
    EXPECT_TRUE(web->isLoading());
    ASSERT_TRUE(runQueueUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished[0], server.url("/page"));
    EXPECT_EQ(web->getDocument().blocks[0].plainText(), "Remote");
    LogCapture capture;
    tap(centreOf(link("local")));
    EXPECT_TRUE(capture.contains("WebView::openLink a remote page cannot open file:///etc/passwd"));
    // The refusal comes within the tap, without running the queue, and counts as a failed load
    // while the remote page stays shown.
    EXPECT_EQ(failed, (std::vector<std::string>{"file:///etc/passwd"}));
    EXPECT_EQ(web->getDocument().blocks[0].plainText(), "Remote");

    tap(centreOf(link("next")));
    EXPECT_EQ(asked.back(), server.url("/next"));
    // Two, because the refused local link has already put one entry in `failed`.
    ASSERT_TRUE(runQueueUntil([&] { return failed.size() == 2; })) << "404";
    EXPECT_EQ(failed.back(), server.url("/next"));
}

TEST_F(WebViewRemoteTest, AnAnswerForAWebViewThatIsGoneIsDropped) {
    web->loadURL(server.url("/page"));
    web->removeFromParent();
    // The fixture holds a plain pointer, which would dangle once the view is destroyed below.
    web = nullptr;
    AutoreleasePool::getInstance()->clear();  // the web view is destroyed
    ASSERT_TRUE(runQueueUntil([] { return HttpRequest::getActiveTransferCount() == 0; }));
    // Runs whatever is still queued after the transfer count has dropped to zero. The callbacks
    // write to the fixture, which is still alive, so a late answer passed on to them would show up
    // in the vectors.
    EngineQueue::runPending();
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(failed.empty());
}

}  // namespace
