#include "parents/ParentsPanels.h"

#include "menus/PanelFactory.h"
#include "parents/FontChooser.h"

void registerParentsPanels() {
    PanelFactory::setMaker(PanelKind::FontChooser, [](const PanelArgs& a) -> engine::Node* { return FontChooser::createView(a.size, a.isSubView, static_cast<CV_Scroll_View_Type>(a.scrollViewType), a.title, a.gate); });
}
