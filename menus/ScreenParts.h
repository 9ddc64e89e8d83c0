#pragma once

class CVViewNodeDelegate;

namespace engine {
class Node;
}

// Shared by the splash, the home screen and the item menus.
namespace ScreenParts {

// The main background picture fitted to the screen, or the main UI colour
// the size of the visible area when the picture is missing.
engine::Node* mainBackground();

// Before a recording may be needed: asks for the permission at once when
// the system already grants it or the user has seen the hint; otherwise
// shows the hint once per user ("Alert Node", z 6000, under tag) and
// answers true. The permission is asked when the hint closes.
bool educateUserAudio(engine::Node* parent, int tag, CVViewNodeDelegate* delegate);

// The alert after a word-list import (z 6000, under tag).
void addImportAlert(engine::Node* parent, int tag, bool success, CVViewNodeDelegate* delegate);

}  // namespace ScreenParts
