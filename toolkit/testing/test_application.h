#pragma once
// The Qt application of a test process: created on first use (a QApplication, so that the host
// window's tests can make widgets), headless (offscreen) unless QT_QPA_PLATFORM says otherwise.
// Throws std::logic_error when the process already has a QCoreApplication that is not a GUI one.

namespace ui {

void ensureTestApplication();

}  // namespace ui
