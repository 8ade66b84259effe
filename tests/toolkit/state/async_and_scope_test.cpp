// Async providers, families, listeners, overrides and scopes of the provider container.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/cell_notifier.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/state/providers.h"

namespace ui {
namespace {

using testing_support::Cell;
using testing_support::cellOf;

// Futures a test completes by hand, one per computation started.
struct Loads {
    std::vector<Completer<int>> started;
    Future<int> next() {
        started.emplace_back();
        return started.back().future();
    }
};

TEST(AsyncValues, KeepThePreviousValueWhileReloadingAndAfterAnError) {
    FakeClock clock;
    Loads loads;
    const NotifierProvider<Cell<int>> input{cellOf(1)};
    const FutureProvider<int> loaded{[&](Ref& ref) {
                                         ref.watch(input);
                                         return loads.next();
                                     },
                                     {.name = "loadedProvider"}};
    ProviderContainer container;
    std::vector<AsyncValue<int>> seen;
    auto subscription =
        container.listen(loaded, [&](const auto&, const AsyncValue<int>& next) { seen.push_back(next); });

    auto state = container.read(loaded);
    EXPECT_TRUE(state.isLoading());
    EXPECT_FALSE(state.hasValue());
    loads.started[0].complete(10);
    clock.flushMicrotasks();
    state = container.read(loaded);
    EXPECT_FALSE(state.isLoading());
    EXPECT_EQ(state.value(), 10);

    container.read(input.notifier())->set(2);  // a watched provider changed
    state = container.read(loaded);
    EXPECT_TRUE(state.isLoading());
    EXPECT_TRUE(state.isReloading());
    EXPECT_EQ(state.valueOrNull(), 10);
    loads.started[1].completeError(std::runtime_error("read failed"));
    clock.flushMicrotasks();
    state = container.read(loaded);
    EXPECT_TRUE(state.hasError());
    EXPECT_FALSE(state.isLoading());
    EXPECT_EQ(state.valueOrNull(), 10);
    EXPECT_NE(state.stackTrace().find("read failed"), std::string::npos);
    EXPECT_NE(state.stackTrace().find("loadedProvider"), std::string::npos);
    EXPECT_THROW(std::rethrow_exception(state.error()), std::runtime_error);

    container.invalidate(loaded);
    state = container.read(loaded);
    EXPECT_TRUE(state.isLoading());
    EXPECT_TRUE(state.hasError());
    EXPECT_EQ(state.valueOrNull(), 10);
    loads.started[2].complete(30);
    clock.flushMicrotasks();
    EXPECT_EQ(container.read(loaded), AsyncValue<int>::data(30));
    EXPECT_EQ(seen.size(), 5u);  // loaded, reloading, failed, reloading, loaded
}

TEST(AsyncValues, AnOutcomeOfASupersededComputationIsIgnored) {
    FakeClock clock;
    Loads loads;
    std::vector<Ref> refs;
    const FutureProvider<int> loaded{[&](Ref& ref) {
        refs.push_back(ref);
        return loads.next();
    }};
    ProviderContainer container;
    auto subscription = container.listen(loaded, [](const auto&, const auto&) {});
    container.invalidate(loaded);
    EXPECT_FALSE(refs[0].isCurrent());
    EXPECT_TRUE(refs[0].mounted());
    EXPECT_TRUE(refs[1].isCurrent());

    loads.started[0].complete(1);
    clock.flushMicrotasks();
    EXPECT_FALSE(container.read(loaded).hasValue());
    loads.started[1].complete(2);
    clock.flushMicrotasks();
    EXPECT_EQ(container.read(loaded).value(), 2);

    subscription.close();
    container.dispose();
    EXPECT_FALSE(refs[1].mounted());
    EXPECT_THROW(refs[1].read(loaded), StateError);
}

class Seasons : public AsyncNotifier<std::vector<int>> {
public:
    explicit Seasons(Loads& loads, bool& failNext) : loads_(loads), failNext_(failNext) {}
    Future<std::vector<int>> build() override {
        auto keep = shared_from_this();  // held across the suspension
        int count = co_await loads_.next();
        if (failNext_) throw std::runtime_error("seasons unavailable");
        std::vector<int> seasons;
        for (int i = 1; i <= count; ++i) seasons.push_back(i);
        co_return seasons;
    }

private:
    Loads& loads_;
    bool& failNext_;
};

TEST(AsyncValues, AFailedAsyncBuildFailsWithItsErrorAndKeepsThePreviousData) {
    FakeClock clock;
    Loads loads;
    bool failNext = false;
    const AsyncNotifierProvider<Seasons> seasons{[&] { return std::make_shared<Seasons>(loads, failNext); },
                                                 {.name = "seasonsProvider"}};
    ProviderContainer container;
    auto subscription = container.listen(seasons, [](const auto&, const auto&) {});
    EXPECT_TRUE(container.read(seasons).isLoading());
    loads.started[0].complete(2);
    clock.flushMicrotasks();
    EXPECT_EQ(container.read(seasons).value(), (std::vector<int>{1, 2}));

    failNext = true;
    container.invalidate(seasons);
    loads.started[1].complete(3);
    clock.flushMicrotasks();
    auto state = container.read(seasons);
    ASSERT_TRUE(state.hasError());
    EXPECT_EQ(describeException(state.error()), "seasons unavailable");
    EXPECT_NE(state.stackTrace().find("seasonsProvider"), std::string::npos);
    EXPECT_EQ(state.valueOrNull(), (std::vector<int>{1, 2}));
    EXPECT_EQ(state.when([](const auto&) { return std::string("data"); },
                         [](const auto&, const auto&) { return std::string("error"); },
                         [] { return std::string("loading"); }),
              "error");
}

TEST(AsyncValues, AnAsyncBuildThatCompletesAtOnceHasDataWithoutLoading) {
    FakeClock clock;
    const FutureProvider<int> ready{[](Ref&) { return Future<int>::value(7); }};
    ProviderContainer container;
    EXPECT_EQ(container.read(ready), AsyncValue<int>::data(7));
}

TEST(Families, KeysWithNullPartsAreDistinctKeysAndEqualKeysShareOneEntry) {
    FakeClock clock;
    std::vector<std::string> builds;
    auto text = [](const std::optional<std::string>& s) { return s ? "'" + *s + "'" : std::string("none"); };
    const ProviderFamily<std::string, std::optional<std::string>> byId{
        [&](Ref&, const std::optional<std::string>& id) {
            builds.push_back(text(id));
            return text(id);
        }};
    using Pair = std::pair<std::optional<std::string>, std::optional<std::string>>;
    const ProviderFamily<std::string, Pair> byPair{[&](Ref&, const Pair& ids) {
        builds.push_back(text(ids.first) + "/" + text(ids.second));
        return builds.back();
    }};
    ProviderContainer container;
    struct Case {
        std::optional<std::string> id;
        std::string expected;
    };
    for (const auto& c :
         {Case{std::nullopt, "none"}, Case{std::string(), "''"}, Case{std::string("a"), "'a'"},
          Case{std::nullopt, "none"}, Case{std::string("a"), "'a'"}}) {
        EXPECT_EQ(container.read(byId(c.id)), c.expected);
    }
    for (const auto& key :
         {Pair{std::nullopt, "a"}, Pair{"a", std::nullopt}, Pair{std::nullopt, std::nullopt},
          Pair{std::nullopt, "a"}, Pair{"a", std::nullopt}}) {
        (void)container.read(byPair(key));
    }
    EXPECT_EQ(builds, (std::vector<std::string>{"none", "''", "'a'", "none/'a'", "'a'/none", "none/none"}));
    EXPECT_TRUE(container.exists(byPair({std::nullopt, std::nullopt})));
    EXPECT_FALSE(container.exists(byPair({"b", std::nullopt})));
}

TEST(Families, TupleKeysHashByEveryPart) {
    using Key = std::tuple<std::string, std::optional<std::string>, std::optional<std::string>>;
    KeyHash<Key> hash;
    EXPECT_EQ(hash(Key{"auction", "p1", std::nullopt}), hash(Key{"auction", "p1", std::nullopt}));
    EXPECT_NE(hash(Key{"auction", "p1", std::nullopt}), hash(Key{"auction", std::nullopt, "p1"}));
}

TEST(Families, InvalidatingAnEntryRecomputesOnlyThatEntry) {
    FakeClock clock;
    std::vector<std::string> builds;
    const ProviderFamily<std::string, std::string> upper{[&](Ref&, const std::string& key) {
        builds.push_back(key);
        return key + "!";
    }};
    ProviderContainer container;
    auto a = container.listen(upper("a"), [](const auto&, const auto&) {});
    auto b = container.listen(upper("b"), [](const auto&, const auto&) {});
    container.invalidate(upper("a"));
    EXPECT_EQ(builds, (std::vector<std::string>{"a", "b", "a"}));
    container.invalidate(upper);
    EXPECT_EQ(builds, (std::vector<std::string>{"a", "b", "a", "a", "b"}));
}

class Accent : public Notifier<std::string> {
public:
    explicit Accent(std::optional<std::string> teamId) : teamId_(std::move(teamId)) {}
    std::string build() override { return teamId_ && !teamId_->empty() ? "#" + *teamId_ : "#FF9508"; }

private:
    std::optional<std::string> teamId_;
};

TEST(Families, NotifierFamiliesMakeOneNotifierPerKey) {
    FakeClock clock;
    const NotifierProviderFamily<Accent, std::optional<std::string>> accent;
    ProviderContainer container;
    EXPECT_EQ(container.read(accent(std::nullopt)), "#FF9508");
    EXPECT_EQ(container.read(accent(std::string("t1"))), "#t1");
    EXPECT_NE(container.read(accent(std::string("t1")).notifier()),
              container.read(accent(std::nullopt).notifier()));
    EXPECT_EQ(container.read(accent(std::string("t1")).notifier()),
              container.read(accent(std::string("t1")).notifier()));
}

TEST(Families, AnAutoDisposedEntryComesBackWithANewNotifier) {
    FakeClock clock;
    const NotifierProviderFamily<Accent, std::optional<std::string>> accent{{.autoDispose = true}};
    ProviderContainer container;
    auto subscription = container.listen(accent(std::string("t1")), [](const auto&, const auto&) {});
    auto old = container.read(accent(std::string("t1")).notifier());
    subscription.close();
    clock.flushMicrotasks();
    EXPECT_FALSE(old->mounted());
    subscription = container.listen(accent(std::string("t1")), [](const auto&, const auto&) {});
    auto fresh = container.read(accent(std::string("t1")).notifier());
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(fresh->mounted());
    EXPECT_FALSE(old->mounted());
}

TEST(Listeners, ReportPreviousAndNextAndCanReportAtOnce) {
    FakeClock clock;
    const NotifierProvider<Cell<int>> number{cellOf(1)};
    ProviderContainer container;
    std::vector<std::pair<std::optional<int>, int>> calls;
    auto subscription = container.listen(
        number, [&](const std::optional<int>& previous, int next) { calls.emplace_back(previous, next); },
        true);
    auto cell = container.read(number.notifier());
    cell->set(2);
    cell->set(2);
    subscription.close();
    cell->set(3);
    EXPECT_EQ(calls, (std::vector<std::pair<std::optional<int>, int>>{{std::nullopt, 1}, {1, 2}}));
}

TEST(Listeners, AThrowingListenerIsReportedAndTheOthersStillRun) {
    FakeClock clock;
    DebugLogCapture log;
    const NotifierProvider<Cell<int>> number{cellOf(1), {.name = "numberProvider"}};
    ProviderContainer container;
    std::vector<int> reached;
    auto first = container.listen(
        number, [](const auto&, const auto&) { throw std::runtime_error("listener broke"); });
    auto second = container.listen(number, [&](const auto&, int next) { reached.push_back(next); });
    container.read(number.notifier())->set(2);
    EXPECT_EQ(reached, (std::vector<int>{2}));
    EXPECT_TRUE(log.contains("listener broke"));
    EXPECT_TRUE(log.contains("numberProvider"));
}

TEST(Listeners, AreCalledSynchronouslyOverACopyOfTheListenerList) {
    FakeClock clock;
    const NotifierProvider<Cell<int>> number{cellOf(1)};
    ProviderContainer container;
    std::vector<std::string> calls;
    ProviderSubscription second;
    ProviderSubscription late;
    auto first = container.listen(number, [&](const auto&, const auto&) {
        calls.push_back("first");
        second.close();  // removed meanwhile: skipped
        late = container.listen(number, [&](const auto&, const auto&) { calls.push_back("late"); });
    });
    second = container.listen(number, [&](const auto&, const auto&) { calls.push_back("second"); });
    container.read(number.notifier())->set(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Listeners, AListenerOfADerivedProviderSeesItUpToDate) {
    FakeClock clock;
    const NotifierProvider<Cell<int>> number{cellOf(1)};
    const Provider<int> doubled{[&](Ref& ref) { return ref.watch(number) * 2; }};
    const Provider<int> quadrupled{[&](Ref& ref) { return ref.watch(doubled) * 2; }};
    ProviderContainer container;
    std::vector<int> seenInListener;
    auto subscription = container.listen(
        number, [&](const auto&, const auto&) { seenInListener.push_back(container.read(quadrupled)); });
    auto watcher = container.listen(quadrupled, [](const auto&, const auto&) {});
    container.read(number.notifier())->set(3);
    EXPECT_EQ(seenInListener, (std::vector<int>{12}));
}

// --- overrides and scopes

struct Team {
    std::string selected;
    std::vector<std::string> teams;
    bool operator==(const Team&) const = default;
};

struct Scopes {
    static inline int canManageBuilds = 0;
    static inline int plainBuilds = 0;
    static const NotifierProvider<Cell<Team>> currentTeam;
    static const Provider<Team> currentTeamScope;
    static const ProviderFamily<bool, std::optional<std::string>> canManage;
    static const Provider<std::string> selectedLabel;
    static const Provider<int> plain;
};
const NotifierProvider<Cell<Team>> Scopes::currentTeam{cellOf(Team{"t1", {"t1", "t2"}}),
                                                       {.name = "currentTeam"}};
const Provider<Team> Scopes::currentTeamScope{[](Ref& ref) { return ref.watch(currentTeam); },
                                              {.name = "currentTeamScope", .dependencies = dependsOn()}};
const ProviderFamily<bool, std::optional<std::string>> Scopes::canManage{
    [](Ref& ref, const std::optional<std::string>& id) {
        ++canManageBuilds;
        if (!id || id->empty()) return false;
        const auto teams = ref.watch(currentTeamScope).teams;
        return std::find(teams.begin(), teams.end(), *id) != teams.end();
    },
    {.name = "canManage", .autoDispose = true, .dependencies = dependsOn(currentTeamScope)}};
// Depends on the scope only through another scoped provider.
const Provider<std::string> Scopes::selectedLabel{[](Ref& ref) {
                                                      return "team " + ref.watch(currentTeamScope).selected +
                                                             (ref.watch(canManage("t9")) ? "+" : "");
                                                  },
                                                  {.dependencies = dependsOn(canManage)}};
const Provider<int> Scopes::plain{[](Ref&) { return ++plainBuilds; }};

TEST(Scopes, AScopedProviderResolvesInTheNearestScopeThatOverridesItsDependencies) {
    FakeClock clock;
    Scopes::canManageBuilds = 0;
    Scopes::plainBuilds = 0;
    ProviderContainer root;
    ProviderContainer viewed(root, {Scopes::currentTeamScope.overrideWithValue(Team{"t9", {"t9"}})});
    ProviderContainer below(viewed, {});

    EXPECT_FALSE(root.read(Scopes::canManage("t9")));
    EXPECT_TRUE(viewed.read(Scopes::canManage("t9")));
    EXPECT_TRUE(below.read(Scopes::canManage("t9")));
    EXPECT_EQ(root.read(Scopes::selectedLabel), "team t1");
    EXPECT_EQ(below.read(Scopes::selectedLabel), "team t9+");
    EXPECT_EQ(Scopes::canManageBuilds, 2);  // one entry at the root, one in the viewed scope

    // Not scoped: one instance, at the root.
    EXPECT_EQ(below.read(Scopes::plain), 1);
    EXPECT_EQ(root.read(Scopes::plain), 1);
    EXPECT_TRUE(root.exists(Scopes::plain));

    // A scope's value can be updated like any state.
    auto subscription = below.listen(Scopes::selectedLabel, [](const auto&, const auto&) {});
    viewed.updateOverrides({Scopes::currentTeamScope.overrideWithValue(Team{"t8", {"t8"}})});
    EXPECT_EQ(below.read(Scopes::selectedLabel), "team t8");
    // The root still follows the current team.
    root.read(Scopes::currentTeam.notifier())->set(Team{"t2", {"t1", "t2"}});
    EXPECT_EQ(root.read(Scopes::selectedLabel), "team t2");
    EXPECT_EQ(below.read(Scopes::selectedLabel), "team t8");
}

TEST(Scopes, OnlyScopedProvidersCanBeOverriddenBelowTheRoot) {
    FakeClock clock;
    ProviderContainer root;
    EXPECT_THROW(ProviderContainer(root, {Scopes::plain.overrideWithValue(5)}), std::invalid_argument);
    EXPECT_THROW(ProviderContainer({Scopes::plain.overrideWithValue(5), Scopes::plain.overrideWithValue(6)}),
                 std::invalid_argument);
}

TEST(Scopes, WatchingAScopedProviderRequiresDeclaringIt) {
    FakeClock clock;
    const Provider<std::string> undeclared{
        [](Ref& ref) { return ref.watch(Scopes::currentTeamScope).selected; }};
    const Provider<std::string> reader{[](Ref& ref) { return ref.read(Scopes::currentTeamScope).selected; }};
    ProviderContainer root;
    EXPECT_THROW(root.read(undeclared), std::logic_error);
    EXPECT_EQ(root.read(reader), "t1");
}

class FakeCell : public Cell<int> {
public:
    FakeCell() : Cell<int>(99) {}
};

TEST(Overrides, RootOverridesReplaceValuesBuildersFactoriesAndFamilyEntries) {
    FakeClock clock;
    const Provider<std::function<int()>> clockReader{
        [](Ref&) -> std::function<int()> { return [] { return 1; }; }};
    const Provider<int> now{[&](Ref& ref) { return ref.watch(clockReader)(); }};
    const Provider<bool> forced{[](Ref&) { return false; }};
    const NotifierProvider<Cell<int>> counter{cellOf(0)};
    const FutureProvider<int> remote{[](Ref&) { return Future<int>(); }};
    const FutureProviderFamily<std::string, int> profile{
        [](Ref&, const int&) { return Future<std::string>(); }};
    ProviderContainer container({
        clockReader.overrideWithValue([] { return 42; }),
        forced.overrideWith([](Ref&) { return true; }),
        counter.overrideWith([] { return std::make_shared<FakeCell>(); }),
        remote.overrideWithValue(AsyncValue<int>::data(5)),
        profile(1).overrideWithValue(AsyncValue<std::string>::data("one")),
    });
    EXPECT_EQ(container.read(now), 42);
    EXPECT_TRUE(container.read(forced));
    EXPECT_EQ(container.read(counter), 99);
    EXPECT_NE(std::dynamic_pointer_cast<FakeCell>(container.read(counter.notifier())), nullptr);
    EXPECT_EQ(container.read(remote).value(), 5);
    EXPECT_EQ(container.read(profile(1)).value(), "one");
    EXPECT_TRUE(container.read(profile(2)).isLoading());
}

TEST(ContainerDisposal, DisposesDependantsBeforeTheirDependencies) {
    FakeClock clock;
    std::vector<std::string> log;
    const Provider<int> service{[&](Ref& ref) {
        ref.onDispose([&] { log.push_back("service"); });
        return 1;
    }};
    const Provider<int> user{[&](Ref& ref) {
        ref.onDispose([&] { log.push_back("user"); });
        return ref.watch(service);
    }};
    auto container = std::make_unique<ProviderContainer>();
    (void)container->read(service);
    (void)container->read(user);
    container.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"user", "service"}));
}

TEST(ContainerDisposal, DisposingARootDisposesItsScopes) {
    FakeClock clock;
    int disposed = 0;
    auto root = std::make_unique<ProviderContainer>();
    ProviderContainer scope(*root, {Scopes::currentTeamScope.overrideWithValue(Team{"x", {"x"}})});
    const Provider<int> watcher{[&](Ref& ref) {
                                    ref.onDispose([&] { ++disposed; });
                                    return static_cast<int>(ref.watch(Scopes::currentTeamScope).teams.size());
                                },
                                {.dependencies = dependsOn(Scopes::currentTeamScope)}};
    EXPECT_EQ(scope.read(watcher), 1);
    root.reset();
    EXPECT_TRUE(scope.disposed());
    EXPECT_EQ(disposed, 1);
    EXPECT_THROW(scope.read(watcher), StateError);
}

}  // namespace
}  // namespace ui
