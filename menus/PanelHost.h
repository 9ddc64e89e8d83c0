#pragma once

#include <initializer_list>

#include "toolkit/PanelFactory.h"

namespace engine {
class Node;
}
class CVModalNode;

// Opens the panels of the reports and parents' areas over a screen through
// the panel factory.
namespace PanelHost {

// A modal of the modal-table size holding the table of `kind` as its main
// view, added to `parent` under tag and z with `delegate` told when it
// closes. Null (and nothing added) when the factory makes no table.
CVModalNode* openModal(engine::Node* parent, PanelKind kind, PanelArgs args, int tag, int zOrder,
                       CVViewNodeDelegate* delegate);

// A panel that hosts itself (no modal), added under tag and z with
// `args.delegate` told when it closes; null when none is made.
engine::Node* openPanel(engine::Node* parent, PanelKind kind, const PanelArgs& args, int tag, int zOrder);

// The first of the tags that `parent` has as a child, or 0.
int firstPresent(engine::Node* parent, std::initializer_list<int> tags);

}  // namespace PanelHost
