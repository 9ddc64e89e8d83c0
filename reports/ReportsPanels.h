#pragma once

// Registers the panels of the reports area with the menus' PanelFactory:
// ProfilesMenu (ProfileScrollMenu), ExportImport (mode 0 the export panel,
// mode 1 the import panel; `name` the source path, or the import folder,
// which is the app's import folder when empty) and
// WorksheetBuilder (`name` the word list).
void registerReportsPanels();
