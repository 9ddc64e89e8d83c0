#include "parents/ParentsPanels.h"

#include "menus/PanelFactory.h"

void registerParentsPanels() {}
