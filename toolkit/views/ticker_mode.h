#pragma once
// Ticker mode: whether tickers run in a subtree. Hidden pages, offstage routes and inactive tabs turn it
// off so that their animations stop asking for frames (their tickers are muted: time still passes, no
// frames are requested).
//
// - TickerMode({.enabled = false, .child = page}) turns tickers off below it. A TickerMode that enables
//   them only does so where every ancestor does too, unless it sets `ignoreAncestor`, which makes its
//   own value the subtree's whatever the ancestors say (a backdrop that must keep animating).
// - TickerMode::of(context) reads the value with a dependency (the context rebuilds when it changes);
//   TickerMode::valueOf(context) reads it without one; TickerMode::getNotifier(context) gives the
//   notifier to follow without rebuilding. Without any TickerMode above, tickers are enabled.
// - State helpers: a state that drives animation controllers derives from
//   SingleTickerProviderStateMixin<V> (one ticker) or TickerProviderStateMixin<V> (any number) and
//   passes itself as the controllers' vsync; its tickers are muted while the ticker mode at the state's
//   place is off. A state that overrides didChangeDependencies, activate or dispose must call the
//   base version. StateTickerProvider is the same helper as a member, for states with another base.

#include <memory>
#include <stdexcept>
#include <vector>

#include "toolkit/animation/ticker.h"
#include "toolkit/core/listenable.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/listenable_builder.h"

namespace ui {

struct TickerModeProps {
    bool enabled = true;
    // Use `enabled` for the subtree even where an ancestor turned tickers off.
    bool ignoreAncestor = false;
    ViewPtr child = nullptr;
    Key key = {};
};

class TickerMode final : public StatefulView {
public:
    using Props = TickerModeProps;
    explicit TickerMode(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

    // Whether tickers are enabled at `context`, with a dependency.
    static bool of(BuildContext& context);
    // The same without a dependency.
    static bool valueOf(const BuildContext& context);
    // The notifier of the ticker mode at `context` (no dependency). Without a TickerMode above, a
    // notifier that is always true.
    static ValueListenableRef<bool> getNotifier(const BuildContext& context);

private:
    Props props_;
};

// The scope a TickerMode puts around its child: the effective value for the subtree and its notifier.
// Element walks can test for it to skip subtrees whose tickers are off.
class TickerModeScope final : public InheritedView {
public:
    TickerModeScope(bool enabled, std::shared_ptr<ValueNotifier<bool>> notifier, ViewPtr child)
        : InheritedView(Key{}, std::move(child)), enabled_(enabled), notifier_(std::move(notifier)) {}
    bool enabled() const { return enabled_; }
    const std::shared_ptr<ValueNotifier<bool>>& notifier() const { return notifier_; }
    bool updateShouldNotify(const InheritedView& oldView) const override {
        const auto& o = static_cast<const TickerModeScope&>(oldView);
        return o.enabled_ != enabled_ || o.notifier_ != notifier_;
    }

private:
    bool enabled_;
    std::shared_ptr<ValueNotifier<bool>> notifier_;
};

// Creates tickers for one state and mutes them while the ticker mode at the state's place is off.
class StateTickerProvider final : public TickerProvider {
public:
    // `single`: at most one live ticker (a second createTicker while the first lives throws
    // std::logic_error).
    explicit StateTickerProvider(bool single = false);
    ~StateTickerProvider() override;
    StateTickerProvider(const StateTickerProvider&) = delete;
    StateTickerProvider& operator=(const StateTickerProvider&) = delete;

    // Follows the ticker mode at `context` (call when the state's dependencies change and when it is
    // moved by a global key).
    void updateTickerMode(const BuildContext& context);
    // Stops following (call when the state is disposed).
    void detach();
    // Creates a ticker muted according to the ticker mode followed (enabled before the first update).
    std::unique_ptr<Ticker> createTicker(Ticker::TickerCallback onTick) override;

    bool tickersEnabled() const { return enabled_; }
    std::size_t liveTickerCount() const { return registry_->size(); }

private:
    class StateTicker;
    void apply();
    bool single_;
    bool enabled_ = true;
    ValueListenableRef<bool> notifier_;
    Remover remover_;
    std::shared_ptr<std::vector<StateTicker*>> registry_;
};

template <class V>
class TickerProviderStateMixinBase : public State<V>, public TickerProvider {
public:
    std::unique_ptr<Ticker> createTicker(Ticker::TickerCallback onTick) override {
        // Tickers made in initState already follow the ticker mode of the state's place.
        if (!bound_ && this->mounted()) bind();
        return tickers_.createTicker(std::move(onTick));
    }
    void didChangeDependencies() override { bind(); }
    void activate() override { bind(); }
    void dispose() override { tickers_.detach(); }
    bool tickersEnabled() const { return tickers_.tickersEnabled(); }

protected:
    explicit TickerProviderStateMixinBase(bool single) : tickers_(single) {}

private:
    void bind() {
        bound_ = true;
        tickers_.updateTickerMode(this->context());
    }
    StateTickerProvider tickers_;
    bool bound_ = false;
};

// A state that provides one ticker (for one animation controller).
template <class V>
class SingleTickerProviderStateMixin : public TickerProviderStateMixinBase<V> {
public:
    SingleTickerProviderStateMixin() : TickerProviderStateMixinBase<V>(true) {}
};

// A state that provides any number of tickers.
template <class V>
class TickerProviderStateMixin : public TickerProviderStateMixinBase<V> {
public:
    TickerProviderStateMixin() : TickerProviderStateMixinBase<V>(false) {}
};

}  // namespace ui
