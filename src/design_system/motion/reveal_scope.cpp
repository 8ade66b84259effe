#include "src/design_system/motion/reveal_scope.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/motion/ui_scale_geometry.h"
#include "toolkit/core/guard.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/element.h"
#include "toolkit/views/key.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/visibility.h"

namespace hv {

namespace {

constexpr std::int64_t checkIntervalMs = 50;
constexpr std::int64_t revealCapMs = 6000;

class NoRevealActivity final : public RevealActivitySource {
public:
    std::int64_t mark() const override { return 0; }
    std::function<void()> listen(std::function<void()>) const override { return [] {}; }
    bool busySince(std::int64_t) const override { return false; }
};

RevealClock& installedClock() {
    static RevealClock clock;
    return clock;
}

}  // namespace

RevealRelease releaseOnce(std::function<void()> release) {
    auto pending = std::make_shared<std::function<void()>>(std::move(release));
    return [pending] {
        if (auto run = std::exchange(*pending, nullptr)) run();
    };
}

bool RevealScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    return !(static_cast<const RevealScope&>(oldView).data_ == data_);
}

const RevealScopeData* RevealScope::maybeOf(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<RevealScope>();
    return scope ? &scope->data() : nullptr;
}

bool RevealScope::isPending(ui::BuildContext& context) {
    const RevealScopeData* data = maybeOf(context);
    return data != nullptr && data->pending;
}

bool RevealActivityScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    return static_cast<const RevealActivityScope&>(oldView).source_ != source_;
}

std::shared_ptr<const RevealActivitySource> RevealActivityScope::sourceOf(const ui::BuildContext& context) {
    const auto* scope = context.getInheritedViewOfExactType<RevealActivityScope>();
    if (scope != nullptr && scope->source()) return scope->source();
    static const auto none = std::make_shared<const NoRevealActivity>();
    return none;
}

std::int64_t revealNowMs() {
    if (const RevealClock& clock = installedClock()) return clock();
    return ui::inMilliseconds(ui::Scheduler::instance().monotonicNow());
}

RevealClock setRevealClock(RevealClock clock) { return std::exchange(installedClock(), std::move(clock)); }

EntranceCue entranceCueFor(const std::optional<ui::Rect>& body, const std::optional<ui::Rect>& content,
                           double windowHeight, bool animate) {
    const double h = windowHeight > 0 ? windowHeight : (content ? content->height() : 1.0);
    const double top0 = content && content->top > 0 ? content->top : 0;
    const double visibleHeight = std::max(1.0, std::min(content ? content->bottom : h, h) - top0);
    const double left0 = content ? content->left : 0;
    const double width = std::max(1.0, content ? content->width() : 1.0);
    if (!body || body->width() == 0 || body->height() == 0 || !(body->top < h) || !(body->bottom > 0)) {
        return {0, false};
    }
    auto unit = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    const double delay =
        std::floor(unit((body->top - top0) / visibleHeight) * 150 + unit((body->left - left0) / width) * 60 + 0.5);
    return {static_cast<int>(delay), animate};
}

// --- RevealBoundary

RevealBoundary::RevealBoundary(Hooks hooks) : hooks_(std::move(hooks)) {}

RevealBoundary::~RevealBoundary() { dispose(); }

void RevealBoundary::mount() {
    std::weak_ptr<RevealBoundary> weak = weak_from_this();
    hold_ = std::make_shared<const RevealTakeHold>([weak]() -> RevealRelease {
        if (auto self = weak.lock()) return self->takeHold();
        return [] {};
    });
    touch_ = std::make_shared<const std::function<void()>>([weak] {
        if (auto self = weak.lock()) self->touch();
    });
    mountedAt_ = lastChange_ = revealNowMs();
    armCheck();
}

void RevealBoundary::updateDependencies(
    const RevealScopeData* parent, bool reduceMotion,
    const std::function<std::shared_ptr<const RevealActivitySource>()>& activity,
    const std::function<std::shared_ptr<RevealBoundary>()>& entranceRoot) {
    parent_ = parent ? std::optional<RevealScopeData>(*parent) : std::nullopt;
    reduceMotion_ = reduceMotion;
    if (!initialized_) {
        initialized_ = true;
        activity_ = activity ? activity() : nullptr;
        if (!activity_) activity_ = std::make_shared<const NoRevealActivity>();
        mark_ = activity_->mark();
        if (!revealed_) {
            std::weak_ptr<RevealBoundary> weak = weak_from_this();
            cancelActivity_ = activity_->listen([weak] {
                if (auto self = weak.lock()) self->touch();
            });
        }
        std::shared_ptr<RevealBoundary> outer = parent_ && parent_->pending && entranceRoot ? entranceRoot() : nullptr;
        root_ = outer ? outer : weak_from_this();
    }
    syncParentHold();
}

void RevealBoundary::dispose() {
    if (disposed_) return;
    disposed_ = true;
    checkTimer_.cancel();
    if (auto cancel = std::exchange(cancelActivity_, nullptr)) cancel();
    if (auto release = std::exchange(parentHoldRelease_, nullptr)) release();
    parentHoldSource_.reset();
    // Panels may keep the boundary alive after its view is gone: nothing may call back into the view.
    hooks_ = {};
}

std::shared_ptr<RevealBoundary> RevealBoundary::root() const {
    if (auto root = root_.lock()) return root;
    return std::const_pointer_cast<RevealBoundary>(shared_from_this());
}

RevealScopeData RevealBoundary::scopeData(const std::optional<std::string>& name) const {
    RevealScopeData data;
    data.pending = !revealed_;
    data.takeHold = hold_;
    data.touch = touch_;
    const std::optional<std::string> parentPath = parent_ ? parent_->path : std::nullopt;
    if (parentPath && name) {
        data.path = *parentPath + "/" + *name;
    } else if (name) {
        data.path = name;
    } else {
        data.path = parentPath;
    }
    data.hidden = !revealed_ ? true : (parent_ ? parent_->hidden : false);
    return data;
}

std::function<void()> RevealBoundary::registerParticipant(EntranceParticipant participant) {
    auto entry = std::make_shared<Entry>(Entry{nextParticipant_++, std::move(participant)});
    participants_.push_back(entry);
    if (revealed_ && entry->participant.onReveal) entry->participant.onReveal(0, false);
    std::weak_ptr<RevealBoundary> weak = weak_from_this();
    const std::uint64_t id = entry->id;
    return [weak, id] {
        if (auto self = weak.lock()) {
            std::erase_if(self->participants_, [id](const std::shared_ptr<Entry>& e) { return e->id == id; });
        }
    };
}

void RevealBoundary::touch() {
    if (!revealed_) lastChange_ = revealNowMs();
}

RevealRelease RevealBoundary::takeHold() {
    ++holds_;
    lastChange_ = revealNowMs();
    std::weak_ptr<RevealBoundary> weak = weak_from_this();
    return releaseOnce([weak] {
        if (auto self = weak.lock()) {
            --self->holds_;
            self->lastChange_ = revealNowMs();
        }
    });
}

void RevealBoundary::armCheck() {
    if (disposed_ || revealed_) return;
    std::weak_ptr<RevealBoundary> weak = weak_from_this();
    checkTimer_ = ui::Scheduler::instance().startTimer(ui::milliseconds(checkIntervalMs), [weak] {
        if (auto self = weak.lock()) self->check();
    });
}

void RevealBoundary::check() {
    if (disposed_ || revealed_) return;
    const std::int64_t now = revealNowMs();
    const std::int64_t sinceMount = now - mountedAt_;
    const std::int64_t quiet = now - lastChange_;
    if (!visible_ && (sinceMount >= 300 || (sinceMount >= 50 && quiet >= 100))) {
        visible_ = true;
        if (hooks_.changed) hooks_.changed();
    }
    const bool busy = activity_ && activity_->busySince(mark_);
    if (sinceMount >= revealCapMs || (sinceMount >= 80 && holds_ == 0 && !busy && quiet >= 120)) {
        reveal();
        return;
    }
    armCheck();
}

void RevealBoundary::reveal() {
    if (root().get() == this) runChoreography();
    if (auto cancel = std::exchange(cancelActivity_, nullptr)) cancel();
    revealed_ = true;
    visible_ = true;
    if (hooks_.changed) hooks_.changed();
    syncParentHold();
}

void RevealBoundary::runChoreography() {
    const bool animate = !reduceMotion_;
    const std::optional<ui::Rect> content = hooks_.contentRect ? hooks_.contentRect() : std::nullopt;
    const double windowHeight = hooks_.windowHeight ? hooks_.windowHeight() : 0;
    // Over a copy: a participant told to appear may register or unregister others.
    const auto entries = participants_;
    for (const auto& entry : entries) {
        const bool stillThere = std::find(participants_.begin(), participants_.end(), entry) != participants_.end();
        if (!stillThere || !entry->participant.onReveal) continue;
        const std::optional<ui::Rect> body = entry->participant.bodyRect ? entry->participant.bodyRect() : std::nullopt;
        const EntranceCue cue = entranceCueFor(body, content, windowHeight, animate);
        entry->participant.onReveal(cue.delayMs, cue.animate);
    }
}

void RevealBoundary::syncParentHold() {
    std::shared_ptr<const RevealTakeHold> target;
    if (!revealed_ && !disposed_ && parent_ && parent_->pending) target = parent_->takeHold;
    if (target == parentHoldSource_) return;
    if (auto release = std::exchange(parentHoldRelease_, nullptr)) release();
    parentHoldSource_ = target;
    if (target && *target) parentHoldRelease_ = (*target)();
}

// --- views

namespace {

struct RevealBoundaryViewProps {
    ui::ViewPtr child = nullptr;
    std::optional<std::string> name;
};

class RevealBoundaryView final : public ui::StatefulView {
public:
    explicit RevealBoundaryView(RevealBoundaryViewProps p) : StatefulView({}), props_(std::move(p)) {}
    const RevealBoundaryViewProps& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    RevealBoundaryViewProps props_;
};

class RevealBoundaryState final : public ui::State<RevealBoundaryView> {
public:
    void initState() override {
        boundary_ = std::make_shared<RevealBoundary>(RevealBoundary::Hooks{
            .changed =
                [this] {
                    if (mounted()) setState();
                },
            .contentRect = [this]() -> std::optional<ui::Rect> {
                auto* box = dynamic_cast<ui::RenderBox*>(contentKey_.currentRenderObject());
                return box ? uiScaleRootRectOf(*box) : std::nullopt;
            },
            .windowHeight = [this] { return windowHeight_; },
        });
        boundary_->mount();
    }
    void didChangeDependencies() override {
        const auto size = ui::MediaQuery::maybeSizeOf(context());
        windowHeight_ = size ? size->height : 0;
        ui::BuildContext& ctx = context();
        boundary_->updateDependencies(
            RevealScope::maybeOf(ctx), animationsDisabledOf(ctx), [&ctx] { return RevealActivityScope::sourceOf(ctx); },
            [&ctx] { return entranceBoundaryOf(ctx); });
    }
    void dispose() override { boundary_->dispose(); }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        ui::ViewPtr child = p.child ? p.child : ui::SizedBox::shrink();
        auto content = ui::make<ui::KeyedSubtree>(
            {.child = ui::make<PanelEntranceScope>({.revealBoundary = boundary_->root(), .child = child}),
             .key = contentKey_});
        return ui::make<RevealScope>(
            {.data = boundary_->scopeData(p.name),
             .child = ui::make<ui::Visibility>({.visible = boundary_->visible(),
                                                .maintainState = true,
                                                .maintainAnimation = true,
                                                .maintainSize = true,
                                                .child = content})});
    }

private:
    std::shared_ptr<RevealBoundary> boundary_;
    ui::GlobalKey<> contentKey_{"RevealBoundaryContent"};
    double windowHeight_ = 0;
};

std::unique_ptr<ui::StateBase> RevealBoundaryView::createState() const {
    return std::make_unique<RevealBoundaryState>();
}

}  // namespace

ui::ViewPtr ScreenReveal::build(ui::BuildContext&) const {
    ui::ViewPtr child = props_.child ? props_.child : ui::SizedBox::shrink();
    if (props_.skip) return child;
    return std::make_shared<RevealBoundaryView>(RevealBoundaryViewProps{.child = child, .name = props_.name});
}

ui::ViewPtr PageReveal::build(ui::BuildContext&) const {
    return ui::make<ScreenReveal>({.child = props_.child, .skip = props_.skip, .name = props_.name});
}

ui::ViewPtr RevealHidden::build(ui::BuildContext& context) const {
    ui::ViewPtr child = props_.child ? props_.child : ui::SizedBox::shrink();
    const RevealScopeData* data = RevealScope::maybeOf(context);
    return ui::make<ui::Visibility>({.visible = !(data && data->hidden),
                                     .maintainState = true,
                                     .maintainAnimation = true,
                                     .maintainSize = true,
                                     .child = child});
}

ui::ViewPtr PanelHost::build(ui::BuildContext& context) const {
    ui::ViewPtr child = props_.child ? props_.child : ui::SizedBox::shrink();
    const RevealScopeData* data = RevealScope::maybeOf(context);
    if (data == nullptr || !data->hidden) return child;
    RevealScopeData shown = *data;
    shown.hidden = false;
    return ui::make<RevealScope>({.data = shown, .child = child});
}

std::shared_ptr<RevealBoundary> entranceBoundaryOf(ui::BuildContext& context) {
    const PanelEntranceScope* scope = PanelEntranceScope::maybeOf(context);
    if (scope == nullptr) return nullptr;
    return std::static_pointer_cast<RevealBoundary>(scope->revealBoundary());
}

bool panelEntrancePending(ui::BuildContext& context, bool enabled) {
    if (!shouldAnimatePanelEntrance(context, enabled)) return false;
    const auto boundary = entranceBoundaryOf(context);
    return boundary && boundary->pending();
}

}  // namespace hv
