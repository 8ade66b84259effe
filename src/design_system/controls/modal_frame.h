#pragma once
// The frame of every design-system modal: a scrim over the whole route that dismisses on a tap, the
// content centred on it within a maximum width, and Escape bound to dismissal. Content deep inside can
// block dismissal (HvModalDismissGuard, while it saves) and name the modal for accessibility
// (HvModalLabel, the last one registered wins). Every overlay passes its content through
// HvOverlayGuard::wrap, which start-up replaces to keep embedded scene views out of its way.
//
//   ui::make<HvModalFrame>({.child = form, .label = translate("shared.settings"), .testId = "settings-modal"});
//   ui::make<HvModalDismissGuard>({.blocking = saving, .child = body});

#include <functional>
#include <optional>
#include <string>

#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/views/view.h"

namespace hv {

class HvOverlayGuard {
public:
    using Wrap = std::function<ui::ViewPtr(ui::ViewPtr)>;
    // The identity until a wrapper is installed.
    static ui::ViewPtr wrap(ui::ViewPtr content);
    // Installs `wrap` (empty: the identity) and returns the previous one.
    static Wrap setWrap(Wrap wrap);
};

struct HvModalFrameProps {
    ui::ViewPtr child = nullptr;
    // False: scrim taps do nothing (Escape still dismisses unless a guard blocks).
    bool dismissible = true;
    // Absent: the colour scheme's overlay.
    std::optional<ui::Color> barrierColor = std::nullopt;
    ui::EdgeInsets padding = ui::EdgeInsets::all(16);
    // Absent: 480.
    std::optional<double> maxWidth = std::nullopt;
    std::optional<std::string> label = std::nullopt;
    std::optional<std::string> testId = std::nullopt;
    // Absent: the nearest navigator is asked to pop.
    std::function<void()> onDismiss = nullptr;
    ui::Key key = {};
};

class HvModalFrame final : public ui::StatefulView {
public:
    using Props = HvModalFrameProps;
    explicit HvModalFrame(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct HvModalDismissGuardProps {
    bool blocking = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// While blocking, the enclosing modal ignores scrim taps, Escape and back, and its route refuses pops.
class HvModalDismissGuard final : public ui::StatefulView {
public:
    using Props = HvModalDismissGuardProps;
    explicit HvModalDismissGuard(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct HvModalLabelProps {
    std::optional<std::string> label = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvModalLabel final : public ui::StatefulView {
public:
    using Props = HvModalLabelProps;
    explicit HvModalLabel(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
