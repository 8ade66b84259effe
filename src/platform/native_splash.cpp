#include "src/platform/native_splash.h"

namespace hv {

namespace {

struct Flags {
    bool deferred = false;
    bool removed = false;
    FirstFrameGate* binding = nullptr;
};

Flags& flags() {
    static Flags f;
    return f;
}

void letFirstFrameThrough(FirstFrameGate* binding) {
    FirstFrameGate* target = binding ? binding : flags().binding;
    if (target) target->allowFirstFrame();
}

}  // namespace

void NativeSplash::preserve(FirstFrameGate& binding) {
    Flags& f = flags();
    f.binding = &binding;
    if (f.deferred || f.removed) return;
    f.deferred = true;
    binding.deferFirstFrame();
}

void NativeSplash::releaseFirstFrame(FirstFrameGate* binding) {
    Flags& f = flags();
    if (!f.deferred) return;
    f.deferred = false;
    letFirstFrameThrough(binding);
}

void NativeSplash::remove(FirstFrameGate* binding) {
    Flags& f = flags();
    if (f.removed) return;
    f.removed = true;
    if (!f.deferred) return;
    f.deferred = false;
    letFirstFrameThrough(binding);
}

bool NativeSplash::deferred() {
    return flags().deferred;
}

bool NativeSplash::removed() {
    return flags().removed;
}

void NativeSplash::setCurrentBinding(FirstFrameGate* binding) {
    flags().binding = binding;
}

void NativeSplash::debugReset() {
    flags() = Flags{};
}

}  // namespace hv
