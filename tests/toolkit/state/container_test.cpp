// Behaviours of the provider container: dependencies, equality, notifier lifecycles, auto-dispose,
// overrides and scopes, listeners. Providers are declared as locals here, before their container, so
// that builders can capture the test's counters.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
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

struct Person {
    std::string name;
    int age = 0;
    bool operator==(const Person&) const = default;
};

TEST(ProviderDependencies, AreCollectedAnewOnEveryBuild) {
    FakeClock clock;
    const NotifierProvider<Cell<bool>> useX{cellOf(true)};
    const NotifierProvider<Cell<int>> x{cellOf(1)};
    const NotifierProvider<Cell<int>> y{cellOf(10)};
    int builds = 0;
    const Provider<int> chosen{[&](Ref& ref) {
        ++builds;
        return ref.watch(useX) ? ref.watch(x) : ref.watch(y);
    }};
    ProviderContainer container;
    std::vector<int> seen;
    auto subscription = container.listen(chosen, [&](const auto&, int next) { seen.push_back(next); });
    EXPECT_EQ(container.read(chosen), 1);

    container.read(y.notifier())->set(11);  // not watched yet
    EXPECT_EQ(builds, 1);
    container.read(useX.notifier())->set(false);
    EXPECT_EQ(builds, 2);
    container.read(x.notifier())->set(2);  // no longer watched
    EXPECT_EQ(builds, 2);
    container.read(y.notifier())->set(12);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(seen, (std::vector<int>{11, 12}));
}

TEST(ProviderDependencies, DiamondRebuildsOnceAndNeverSeesAHalfUpdatedGraph) {
    FakeClock clock;
    const NotifierProvider<Cell<int>> a{cellOf(1)};
    const Provider<int> doubled{[&](Ref& ref) { return ref.watch(a) * 2; }};
    const Provider<int> negated{[&](Ref& ref) { return -ref.watch(a); }};
    std::vector<std::pair<int, int>> builds;
    const Provider<int> sum{[&](Ref& ref) {
        builds.emplace_back(ref.watch(doubled), ref.watch(negated));
        return builds.back().first + builds.back().second;
    }};
    ProviderContainer container;
    auto subscription = container.listen(sum, [](const auto&, const auto&) {});
    container.read(a.notifier())->set(5);
    EXPECT_EQ(builds, (std::vector<std::pair<int, int>>{{2, -1}, {10, -5}}));
    EXPECT_EQ(container.read(sum), 5);
}

TEST(ProviderDependencies, UnwatchedDependantsAreRecomputedWhenNextRead) {
    FakeClock clock;
    const NotifierProvider<Cell<int>> a{cellOf(1)};
    int builds = 0;
    const Provider<int> plusOne{[&](Ref& ref) {
        ++builds;
        return ref.watch(a) + 1;
    }};
    ProviderContainer container;
    EXPECT_EQ(container.read(plusOne), 2);
    container.read(a.notifier())->set(2);
    container.read(a.notifier())->set(3);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(container.read(plusOne), 4);
    EXPECT_EQ(builds, 2);
}

TEST(ProviderSelect, RebuildsAndNotifiesOnlyWhenTheSelectedPartChanges) {
    FakeClock clock;
    const NotifierProvider<Cell<Person>> person{cellOf(Person{"Ann", 30})};
    int builds = 0;
    const Provider<std::string> greeting{[&](Ref& ref) {
        ++builds;
        return "Hi " + ref.watch(person.select([](const Person& p) { return p.name; }));
    }};
    ProviderContainer container;
    std::vector<std::pair<std::optional<int>, int>> ages;
    auto greetingSubscription = container.listen(greeting, [](const auto&, const auto&) {});
    auto ageSubscription = container.listen(
        person.select([](const Person& p) { return p.age; }),
        [&](const std::optional<int>& previous, int next) { ages.emplace_back(previous, next); });
    auto cell = container.read(person.notifier());

    cell->set(Person{"Ann", 31});
    EXPECT_EQ(builds, 1);
    cell->set(Person{"Bob", 31});
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(container.read(greeting), "Hi Bob");
    EXPECT_EQ(ages, (std::vector<std::pair<std::optional<int>, int>>{{30, 31}}));
}

TEST(ProviderEquality, AnEqualNewValueNotifiesNobody) {
    FakeClock clock;
    const NotifierProvider<Cell<int>> number{cellOf(1)};
    const Provider<bool> odd{[&](Ref& ref) { return ref.watch(number) % 2 == 1; }};
    int dependantBuilds = 0;
    const Provider<std::string> label{[&](Ref& ref) {
        ++dependantBuilds;
        return ref.watch(odd) ? std::string("odd") : std::string("even");
    }};
    ProviderContainer container;
    int oddNotifications = 0;
    auto labelSubscription = container.listen(label, [](const auto&, const auto&) {});
    auto oddSubscription = container.listen(odd, [&](const auto&, const auto&) { ++oddNotifications; });
    auto cell = container.read(number.notifier());

    cell->set(3);  // odd stays true
    cell->set(3);  // the same state again
    EXPECT_EQ(dependantBuilds, 1);
    EXPECT_EQ(oddNotifications, 0);
    cell->set(4);
    EXPECT_EQ(dependantBuilds, 2);
    EXPECT_EQ(oddNotifications, 1);
}

TEST(ProviderEquality, SharedRecordsCompareByIdentity) {
    FakeClock clock;
    using Record = std::shared_ptr<const Person>;
    auto first = std::make_shared<const Person>(Person{"Ann", 30});
    const NotifierProvider<Cell<Record>> record{cellOf<Record>(first)};
    ProviderContainer container;
    int notifications = 0;
    auto subscription = container.listen(record, [&](const auto&, const auto&) { ++notifications; });
    auto cell = container.read(record.notifier());

    cell->set(first);
    EXPECT_EQ(notifications, 0);
    cell->set(std::make_shared<const Person>(*first));  // equal content, another object
    EXPECT_EQ(notifications, 1);
}

class Tracked : public Notifier<int> {
public:
    Tracked(const Provider<int>& source, std::vector<std::string>& log) : source_(source), log_(log) {}
    int build() override {
        int n = ++builds_;
        log_.push_back("build " + std::to_string(n));
        ref().onDispose([this, n] { log_.push_back("dispose " + std::to_string(n)); });
        return ref().watch(source_) * 100 + n;
    }
    int builds() const { return builds_; }

private:
    const Provider<int>& source_;
    std::vector<std::string>& log_;
    int builds_ = 0;
};

TEST(NotifierLifecycle, RebuildsOnTheSameObjectWithDisposeCallbacksInBetween) {
    FakeClock clock;
    std::vector<std::string> log;
    const NotifierProvider<Cell<int>> source{cellOf(1)};
    const Provider<int> sourceValue{[&](Ref& ref) { return ref.watch(source); }};
    const NotifierProvider<Tracked> tracked{[&] { return std::make_shared<Tracked>(sourceValue, log); }};
    auto container = std::make_unique<ProviderContainer>();
    auto subscription = container->listen(tracked, [](const auto&, const auto&) {});
    auto notifier = container->read(tracked.notifier());
    EXPECT_EQ(container->read(tracked), 101);

    container->read(source.notifier())->set(2);
    EXPECT_EQ(container->read(tracked), 202);
    EXPECT_EQ(container->read(tracked.notifier()), notifier);
    EXPECT_EQ(notifier->builds(), 2);
    EXPECT_TRUE(notifier->mounted());

    container->invalidate(tracked);
    EXPECT_EQ(notifier->builds(), 3);
    subscription.close();
    container->dispose();
    EXPECT_FALSE(notifier->mounted());
    EXPECT_EQ(log, (std::vector<std::string>{"build 1", "dispose 1", "build 2", "dispose 2", "build 3",
                                             "dispose 3"}));
    EXPECT_THROW(notifier->state(), StateError);
}

class Pending : public Notifier<std::string> {
public:
    std::string build() override {
        // A listener registered in build that reports at once sets the initial state.
        auto remove = ref().listen(
            upstream, [this](const auto&, const std::string& next) { setState("from listener: " + next); },
            true);
        ref().onDispose(remove);
        return hasState() ? state() : std::string("fallback");
    }
    static const NotifierProvider<Cell<std::string>> upstream;
};
const NotifierProvider<Cell<std::string>> Pending::upstream{cellOf<std::string>("a")};

TEST(NotifierLifecycle, StateSetDuringBuildBecomesTheInitialStateWhenBuildReturnsIt) {
    FakeClock clock;
    const NotifierProvider<Pending> pending;
    ProviderContainer container;
    EXPECT_EQ(container.read(pending), "from listener: a");
    // The listener lives on after build: a later value replaces the state.
    container.read(Pending::upstream.notifier())->set("b");
    EXPECT_EQ(container.read(pending), "from listener: b");
}

TEST(NotifierLifecycle, MicrotasksScheduledInBuildRunAfterBuildReturns) {
    FakeClock clock;
    std::vector<std::string> order;
    class Starter : public Notifier<int> {
    public:
        explicit Starter(std::vector<std::string>& order) : order_(order) {}
        int build() override {
            scheduleMicrotask([this] {
                order_.push_back("microtask");
                if (mounted()) setState(state() + 1);
            });
            order_.push_back("build returns");
            return 1;
        }

    private:
        std::vector<std::string>& order_;
    };
    const NotifierProvider<Starter> starter{[&] { return std::make_shared<Starter>(order); }};
    ProviderContainer container;
    EXPECT_EQ(container.read(starter), 1);
    clock.flushMicrotasks();
    EXPECT_EQ(container.read(starter), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"build returns", "microtask"}));
}

TEST(AutoDispose, DisposesWhenUnwatchedAndTheOldNotifierIsNoLongerMounted) {
    FakeClock clock;
    int disposals = 0;
    class Counter : public Notifier<int> {
    public:
        explicit Counter(int& disposals) : disposals_(disposals) {}
        int build() override {
            ref().onDispose([this] { ++disposals_; });
            return 0;
        }
        void increment() { setState(state() + 1); }

    private:
        int& disposals_;
    };
    const NotifierProvider<Counter> counter{[&] { return std::make_shared<Counter>(disposals); },
                                            {.name = "counter", .autoDispose = true}};
    ProviderContainer container;
    auto subscription = container.listen(counter, [](const auto&, const auto&) {});
    auto first = container.read(counter.notifier());
    first->increment();

    // Leaving and coming back before the check keeps it.
    subscription.close();
    subscription = container.listen(counter, [](const auto&, const auto&) {});
    clock.flushMicrotasks();
    EXPECT_TRUE(first->mounted());
    EXPECT_EQ(container.read(counter), 1);

    subscription.close();
    clock.flushMicrotasks();
    EXPECT_EQ(disposals, 1);
    EXPECT_FALSE(container.exists(counter));
    EXPECT_FALSE(first->mounted());

    subscription = container.listen(counter, [](const auto&, const auto&) {});
    auto second = container.read(counter.notifier());
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->mounted());
    EXPECT_FALSE(first->mounted());
    EXPECT_EQ(container.read(counter), 0);
}

TEST(AutoDispose, AnEntryWatchedByAnotherProviderLivesAsLongAsThatWatcher) {
    FakeClock clock;
    int builds = 0;
    int disposals = 0;
    const ProviderFamily<int, int> square{[&](Ref& ref, const int& n) {
                                              ++builds;
                                              ref.onDispose([&] { ++disposals; });
                                              return n * n;
                                          },
                                          {.autoDispose = true}};
    const NotifierProvider<Cell<int>> which{cellOf(2)};
    const Provider<int> chosenSquare{[&](Ref& ref) { return ref.watch(square(ref.watch(which))); }};
    ProviderContainer container;
    auto subscription = container.listen(chosenSquare, [](const auto&, const auto&) {});
    clock.flushMicrotasks();
    EXPECT_TRUE(container.exists(square(2)));

    container.read(which.notifier())->set(3);
    clock.flushMicrotasks();
    EXPECT_FALSE(container.exists(square(2)));
    EXPECT_TRUE(container.exists(square(3)));
    EXPECT_EQ(container.read(chosenSquare), 9);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(disposals, 1);
}

TEST(ProviderErrors, ASyncBuildErrorIsRethrownAndKeptUntilADependencyChanges) {
    FakeClock clock;
    const NotifierProvider<Cell<int>> input{cellOf(-1)};
    int builds = 0;
    const Provider<int> checked{[&](Ref& ref) {
        ++builds;
        int value = ref.watch(input);
        if (value < 0) throw std::invalid_argument("negative input");
        return value;
    }};
    const Provider<int> dependant{[&](Ref& ref) { return ref.watch(checked) + 1; }};
    ProviderContainer container;
    EXPECT_THROW(container.read(dependant), std::invalid_argument);
    EXPECT_THROW(container.read(checked), std::invalid_argument);
    EXPECT_EQ(builds, 1);

    std::vector<std::string> errors;
    auto subscription = container.listen(
        checked, [](const auto&, const auto&) {}, true,
        [&](const std::exception_ptr& e) { errors.push_back(describeException(e)); });
    EXPECT_EQ(errors, (std::vector<std::string>{"negative input"}));

    container.read(input.notifier())->set(4);
    EXPECT_EQ(container.read(dependant), 5);
    EXPECT_EQ(builds, 2);
}

TEST(ProviderSelect, AListenerHearsTheRecoveryFromAnError) {
    FakeClock clock;
    const NotifierProvider<Cell<int>> input{cellOf(5)};
    const Provider<int> checked{[&](Ref& ref) {
        const int value = ref.watch(input);
        if (value < 0) throw std::invalid_argument("negative input");
        return value;
    }};
    ProviderContainer container;
    std::vector<std::string> heard;
    auto subscription = container.listen(
        checked.select([](int v) { return v > 0; }),
        [&](const std::optional<bool>& previous, bool next) {
            heard.push_back((previous ? std::to_string(*previous) : std::string("none")) + " -> " +
                            std::to_string(next));
        },
        false, [&](const std::exception_ptr& e) { heard.push_back("error: " + describeException(e)); });

    container.read(input.notifier())->set(-1);
    // The same selection as before the error: news all the same, with nothing before it.
    container.read(input.notifier())->set(7);
    container.read(input.notifier())->set(8);
    EXPECT_EQ(heard, (std::vector<std::string>{"error: negative input", "none -> 1"}));
}

// A build that changes what it watches would be stale as soon as it ends; rebuilding it would change
// it again. The builders give up after 50 builds so that the loop shows as a failure, not a hang.
TEST(ProviderErrors, ABuildChangingAProviderItWatchesFailsNamingBoth) {
    FakeClock clock;
    const NotifierProvider<Cell<int>> counter{cellOf(0), {.name = "counterProvider"}};
    const Provider<int> doubled{[&](Ref& ref) { return 2 * ref.watch(counter); },
                                {.name = "doubledProvider"}};
    int builds = 0;
    auto guard = [&] {
        if (++builds > 50) throw std::runtime_error("still rebuilding");
    };
    struct Case {
        const char* name;
        std::function<int(Ref&)> build;
    };
    const Case cases[] = {
        {"writes what it watches",
         [&](Ref& ref) {
             guard();
             const int v = ref.watch(counter);
             ref.read(counter.notifier())->set(v + 1);
             return v;
         }},
        {"writes what it watches through another provider",
         [&](Ref& ref) {
             guard();
             const int v = ref.watch(doubled);
             ref.read(counter.notifier())->set(v + 1);
             return v;
         }},
        {"invalidates what it watches",
         [&](Ref& ref) {
             guard();
             const int v = ref.watch(doubled);
             ref.invalidate(doubled);
             return v;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        builds = 0;
        const Provider<int> echo{c.build, {.name = "echoProvider"}};
        ProviderContainer container;
        auto subscription = container.listen(
            echo, [](const auto&, const auto&) {}, false, [](const std::exception_ptr&) {});
        try {
            container.read(echo);
            ADD_FAILURE() << "the build did not fail";
        } catch (const std::logic_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("echoProvider"), std::string::npos) << message;
            EXPECT_TRUE(message.find("counterProvider") != std::string::npos ||
                        message.find("doubledProvider") != std::string::npos)
                << message;
        }
        EXPECT_EQ(builds, 1);
    }
    // Writing what it does not watch is allowed.
    const NotifierProvider<Cell<int>> other{cellOf(0)};
    const Provider<int> writer{[&](Ref& ref) {
        ref.read(other.notifier())->set(3);
        return ref.watch(counter);
    }};
    ProviderContainer container;
    EXPECT_EQ(container.read(writer), 0);
    EXPECT_EQ(container.read(other), 3);
}

struct FrameProbe {
    int* destroyed;
    ~FrameProbe() { ++*destroyed; }
};

TEST(AsyncProviders, ABodyWaitingOnAFutureNobodyCanCompleteIsReleased) {
    FakeClock clock;
    int destroyed = 0;
    std::optional<Completer<int>> pending{std::in_place};
    const FutureProvider<int> slow{[&](Ref) -> Future<int> {
        FrameProbe probe{&destroyed};
        auto reply = pending->future();
        co_return co_await reply;
    }};
    ProviderContainer container;
    auto subscription = container.listen(slow, [](const auto&, const auto&) {});
    clock.flushMicrotasks();
    EXPECT_TRUE(container.read(slow).isLoading());
    pending.reset();  // the request is dropped without an answer
    clock.flushMicrotasks();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(container.read(slow).isLoading());
}

struct Cycle {
    static const Provider<int> a;
    static const Provider<int> b;
};
const Provider<int> Cycle::a{[](Ref& ref) { return ref.watch(Cycle::b) + 1; }};
const Provider<int> Cycle::b{[](Ref& ref) { return ref.watch(Cycle::a) + 1; }};

TEST(ProviderErrors, ACircularDependencyFailsInsteadOfRecursing) {
    FakeClock clock;
    ProviderContainer container;
    EXPECT_THROW(container.read(Cycle::a), std::logic_error);
}

}  // namespace
}  // namespace ui
