#include "toolkit/testing/test_application.h"

#include <QApplication>
#include <memory>
#include <stdexcept>

namespace ui {

void ensureTestApplication() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (!qobject_cast<QGuiApplication*>(app)) {
            throw std::logic_error(
                "The view tests need a QGuiApplication, but the process has a QCoreApplication");
        }
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "hv-view-tests";
    static char* argv[] = {name, nullptr};
    // Left to the end of the process on purpose: destroying it among the static destructors crashes
    // inside Qt's font cache.
    static QApplication* const app = std::make_unique<QApplication>(argc, argv).release();
    (void)app;
}

}  // namespace ui
