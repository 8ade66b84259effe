#pragma once
// The application's binding to the toolkit: the one host window, with the window manager that the
// desktop window services use. Created on first use, after the Qt application object; the window stays
// hidden until the boot step "window" shows it, and until its first frame may be painted it shows the
// splash background (#080A0E).
//
//   auto& binding = HvWidgetsBinding::instance();
//   NativeSplash::preserve(binding);
//   binding.window().setRootView(app);

#include <memory>

#include "src/platform/native_splash.h"
#include "toolkit/painting/color.h"

namespace ui {
class HostWindow;
class WindowManager;
}  // namespace ui

namespace hv {

inline constexpr ui::Color kSplashBackground{0xFF080A0E};

class HvWidgetsBinding final : public FirstFrameGate {
public:
    static HvWidgetsBinding& instance();
    static bool exists();
    // Destroys the window (before the Qt application object goes).
    static void shutdown();

    ui::HostWindow& window();
    const std::shared_ptr<ui::WindowManager>& windowManager() const { return manager_; }

    void deferFirstFrame() override;
    void allowFirstFrame() override;

    ~HvWidgetsBinding() override;

private:
    HvWidgetsBinding();
    std::unique_ptr<ui::HostWindow> window_;
    std::shared_ptr<ui::WindowManager> manager_;
};

}  // namespace hv
