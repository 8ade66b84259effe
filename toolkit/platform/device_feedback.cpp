#include "toolkit/platform/device_feedback.h"

#include <utility>

namespace ui {

namespace {
std::shared_ptr<KeepAwake>& installedKeepAwake() {
    static std::shared_ptr<KeepAwake> keepAwake;
    return keepAwake;
}
std::shared_ptr<Haptics>& installedHaptics() {
    static std::shared_ptr<Haptics> haptics;
    return haptics;
}
}  // namespace

KeepAwake& KeepAwake::instance() {
    if (!installedKeepAwake()) installedKeepAwake() = std::make_shared<NoopKeepAwake>();
    return *installedKeepAwake();
}

std::shared_ptr<KeepAwake> KeepAwake::install(std::shared_ptr<KeepAwake> keepAwake) {
    return std::exchange(installedKeepAwake(), std::move(keepAwake));
}

Haptics& Haptics::instance() {
    if (!installedHaptics()) installedHaptics() = std::make_shared<NoopHaptics>();
    return *installedHaptics();
}

std::shared_ptr<Haptics> Haptics::install(std::shared_ptr<Haptics> haptics) {
    return std::exchange(installedHaptics(), std::move(haptics));
}

}  // namespace ui
