#pragma once
// The platform's key-value preferences file of this installation: "preferences.json" in the
// application's data folder. The client's storage ("hv." keys) and the update client ("vantor."
// keys) share it; both write what they changed when the application quits.

#include <memory>
#include <string>

namespace ui {
class KeyValueFile;
}

namespace hv {

// The folder for the installation's data files (created when missing).
std::string applicationDataDirectory();

// The process-wide preferences file, created on first use (not yet loaded). Its unsaved changes are
// written when the application quits.
std::shared_ptr<ui::KeyValueFile> platformPreferencesFile();

}  // namespace hv
