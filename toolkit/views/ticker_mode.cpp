#include "toolkit/views/ticker_mode.h"

#include <algorithm>

namespace ui {

namespace {

// What code outside every TickerMode follows: tickers enabled, for good.
const std::shared_ptr<ValueNotifier<bool>>& alwaysEnabled() {
    static const auto* notifier =
        new std::shared_ptr<ValueNotifier<bool>>(std::make_shared<ValueNotifier<bool>>(true));
    return *notifier;
}

class TickerModeState final : public State<TickerMode> {
public:
    void initState() override { notifier_ = std::make_shared<ValueNotifier<bool>>(true); }
    void didChangeDependencies() override {
        const TickerModeScope* ancestor = context().dependOnInheritedViewOfExactType<TickerModeScope>();
        ancestorEnabled_ = ancestor ? ancestor->enabled() : true;
        updateEffective();
    }
    void didUpdateView(const TickerMode&) override { updateEffective(); }
    ViewPtr build(BuildContext&) override {
        return std::make_shared<const TickerModeScope>(notifier_->value(), notifier_, view().props().child);
    }

private:
    void updateEffective() {
        const auto& p = view().props();
        notifier_->setValue(p.ignoreAncestor ? p.enabled : (p.enabled && ancestorEnabled_));
    }
    std::shared_ptr<ValueNotifier<bool>> notifier_;
    bool ancestorEnabled_ = true;
};

}  // namespace

std::unique_ptr<StateBase> TickerMode::createState() const {
    return std::make_unique<TickerModeState>();
}

bool TickerMode::of(BuildContext& context) {
    const TickerModeScope* scope = context.dependOnInheritedViewOfExactType<TickerModeScope>();
    return scope ? scope->enabled() : true;
}

bool TickerMode::valueOf(const BuildContext& context) {
    const TickerModeScope* scope = context.getInheritedViewOfExactType<TickerModeScope>();
    return scope ? scope->notifier()->value() : true;
}

ValueListenableRef<bool> TickerMode::getNotifier(const BuildContext& context) {
    const TickerModeScope* scope = context.getInheritedViewOfExactType<TickerModeScope>();
    return ValueListenableRef<bool>(scope ? scope->notifier() : alwaysEnabled());
}

// ---------------------------------------------------------------- StateTickerProvider

class StateTickerProvider::StateTicker final : public Ticker {
public:
    StateTicker(TickerCallback onTick, std::shared_ptr<std::vector<StateTicker*>> registry)
        : Ticker(std::move(onTick)), registry_(std::move(registry)) {
        registry_->push_back(this);
    }
    ~StateTicker() override { unregister(); }
    void dispose() override {
        unregister();
        Ticker::dispose();
    }

private:
    void unregister() { std::erase(*registry_, this); }
    std::shared_ptr<std::vector<StateTicker*>> registry_;
};

StateTickerProvider::StateTickerProvider(bool single)
    : single_(single), registry_(std::make_shared<std::vector<StateTicker*>>()) {}

StateTickerProvider::~StateTickerProvider() {
    detach();
}

void StateTickerProvider::updateTickerMode(const BuildContext& context) {
    ValueListenableRef<bool> next = TickerMode::getNotifier(context);
    if (!(next == notifier_)) {
        detach();
        notifier_ = next;
        remover_ = notifier_.addListener([this] { apply(); });
    }
    apply();
}

void StateTickerProvider::detach() {
    if (remover_) remover_();
    remover_ = nullptr;
    notifier_ = {};
}

void StateTickerProvider::apply() {
    if (notifier_) enabled_ = notifier_.value();
    for (StateTicker* t : std::vector<StateTicker*>(*registry_)) t->setMuted(!enabled_);
}

std::unique_ptr<Ticker> StateTickerProvider::createTicker(Ticker::TickerCallback onTick) {
    if (single_ && !registry_->empty()) {
        throw std::logic_error(
            "A single-ticker provider made a second ticker while its first one is alive; use a multi-ticker "
            "provider (TickerProviderStateMixin) for several animation controllers");
    }
    auto ticker = std::make_unique<StateTicker>(std::move(onTick), registry_);
    ticker->setMuted(!enabled_);
    return ticker;
}

}  // namespace ui
