#pragma once
// HvModalRoute: the popup route of the design-system modals. It fades its content in and out through
// the design system's fade, over the route's animation shaped by the modal's animation style (the way
// in takes the style's duration, the way out its reverse duration, else the same). `showHvModal` opens
// one on the root navigator; its future completes with the result the modal was closed with.
//
//   showHvModal(context, [](ui::BuildContext&) { return coachPopup(); },
//               {.animation = {.duration = ui::milliseconds(200)}, .maxWidth = 400});

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/animation/curves.h"
#include "toolkit/core/future.h"
#include "toolkit/painting/color.h"
#include "toolkit/views/routes.h"

namespace hv {

struct HvModalAnimationStyle {
    // Linear when absent.
    ui::CurvePtr curve = ui::Curves::easeOutCubic;
    ui::Duration duration = ui::milliseconds(250);
    // The curve of the way out (the forward curve when absent): an ease-in-sine run backwards.
    ui::CurvePtr reverseCurve = std::make_shared<ui::FlippedCurve>(ui::Curves::easeInSine);
    // The duration of the way out (`duration` when absent).
    std::optional<ui::Duration> reverseDuration = std::nullopt;
};

struct HvModalStyle {
    HvModalAnimationStyle animation{};
    // The widest the modal's content may be (480 when absent).
    std::optional<double> maxWidth = std::nullopt;
    // The scrim (the colour scheme's overlay when absent).
    std::optional<ui::Color> barrierColor = ui::Color(0x99000000);
    // False: scrim taps do nothing; Escape still dismisses unless a guard blocks.
    bool barrierDismissible = true;
    std::optional<std::string> label = std::nullopt;
    std::optional<std::string> testId = std::nullopt;
};

// The no-animation style when animations are disabled at `context`, else `style`.
HvModalAnimationStyle modalAnimationStyleFor(ui::BuildContext& context, HvModalAnimationStyle style);

struct HvModalRouteProps {
    std::function<ui::ViewPtr(ui::BuildContext&)> builder = nullptr;
    HvModalStyle style{};
    ui::RouteSettingsPtr settings = nullptr;
};

class HvModalRoute final : public ui::PopupRoute {
public:
    using Props = HvModalRouteProps;
    explicit HvModalRoute(Props props);
    ~HvModalRoute() override;
    const HvModalStyle& style() const { return props_.style; }

    ui::Duration transitionDuration() const override { return props_.style.animation.duration; }
    ui::Duration reverseTransitionDuration() const override {
        return props_.style.animation.reverseDuration.value_or(props_.style.animation.duration);
    }
    // The frame's scrim covers the route and takes every tap; the route draws no barrier of its own.
    bool barrierDismissible() const override { return false; }
    std::optional<ui::Color> barrierColor() const override { return std::nullopt; }
    ui::ViewPtr buildPage(ui::BuildContext& context, const ui::AnimationPtr<double>& animation,
                          const ui::AnimationPtr<double>& secondaryAnimation) override;
    ui::ViewPtr buildTransitions(ui::BuildContext& context, const ui::AnimationPtr<double>& animation,
                                 const ui::AnimationPtr<double>& secondaryAnimation, ui::ViewPtr child) override;
    // The route's animation through the style's curves, made on first use and kept for the route's life.
    const ui::AnimationPtr<double>& curvedAnimation();

private:
    Props props_;
    ui::AnimationPtr<double> curved_;
};

// Opens a design-system modal on the root navigator.
ui::Future<std::any> showHvModal(ui::BuildContext& context, std::function<ui::ViewPtr(ui::BuildContext&)> builder,
                                 HvModalStyle style = {});

}  // namespace hv
