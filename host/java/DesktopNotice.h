#pragma once

#include <string>

// The desktop's stand-in for a dialog of the phone (share sheet, e-mail
// composer): a short message over the running scene, at the bottom of the
// screen, that fades out after a few seconds.
namespace DesktopNotice {

constexpr const char* kNodeName = "DesktopNotice";
constexpr float kShownSeconds = 4.0f;
// The notices' texts (keys of the app's string tables), "%s" the file.
constexpr const char* kMailNotice = "E-mail written to %s";
constexpr const char* kShareNotice = "Shared: %s";
constexpr const char* kShareFailedNotice = "Sorry, the file could not be shared: see the log.";

// Shows the text over the running scene (replacing a notice still shown);
// nothing without a running scene.
void show(const std::string& text);

}  // namespace DesktopNotice
