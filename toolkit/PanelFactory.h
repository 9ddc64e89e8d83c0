#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class Node;
}
class CVViewNodeDelegate;

// The one seam through which the home screen and the menus open the panels
// of the reports and parents' areas. Each area registers its makers at
// start-up; a kind without a maker (or a maker answering null) makes nothing
// and logs one line, and the caller then does nothing more.
enum class PanelKind {
    FontChooser,        // handwriting-style chooser
    ParentsMenu,        // CVForParentNode
    ProfilesMenu,       // ProfileScrollMenu: users and their reports
    UsersList,          // the users list and user editor
    Settings,           // SettingsNode
    WorksheetWordLists, // WordListTableNode opened for worksheets
    WordLists,          // WordListTableNode opened from a menu
    Marketing,          // CVMarketingNode: other apps
    LetterSounds,       // LetterListTableNode
    PlayMode,           // PopupMode
    TracingOptions,     // PopupOptions
    ExportImport,       // export and import panels
    WorksheetBuilder,   // builds and shares the worksheets of the word list `name`
};

// What a panel is made with: most are tables created as
// `createAt(size, isSubView, scrollViewType, title, gate)`.
struct PanelArgs {
    engine::Size size;
    bool isSubView = false;
    int scrollViewType = 0;
    std::string title;
    bool gate = false;
    int mode = 0;                             // a kind's own variant (e.g. worksheet table mode 4)
    std::string name;                         // a kind's subject (e.g. the word list of a worksheet)
    CVViewNodeDelegate* delegate = nullptr;   // told when the panel closes
};

using PanelMaker = std::function<engine::Node*(const PanelArgs&)>;

class PanelFactory {
public:
    // Replaces the maker of a kind (an empty function removes it).
    static void setMaker(PanelKind kind, PanelMaker maker);
    static bool hasMaker(PanelKind kind);
    // The new panel (autoreleased), or null with one log line.
    static engine::Node* make(PanelKind kind, const PanelArgs& args);
    static const char* kindName(PanelKind kind);
};
