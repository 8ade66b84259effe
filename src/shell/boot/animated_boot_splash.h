#pragma once
// The animated boot splash: a full-window overlay on a dark backdrop (#080A0E) that the root view puts
// above the app on a start for which the entry point chose to show it. Its first frames show the
// static logo (in a 134 x 104 box, centred); after its first frame it removes the native splash, then
// cross-fades to the animated logo (the rig motion painted by BootLogoPainter), plays it for 1400 ms and
// hands over: on a window of the tablet or desktop class whose header logo is laid out in time, the
// logo flies onto the header's brand logo (500 ms) while the backdrop fades; otherwise the whole splash
// fades out (220 ms). Reduced motion, or a rig that cannot be loaded, skip the animation: the static
// logo fades 320 ms after the first frame. At the end it finishes the boot logo transition and calls
// `onEnd`, once (never after it was removed from the tree). It takes no pointer input and is hidden
// from accessibility.
//
//   make<AnimatedBootSplash>({.onEnd = [this] { setState([&] { splash_ = false; }); },
//                             .removeNativeSplash = [] { NativeSplash::remove(); },
//                             .releaseFirstFrame = [] { NativeSplash::releaseFirstFrame(); }});

#include <functional>
#include <memory>

#include "toolkit/animation/animation.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/views/view.h"

namespace hv {

inline constexpr ui::Duration kBootCrossFadeDuration{67'742};
inline constexpr ui::Duration kBootLogoDuration = ui::milliseconds(1400);
inline constexpr double kBootLogoRigSeconds = 3.72;
inline constexpr ui::Duration kBootFinishDelay = ui::milliseconds(1400);
inline constexpr ui::Duration kBootSkipDelay = ui::milliseconds(320);
inline constexpr ui::Duration kBootFlightDuration = ui::milliseconds(500);
inline constexpr ui::Duration kBootFadeDuration = ui::milliseconds(220);
inline constexpr ui::Duration kBootTargetPoll = ui::milliseconds(50);
inline constexpr ui::Duration kBootTargetWait = ui::seconds(2);
inline constexpr ui::Color kBootBackdrop{0xFF080A0E};

// Where the splash draws: the logo square (side s = min(w, h) x 1.98 within [585, 945], centred, 2964
// design units wide, the 1024-unit logo canvas at (969, 953) in it) and the static logo's box.
struct BootSplashLayout {
    double side = 0;
    ui::Rect square;
    ui::Rect staticBox;
    // Logical pixels per logo unit.
    double unit() const { return side / 2964; }
};
BootSplashLayout bootSplashLayout(ui::Size size);

// The translation and scale that land the splash's logo canvas on the header logo: its centre on the
// target's centre and its side equal to the target's shorter side.
struct BootFlight {
    ui::Offset offset;
    double scale = 1;
};
BootFlight bootFlightOnto(const ui::Rect& target, const ui::Rect& ownSquare);

struct AnimatedBootSplashProps {
    std::function<void()> onEnd = nullptr;
    std::function<void()> removeNativeSplash = nullptr;
    // Given by the root view; the splash itself never calls it.
    std::function<void()> releaseFirstFrame = nullptr;
    ui::Key key = {};
};

class AnimatedBootSplash final : public ui::StatefulView {
public:
    using Props = AnimatedBootSplashProps;
    explicit AnimatedBootSplash(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// What the splash looks like when its logo has finished and before it hands over: the backdrop with the
// whole logo at rest. The client shows it until the app's own content exists.
struct BootSplashRestingFrameProps {
    ui::Key key = {};
};
class BootSplashRestingFrame final : public ui::StatelessView {
public:
    using Props = BootSplashRestingFrameProps;
    explicit BootSplashRestingFrame(Props p = {}) : StatelessView(p.key) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
};

}  // namespace hv
