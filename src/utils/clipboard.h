#pragma once
// Copying text to the system clipboard, with a failure callers can show as it is.
//
//   try { co_await copyTextToClipboard(buildTsv(header, rows)); }
//   catch (const ClipboardUnavailableException& e) { showMessage(e.what()); }

#include <stdexcept>
#include <string>

#include "toolkit/core/future.h"

namespace hv {

// The platform refused the clipboard; the message is translated ("other.clipboardAccessIsUnavailable").
class ClipboardUnavailableException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Puts the text on the clipboard as plain text. A refusal of the platform fails with
// ClipboardUnavailableException; any other error passes through unchanged.
ui::Future<void> copyTextToClipboard(const std::string& text);

}  // namespace hv
