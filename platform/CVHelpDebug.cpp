#include "platform/CVHelp.h"

// Debug hooks: kept so that failure paths can hand them details; they print nothing.
void CVHelp::warningError(const std::string&) {}
void CVHelp::logPoint(const engine::Vec2&) {}
void CVHelp::logPath(const std::string&) {}
void CVHelp::logFileAsString(const std::string&) {}
void CVHelp::logValue(const engine::Value&, const std::string&) {}
void CVHelp::logValueMap(const engine::ValueMap&, const std::string&) {}
void CVHelp::logValueVector(const engine::ValueVector&, const std::string&) {}
void CVHelp::addRedrawButton(engine::Node*) {}
