#pragma once
// HvKeyboardScroll: browser-like keyboard scrolling for the whole window. Arrow keys, Page Up and
// Down, Space, Home and End that nothing focused handled scroll the vertical scroll view the user most
// plausibly means: the one under the last click (while it can move), else the largest visible one.
// Scroll views below an HvKeyboardScrollChrome (sidebar, top bar) are scrolled only after a click in
// them. Placed once near the root, around the window frame.
//
//   ui::make<HvKeyboardScroll>({.child = ui::make<HvKeyboardScrollChrome>({.child = sidebar})});

#include <optional>
#include <utility>

#include "toolkit/painting/direction.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HvKeyboardScrollAmount { line, page, edge };

// (amount, direction) for a key-down or repeat of a scrolling key; none for anything else.
std::optional<std::pair<HvKeyboardScrollAmount, ui::AxisDirection>> keyboardScrollKeyOf(const ui::KeyEvent& event);

// A text field or editor has the keyboard focus.
bool isTextInputFocused();

struct HvKeyboardScrollProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvKeyboardScroll final : public ui::StatefulView {
public:
    using Props = HvKeyboardScrollProps;
    explicit HvKeyboardScroll(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct HvKeyboardScrollChromeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Marks the shell's chrome: its scroll views are never the fallback target.
class HvKeyboardScrollChrome final : public ui::StatelessView {
public:
    using Props = HvKeyboardScrollChromeProps;
    explicit HvKeyboardScrollChrome(Props p) : StatelessView(p.key), child_(std::move(p.child)) {}
    ui::ViewPtr build(ui::BuildContext&) const override { return child_; }

private:
    ui::ViewPtr child_;
};

}  // namespace hv
