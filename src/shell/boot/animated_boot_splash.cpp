#include "src/shell/boot/animated_boot_splash.h"

#include <algorithm>

#include "src/design_system/controls/window_class.h"
#include "src/design_system/painters/scene_painters.h"
#include "src/design_system/painting/group_opacity.h"
#include "src/shell/boot/boot_logo_painter.h"
#include "src/shell/boot/boot_logo_transition.h"
#include "src/shell/boot/boot_splash_painter.h"
#include "src/shell/boot/spine_logo_motion.h"
#include "src/theme/motion.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/liveness.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

constexpr double kDesignUnits = 2964;
constexpr double kLogoUnits = 1024;
constexpr ui::Offset kLogoOrigin{969, 953};

}  // namespace

BootSplashLayout bootSplashLayout(ui::Size size) {
    const double side = std::clamp(std::min(size.width, size.height) * 1.98, 585.0, 945.0);
    const ui::Rect square = ui::Rect::fromLTWH((size.width - side) / 2, (size.height - side) / 2, side, side);
    return BootSplashLayout{side, square, ui::Rect::fromCenter(square.center(), 134, 104)};
}

BootFlight bootFlightOnto(const ui::Rect& target, const ui::Rect& own) {
    const double m = std::min(target.width(), target.height());
    const double scale = m * kDesignUnits / kLogoUnits / own.width();
    return BootFlight{
        {target.center().dx - own.center().dx + 1 * own.width() / kDesignUnits * scale,
         target.center().dy - own.center().dy + 17 * own.height() / kDesignUnits * scale},
        scale,
    };
}

// ---------------------------------------------------------------------------------------------- painter

BootSplashPainter::BootSplashPainter(Props props, std::shared_ptr<ui::Listenable> repaint)
    : ui::CustomPainter(std::move(repaint)), props_(std::move(props)) {}

void BootSplashPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    auto valueOf = [](const ui::AnimationPtr<double>& a) { return a ? a->value() : 0.0; };
    const double a = hvInOutCubic->transform(valueOf(props_.flight));
    if (a < 1) {
        ui::Paint backdrop;
        backdrop.color = kBootBackdrop.withOpacity(1 - a);
        canvas.drawRect(ui::Rect::fromLTWH(0, 0, size.width, size.height), backdrop);
    }
    const BootSplashLayout layout = bootSplashLayout(size);
    const double s = layout.side;
    const ui::Offset center = layout.square.center();
    canvas.save();
    canvas.translate(center.dx + props_.flightOffset.dx * a, center.dy + props_.flightOffset.dy * a);
    const double k = (props_.flightScale - 1) * a + 1;
    canvas.scale(k, k);
    const double e = hvInOutEase->transform(valueOf(props_.cross));
    if (props_.logoPainter && e > 0) {
        canvas.save();
        canvas.translate(-s / 2, -s / 2);
        canvas.scale(layout.unit());
        canvas.translate(kLogoOrigin.dx, kLogoOrigin.dy);
        props_.logoPainter->paint(canvas, valueOf(props_.logo) * kBootLogoRigSeconds, e,
                                  layout.unit() * props_.devicePixelRatio);
        canvas.restore();
    }
    if (1 - e > 0) {
        paintStaticBootLogo(canvas, layout.staticBox.shift(ui::Offset{-center.dx, -center.dy}), 1 - e,
                            props_.devicePixelRatio);
    }
    canvas.restore();
}

bool BootSplashPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const BootSplashPainter&>(oldDelegate).props_;
    return old.logoPainter != props_.logoPainter || old.flightOffset != props_.flightOffset ||
           old.flightScale != props_.flightScale || old.devicePixelRatio != props_.devicePixelRatio;
}

// ---------------------------------------------------------------------------------------------- splash

namespace {

class AnimatedBootSplashState final : public ui::TickerProviderStateMixin<AnimatedBootSplash> {
public:
    void initState() override {
        cross_ = controller(kBootCrossFadeDuration);
        logo_ = controller(kBootLogoDuration);
        flight_ = controller(kBootFlightDuration);
        fade_ = controller(kBootFadeDuration);
        containerOpacity_ =
            std::make_shared<ui::ReverseAnimation>(std::make_shared<ui::CurvedAnimation>(fade_, hvInOutEase));
        repaint_ = ui::Listenable::merge({cross_, logo_, flight_});

        const ui::LivenessToken token = alive_.token();
        SpineLogoMotion::load().onComplete(
            [this, token](const ui::Future<std::shared_ptr<const SpineLogoMotion>>& loaded) {
                if (loaded.hasError()) {
                    ui::reportException("while loading the boot logo", loaded.errorPtr());
                    if (token) motionFailed();
                    return;
                }
                if (token) motionLoaded(loaded.get());
            });
        ui::Scheduler::instance().addPostFrameCallback([this, token](ui::Duration) {
            if (token) firstFrame();
        });
    }

    void dispose() override {
        disposed_ = true;
        alive_.kill();
        finishTimer_.cancel();
        for (const auto& c : {cross_, logo_, flight_, fade_}) c->dispose();
        if (logoPainter_) logoPainter_->dispose();
        TickerProviderStateMixin::dispose();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const double dpr = ui::MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
        return ui::make<ui::IgnorePointer>({
            .child = ui::make<ui::ExcludeSemantics>({
                .child = ui::make<HvFadeTransition>({
                    .opacity = containerOpacity_,
                    .child = ui::make<ui::RepaintBoundary>({
                        .child = ui::make<ui::CustomPaint>({
                            .painter = std::make_shared<BootSplashPainter>(
                                BootSplashPainterProps{
                                    .cross = cross_,
                                    .logo = logo_,
                                    .flight = flight_,
                                    .logoPainter = logoEnabled_ ? logoPainter_ : nullptr,
                                    .flightOffset = flightOffset_,
                                    .flightScale = flightScale_,
                                    .devicePixelRatio = dpr,
                                },
                                repaint_),
                            .size = {kUnbounded, kUnbounded},
                            .key = canvasKey_,
                        }),
                    }),
                }),
            }),
        });
    }

private:
    static constexpr double kUnbounded = 1e9;

    std::shared_ptr<ui::AnimationController> controller(ui::Duration duration) {
        return std::make_shared<ui::AnimationController>(
            ui::AnimationControllerOptions{.duration = duration, .vsync = this});
    }

    bool animationsDisabled() const {
        const auto* media = context().getInheritedViewOfExactType<ui::MediaQuery>();
        return media && media->data().disableAnimations;
    }

    void firstFrame() {
        if (disposed_) return;
        if (view().props().removeNativeSplash) view().props().removeNativeSplash();
        if (animationsDisabled()) {
            scheduleFinish(kBootSkipDelay, true);
            return;
        }
        setState([this] { logoEnabled_ = true; });
        if (motion_) {
            startLogo();
        } else if (loadFailed_ && !started_) {
            started_ = true;
            scheduleFinish(kBootSkipDelay, true);
        }
    }

    void motionLoaded(std::shared_ptr<const SpineLogoMotion> motion) {
        if (disposed_) return;
        setState([&] {
            motion_ = std::move(motion);
            logoPainter_ = std::make_shared<BootLogoPainter>(motion_);
        });
        if (logoEnabled_) startLogo();
    }

    void motionFailed() {
        loadFailed_ = true;
        if (disposed_ || !logoEnabled_ || started_) return;
        started_ = true;
        scheduleFinish(kBootSkipDelay, true);
    }

    void startLogo() {
        if (started_) return;
        started_ = true;
        cross_->forward();
        logo_->forward();
        scheduleFinish(kBootFinishDelay, false);
    }

    void scheduleFinish(ui::Duration delay, bool skip) {
        finishTimer_.cancel();
        finishTimer_ = ui::startTimer(delay, [this, token = alive_.token(), skip] {
            if (token) finish(skip).ignore();
        });
    }

    // The logo square in global coordinates, when the canvas is laid out.
    std::optional<ui::Rect> ownSquare() const {
        auto* box = dynamic_cast<ui::RenderBox*>(canvasKey_.currentRenderObject());
        if (!box || !box->attached() || !box->hasSize()) return std::nullopt;
        return bootSplashLayout(box->size()).square.shift(box->localToGlobal({0, 0}));
    }

    ui::Future<void> finish(bool skip) {
        const ui::LivenessToken token = alive_.token();
        if (disposed_) co_return;
        BootLogoTransition* transition = BootLogoTransitionScope::peek(context());
        std::optional<ui::Rect> target = transition ? transition->targetRect() : std::nullopt;
        // Read without a dependency: this runs outside a build. Without media data it is a desktop.
        const auto* media = context().getInheritedViewOfExactType<ui::MediaQuery>();
        const bool mobile = media && windowClassFor(media->data().size.width) == WindowClass::mobile;
        if (!skip) {
            ui::Duration waited{0};
            int extra = 0;
            while (!target) {
                if (waited >= kBootTargetWait || disposed_) break;
                if (transition && transition->isReady()) {
                    if (mobile || extra >= 2) break;
                    ++extra;
                }
                auto pause = ui::delayed(kBootTargetPoll);
                co_await pause;
                waited += kBootTargetPoll;
                if (!token || !mounted()) co_return;
                transition = BootLogoTransitionScope::peek(context());
                if (transition && transition->hasTarget()) target = transition->targetRect();
            }
        }
        if (!token || !mounted()) co_return;
        const std::optional<ui::Rect> own = ownSquare();
        ui::TickerFuture run;
        if (skip || mobile || !target || !own) {
            run = fade_->forward();
        } else {
            const BootFlight flight = bootFlightOnto(*target, *own);
            setState([&] {
                flightOffset_ = flight.offset;
                flightScale_ = flight.scale;
            });
            run = flight_->forward();
        }
        run.orCancel().onComplete([this, token](const ui::Future<void>&) {
            if (token) end();
        });
    }

    void end() {
        if (disposed_ || !mounted() || ended_) return;
        ended_ = true;
        if (BootLogoTransition* transition = BootLogoTransitionScope::peek(context())) transition->finish();
        if (view().props().onEnd) view().props().onEnd();
    }

    std::shared_ptr<ui::AnimationController> cross_, logo_, flight_, fade_;
    ui::AnimationPtr<double> containerOpacity_;
    std::shared_ptr<ui::Listenable> repaint_;
    ui::GlobalKey<> canvasKey_{"AnimatedBootSplash"};
    std::shared_ptr<const SpineLogoMotion> motion_;
    std::shared_ptr<BootLogoPainter> logoPainter_;
    bool logoEnabled_ = false;
    bool started_ = false;
    bool loadFailed_ = false;
    bool disposed_ = false;
    bool ended_ = false;
    ui::Timer finishTimer_;
    ui::Offset flightOffset_{0, 0};
    double flightScale_ = 1.0;
    ui::Liveness alive_;
};

// The splash's resting frame: the backdrop and the whole logo at the size the animated logo ends at.
class RestingLogoPainter final : public ui::CustomPainter {
public:
    explicit RestingLogoPainter(double devicePixelRatio) : devicePixelRatio_(devicePixelRatio) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        BootSplashPainter({.cross = full(),
                           .logo = full(),
                           .flight = nullptr,
                           .logoPainter = restingLogo(),
                           .devicePixelRatio = devicePixelRatio_},
                          nullptr)
            .paint(canvas, size);
    }
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override {
        return static_cast<const RestingLogoPainter&>(oldDelegate).devicePixelRatio_ != devicePixelRatio_;
    }

private:
    static ui::AnimationPtr<double> full() {
        static const auto one = std::make_shared<ui::AlwaysStoppedAnimation<double>>(1.0);
        return one;
    }
    // At the end of the animation the logo painter draws only the static logo picture, so no rig is needed.
    static std::shared_ptr<BootLogoPainter> restingLogo();
    double devicePixelRatio_;
};

}  // namespace

std::shared_ptr<BootLogoPainter> RestingLogoPainter::restingLogo() {
    static const auto painter = std::make_shared<BootLogoPainter>(nullptr);
    return painter;
}

std::unique_ptr<ui::StateBase> AnimatedBootSplash::createState() const {
    return std::make_unique<AnimatedBootSplashState>();
}

ui::ViewPtr BootSplashRestingFrame::build(ui::BuildContext& context) const {
    const double dpr = ui::MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
    return ui::make<ui::ExcludeSemantics>({
        .child = ui::make<ui::RepaintBoundary>({
            .child = ui::make<ui::CustomPaint>({
                .painter = std::make_shared<RestingLogoPainter>(dpr),
                .size = {1e9, 1e9},
            }),
        }),
    });
}

}  // namespace hv
