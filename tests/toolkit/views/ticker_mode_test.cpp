// Ticker mode: the effective value through nested scopes, reading with and without a dependency, and
// the state ticker providers muting their tickers (and so their animation controllers) while it is off.
#include "toolkit/views/ticker_mode.h"

#include <gtest/gtest.h>

#include "scope_test_support.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/views/flex.h"

using namespace ui;
using uitest::TreeHarness;

namespace {

TEST(TickerMode, EffectiveValueThroughNestedScopes) {
    struct Case {
        const char* name;
        std::optional<TickerModeProps> outer;
        TickerModeProps inner;
        bool expected;
    };
    const Case cases[] = {
        {"enabled alone", std::nullopt, {.enabled = true}, true},
        {"disabled alone", std::nullopt, {.enabled = false}, false},
        {"enabled inside disabled", TickerModeProps{.enabled = false}, {.enabled = true}, false},
        {"disabled inside enabled", TickerModeProps{.enabled = true}, {.enabled = false}, false},
        {"forced on inside disabled",
         TickerModeProps{.enabled = false},
         {.enabled = true, .ignoreAncestor = true},
         true},
        {"forced off inside enabled",
         TickerModeProps{.enabled = true},
         {.enabled = false, .ignoreAncestor = true},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<bool> withDependency, without, notifier;
        TickerModeProps inner = c.inner;
        inner.child = make<uitest::Probe>({.onBuild = [&](BuildContext& ctx) {
            withDependency = TickerMode::of(ctx);
            without = TickerMode::valueOf(ctx);
            notifier = TickerMode::getNotifier(ctx).value();
        }});
        ViewPtr root = make<TickerMode>(std::move(inner));
        if (c.outer) {
            TickerModeProps outer = *c.outer;
            outer.child = root;
            root = make<TickerMode>(std::move(outer));
        }
        TreeHarness h;
        h.pump(root);
        EXPECT_EQ(withDependency, c.expected);
        EXPECT_EQ(without, c.expected);
        EXPECT_EQ(notifier, c.expected);
    }
}

TEST(TickerMode, OnlyDependantsRebuildAndTheNotifierFollows) {
    int dependentBuilds = 0, peekBuilds = 0;
    std::optional<ValueListenableRef<bool>> notifier;
    const ViewPtr dependent = make<uitest::Probe>({.onBuild = [&](BuildContext& c) {
        (void)TickerMode::of(c);
        ++dependentBuilds;
    }});
    const ViewPtr peeker = make<uitest::Probe>({.onBuild = [&](BuildContext& c) {
        (void)TickerMode::valueOf(c);
        notifier = TickerMode::getNotifier(c);
        ++peekBuilds;
    }});
    const ViewPtr both = make<Column>({.children = {dependent, peeker}});
    TreeHarness h;
    // The outer scope toggles; the inner one (what the probes see) follows it.
    auto tree = [&](bool enabled) {
        return make<TickerMode>(
            {.enabled = enabled, .child = make<TickerMode>({.enabled = true, .child = both})});
    };
    h.pump(tree(true));
    ASSERT_TRUE(notifier);
    int notified = 0;
    Remover remove = notifier->addListener([&] { ++notified; });

    h.pump(tree(false));
    EXPECT_EQ(dependentBuilds, 2);
    EXPECT_EQ(peekBuilds, 1);
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(notifier->value());

    h.pump(tree(false));
    EXPECT_EQ(dependentBuilds, 2);
    EXPECT_EQ(notified, 1);

    h.pump(tree(true));
    EXPECT_EQ(dependentBuilds, 3);
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(notifier->value());
    remove();
}

// A state driving one controller from its own ticker provider.
struct SpinnerProps {
    std::shared_ptr<AnimationController>* out = nullptr;
    Key key = {};
};
class Spinner final : public StatefulView {
public:
    using Props = SpinnerProps;
    explicit Spinner(Props p) : StatefulView(p.key), props_(p) {}
    std::unique_ptr<StateBase> createState() const override;
    Props props_;
};
class SpinnerState final : public SingleTickerProviderStateMixin<Spinner> {
public:
    void initState() override {
        controller = std::make_shared<AnimationController>(
            AnimationControllerOptions{.duration = milliseconds(1000), .vsync = this});
        controller->forward();
        if (view().props_.out) *view().props_.out = controller;
    }
    void dispose() override {
        controller->dispose();
        SingleTickerProviderStateMixin::dispose();
    }
    ViewPtr build(BuildContext&) override { return make<SizedBox>({}); }
    std::shared_ptr<AnimationController> controller;
};
std::unique_ptr<StateBase> Spinner::createState() const {
    return std::make_unique<SpinnerState>();
}

TEST(TickerProviderState, TickersAreMutedWhileTickerModeIsOff) {
    std::shared_ptr<AnimationController> controller;
    const ViewPtr spinner = make<Spinner>({.out = &controller});
    TreeHarness h;
    auto frame = [&](int ms) { h.clock.scheduler().runFrame(milliseconds(ms)); };

    h.pump(make<TickerMode>({.enabled = false, .child = spinner}));
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->isAnimating());
    frame(0);
    frame(300);
    EXPECT_EQ(controller->value(), 0.0);
    EXPECT_EQ(h.clock.scheduler().transientCallbackCount(), 0u);  // muted: no frames asked for

    h.pump(make<TickerMode>({.enabled = true, .child = spinner}));
    EXPECT_GT(h.clock.scheduler().transientCallbackCount(), 0u);
    frame(400);
    frame(900);
    EXPECT_GT(controller->value(), 0.0);
    EXPECT_LT(controller->value(), 1.0);

    // Hiding again freezes it where it is.
    h.pump(make<TickerMode>({.enabled = false, .child = spinner}));
    const double frozen = controller->value();
    frame(1000);
    frame(1100);
    EXPECT_EQ(controller->value(), frozen);
}

TEST(TickerProviderState, SingleProviderAllowsOneLiveTicker) {
    StateTickerProvider single(true);
    auto first = single.createTicker([](Duration) {});
    EXPECT_THROW(single.createTicker([](Duration) {}), std::logic_error);
    first.reset();
    EXPECT_NO_THROW(single.createTicker([](Duration) {}));

    StateTickerProvider multi;
    auto a = multi.createTicker([](Duration) {});
    auto b = multi.createTicker([](Duration) {});
    EXPECT_EQ(multi.liveTickerCount(), 2u);
    a->dispose();
    EXPECT_EQ(multi.liveTickerCount(), 1u);
}

TEST(TickerProviderState, ProviderFollowsTheNotifierOfItsPlace) {
    StateTickerProvider provider;
    auto ticker = provider.createTicker([](Duration) {});
    EXPECT_FALSE(ticker->muted());
    TreeHarness h;
    const ViewPtr probe =
        make<uitest::Probe>({.onBuild = [&](BuildContext& c) { provider.updateTickerMode(c); }});
    h.pump(make<TickerMode>({.enabled = false, .child = probe}));
    EXPECT_TRUE(ticker->muted());
    EXPECT_TRUE(provider.createTicker([](Duration) {})->muted());
    h.pump(
        make<TickerMode>({.enabled = true, .child = probe}));  // the probe is not rebuilt: the notifier tells
    EXPECT_FALSE(ticker->muted());
    provider.detach();
    h.pump(make<TickerMode>({.enabled = false, .child = probe}));
    EXPECT_FALSE(ticker->muted());
}

}  // namespace
