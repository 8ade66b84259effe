#pragma once
// Keeps the desktop window title in step with the focused screen: "Hoopvale" or "Hoopvale - <title>",
// sent through NavIntegration::setWindowTitle only when it differs from the last title sent. The last
// title is one value for the whole process; a send the window refused is forgotten, so the next call
// sends again.
//
//   applyWindowTitle(*navigation);   // after every navigation or language change

#include <string>

namespace hv {

class HvAppNavigation;

// Returns whether a title was sent.
bool applyWindowTitle(const HvAppNavigation& navigation);
bool applyWindowTitle(const std::string& title);
// Forgets the last title sent (a new window, tests).
void forgetSentWindowTitle();

}  // namespace hv
