// Views bound to the provider container: watch, select, read, listen, disposal with the element, and
// override scopes.
#include "toolkit/views/consumer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cell_notifier.h"
#include "toolkit/state/providers.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/views_test_support.h"

using namespace ui;
using namespace viewtest;

namespace {

// The container seen by the first consumer in the tree.
ProviderContainer& containerOf(ViewHarness& h) {
    Element* found = nullptr;
    std::function<void(Element&)> walk = [&](Element& e) {
        if (!found && dynamic_cast<ConsumerElement*>(&e)) found = &e;
        e.visitChildren(walk);
    };
    walk(*h.tree.rootElement());
    if (!found) throw std::logic_error("no consumer");
    return ProviderScope::containerOf(*found);
}

using testing_support::Cell;
using testing_support::cellOf;

struct Person {
    std::string name;
    int age = 0;
    bool operator==(const Person&) const = default;
};

TEST(ConsumerView, WatchRebuildsOnChangeAndReadDoesNot) {
    const NotifierProvider<Cell<int>> counter{cellOf(1)};
    const NotifierProvider<Cell<int>> other{cellOf(100)};
    std::vector<std::pair<int, int>> builds;
    auto consumer = make<Consumer>({.builder = [&](BuildContext&, ViewRef& ref, const ViewPtr&) -> ViewPtr {
        builds.emplace_back(ref.watch(counter), ref.read(other));
        return SizedBox::shrink();
    }});
    ViewHarness h;
    h.pump(make<ProviderScope>({.child = consumer}));
    ProviderContainer& container = containerOf(h);
    container.read(counter.notifier())->set(2);
    h.pump();
    container.read(other.notifier())->set(200);
    h.pump();
    container.read(counter.notifier())->set(2);  // equal state: no notification
    h.pump();
    EXPECT_EQ(builds, (std::vector<std::pair<int, int>>{{1, 100}, {2, 100}}));
}

TEST(ConsumerView, SelectRebuildsOnlyWhenTheSelectedPartChanges) {
    const NotifierProvider<Cell<Person>> person{cellOf(Person{"Ada", 36})};
    std::vector<std::string> names;
    auto consumer = make<Consumer>({.builder = [&](BuildContext&, ViewRef& ref, const ViewPtr&) -> ViewPtr {
        names.push_back(ref.watch(person.select([](const Person& p) { return p.name; })));
        return SizedBox::shrink();
    }});
    ViewHarness h;
    h.pump(make<ProviderScope>({.child = consumer}));
    ProviderContainer& container = containerOf(h);
    container.read(person.notifier())->set(Person{"Ada", 37});
    h.pump();
    container.read(person.notifier())->set(Person{"Grace", 37});
    h.pump();
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Grace"}));
}

TEST(ConsumerView, AProviderNoLongerWatchedStopsRebuilding) {
    const NotifierProvider<Cell<bool>> useA{cellOf(true)};
    const NotifierProvider<Cell<int>> a{cellOf(1)};
    int builds = 0;
    auto consumer = make<Consumer>({.builder = [&](BuildContext&, ViewRef& ref, const ViewPtr&) -> ViewPtr {
        ++builds;
        if (ref.watch(useA)) ref.watch(a);
        return SizedBox::shrink();
    }});
    ViewHarness h;
    h.pump(make<ProviderScope>({.child = consumer}));
    ProviderContainer& container = containerOf(h);
    container.read(useA.notifier())->set(false);
    h.pump();
    EXPECT_EQ(builds, 2);
    container.read(a.notifier())->set(5);
    EXPECT_FALSE(h.tree.needsFrame());
    h.pump();
    EXPECT_EQ(builds, 2);
}

struct ListeningViewProps {
    const NotifierProvider<Cell<int>>* counter = nullptr;
    std::vector<std::string>* events = nullptr;
    Key key = {};
};
class ListeningView;
class ListeningState final : public ConsumerState<ListeningView> {
public:
    void initState() override;
    ViewPtr build(BuildContext&) override;
};
class ListeningView final : public ConsumerStatefulView {
public:
    using Props = ListeningViewProps;
    explicit ListeningView(Props p) : ConsumerStatefulView(p.key), props_(p) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override { return std::make_unique<ListeningState>(); }

private:
    Props props_;
};
void ListeningState::initState() {
    auto* events = view().props().events;
    (void)ref().listenManual(
        *view().props().counter,
        [events](const std::optional<int>& previous, int next) {
            events->push_back("manual " + (previous ? std::to_string(*previous) : std::string("-")) + "->" +
                              std::to_string(next));
        },
        true);
}
ViewPtr ListeningState::build(BuildContext&) {
    auto* events = view().props().events;
    ref().listen(*view().props().counter, [events](const std::optional<int>&, int next) {
        events->push_back("build " + std::to_string(next));
    });
    return SizedBox::shrink();
}

TEST(ConsumerState, ListensAndStopsWhenTheElementLeaves) {
    const NotifierProvider<Cell<int>> counter{cellOf(1), {.autoDispose = true}};
    std::vector<std::string> events;
    ViewHarness h;
    auto scope = [&](ViewPtr child) {
        return make<ProviderScope>({.child = make<Column>({.children = {child}})});
    };
    h.pump(scope(make<ListeningView>({.counter = &counter, .events = &events})));
    ProviderContainer& container = containerOf(h);
    container.read(counter.notifier())->set(2);
    EXPECT_EQ(events, (std::vector<std::string>{"manual -->1", "manual 1->2", "build 2"}));

    h.pump(scope(SizedBox::shrink()));
    h.clock.flushMicrotasks();
    EXPECT_FALSE(container.exists(counter));  // nothing listens any more: auto-disposed
}

TEST(ConsumerState, WatchOutsideBuildIsAnError) {
    const Provider<int> value{[](Ref&) { return 1; }};
    struct Bad final : ConsumerStatefulView {
        const Provider<int>* value;
        Bad(const Provider<int>* v, Key key) : ConsumerStatefulView(std::move(key)), value(v) {}
        struct S final : ConsumerState<Bad> {
            bool threw = false;
            void initState() override {
                try {
                    ref().watch(*view().value);
                } catch (const std::logic_error&) {
                    threw = true;
                }
            }
            ViewPtr build(BuildContext&) override { return SizedBox::shrink(); }
        };
        std::unique_ptr<StateBase> createState() const override { return std::make_unique<S>(); }
    };
    GlobalKey<Bad::S> key;
    ViewHarness h;
    h.pump(make<ProviderScope>({.child = std::make_shared<const Bad>(&value, key)}));
    ASSERT_NE(key.currentState(), nullptr);
    EXPECT_TRUE(key.currentState()->threw);
    // Reading is fine outside build.
    EXPECT_EQ(key.currentState()->ref().read(value), 1);
}

TEST(ProviderScope, ANestedScopeOverridesAScopedProviderForItsSubtree) {
    const Provider<std::string> team{[](Ref&) { return std::string("root"); }, {.dependencies = dependsOn()}};
    const Provider<std::string> label{[&](Ref& ref) { return "team " + ref.watch(team); },
                                      {.dependencies = dependsOn(team)}};
    std::vector<std::string> seen;
    auto reader = [&] {
        return make<Consumer>({.builder = [&](BuildContext&, ViewRef& ref, const ViewPtr&) -> ViewPtr {
            seen.push_back(ref.watch(label));
            return SizedBox::shrink();
        }});
    };
    ViewHarness h;
    h.pump(make<ProviderScope>(
        {.child = make<Column>(
             {.children = {reader(), make<ProviderScope>({.overrides = {team.overrideWithValue("away")},
                                                          .child = reader()})}})}));
    EXPECT_EQ(seen, (std::vector<std::string>{"team root", "team away"}));
}

TEST(ProviderScope, TheRootContainerIsDisposedWhenTheScopeLeaves) {
    int disposed = 0;
    const Provider<int> resource{[&](Ref& ref) {
        ref.onDispose([&] { ++disposed; });
        return 1;
    }};
    ViewHarness h;
    h.pump(make<ProviderScope>(
        {.child = make<Consumer>({.builder = [&](BuildContext&, ViewRef& ref, const ViewPtr&) {
             ref.watch(resource);
             return SizedBox::shrink();
         }})}));
    EXPECT_EQ(disposed, 0);
    h.pump(SizedBox::shrink());
    EXPECT_EQ(disposed, 1);
}

TEST(ProviderScope, WithoutAScopeAConsumerFailsClearly) {
    const Provider<int> value{[](Ref&) { return 1; }};
    ViewHarness h;
    DebugLogCapture capture;
    h.pump(make<Consumer>({.builder = [&](BuildContext&, ViewRef& ref, const ViewPtr&) {
        ref.watch(value);
        return SizedBox::shrink();
    }}));
    EXPECT_TRUE(capture.contains("No ProviderScope above"));
}

}  // namespace
