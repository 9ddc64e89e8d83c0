/*
 * Keeps a table from panel kind to maker function and builds a panel by looking up its kind and
 * calling the maker. A maker has to be set before make is called for its kind; make answers null,
 * with a log line, for an unregistered kind as well as for a maker that returns null.
 */
#include "toolkit/PanelFactory.h"

#include <map>

#include "engine/base/Log.h"

namespace {

std::map<PanelKind, PanelMaker>& makers() {
    // Built on first use, so registration also works from static initialisers in other source
    // files.
    static std::map<PanelKind, PanelMaker> table;
    return table;
}

}  // namespace

void PanelFactory::setMaker(PanelKind kind, PanelMaker maker) {
    if (maker) {
        makers()[kind] = std::move(maker);
    } else {
        // Erased and not stored empty: hasMaker would otherwise answer true, and calling an empty
        // std::function throws.
        makers().erase(kind);
    }
}

bool PanelFactory::hasMaker(PanelKind kind) { return makers().count(kind) != 0; }

engine::Node* PanelFactory::make(PanelKind kind, const PanelArgs& args) {
    auto found = makers().find(kind);
    if (found == makers().end()) {
        engine::log("PanelFactory: no panel for %s", kindName(kind));
        return nullptr;
    }
    engine::Node* panel = found->second(args);
    if (!panel) engine::log("PanelFactory: the %s panel could not be made", kindName(kind));
    return panel;
}

const char* PanelFactory::kindName(PanelKind kind) {
    switch (kind) {
        case PanelKind::FontChooser: return "FontChooser";
        case PanelKind::ParentsMenu: return "ParentsMenu";
        case PanelKind::ProfilesMenu: return "ProfilesMenu";
        case PanelKind::UsersList: return "UsersList";
        case PanelKind::Settings: return "Settings";
        case PanelKind::WorksheetWordLists: return "WorksheetWordLists";
        case PanelKind::WordLists: return "WordLists";
        case PanelKind::Marketing: return "Marketing";
        case PanelKind::LetterSounds: return "LetterSounds";
        case PanelKind::PlayMode: return "PlayMode";
        case PanelKind::TracingOptions: return "TracingOptions";
        case PanelKind::ExportImport: return "ExportImport";
        case PanelKind::WorksheetBuilder: return "WorksheetBuilder";
    }
    return "unknown";
}
