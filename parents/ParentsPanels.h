#pragma once

// Registers the panels of the parents' area (parents' menu, settings, users,
// word lists, letter sounds, play mode and tracing options, style chooser)
// with the menus' PanelFactory.
void registerParentsPanels();
