#pragma once
// A process-wide transform of painted colours, in force while a scope object lives (for recolouring a
// subtree's artwork during one paint pass). Painters that take part pass each colour through
// PaintColorHook::apply. Scopes nest; destroying a scope restores the previous hook, also when painting
// throws. UI thread only.

#include <functional>

#include "toolkit/painting/color.h"

namespace ui {

class PaintColorHook {
public:
    using Fn = std::function<Color(Color)>;

    // The colour through the innermost hook (unchanged when none is installed).
    static Color apply(Color c);
    static bool active();

    class Scope {
    public:
        explicit Scope(Fn fn);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Fn previous_{};
    };
};

}  // namespace ui
