#include "toolkit/painting/paint_color_hook.h"

namespace ui {

namespace {
PaintColorHook::Fn& current() {
    static PaintColorHook::Fn hook;
    return hook;
}
}  // namespace

Color PaintColorHook::apply(Color c) {
    const Fn& f = current();
    return f ? f(c) : c;
}

bool PaintColorHook::active() {
    return bool(current());
}

PaintColorHook::Scope::Scope(Fn fn) : previous_(std::move(current())) {
    current() = std::move(fn);
}

PaintColorHook::Scope::~Scope() {
    current() = std::move(previous_);
}

}  // namespace ui
