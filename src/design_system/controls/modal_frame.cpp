#include "src/design_system/controls/modal_frame.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "src/design_system/controls/pressable.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/i18n/i18n.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/actions.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/navigator.h"
#include "toolkit/views/routes.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/shortcuts.h"
#include "toolkit/views/stack.h"

namespace hv {

namespace {

HvOverlayGuard::Wrap& overlayWrap() {
    static HvOverlayGuard::Wrap wrap;
    return wrap;
}

class ModalFrameState;

// What guards and labels hold: outlives the frame state, so a late withdrawal finds it gone.
struct FrameHandle {
    ModalFrameState* state = nullptr;
};

class ModalFrameScope final : public ui::InheritedView {
public:
    ModalFrameScope(std::shared_ptr<FrameHandle> handle, ui::ViewPtr child)
        : InheritedView(ui::Key{}, std::move(child)), handle_(std::move(handle)) {}
    const std::shared_ptr<FrameHandle>& handle() const { return handle_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        return static_cast<const ModalFrameScope&>(oldView).handle_ != handle_;
    }

private:
    std::shared_ptr<FrameHandle> handle_;
};

class ModalFrameState final : public ui::State<HvModalFrame> {
public:
    void initState() override {
        handle_ = std::make_shared<FrameHandle>();
        handle_->state = this;
        focusScope_ = std::make_shared<ui::FocusScopeNode>(ui::FocusScopeNode::ScopeOptions{.debugLabel = "HvModalFrame"});
    }
    void dispose() override { handle_->state = nullptr; }

    void setGuard(const void* guard, bool blocking) {
        const bool changed = blocking ? guards_.insert(guard).second : guards_.erase(guard) > 0;
        if (changed) scheduleRebuild();
    }
    void setLabel(const void* owner, std::optional<std::string> text) {
        auto it = std::find_if(labels_.begin(), labels_.end(), [&](const auto& entry) { return entry.first == owner; });
        if (!text) {
            if (it == labels_.end()) return;
            labels_.erase(it);
        } else if (it == labels_.end()) {
            labels_.emplace_back(owner, *text);
        } else {
            if (it->second == *text) return;
            it->second = *text;  // keeps its place
        }
        scheduleRebuild();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const bool dismissible = p.dismissible && guards_.empty();
        const std::optional<std::string> label = labels_.empty() ? p.label : std::optional(labels_.back().second);
        ui::ViewPtr content = ui::make<ui::Semantics>({.container = true,
                                                       .explicitChildNodes = true,
                                                       .identifier = p.testId.value_or(""),
                                                       .label = label.value_or(""),
                                                       .scopesRoute = true,
                                                       .namesRoute = label.has_value(),
                                                       .child = p.child});
        if (p.testId) content = ui::make<ui::KeyedSubtree>({.child = content, .key = ui::ValueKey(*p.testId)});
        const double maxWidth = p.maxWidth.value_or(480);
        ui::ViewPtr placed = ui::make<ui::Padding>({
            .padding = p.padding,
            .child = ui::make<ui::Center>({.child = ui::make<ui::ConstrainedBox>(
                                               {.constraints = ui::BoxConstraints{0, maxWidth, 0, ui::kInfinity},
                                                .child = ui::make<ui::SizedBox>({.width = ui::kInfinity, .child = content})})}),
        });
        ui::ViewPtr scrim = ui::make<HvPressable>({
            .onTap = dismissible ? std::function<void()>([this] { dismiss(); }) : nullptr,
            .motion = InteractionMotion::none,
            .sound = SoundEffect::dismiss,
            .role = dismissible ? HvPressRole::button : HvPressRole::none,
            .semanticsLabel = dismissible ? std::optional(label.value_or(translate("shared.closeDialog"))) : std::nullopt,
            .excludeFromSemantics = !dismissible,
            .canRequestFocus = false,
            .showFocusRing = false,
            .child = ui::make<ui::SizedBox>({.width = ui::kInfinity, .height = ui::kInfinity}),
        });
        ui::ViewPtr frame = ui::make<ui::ColoredBox>({
            .color = p.barrierColor.value_or(HvColorScheme::of(context).overlay),
            .child = ui::make<ui::Stack>({.fit = ui::StackFit::expand, .children = {scrim, placed}}),
        });
        frame = HvOverlayGuard::wrap(frame);
        static const auto dismissIntent = std::make_shared<const ui::DismissIntent>();
        frame = ui::make<ui::Shortcuts>({.shortcuts = {{ui::SingleActivator(ui::LogicalKey::escape), dismissIntent}},
                                         .child = ui::make<ui::Actions>({
                                             .actions = {ui::onIntent<ui::DismissIntent>(
                                                 [this](const ui::DismissIntent&) { dismiss(); })},
                                             .child = ui::make<ui::FocusScope>(
                                                 {.node = focusScope_, .autofocus = true, .child = frame}),
                                         })});
        return std::make_shared<ModalFrameScope>(handle_, frame);
    }

private:
    // Escape reaches here whatever `dismissible` says; only a guard stops it.
    void dismiss() {
        if (!guards_.empty()) return;
        if (view().props().onDismiss) {
            view().props().onDismiss();
            return;
        }
        if (auto* navigator = ui::Navigator::maybeOf(context())) (void)navigator->maybePop();
    }
    void scheduleRebuild() {
        if (!mounted()) return;
        if (ui::Scheduler::instance().phase() == ui::SchedulerPhase::idle) {
            setState();
            return;
        }
        // Never rebuild inside build or layout: once after the frame.
        if (rebuildScheduled_) return;
        rebuildScheduled_ = true;
        ui::Scheduler::instance().addPostFrameCallback([weak = std::weak_ptr<FrameHandle>(handle_)](ui::Duration) {
            auto handle = weak.lock();
            if (!handle || !handle->state) return;
            handle->state->rebuildScheduled_ = false;
            if (handle->state->mounted()) ui::runGuarded("modal frame", [&] { handle->state->setState(); });
        });
        ui::Scheduler::instance().scheduleFrame();
    }

    std::shared_ptr<FrameHandle> handle_;
    std::shared_ptr<ui::FocusScopeNode> focusScope_;
    std::set<const void*> guards_;
    std::vector<std::pair<const void*, std::string>> labels_;
    bool rebuildScheduled_ = false;
};

// Registers with the nearest frame whenever it changes; withdraws on disposal.
template <class V>
class FrameRegistrant : public ui::State<V> {
protected:
    ModalFrameState* frame() const { return frame_.lock() ? frame_.lock()->state : nullptr; }
    void attach() {
        const auto* scope = this->context().template dependOnInheritedViewOfExactType<ModalFrameScope>();
        std::shared_ptr<FrameHandle> handle = scope ? scope->handle() : nullptr;
        if (handle != frame_.lock()) {
            withdraw();
            frame_ = handle;
        }
        registerNow();
    }
    virtual void registerNow() = 0;
    virtual void withdraw() = 0;
    std::weak_ptr<FrameHandle> frame_;
};

class DismissGuardState final : public FrameRegistrant<HvModalDismissGuard> {
public:
    void didChangeDependencies() override { attach(); }
    void didUpdateView(const HvModalDismissGuard& old) override {
        if (old.props().blocking != view().props().blocking) registerNow();
    }
    void dispose() override { withdraw(); }
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::PopScope>({.canPop = !view().props().blocking, .child = view().props().child});
    }

private:
    void registerNow() override {
        if (auto* f = frame()) f->setGuard(this, view().props().blocking);
    }
    void withdraw() override {
        if (auto* f = frame()) f->setGuard(this, false);
    }
};

class ModalLabelState final : public FrameRegistrant<HvModalLabel> {
public:
    void didChangeDependencies() override { attach(); }
    void didUpdateView(const HvModalLabel& old) override {
        if (old.props().label != view().props().label) registerNow();
    }
    void dispose() override { withdraw(); }
    ui::ViewPtr build(ui::BuildContext&) override { return view().props().child; }

private:
    void registerNow() override {
        if (auto* f = frame()) f->setLabel(this, view().props().label);
    }
    void withdraw() override {
        if (auto* f = frame()) f->setLabel(this, std::nullopt);
    }
};

}  // namespace

ui::ViewPtr HvOverlayGuard::wrap(ui::ViewPtr content) {
    return overlayWrap() ? overlayWrap()(std::move(content)) : content;
}

HvOverlayGuard::Wrap HvOverlayGuard::setWrap(Wrap wrap) {
    std::swap(overlayWrap(), wrap);
    return wrap;
}

std::unique_ptr<ui::StateBase> HvModalFrame::createState() const { return std::make_unique<ModalFrameState>(); }
std::unique_ptr<ui::StateBase> HvModalDismissGuard::createState() const { return std::make_unique<DismissGuardState>(); }
std::unique_ptr<ui::StateBase> HvModalLabel::createState() const { return std::make_unique<ModalLabelState>(); }

}  // namespace hv
