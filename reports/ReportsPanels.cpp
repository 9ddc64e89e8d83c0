#include "reports/ReportsPanels.h"

#include "menus/PanelFactory.h"

void registerReportsPanels() {}
