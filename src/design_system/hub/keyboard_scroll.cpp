#include "src/design_system/hub/keyboard_scroll.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "toolkit/animation/curves.h"
#include "toolkit/core/future.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/hit_test.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/element.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/rich_text_editor.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scrollable.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

std::optional<std::pair<HvKeyboardScrollAmount, ui::AxisDirection>> keyboardScrollKeyOf(const ui::KeyEvent& event) {
    using A = HvKeyboardScrollAmount;
    using D = ui::AxisDirection;
    if (event.isUp()) return std::nullopt;
    const auto& m = event.modifiers;
    if (m.control() || m.meta() || m.alt()) return std::nullopt;
    if (event.logicalKey == ui::LogicalKey::space) return std::pair{A::page, m.shift() ? D::up : D::down};
    if (m.shift()) return std::nullopt;
    switch (event.logicalKey) {
    case ui::LogicalKey::arrowUp: return std::pair{A::line, D::up};
    case ui::LogicalKey::arrowDown: return std::pair{A::line, D::down};
    case ui::LogicalKey::pageUp: return std::pair{A::page, D::up};
    case ui::LogicalKey::pageDown: return std::pair{A::page, D::down};
    case ui::LogicalKey::home: return std::pair{A::edge, D::up};
    case ui::LogicalKey::end: return std::pair{A::edge, D::down};
    default: return std::nullopt;
    }
}

bool isTextInputFocused() {
    ui::FocusNode* focus = ui::FocusManager::instance().primaryFocus();
    ui::BuildContext* context = focus ? focus->context() : nullptr;
    if (!context) return false;
    auto isEditor = [](const ui::View& v) {
        return dynamic_cast<const ui::EditableText*>(&v) || dynamic_cast<const ui::RichTextEditor*>(&v);
    };
    if (isEditor(context->view())) return true;
    bool found = false;
    context->visitAncestorElements([&](ui::Element& e) {
        found = isEditor(e.view());
        return !found;
    });
    return found;
}

namespace {

bool canScrollToward(ui::ScrollableState& s, ui::AxisDirection wanted) {
    const ui::ScrollPosition& p = s.position();
    const auto dir = p.axisDirection();
    if (dir != ui::AxisDirection::up && dir != ui::AxisDirection::down) return false;
    if (!p.hasPixels() || !p.hasContentDimensions() || !p.hasViewportDimension()) return false;
    if (p.physics() && !p.physics()->shouldAcceptUserOffset(p.metrics())) return false;
    if (wanted == dir) return p.pixels() < p.maxScrollExtent() - 1e-10;
    return p.pixels() > p.minScrollExtent() + 1e-10;
}

class HvKeyboardScrollState final : public ui::State<HvKeyboardScroll> {
public:
    void initState() override {
        removeKey_ = ui::FocusManager::instance().addLateKeyEventHandler(
            [this, alive = std::weak_ptr<bool>(alive_)](const ui::KeyEvent& e) { return !alive.expired() && onKey(e); });
        removePointer_ = ui::PointerBinding::instance().addGlobalRoute(
            [this, alive = std::weak_ptr<bool>(alive_)](const ui::PointerEvent& e) {
                if (alive.expired()) return;
                if (dynamic_cast<const ui::PointerDownEvent*>(&e)) lastPointerDown_ = std::pair{e.position(), e.viewId()};
            });
    }
    void dispose() override {
        alive_.reset();
        ui::runAndClear(removeKey_);
        ui::runAndClear(removePointer_);
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto* media = ui::MediaQuery::maybeOf(context);
        reduceMotion_ = media && media->disableAnimations;
        windowSize_ = media ? media->size : ui::Size{};
        return view().props().child;
    }

private:
    bool onKey(const ui::KeyEvent& event) {
        const auto key = keyboardScrollKeyOf(event);
        if (!key || isTextInputFocused()) return false;
        ui::ScrollableState* target = findTarget(key->second);
        if (!target) return false;
        ++generation_;
        scrollBy(*target, key->first, key->second);
        return true;
    }

    ui::ScrollableState* findTarget(ui::AxisDirection wanted) {
        ui::Element* root = nullptr;
        context().visitAncestorElements([&](ui::Element& e) {
            root = &e;
            return true;
        });
        if (!root) return nullptr;
        std::map<const ui::RenderObject*, ui::ScrollableState*> recorded;
        std::set<const ui::RenderObject*> chrome;
        std::function<void(ui::Element&, bool)> walk = [&](ui::Element& e, bool inChrome) {
            const ui::View& v = e.view();
            if (const auto* off = dynamic_cast<const ui::Offstage*>(&v); off && off->props().offstage) return;
            if (const auto* mode = dynamic_cast<const ui::TickerMode*>(&v); mode && !mode->props().enabled) return;
            inChrome = inChrome || dynamic_cast<const HvKeyboardScrollChrome*>(&v);
            if (auto* stateful = dynamic_cast<ui::StatefulElement*>(&e)) {
                if (auto* s = dynamic_cast<ui::ScrollableState*>(&stateful->state()); s && canScrollToward(*s, wanted)) {
                    auto* box = dynamic_cast<ui::RenderBox*>(s->context().findRenderObject());
                    if (box && box->attached() && box->hasSize()) {
                        recorded[box] = s;
                        if (inChrome) chrome.insert(box);
                    }
                }
            }
            e.visitChildren([&](ui::Element& child) { walk(child, inChrome); });
        };
        walk(*root, false);
        if (recorded.empty()) return nullptr;
        auto& binding = ui::PointerBinding::instance();
        if (lastPointerDown_) {
            ui::BoxHitTestResult result;
            binding.hitTestInView(result, lastPointerDown_->first, lastPointerDown_->second);
            for (const ui::HitTestEntry& entry : result.path()) {
                auto* ro = dynamic_cast<const ui::RenderObject*>(&entry.target());
                if (auto it = recorded.find(ro); it != recorded.end()) return it->second;
            }
        }
        struct Candidate {
            const ui::RenderBox* box;
            ui::Rect visible;
            ui::ScrollableState* state;
        };
        std::vector<Candidate> candidates;
        const ui::Rect window = ui::Rect::fromLTWH(0, 0, windowSize_.width, windowSize_.height);
        for (const auto& [ro, s] : recorded) {
            if (chrome.count(ro)) continue;
            const auto* box = static_cast<const ui::RenderBox*>(ro);
            const ui::Offset topLeft = box->localToGlobal({0, 0});
            const ui::Offset bottomRight = box->localToGlobal({box->size().width, box->size().height});
            const ui::Rect bounds = ui::Rect::fromLTRB(std::min(topLeft.dx, bottomRight.dx), std::min(topLeft.dy, bottomRight.dy),
                                                       std::max(topLeft.dx, bottomRight.dx), std::max(topLeft.dy, bottomRight.dy));
            const ui::Rect visible = bounds.intersect(window);
            if (!(visible.width() > 0) || !(visible.height() > 0)) continue;
            candidates.push_back({box, visible, s});
        }
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.visible.width() * a.visible.height() > b.visible.width() * b.visible.height();
        });
        for (const Candidate& c : candidates) {
            // A scroll view covered by an overlay at its centre is passed over.
            ui::BoxHitTestResult result;
            binding.hitTestInView(result, c.visible.center(), 0);
            for (const ui::HitTestEntry& entry : result.path())
                if (&entry.target() == static_cast<const ui::HitTestTarget*>(c.box)) return c.state;
        }
        return nullptr;
    }

    void scrollBy(ui::ScrollableState& s, HvKeyboardScrollAmount amount, ui::AxisDirection wanted) {
        ui::ScrollPosition& p = s.position();
        const bool forward = wanted == p.axisDirection();
        if (amount == HvKeyboardScrollAmount::edge) {
            scrollToEdge(s.positionPtr(), forward, generation_, 0);
            return;
        }
        const double increment = (amount == HvKeyboardScrollAmount::line ? 50 : 0.8 * p.viewportDimension()) * (forward ? 1 : -1);
        const double target = std::clamp(p.pixels() + increment, p.minScrollExtent(), p.maxScrollExtent());
        if (reduceMotion_) p.jumpTo(target);
        else p.animateTo(target, ui::milliseconds(100), ui::Curves::easeInOut).ignore();
    }

    // Follows content that grows as it comes into view (lazy lists) for a few rounds.
    void scrollToEdge(std::weak_ptr<ui::ScrollPosition> weak, bool towardsEnd, int generation, int round) {
        auto p = weak.lock();
        if (!p || round >= 8) return;
        const double goal = towardsEnd ? p->maxScrollExtent() : p->minScrollExtent();
        if (std::abs(p->pixels() - goal) <= 0.5) return;
        const bool animate = !reduceMotion_ && round == 0;
        auto stillCurrent = [this, weak, generation, goal, alive = std::weak_ptr<bool>(alive_)] {
            auto position = weak.lock();
            return !alive.expired() && position && generation == generation_ && std::abs(position->pixels() - goal) <= 0.5;
        };
        auto next = [this, weak, towardsEnd, generation, round, stillCurrent, alive = std::weak_ptr<bool>(alive_)] {
            if (!stillCurrent()) return;
            ui::Scheduler::instance().addPostFrameCallback([this, weak, towardsEnd, generation, round, stillCurrent, alive](ui::Duration) {
                if (alive.expired() || !stillCurrent()) return;
                scrollToEdge(weak, towardsEnd, generation, round + 1);
            });
            ui::Scheduler::instance().scheduleFrame();
        };
        if (!animate) {
            p->jumpTo(goal);
            next();
            return;
        }
        p->animateTo(goal, ui::milliseconds(100), ui::Curves::easeInOut).onComplete([next](const ui::Future<void>& f) {
            if (f.hasError()) {
                f.ignore();
                return;
            }
            next();
        });
    }

    std::optional<std::pair<ui::Offset, int>> lastPointerDown_;
    bool reduceMotion_ = false;
    ui::Size windowSize_{};
    int generation_ = 0;
    ui::Remover removeKey_;
    ui::Remover removePointer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<ui::StateBase> HvKeyboardScroll::createState() const { return std::make_unique<HvKeyboardScrollState>(); }

}  // namespace hv
