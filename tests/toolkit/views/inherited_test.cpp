// Inherited scopes: who rebuilds when a scope changes (by its own rule), lookups without a dependency,
// aspects of inherited models, notifier-backed scopes; and the build owner's once-per-frame order.
#include "toolkit/views/inherited.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "toolkit/rendering/shifted_box.h"
#include "toolkit/views/build_owner.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/views_test_support.h"

using namespace ui;
using namespace viewtest;

namespace {

// A scope with a value and a notify rule chosen by the test.
struct ScopeProps {
    int value = 0;
    bool notifyOnChange = true;
    ViewPtr child = nullptr;
    Key key = {};
};
class Scope final : public InheritedView {
public:
    using Props = ScopeProps;
    explicit Scope(Props p) : InheritedView(p.key, p.child), value_(p.value), notify_(p.notifyOnChange) {}
    int value() const { return value_; }
    bool updateShouldNotify(const InheritedView& old) const override {
        return notify_ && static_cast<const Scope&>(old).value_ != value_;
    }

private:
    int value_;
    bool notify_;
};

enum class Read { withDependency, withoutDependency, none };

// Counts its builds and what it read.
struct ReaderProps {
    std::string name = {};
    Read read = Read::none;
    std::map<std::string, int>* builds = nullptr;
    std::map<std::string, int>* seen = nullptr;
    Key key = {};
};
class Reader final : public StatelessView {
public:
    using Props = ReaderProps;
    explicit Reader(Props p) : StatelessView(p.key), p_(std::move(p)) {}
    ViewPtr build(BuildContext& context) const override {
        ++(*p_.builds)[p_.name];
        const Scope* scope = nullptr;
        if (p_.read == Read::withDependency) scope = context.dependOnInheritedViewOfExactType<Scope>();
        if (p_.read == Read::withoutDependency) scope = context.getInheritedViewOfExactType<Scope>();
        if (scope && p_.seen) (*p_.seen)[p_.name] = scope->value();
        return SizedBox::shrink();
    }

private:
    Props p_;
};

// Rebuilds the scope with a new value but hands it the same child object every time, as a state that
// caches its subtree does: only dependants can rebuild.
struct OwnerViewProps {
    ViewPtr child = nullptr;
    Key key = {};
};
class OwnerView;
class OwnerState final : public State<OwnerView> {
public:
    int value = 1;
    bool notify = true;
    ViewPtr build(BuildContext&) override;
};
class OwnerView final : public StatefulView {
public:
    using Props = OwnerViewProps;
    explicit OwnerView(Props p) : StatefulView(p.key), child_(std::move(p.child)) {}
    const ViewPtr& child() const { return child_; }
    std::unique_ptr<StateBase> createState() const override { return std::make_unique<OwnerState>(); }

private:
    ViewPtr child_;
};
ViewPtr OwnerState::build(BuildContext&) {
    return make<Scope>({.value = value, .notifyOnChange = notify, .child = view().child()});
}

TEST(InheritedScope, RebuildsOnlyDependantsAndOnlyWhenTheRuleSaysSo) {
    std::map<std::string, int> builds, seen;
    auto reader = [&](std::string name, Read read) {
        return make<Reader>({.name = std::move(name), .read = read, .builds = &builds, .seen = &seen});
    };
    GlobalKey<OwnerState> owner;
    ViewPtr child = make<Column>(
        {.children = {reader("dependent", Read::withDependency),
                      reader("independent", Read::withoutDependency), reader("unrelated", Read::none)}});
    ViewHarness h;
    h.pump(make<OwnerView>({.child = child, .key = owner}));
    EXPECT_EQ(builds, (std::map<std::string, int>{{"dependent", 1}, {"independent", 1}, {"unrelated", 1}}));
    EXPECT_EQ(seen["dependent"], 1);

    struct Step {
        int value;
        bool notify;
        int dependentBuilds;
    };
    // Changed value -> rebuild; same value -> none; changed value but a rule that never notifies -> none.
    for (Step step : {Step{2, true, 2}, Step{2, true, 2}, Step{3, false, 2}, Step{4, true, 3}}) {
        owner.currentState()->setState([&] {
            owner.currentState()->value = step.value;
            owner.currentState()->notify = step.notify;
        });
        h.pump();
        EXPECT_EQ(builds["dependent"], step.dependentBuilds) << "value " << step.value;
        EXPECT_EQ(builds["independent"], 1);
        EXPECT_EQ(builds["unrelated"], 1);
    }
    EXPECT_EQ(seen["dependent"], 4);
    EXPECT_EQ(seen["independent"], 1);
}

TEST(InheritedScope, ADependantNotifiedAlsoGetsDidChangeDependencies) {
    Log log;
    GlobalKey<OwnerState> owner;
    struct Depending final : StatefulView {
        Log* log;
        explicit Depending(Log* l) : log(l) {}
        struct S final : State<Depending> {
            ViewPtr build(BuildContext& context) override {
                context.dependOnInheritedViewOfExactType<Scope>();
                view().log->push_back("build");
                return SizedBox::shrink();
            }
            void didChangeDependencies() override { view().log->push_back("didChangeDependencies"); }
        };
        std::unique_ptr<StateBase> createState() const override { return std::make_unique<S>(); }
    };
    ViewHarness h;
    h.pump(make<OwnerView>({.child = std::make_shared<const Depending>(&log), .key = owner}));
    log.clear();
    owner.currentState()->setState([&] { owner.currentState()->value = 9; });
    h.pump();
    EXPECT_EQ(log, (Log{"didChangeDependencies", "build"}));
}

TEST(InheritedScope, LookupsFindTheNearestScope) {
    std::map<std::string, int> builds, seen;
    ViewHarness h;
    h.pump(make<Scope>(
        {.value = 1,
         .child = make<Column>(
             {.children = {
                  make<Scope>({.value = 2,
                               .child = make<Reader>({.name = "inner",
                                                      .read = Read::withDependency,
                                                      .builds = &builds,
                                                      .seen = &seen})}),
                  make<Reader>(
                      {.name = "outer", .read = Read::withDependency, .builds = &builds, .seen = &seen}),
              }})}));
    EXPECT_EQ(seen["inner"], 2);
    EXPECT_EQ(seen["outer"], 1);
}

// ------------------------------------------------------------------ models with aspects

enum class TabAspect { selected, layout };

struct TabScopeProps {
    int selected = 0;
    int layout = 0;
    ViewPtr child = nullptr;
    Key key = {};
};
class TabScope final : public InheritedModel<TabAspect> {
public:
    using Props = TabScopeProps;
    explicit TabScope(Props p) : InheritedModel(p.key, p.child), selected_(p.selected), layout_(p.layout) {}
    int selected() const { return selected_; }
    int layout() const { return layout_; }
    bool updateShouldNotify(const InheritedView& old) const override {
        auto& o = static_cast<const TabScope&>(old);
        return o.selected_ != selected_ || o.layout_ != layout_;
    }
    bool updateShouldNotifyDependent(const InheritedModel<TabAspect>& old,
                                     const std::set<TabAspect>& aspects) const override {
        auto& o = static_cast<const TabScope&>(old);
        return (aspects.count(TabAspect::selected) && o.selected_ != selected_) ||
               (aspects.count(TabAspect::layout) && o.layout_ != layout_);
    }

private:
    int selected_, layout_;
};

struct AspectReaderProps {
    std::string name = {};
    std::optional<TabAspect> aspect = std::nullopt;
    std::map<std::string, int>* builds = nullptr;
    Key key = {};
};
class AspectReader final : public StatelessView {
public:
    using Props = AspectReaderProps;
    explicit AspectReader(Props p) : StatelessView(p.key), p_(std::move(p)) {}
    ViewPtr build(BuildContext& context) const override {
        ++(*p_.builds)[p_.name];
        InheritedModel<TabAspect>::inheritFrom<TabScope>(context, p_.aspect);
        return SizedBox::shrink();
    }

private:
    Props p_;
};

TEST(InheritedModel, RebuildsOnlyTheDependantsOfTheChangedAspect) {
    std::map<std::string, int> builds;
    ViewPtr child = make<Column>(
        {.children = {
             make<AspectReader>({.name = "selected", .aspect = TabAspect::selected, .builds = &builds}),
             make<AspectReader>({.name = "layout", .aspect = TabAspect::layout, .builds = &builds}),
             make<AspectReader>({.name = "all", .builds = &builds}),
         }});
    ViewHarness h;
    h.pump(make<TabScope>({.selected = 0, .layout = 0, .child = child}));
    h.pump(make<TabScope>({.selected = 1, .layout = 0, .child = child}));
    EXPECT_EQ(builds, (std::map<std::string, int>{{"selected", 2}, {"layout", 1}, {"all", 2}}));
    h.pump(make<TabScope>({.selected = 1, .layout = 5, .child = child}));
    EXPECT_EQ(builds, (std::map<std::string, int>{{"selected", 2}, {"layout", 2}, {"all", 3}}));
}

// ------------------------------------------------------------------ notifier scopes

struct CounterScopeProps {
    std::shared_ptr<ValueNotifier<int>> notifier = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};
class CounterScope final : public InheritedNotifier {
public:
    using Props = CounterScopeProps;
    explicit CounterScope(Props p) : InheritedNotifier(p.key, p.notifier, p.child), counter_(p.notifier) {}
    static int of(BuildContext& context) {
        auto* scope = context.dependOnInheritedViewOfExactType<CounterScope>();
        return scope ? scope->counter_->value() : -1;
    }

private:
    std::shared_ptr<ValueNotifier<int>> counter_;
};

TEST(InheritedNotifier, DependantsRebuildWhenTheNotifierNotifies) {
    auto counter = std::make_shared<ValueNotifier<int>>(0);
    std::vector<int> seen;
    int otherBuilds = 0;
    ViewPtr child = make<Column>({.children = {
                                      make<Builder>({.builder =
                                                         [&](BuildContext& c) {
                                                             seen.push_back(CounterScope::of(c));
                                                             return SizedBox::shrink();
                                                         }}),
                                      make<Builder>({.builder =
                                                         [&](BuildContext&) {
                                                             ++otherBuilds;
                                                             return SizedBox::shrink();
                                                         }}),
                                  }});
    ViewHarness h;
    h.pump(make<CounterScope>({.notifier = counter, .child = child}));
    counter->setValue(1);
    EXPECT_TRUE(h.tree.needsFrame());
    h.pump();
    counter->setValue(2);
    h.pump();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(otherBuilds, 1);
}

TEST(InheritedNotifier, StopsListeningWhenUnmounted) {
    auto counter = std::make_shared<ValueNotifier<int>>(0);
    ViewHarness h;
    h.pump(make<CounterScope>({.notifier = counter, .child = SizedBox::shrink()}));
    EXPECT_TRUE(counter->hasListeners());
    h.pump(SizedBox::shrink());
    EXPECT_FALSE(counter->hasListeners());
}

// ------------------------------------------------------------------ build owner

TEST(BuildOwner, RebuildsDirtyElementsOncePerFrameShallowestFirst) {
    Log log;
    GlobalKey<ProbeState> outer, inner;
    ViewHarness h;
    h.pump(probe("outer", &log, outer, probe("inner", &log, inner)));
    log.clear();
    // Dirty the inner one first: the outer still builds first, and the inner (updated by the outer's
    // rebuild) is not built a second time.
    inner.currentState()->setState();
    outer.currentState()->setState();
    EXPECT_EQ(h.tree.buildOwner().dirtyElementCount(), 2u);
    auto before = h.tree.buildOwner().rebuildCount();
    h.pump();
    EXPECT_EQ(log, (Log{"outer:build", "inner:build"}));
    EXPECT_EQ(h.tree.buildOwner().rebuildCount() - before, 2u);
    EXPECT_EQ(h.tree.buildOwner().dirtyElementCount(), 0u);
}

TEST(BuildOwner, ReportsTheBuildPhase) {
    bool duringBuild = false;
    ViewHarness h;
    EXPECT_FALSE(BuildOwner::isBuildPhase());
    h.pump(make<Builder>({.builder = [&](BuildContext&) {
        duringBuild = BuildOwner::isBuildPhase();
        return SizedBox::shrink();
    }}));
    EXPECT_TRUE(duringBuild);
    EXPECT_FALSE(BuildOwner::isBuildPhase());
}

TEST(BuildOwner, ASchedulerFrameDrawsTheTreeAndRunsPostFrameCallbacks) {
    ViewHarness h({100, 100});
    h.tree.attachRootView(colored(Color(0xFF00FF00)));
    EXPECT_TRUE(h.clock.scheduler().hasScheduledFrame());
    bool postFrame = false;
    h.clock.scheduler().addPostFrameCallback([&](Duration) { postFrame = true; });
    h.clock.scheduler().runFrame(Duration(16000));
    EXPECT_TRUE(postFrame);
    EXPECT_FALSE(h.tree.needsFrame());
    EXPECT_TRUE(sameColor(h.pixel(50, 50), Color(0xFF00FF00)));
}

TEST(ElementWalks, VisitAncestorsAndChildrenAndFindStates) {
    GlobalKey<ProbeState> leafKey;
    ViewHarness h;
    h.pump(probe("outer", nullptr, {}, make<Center>({.child = probe("leaf", nullptr, leafKey)})));
    BuildContext* context = leafKey.currentContext();
    ASSERT_NE(context, nullptr);
    std::vector<std::string> ancestors;
    context->visitAncestorElements([&](Element& e) {
        ancestors.push_back(e.view().typeName());
        return ancestors.size() < 3;
    });
    ASSERT_EQ(ancestors.size(), 3u);
    EXPECT_EQ(ancestors[0], "Center");
    EXPECT_EQ(ancestors[1], "viewtest::Probe");
    auto* outerState = context->findAncestorStateOfType<ProbeState>();
    ASSERT_NE(outerState, nullptr);
    EXPECT_EQ(outerState->view().props().name, "outer");
    EXPECT_NE(context->findAncestorRenderObjectOfType<RenderPositionedBox>(), nullptr);
    int children = 0;
    h.tree.rootElement()->visitChildElements([&](Element&) { ++children; });
    EXPECT_EQ(children, 1);
}

}  // namespace
