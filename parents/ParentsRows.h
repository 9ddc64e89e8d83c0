#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Node;
namespace ui {
class CheckBox;
class Widget;
}  // namespace ui
}  // namespace engine
class CVButton;
class CVCellLayout;
class CVKeyboard;
class CVKeyboardProtocol;
class CVScrollNode;

// What the parents' pages share when they fill their rows.
namespace parents {

// The localised text of a key (the key itself when the tables lack it).
std::string tr(const std::string& key);

// The format with its first "%s" replaced by the value; a translated text is
// never used as a printf format, so a damaged string table cannot crash.
std::string fill(const std::string& format, const std::string& value);
std::string fill(const std::string& format, const std::string& first, const std::string& second);

// The text cut to its first `limit` letters followed by "..." when it has more.
std::string cutToLetters(const std::string& text, int limit);

// Runs the action when a touch ends on the widget.
void onTouchEnded(engine::ui::Widget* widget, std::function<void()> action);

// A scheme-0 titled button at the right edge of the cell (tag, z 1), acting on touch end.
// A text field over the row's background, reporting to the delegate; null
// when it cannot be made.
CVKeyboard* addTextField(CVCellLayout* cell, const std::string& text, const std::string& placeholder, int maxLength,
                         CVKeyboardProtocol* delegate, int z, int tag);

CVButton* addButtonAtRight(CVCellLayout* cell, const std::string& title, int tag, std::function<void()> action);
// A button on the line of `first`, left of it with `spacer` between them.
void placeLeftOf(CVButton* second, CVButton* first, float spacer);
// A scheme-0 titled button left of `first`, with the device's button spacer between them.
CVButton* addButtonLeftOf(CVCellLayout* cell, CVButton* first, const std::string& title, int tag,
                          std::function<void()> action);
// The plain "Delete" button that asks, or the red one that confirms once asked.
CVButton* addDeleteButton(CVCellLayout* cell, bool asked, int tag, std::function<void()> ask,
                          std::function<void()> confirm);

// A check box at the right edge of the cell, selected as given; the listener
// hears every change.
engine::ui::CheckBox* addCheckBox(CVCellLayout* cell, int tag, int z, bool selected,
                                  std::function<void(engine::ui::CheckBox*)> changed);
// Flips the cell's check box of that tag and tells the listener; false when there is none.
bool flipCheckBox(CVCellLayout* cell, int tag, const std::function<void(engine::ui::CheckBox*)>& changed);

// The father convention of the pages: coming back from a sub view rebuilds
// the page and shows it again; going back asks the father to do so.
void goBack(CVScrollNode* page, bool fromSub);

// Pushes a sub view on the page's navigation stack with the page as its father.
void push(CVScrollNode* page, CVScrollNode* sub);

// The value of a choice row at the right of the cell (tag 636010): black,
// right-aligned, 0.4 of the row wide, cut at 60 letters (90 on tablets).
void addValueLabel(CVCellLayout* cell, const std::string& text);

// The sound icon of a word or letter row: blue when a recording exists, grey otherwise.
void addSoundIcon(CVCellLayout* cell, bool recorded, float moveLeft);
// Whether the parent recorded the word's sound or its description.
bool hasRecording(const std::string& word);

}  // namespace parents
