/*
 * Checks text entry in edit boxes: focus, typing, deleting, limits, delegate calls and the caret.
 * Text and keys go through static functions that act on whichever box has the focus, or arrive as
 * host events through the dispatcher. A test therefore first taps a box or opens its keyboard;
 * without a focused box, input is refused. The fixture's boxes share one recorder as their
 * delegate, so its list gives the order of calls across all of them.
 */
#include "UITestSupport.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextInputEvent.h"

using namespace engine;
using namespace engine::ui;
using Key = EventKeyboard::KeyCode;
using EndAction = EditBoxDelegate::EditBoxEndAction;

namespace {

// Turns delegate calls into short strings so that their order can be compared as one list. The
// texts are kept apart, to be checked on their own.
struct Recorder : EditBoxDelegate {
    std::vector<std::string> calls;
    std::vector<std::string> texts;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("ended"); }
    void editBoxEditingDidEndWithAction(EditBox*, EndAction action) override {
        // Every action other than RETURN is logged as unknown.
        calls.push_back(action == EndAction::RETURN ? "ended return" : "ended unknown");
    }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        calls.push_back("changed");
        texts.push_back(text);
    }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
};

// A 200 x 40 field centred at (300, 300).
class EditBoxTest : public UITest {
protected:
    EditBox* addBox(const Vec2& at = Vec2(300, 300)) {
        EditBox* box = EditBox::create(Size(200, 40), "square9.png");
        box->setPosition(at);
        box->setDelegate(&recorder);
        scene->addChild(box);
        return box;
    }
    Recorder recorder;
};

TEST_F(EditBoxTest, ATapFocusesAndTypedTextReachesTheDelegate) {
    EditBox* box = addBox();
    EXPECT_FALSE(EditBox::injectText("lost")) << "no box has the focus";
    tap(Vec2(300, 300));
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::getFocused(), box);
    EXPECT_TRUE(EditBox::injectText("Zo"));
    EXPECT_TRUE(EditBox::injectText("\xC3\xA9"));  // é
    EXPECT_EQ(box->getText(), "Zo\xC3\xA9");
    EXPECT_EQ(box->getTextLabel()->getString(), "Zo\xC3\xA9");
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Zo", "Zo\xC3\xA9"}));
    EXPECT_TRUE(EditBox::injectKey(Key::KEY_RETURN));
    EXPECT_FALSE(box->isEditing());
    // Return ends the editing with three calls in a fixed order: the plain end, the end with its
    // action, then the return itself.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"began", "changed", "changed", "ended", "ended return", "return"}));
    EXPECT_FALSE(EditBox::injectKey(Key::KEY_BACKSPACE));
}

TEST_F(EditBoxTest, MaximumLengthCountsCharactersNotBytes) {
    EditBox* box = addBox();
    box->setMaxLength(5);
    box->openKeyboard();
    EditBox::injectText("\xC3\xA9\xC3\xA9\xC3\xA9");  // three é: six bytes
    // Three characters are already in, so only two of these letters fit. The part that fits is
    // kept; the text is not refused as a whole.
    EditBox::injectText("abc");
    // The literal is split because a and b are hex digits and would otherwise be read as part of
    // the escape before them.
    EXPECT_EQ(box->getText(), "\xC3\xA9\xC3\xA9\xC3\xA9" "ab") << "cut at five characters";
    recorder.texts.clear();
    EditBox::injectText("x");
    EXPECT_EQ(box->getText(), "\xC3\xA9\xC3\xA9\xC3\xA9" "ab");
    EXPECT_TRUE(recorder.texts.empty()) << "a refused key changes nothing";

    box->setText("a longer initial text");
    EXPECT_EQ(box->getText(), "a longer initial text") << "setText is not cut";
}

TEST_F(EditBoxTest, BackspaceRemovesOneCharacter) {
    EditBox* box = addBox();
    // The characters take one, two and four bytes, so removing a fixed number of bytes would leave
    // a broken one behind.
    box->setText("a\xC3\xA9\xF0\x9F\x98\x80");  // a, é, an emoji of four bytes
    box->openKeyboard();
    EditBox::injectKey(Key::KEY_BACKSPACE);
    EXPECT_EQ(box->getText(), "a\xC3\xA9");
    EditBox::injectKey(Key::KEY_BACKSPACE);
    EXPECT_EQ(box->getText(), "a");
    EditBox::injectKey(Key::KEY_BACKSPACE);
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(box->isPlaceholderShown());
    // The text is already empty here, so this key must not report another change.
    EditBox::injectKey(Key::KEY_BACKSPACE);
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"a\xC3\xA9", "a", ""})) << "the empty text is reported once";
}

TEST_F(EditBoxTest, BadInputIsRefused) {
    EditBox* box = addBox();
    box->openKeyboard();
    LogCapture capture;
    // The input is refused as a whole: even the valid letters in front of the broken character
    // don't reach the box.
    EXPECT_FALSE(EditBox::injectText("ab\xC3"));  // cut in the middle of a character
    EXPECT_FALSE(EditBox::injectText("\xC0\xAF"));  // an overlong form
    EXPECT_TRUE(capture.contains("EditBox::injectText refused text that is not UTF-8"));
    EXPECT_EQ(box->getText(), "");
    EditBox::injectText("one\nline\t!");
    EXPECT_EQ(box->getText(), "oneline!") << "control characters are dropped";
}

TEST_F(EditBoxTest, EditingEndsOnEscapeOnAnOutsideTouchAndOnTheNextBox) {
    EditBox* first = addBox(Vec2(300, 300));
    EditBox* second = addBox(Vec2(300, 500));
    first->openKeyboard();
    EXPECT_TRUE(EditBox::injectKey(Key::KEY_ESCAPE));
    EXPECT_FALSE(first->isEditing());
    EXPECT_EQ(recorder.calls.back(), "ended unknown");

    tap(Vec2(300, 300));
    EXPECT_TRUE(first->isEditing());
    // One tap does two things here: it ends the editing in the first box and starts it in the
    // second.
    tap(Vec2(300, 500));
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    tap(Vec2(900, 100));  // nothing there
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    // The three starts are the first box by openKeyboard(), the first box by tap and the second
    // box by tap. Each has exactly one end, so no end is missing or sent twice.
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "began"), 3);
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "ended"), 3);

    second->openKeyboard();
    second->removeFromParent();
    EXPECT_EQ(EditBox::getFocused(), nullptr) << "leaving the scene ends the editing";
}

TEST_F(EditBoxTest, ADelegateMayRemoveTheBoxWhileTyping) {
    // Takes the box out of the scene from inside its own text callback. injectText() must still
    // finish and report the text as taken, after which no box has the focus.
    struct Remover : EditBoxDelegate {
        void editBoxTextChanged(EditBox* box, const std::string&) override { box->removeFromParent(); }
    } remover;
    EditBox* box = addBox();
    box->setDelegate(&remover);
    box->openKeyboard();
    EXPECT_TRUE(EditBox::injectText("x"));
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_FALSE(EditBox::injectText("y"));
    frames(2);
}

TEST_F(EditBoxTest, CaretBlinksOnTheFrameClock) {
    EditBox* box = addBox();
    EXPECT_FALSE(box->isCaretVisible());
    box->openKeyboard();
    EXPECT_TRUE(box->isCaretVisible());
    // The caret changes every half second: 31 frames are about 0.52 s, and 30 more make about 1.02
    // s.
    frames(31);  // just past half a second
    EXPECT_FALSE(box->isCaretVisible());
    frames(30);
    EXPECT_TRUE(box->isCaretVisible());
    // After 91 frames, about 1.52 s, the caret would be hidden again, so the check below proves
    // that typing brings it back.
    frames(30);
    EditBox::injectText("a");
    EXPECT_TRUE(box->isCaretVisible()) << "typing shows the caret";
    box->closeKeyboard();
    EXPECT_FALSE(box->isCaretVisible());
}

TEST_F(EditBoxTest, PlaceholderAndPasswordDisplay) {
    EditBox* box = addBox();
    box->setPlaceHolder("Name");
    box->setPlaceholderFontSize(18);
    EXPECT_TRUE(box->isPlaceholderShown());
    EXPECT_EQ(box->getPlaceholderLabel()->getString(), "Name");
    EXPECT_FLOAT_EQ(box->getPlaceholderLabel()->getSystemFontSize(), 18);
    box->setText("s\xC3\xA9");
    EXPECT_FALSE(box->isPlaceholderShown());
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    // The text has two characters in three bytes. The display shows one sign per character, not
    // per byte, and getText() still returns the real text.
    EXPECT_EQ(box->getDisplayedText(), "\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_EQ(box->getText(), "s\xC3\xA9");
}

TEST_F(EditBoxTest, TheHostEventReachesTheFocusedBox) {
    EditBox* box = addBox();
    TextInputEvent text;
    text.text = "hi";
    dispatcher()->dispatchCustomEvent(TextInputEvent::kEventName, &text);
    // The answer comes back in the event itself, so the host can tell whether to handle the key.
    // The same object can be sent again below because it was not consumed.
    EXPECT_FALSE(text.consumed) << "no focus: the host keeps its keys";

    box->openKeyboard();
    dispatcher()->dispatchCustomEvent(TextInputEvent::kEventName, &text);
    EXPECT_TRUE(text.consumed);
    TextInputEvent backspace;
    backspace.kind = TextInputEvent::Kind::KEY;
    // The event carries the key as a plain int, hence the cast.
    backspace.keyCode = static_cast<int>(Key::KEY_BACKSPACE);
    dispatcher()->dispatchCustomEvent(TextInputEvent::kEventName, &backspace);
    EXPECT_TRUE(backspace.consumed);
    EXPECT_EQ(box->getText(), "h");
    // A key that the box doesn't edit with is left to the host even while the box has the focus.
    TextInputEvent other;
    other.kind = TextInputEvent::Kind::KEY;
    other.keyCode = static_cast<int>(Key::KEY_SPACE);
    dispatcher()->dispatchCustomEvent(TextInputEvent::kEventName, &other);
    EXPECT_FALSE(other.consumed);
}

}  // namespace
