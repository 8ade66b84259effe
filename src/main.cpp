// The client's entry point: obtains the binding (the Qt application and the host window), holds the
// first frame back until the splash can show, runs the boot steps in order, decides whether the
// animated boot splash plays and attaches the root view.
//
// SIGTERM and SIGINT close the window the way its close button does (the window state is saved first);
// a second one quits at once.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "src/app/app_boot.h"
#include "src/app/hv_app.h"
#include "src/config/key_value_store.h"
#include "src/nav/nav_integration.h"
#include "src/nav/window_title.h"
#include "src/platform/app_binding.h"
#include "src/platform/desktop_window.h"
#include "src/platform/native_splash.h"
#include "src/shell/boot/boot_sequence.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/platform/host/host_window.h"

namespace {

const auto processStart = std::chrono::steady_clock::now();
int signalPipe[2] = {-1, -1};

double millisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// A close request from outside goes the way of the close button; the second one quits.
void watchTerminationSignals(QObject* parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
        static int requests = 0;
        if (++requests > 1 || !hv::DesktopWindow::keeper()) {
            QCoreApplication::quit();
            return;
        }
        hv::DesktopWindow::close().ignore();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

ui::Future<void> boot(hv::HvWidgetsBinding& binding, std::vector<std::string> arguments) {
    auto steps = hv::runBootSteps(hv::appBootSteps(hv::defaultAppBootHooks()));
    co_await steps;
    const bool showSplash = hv::decideBootSplash(hv::HvStorage::store(), ui::nowMs());
    ui::debugLog(std::string("[boot] ready after ") +
                 std::to_string(static_cast<long>(millisecondsSinceStart())) + " ms; splash " +
                 (showSplash ? "shown" : "skipped"));
    binding.window().setRootView(
        ui::make<hv::HvApp>({.showSplash = showSplash, .arguments = std::move(arguments)}));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hoopvale"));
    ui::appLifecycle().attachToQt();
    watchTerminationSignals(&application);

    hv::HvWidgetsBinding& binding = hv::HvWidgetsBinding::instance();
    hv::NativeSplash::preserve(binding);
    hv::DesktopWindow::install(binding.windowManager());

    ui::appLifecycle().firstFrame().then([] {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", millisecondsSinceStart());
        ui::debugLog(std::string("[boot] first frame painted ") + text + " ms after start");
    });
    // The window title follows the screen: the window manager takes a new title at any time; a title
    // it refused is sent again with the next change.
    hv::NavIntegration::setWindowTitleSink([manager = binding.windowManager()](const std::string& title) {
        manager->setTitle(title).catchError([](std::exception_ptr) { hv::forgetSentWindowTitle(); });
        return true;
    });
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i]);
    boot(binding, std::move(arguments)).catchError([](std::exception_ptr error) {
        ui::reportException("while booting", error);
    });

    const int status = QApplication::exec();
    hv::HvWidgetsBinding::shutdown();
    return status;
}
