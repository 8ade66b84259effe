#pragma once
// The boot logo transition couples the animated boot splash with the brand logo in the shell's header:
// the header registers its logo's box as the flight target, the root gate marks the transition ready
// once it has decided what the window shows, the splash flies its logo onto that box and then finishes
// the transition. While it is pending the header hides its own logo (and its badges), so that the logo
// seems to travel from the splash into the header. One transition per root view, provided to the tree
// by BootLogoTransitionScope.
//
//   auto transition = std::make_shared<BootLogoTransition>();
//   make<BootLogoTransitionScope>({.transition = transition, .child = app});
//   BootLogoTransitionScope::of(context)->pending();      // rebuilds on change
//   BootLogoTransitionScope::peek(context)->targetRect(); // no dependency

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/animation/animation.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/views/inherited.h"

namespace ui {
class RenderBox;
}

namespace hv {

class BootLogoTransition final : public ui::ChangeNotifier {
public:
    using TargetBox = std::function<ui::RenderBox*()>;

    bool pending() const { return pending_; }
    // Clears pending and notifies, once.
    void finish();
    // Completes the ready signal (once).
    void markReady();
    bool isReady() const { return ready_.isCompleted(); }
    ui::Future<void> ready() const { return ready_.future(); }

    // Registers the header logo's box; returns the registration to detach with.
    int attachTarget(TargetBox box);
    // Clears the target only while it is still this registration's.
    void detachTarget(int registration);
    bool hasTarget() const { return static_cast<bool>(target_); }
    // The target box in global coordinates, while it is attached and laid out with a positive size.
    std::optional<ui::Rect> targetRect() const;

private:
    bool pending_ = true;
    ui::Completer<void> ready_;
    TargetBox target_;
    int targetRegistration_ = 0;
    int nextRegistration_ = 1;
};

struct BootLogoTransitionScopeProps {
    std::shared_ptr<BootLogoTransition> transition = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class BootLogoTransitionScope final : public ui::InheritedNotifier {
public:
    using Props = BootLogoTransitionScopeProps;
    explicit BootLogoTransitionScope(Props p)
        : InheritedNotifier(p.key, p.transition, p.child), transition_(std::move(p.transition)) {}
    const std::shared_ptr<BootLogoTransition>& transition() const { return transition_; }

    // With a dependency: the context rebuilds whenever the transition notifies.
    static BootLogoTransition* of(ui::BuildContext& context);
    // Without one.
    static BootLogoTransition* peek(const ui::BuildContext& context);

private:
    std::shared_ptr<BootLogoTransition> transition_;
};

struct HeaderBrandLogoProps {
    double width = 0;
    double height = 0;
    // Slides and fades the logo in (none: shown at once).
    ui::AnimationPtr<double> animation = nullptr;
    ui::Key key = {};
};

// The header's brand logo: a box of its size that registers itself as the boot logo's flight target and
// paints the logo (hidden while the transition is pending).
class HeaderBrandLogo final : public ui::StatefulView {
public:
    using Props = HeaderBrandLogoProps;
    explicit HeaderBrandLogo(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
