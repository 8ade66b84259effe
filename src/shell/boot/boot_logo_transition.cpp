#include "src/shell/boot/boot_logo_transition.h"

#include "src/design_system/painters/scene_painters.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/key.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"

namespace hv {

void BootLogoTransition::finish() {
    if (!pending_) return;
    pending_ = false;
    notifyListeners();
}

void BootLogoTransition::markReady() {
    if (!ready_.isCompleted()) ready_.complete();
}

int BootLogoTransition::attachTarget(TargetBox box) {
    target_ = std::move(box);
    targetRegistration_ = nextRegistration_++;
    return targetRegistration_;
}

void BootLogoTransition::detachTarget(int registration) {
    if (registration != targetRegistration_) return;
    target_ = nullptr;
    targetRegistration_ = 0;
}

std::optional<ui::Rect> BootLogoTransition::targetRect() const {
    if (!target_) return std::nullopt;
    ui::RenderBox* box = target_();
    if (!box || !box->attached() || !box->hasSize()) return std::nullopt;
    const ui::Size size = box->size();
    if (!(size.width > 0) || !(size.height > 0)) return std::nullopt;
    return ui::Rect::fromOffsetSize(box->localToGlobal({0, 0}), size);
}

BootLogoTransition* BootLogoTransitionScope::of(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<BootLogoTransitionScope>();
    return scope ? scope->transition().get() : nullptr;
}

BootLogoTransition* BootLogoTransitionScope::peek(const ui::BuildContext& context) {
    const auto* scope = context.getInheritedViewOfExactType<BootLogoTransitionScope>();
    return scope ? scope->transition().get() : nullptr;
}

namespace {

class HeaderBrandLogoState final : public ui::State<HeaderBrandLogo> {
public:
    void didChangeDependencies() override {
        BootLogoTransition* transition = BootLogoTransitionScope::of(context());
        if (transition == held_) return;
        detach();
        held_ = transition;
        if (held_) {
            registration_ = held_->attachTarget(
                [this] { return dynamic_cast<ui::RenderBox*>(boxKey_.currentRenderObject()); });
        }
    }

    void dispose() override { detach(); }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        return ui::make<ui::SizedBox>({
            .width = p.width,
            .height = p.height,
            .child = ui::make<ui::CustomPaint>({
                .painter = std::make_shared<HeaderLogoPainter>(HeaderLogoPainterProps{
                    .hidden = held_ && held_->pending(),
                    .devicePixelRatio = ui::MediaQuery::devicePixelRatioOf(context),
                    .progress = p.animation,
                }),
                .size = {p.width, p.height},
            }),
            .key = boxKey_,
        });
    }

private:
    void detach() {
        if (held_) held_->detachTarget(registration_);
        held_ = nullptr;
        registration_ = 0;
    }

    // The transition is owned by the root view, which outlives every header below it.
    BootLogoTransition* held_ = nullptr;
    int registration_ = 0;
    ui::GlobalKey<> boxKey_{"HeaderBrandLogo"};
};

}  // namespace

std::unique_ptr<ui::StateBase> HeaderBrandLogo::createState() const {
    return std::make_unique<HeaderBrandLogoState>();
}

}  // namespace hv
