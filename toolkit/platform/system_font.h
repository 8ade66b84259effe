#pragma once
// Tells the client when the desktop's font settings change (the default family or size), so text can
// be laid out again. The host window reports Qt's application font changes here; tests call
// notifyChanged themselves.
//
//   ui::Remover stop = ui::systemFontChanges().addListener([this] { relayoutText(); });

#include "toolkit/core/listenable.h"

namespace ui {

class SystemFontChanges final : public ChangeNotifier {
public:
    void notifyChanged() { notifyListeners(); }
};

// The process-wide notifier, created on first use.
SystemFontChanges& systemFontChanges();

}  // namespace ui
