#pragma once

// Registers the panels of the reports area (users and reports, worksheets,
// export and import) with the menus' PanelFactory.
void registerReportsPanels();
