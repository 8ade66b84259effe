#pragma once
// Window classes and readable ink: a window narrower than 1024 logical pixels is narrow; window classes
// are desktop from 1024, tablet from 768 and mobile below; the ink on an accent colour is dark or light,
// whichever reads better.
//
//   const double slot = isNarrowWindow(context) ? 44 : 38;

#include "toolkit/painting/color.h"
#include "toolkit/views/view.h"

namespace hv {

enum class WindowClass { mobile, tablet, desktop };

// True when the window is narrower than 1024 (depends on the window width).
bool isNarrowWindow(ui::BuildContext& context);
WindowClass windowClassFor(double width);
WindowClass windowClassOf(ui::BuildContext& context);

// The dark ink of filled accents.
inline constexpr ui::Color kAccentInk{0xFF0E1319};
// Dark ink (#0E1319) or white on `fill`, whichever has the higher contrast.
ui::Color readableInkOn(ui::Color fill);
// The readable ink on the context's accent colour.
ui::Color inkOnAccent(ui::BuildContext& context);

}  // namespace hv
