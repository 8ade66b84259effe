#pragma once
// The class of the window by its logical width: desktop from 1024 pixels, tablet from 768, else
// mobile. Layouts and motion that differ between phones and desktops ask for it.
//
//   if (windowClassOf(context) == HvWindowClass::mobile) return compactLayout;

namespace ui {
class BuildContext;
}

namespace hv {

enum class HvWindowClass { mobile, tablet, desktop };

HvWindowClass windowClassForWidth(double width);
// From the media width at the context, read without a dependency; desktop without media data.
HvWindowClass windowClassOf(const ui::BuildContext& context);

}  // namespace hv
