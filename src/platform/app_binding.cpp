#include "src/platform/app_binding.h"

#include "toolkit/platform/host/host_window.h"
#include "toolkit/platform/host/host_window_manager.h"

namespace hv {

namespace {

std::unique_ptr<HvWidgetsBinding>& slot() {
    static std::unique_ptr<HvWidgetsBinding> binding;
    return binding;
}

}  // namespace

HvWidgetsBinding::HvWidgetsBinding()
    : window_(std::make_unique<ui::HostWindow>(
          ui::HostWindowOptions{.title = "Hoopvale", .centered = false, .background = kSplashBackground})),
      manager_(std::make_shared<ui::HostWindowManager>(*window_)) {}

HvWidgetsBinding::~HvWidgetsBinding() = default;

HvWidgetsBinding& HvWidgetsBinding::instance() {
    auto& binding = slot();
    if (!binding) {
        binding.reset(new HvWidgetsBinding());
        NativeSplash::setCurrentBinding(binding.get());
    }
    return *binding;
}

bool HvWidgetsBinding::exists() {
    return slot() != nullptr;
}

void HvWidgetsBinding::shutdown() {
    NativeSplash::setCurrentBinding(nullptr);
    slot().reset();
}

ui::HostWindow& HvWidgetsBinding::window() {
    return *window_;
}

void HvWidgetsBinding::deferFirstFrame() {
    window_->deferFirstFrame();
}

void HvWidgetsBinding::allowFirstFrame() {
    window_->allowFirstFrame();
}

}  // namespace hv
