#include "src/design_system/motion/low_effects_motion.h"

#include "src/design_system/hv_effects.h"
#include "src/design_system/motion/ambient_ticker.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"

namespace hv {

namespace {

class HvLowEffectsMotionState final : public ui::State<HvLowEffectsMotion> {
public:
    void initState() override {
        stopTier_ = HvEffects::tier().addListener([this] { tierChanged(); });
        stopSoftware_ = HvEffects::softwareRendering().addListener([this] { tierChanged(); });
        apply();
    }
    void dispose() override {
        if (stopTier_) stopTier_();
        if (stopSoftware_) stopSoftware_();
        setAmbientMinIntervalMs(0);
        setAmbientFramesFrozen(false);
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        ui::ViewPtr child = view().props().child ? view().props().child : ui::SizedBox::shrink();
        const ui::MediaQueryData* media = ui::MediaQuery::maybeOf(context);
        if (media == nullptr) return child;
        ui::MediaQueryData data = *media;
        data.disableAnimations = data.disableAnimations || HvEffects::tier().value() == PerformanceTier::low;
        return ui::make<ui::MediaQuery>({.data = data, .child = child});
    }

private:
    static void apply() {
        setAmbientMinIntervalMs(HvEffects::tier().value() == PerformanceTier::low ? 250 : 0);
        setAmbientFramesFrozen(HvEffects::softwareRendering().value());
    }
    void tierChanged() {
        apply();
        if (mounted()) setState([] {});
    }

    ui::Remover stopTier_;
    ui::Remover stopSoftware_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvLowEffectsMotion::createState() const {
    return std::make_unique<HvLowEffectsMotionState>();
}

}  // namespace hv
