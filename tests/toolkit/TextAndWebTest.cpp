/*
 * Checks the text field and the web pages of the toolkit. Typing is injected into the edit box,
 * passes through the delegate's cleaning and ends up in the field's own text, which may differ
 * from what the box shows. For web pages, links are sorted by their scheme into loading, handing
 * over to the system or refusing, and a node with an address probes it when online before it
 * chooses a page. Probe answers come in through the engine queue, so a test has to wait for the
 * transfers and then run the queue. Pages are written as resources before each web test.
 */
#include <chrono>
#include <thread>

#include "PanelFixture.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/LogCapture.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/HttpRequest.h"
#include "engine/ui/WebView.h"
#include "toolkit/CVKeyboard.h"
#include "toolkit/CVScrollWeb.h"
#include "toolkit/CVWebNode.h"
#include "toolkit/CVWebView.h"

namespace {

using engine::Size;
using engine::Vec2;

// Stands in for the owner of a text field: accepts all characters, cleans the text if a function
// is set and stores each text reported.
struct KeyboardRecorder : CVKeyboardProtocol {
    void keyBoardDidWrite(CVKeyboard*, const std::string& text) override { written.push_back(text); }
    bool validateChar(CVKeyboard*, const std::string&) override { return true; }
    // An empty function means no cleaning, and the text goes back unchanged; calling an empty
    // std::function would throw.
    std::string cleanedChar(CVKeyboard*, const std::string& text) override { return clean ? clean(text) : text; }
    std::function<std::string(const std::string&)> clean;
    std::vector<std::string> written;
};

class TextFieldTest : public PanelTest {};

// A maximum below 260 gives a single line, and 259 and 260 at the end mark the exact border. The
// maximum also limits the text itself, not just the mode.
TEST_F(TextFieldTest, ShortMaximumsGiveSingleLineInputThatRefusesExtraCharacters) {
    CVKeyboard* field = CVKeyboard::create(Size(400, 50), "", "Name", 30);
    ASSERT_NE(field, nullptr);
    engine::ui::EditBox* box = field->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getInputMode(), engine::ui::EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(box->getInputFlag(), engine::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    EXPECT_EQ(box->getMaxLength(), 30);
    // The edit box lies inside the field, its text a little right of the left edge.
    EXPECT_VEC_NEAR(box->getPosition(), Vec2(210, 25));
    // 400 - 20 = 380 wide and centred on x = 210, the box reaches from 20 to 400, the field's
    // right edge.
    EXPECT_FLOAT_EQ(box->getContentSize().width, 380);
    EXPECT_FLOAT_EQ(box->getFontSize(), 20);
    EXPECT_EQ(box->getFontColor(), engine::Color4B(0, 0, 0, 255));

    KeyboardRecorder recorder;
    // Needed for the check of getTexte: without a delegate, typing changes the edit box but not
    // the field's own text.
    field->delegate = &recorder;
    scene->addChild(field);
    box->openKeyboard();
    // Of the 35 characters 5 are over the limit and must be dropped, both in the box and in the
    // field.
    engine::ui::EditBox::injectText(std::string(35, 'x'));
    EXPECT_EQ(box->getText().size(), 30u);
    EXPECT_EQ(field->getTexte(), std::string(30, 'x'));
    box->closeKeyboard();

    EXPECT_EQ(CVKeyboard::create(Size(400, 50), "", "", 259)->getEditBox()->getInputMode(),
              engine::ui::EditBox::InputMode::SINGLE_LINE);
    EXPECT_NE(CVKeyboard::create(Size(400, 50), "", "", 260)->getEditBox()->getInputMode(),
              engine::ui::EditBox::InputMode::SINGLE_LINE);
}

// The size is read when a field is created, so each check makes its own field, one before and one
// after the frame changes.
TEST_F(TextFieldTest, PlaceholderFollowsTheDeviceFont) {
    EXPECT_FLOAT_EQ(CVKeyboard::create(Size(400, 50), "", "Name", 30)->getEditBox()->getPlaceholderFontSize(), 22);
    setFrame(1024, 768, true);
    EXPECT_FLOAT_EQ(CVKeyboard::create(Size(400, 50), "", "Name", 30)->getEditBox()->getPlaceholderFontSize(), 18);
}

// Two texts have to be told apart here: what the edit box shows and what the field holds after
// cleaning. The initial text goes to both; typing reaches the field through the delegate alone.
TEST_F(TextFieldTest, ChangesAreCleanedThenReported) {
    CVKeyboard* field = CVKeyboard::create(Size(400, 50), "Tom", "Name", 30);
    EXPECT_EQ(field->getTexte(), "Tom");
    EXPECT_EQ(field->getEditBox()->getText(), "Tom");
    scene->addChild(field);

    // Without a delegate the edit box keeps the typing and nothing changes.
    field->getEditBox()->openKeyboard();
    engine::ui::EditBox::injectText("!");
    EXPECT_EQ(field->getTexte(), "Tom");

    KeyboardRecorder recorder;
    recorder.clean = [](const std::string& text) { return text.substr(0, 2); };
    field->delegate = &recorder;
    // The box already holds "Tom!" from the step without a delegate, so it now has "Tom!m".
    // Cleaning cuts this to "To" for the field.
    engine::ui::EditBox::injectText("m");
    EXPECT_EQ(field->getTexte(), "To");
    EXPECT_EQ(field->getEditBox()->getText(), "Tom!m");  // the cleaned text is not written back
    recorder.clean = nullptr;
    // Five steps back are needed because the box still holds the five characters of "Tom!m", not
    // the two of the cleaned text. Cleaning is switched off first, so the last report is the box's
    // own text.
    for (int i = 0; i < 5; ++i) engine::ui::EditBox::injectKey(engine::EventKeyboard::KeyCode::KEY_BACKSPACE);
    ASSERT_FALSE(recorder.written.empty());
    EXPECT_EQ(recorder.written.back(), "");
}

class WebTest : public PanelTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the pages are written through the fixture's resource
        // helpers.
        PanelTest::SetUp();
        writeResource("base/html/help-EN.html",
                      "<html><body><h1>Help</h1><p><a href=\"other-EN.html\">more</a> "
                      "<a href=\"mailto:help@example.org\">mail</a></p></body></html>");
        writeResource("base/html/other-EN.html", "<html><body><p>Other</p></body></html>");
    }
    // The root is joined without a slash, so it must end with one. Nodes ask for "html/..." and
    // the file is found under "base/", which this address has to spell out.
    std::string resourcePage(const std::string& name) const { return "file://" + resourceRoot() + "base/html/" + name; }
    // Waits until no HTTP transfer runs, then delivers the answers. Each transfer
    // ends by its own timeout; the bound is only a net under a hang, far above
    // any answer time on a loaded machine.
    void settleHttp() {
        // A steady clock is used because changes of the system time do not move it. If the bound
        // is reached the loop simply ends, and the checks that follow the call decide the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (engine::ui::HttpRequest::getActiveTransferCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        // The answers wait in the queue until this call and run on the test's own thread, so nodes
        // do not change while the loop above is waiting.
        engine::EngineQueue::runPending();
    }
};

// The scheme is compared without regard to case and just at the start of the link: "mailto:"
// inside a query does not count, nor does "x-mailto:". Schemes that are not listed are refused.
// File links load when they stay under the resource root after ".." is resolved; "base/../../"
// climbs one level above it. A relative link follows the same rule.
TEST_F(WebTest, LinksAreJudgedByTheirScheme) {
    const std::string root = resourceRoot();
    const std::pair<std::string, CVLinkAction> cases[] = {
        {"mailto:help@example.org", CVLinkAction::Mail},
        {"MAILTO:help@example.org", CVLinkAction::Mail},
        {"market://details?id=org.vexa.other", CVLinkAction::Store},
        {"http://example.org/page", CVLinkAction::Load},
        {"HTTPS://example.org/page", CVLinkAction::Load},
        {"http://example.org/?to=mailto:someone", CVLinkAction::Load},  // not a mail link
        {"https://example.org/market:x", CVLinkAction::Load},
        {"javascript:alert(1)", CVLinkAction::Refuse},
        {"intent://scan/#Intent;scheme=zxing;end", CVLinkAction::Refuse},
        {"ftp://example.org/file", CVLinkAction::Refuse},
        {"x-mailto:help@example.org", CVLinkAction::Refuse},
        {"file:///etc/passwd", CVLinkAction::Refuse},
        {"file://" + root + "base/html/other-EN.html", CVLinkAction::Load},
        {"file://" + root + "base/../../outside.html", CVLinkAction::Refuse},
        {"html/other-EN.html", CVLinkAction::Load},
        {"../secret.html", CVLinkAction::Refuse},
        {"", CVLinkAction::Refuse},
    };
    for (const auto& [url, action] : cases) EXPECT_EQ(CVWebNode::classifyLink(url), action) << url;
}

TEST_F(WebTest, MailAndStoreLinksGoToTheSystemAndAreNotLoaded) {
    CVWebNode* node = CVWebNode::create(Size(600, 400), "", "html/help-EN.html");
    scene->addChild(node);
    engine::ui::WebView* web = node->getWebView();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->getURL(), resourcePage("help-EN.html"));

    // A mail link leaves the page as it is and passes on the bare address, without the scheme.
    web->openLink("mailto:help@example.org");
    auto mails = side.callsTo("org.vexa.cvutil.CVServices", "sendAndroidEmail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].args.at(1).asString(), "help@example.org");
    EXPECT_EQ(web->getURL(), resourcePage("help-EN.html"));

    web->openLink("market://details?id=org.vexa.other");
    auto intents = side.callsTo("org.vexa.cvutil.CVServices", "openIntentUrl");
    ASSERT_EQ(intents.size(), 1u);
    // Unlike the mail address, a store link is handed over whole, scheme included.
    EXPECT_EQ(intents[0].args.at(1).asString(), "market://details?id=org.vexa.other");
    EXPECT_EQ(web->getURL(), resourcePage("help-EN.html"));

    web->openLink("other-EN.html");  // an ordinary link of a local page loads
    // A relative link is resolved against the page that holds it, so "other-EN.html" is found
    // beside the help page.
    EXPECT_EQ(web->getURL(), resourcePage("other-EN.html"));
}

// Without a probe the local page is there straight after create, with no queue to run. That
// happens in two ways: online but with no address, or with an address while offline.
TEST_F(WebTest, LocalPagesWithoutProbeAndAMissingFileIsLogged) {
    setOnline(true);
    CVWebNode* local = CVWebNode::create(Size(600, 400), "", "html/help-EN.html");
    EXPECT_FALSE(local->isProbing());  // no address, no probe even online
    EXPECT_NE(local->getWebView(), nullptr);

    setOnline(false);
    CVWebNode* offline = CVWebNode::create(Size(600, 400), "https://example.org/help", "html/help-EN.html");
    EXPECT_FALSE(offline->isProbing());
    EXPECT_EQ(offline->getWebView()->getURL(), resourcePage("help-EN.html"));

    engine::LogCapture log;
    CVWebNode* missing = CVWebNode::create(Size(600, 400), "", "html/none.html");
    EXPECT_TRUE(log.contains("loadUrl: no file found"));
    // A missing file still gives a web view, with an empty address, so callers do not have to
    // expect null here.
    EXPECT_EQ(missing->getWebView()->getURL(), "");
}

TEST_F(WebTest, AProbeAnswerNeverReachesARemovedNode) {
    setOnline(true);
    engine::LogCapture quiet;
    // A port nobody listens on: the probe fails fast and the local page is shown.
    CVWebNode* kept = CVWebNode::create(Size(600, 400), "http://127.0.0.1:9/", "html/help-EN.html");
    scene->addChild(kept);
    // This reference keeps the node alive after it leaves the scene, so the test can still
    // question it once the answers have arrived.
    engine::RefPtr<CVWebNode> removed(CVWebNode::create(Size(600, 400), "http://127.0.0.1:9/", "html/help-EN.html"));
    scene->addChild(removed.get());
    EXPECT_TRUE(kept->isProbing());
    EXPECT_TRUE(removed->isProbing());
    removed->removeFromParentAndCleanup(true);
    // Leaving the scene has to end the probe at once, before its transfer has finished.
    EXPECT_FALSE(removed->isProbing());

    settleHttp();
    // The failed probe makes the remaining node fall back to its local page. The web view comes
    // into being with the answer, so the removed node must still have none.
    ASSERT_NE(kept->getWebView(), nullptr);
    EXPECT_EQ(kept->getWebView()->getURL(), resourcePage("help-EN.html"));
    EXPECT_EQ(removed->getWebView(), nullptr);
}

// The whole page is one row as high as the table's full 600, and the scroll view holds that single
// child.
TEST_F(WebTest, ScrollWebRowIsAsHighAsTheTableAndWebPanelHoldsThePage) {
    CVScrollWeb* web = CVScrollWeb::createSubViewWithType(Size(800, 600), CV_Scroll_View_Type_Title, "Help", false,
                                                          3, "", "html/help-EN.html");
    ASSERT_NE(web, nullptr);
    EXPECT_FLOAT_EQ(web->heightForRowAtIndex(0), 600.0f);
    EXPECT_EQ(web->getRowCount(), 1);
    EXPECT_EQ(web->getIdentifier(), 3u);
    ASSERT_NE(web->findScrollView(), nullptr);
    EXPECT_EQ(web->findScrollView()->getChildrenCount(), 1u);

    CVScrollWeb* locked = CVScrollWeb::createSubViewWithType(Size(800, 600), CV_Scroll_View_Type_Title, "Help", true,
                                                             3, "", "html/help-EN.html");
    EXPECT_EQ(locked->findScrollView(), nullptr);  // the page (and its links) wait behind the gate
    // Reports the gate as passed; the scroll view with the page is built during this call, with no
    // further step needed.
    locked->didParentControlSuccess();
    ASSERT_NE(locked->findScrollView(), nullptr);

    CVWebView* panel = CVWebView::create("Privacy", "", "", "html/help-EN.html");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPanelSize(), device()->getModalTableSize());
    // The node is found by its tag and the cast gives null for a missing child or another type,
    // which the check below turns into a test failure.
    auto* page = dynamic_cast<CVWebNode*>(panel->findContentSprite()->getChildByTag(CVWebView::kWebNodeTag));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getContentSize(), panel->findContentSprite()->getContentSize());
}

}  // namespace
