/*
 * Fills PanelFactory with one maker per panel kind, so that a panel can be built from a PanelArgs
 * without its caller knowing the class. Two templates of work cover the tables: registerTable for
 * those with the common five-argument creator, and registerWordLists for the one that also takes a
 * mode. Nothing is created during registration; a maker builds its panel when it is called.
 */
#include "parents/ParentsPanels.h"

#include "parents/CVForParentNode.h"
#include "parents/CVMarketingNode.h"
#include "parents/CVUserListNode.h"
#include "parents/FontChooser.h"
#include "parents/LetterListTableNode.h"
#include "parents/PopupMode.h"
#include "parents/PopupOptions.h"
#include "parents/SettingsNode.h"
#include "parents/WordListTableNode.h"
#include "toolkit/PanelFactory.h"

namespace {

// Turns the view type in the arguments into the enum. Any value other than the two named ones,
// known or not, becomes the type with a title.
CV_Scroll_View_Type viewTypeOf(const PanelArgs& args) {
    switch (args.scrollViewType) {
        case CV_Scroll_View_Type_TitleNoCross: return CV_Scroll_View_Type_TitleNoCross;
        case CV_Scroll_View_Type_NoTitle: return CV_Scroll_View_Type_NoTitle;
        default: return CV_Scroll_View_Type_Title;
    }
}

// A maker for the tables created as (size, is sub view, view type, title, gate).
template <class Table, Table* (*Create)(const engine::Size&, bool, CV_Scroll_View_Type, const std::string&, bool)>
void registerTable(PanelKind kind) {
    // The creator is a template argument, not a captured value, so this lambda captures nothing.
    PanelFactory::setMaker(kind, [](const PanelArgs& args) -> engine::Node* {
        return Create(args.size, args.isSubView, viewTypeOf(args), args.title, args.gate);
    });
}

void registerWordLists(PanelKind kind, int mode) {
    // The mode is captured by value because the maker outlives this call. That lets two panel
    // kinds share one class, each with its own mode.
    PanelFactory::setMaker(kind, [mode](const PanelArgs& args) -> engine::Node* {
        return WordListTableNode::create(args.size, args.isSubView, viewTypeOf(args), args.title, args.gate, mode);
    });
}

}  // namespace

void registerParentsPanels() {
    registerTable<CVForParentNode, &CVForParentNode::createView>(PanelKind::ParentsMenu);
    registerTable<CVUserListNode, &CVUserListNode::createView>(PanelKind::UsersList);
    registerTable<CVMarketingNode, &CVMarketingNode::createView>(PanelKind::Marketing);
    registerTable<LetterListTableNode, &LetterListTableNode::create>(PanelKind::LetterSounds);
    registerTable<PopupMode, &PopupMode::createAt>(PanelKind::PlayMode);
    registerTable<PopupOptions, &PopupOptions::createAt>(PanelKind::TracingOptions);
    registerWordLists(PanelKind::WordLists, WordListTableNode::kModeMenu);
    registerWordLists(PanelKind::WorksheetWordLists, WordListTableNode::kModeWorksheet);
    // The main settings are a modal of their own.
    PanelFactory::setMaker(PanelKind::Settings,
                           [](const PanelArgs& args) -> engine::Node* { return SettingsNode::create(args.size); });
    registerTable<FontChooser, &FontChooser::createView>(PanelKind::FontChooser);
}
