#include "src/app/boot_root.h"

#include "src/platform/desktop_drag_region.h"
#include "src/platform/desktop_window.h"
#include "src/platform/desktop_window_frame.h"
#include "src/platform/native_splash.h"
#include "src/shell/boot/animated_boot_splash.h"
#include "src/shell/boot/boot_logo_transition.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {

namespace {

class BootRootState final : public ui::State<BootRoot> {
public:
    void initState() override {
        splashVisible_ = view().props().showSplash;
        if (!splashVisible_) transition_->finish();
        ui::Scheduler::instance().addPostFrameCallback([this, token = alive_.token()](ui::Duration) {
            if (!token) return;
            // What the window shows is decided from the first frame on.
            transition_->markReady();
            if (!splashVisible_) NativeSplash::remove();
        });
    }

    void dispose() override {
        alive_.kill();
        transition_->dispose();
    }

    ui::ViewPtr build(ui::BuildContext& /*context*/) override {
        std::vector<ui::ViewPtr>
            layers{
                ui::make<DesktopWindowFrame>(
                    {
                        .child =
                            ui::make<ui::Stack>(
                                {
                                    .fit = ui::StackFit::expand,
                                    .children =
                                        {
                                            ui::make<BootSplashRestingFrame>(),
                                            ui::make<ui::Positioned>(
                                                {
                                                    .left = 0,
                                                    .top = 0,
                                                    .right = 0,
                                                    .height = kDesktopTitleStripHeight,
                                                    .child = ui::make<DesktopDragRegion>(
                                                        {.key = ui::ValueKey("boot-title-area")}),
                                                }),
                                        },
                                }),
                    })};
        if (splashVisible_) {
            layers.push_back(ui::make<AnimatedBootSplash>({
                .onEnd = [this] { setState([this] { splashVisible_ = false; }); },
                .removeNativeSplash = [] { NativeSplash::remove(); },
                .releaseFirstFrame = [] { NativeSplash::releaseFirstFrame(); },
                .key = ui::ValueKey("boot-splash"),
            }));
        }
        return ui::make<BootLogoTransitionScope>({
            .transition = transition_,
            .child = ui::make<ui::Stack>({
                .textDirection = ui::TextDirection::ltr,
                .fit = ui::StackFit::expand,
                .children = std::move(layers),
            }),
        });
    }

private:
    std::shared_ptr<BootLogoTransition> transition_ = std::make_shared<BootLogoTransition>();
    bool splashVisible_ = true;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> BootRoot::createState() const {
    return std::make_unique<BootRootState>();
}

}  // namespace hv
