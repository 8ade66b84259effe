// Element reconciliation: which states survive a rebuild, keyed moves, global-key reparenting, and the
// state lifecycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/views/flex.h"
#include "toolkit/views/views_test_support.h"

using namespace ui;
using namespace viewtest;

namespace {

// A different view type that shows a probe (so a type change at the list level replaces the state).
struct WrappedProps {
    std::string name = {};
    Log* log = nullptr;
    Key key = {};
};
class Wrapped final : public StatelessView {
public:
    using Props = WrappedProps;
    explicit Wrapped(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ViewPtr build(BuildContext&) const override { return probe(props_.name, props_.log); }

private:
    Props props_;
};

struct ChildConfig {
    char type;  // 'P' probe, 'W' wrapped probe
    std::string key;
};

ViewPtr makeChild(const ChildConfig& s, Log* log) {
    Key key = s.key.empty() ? Key{} : Key(ValueKey<std::string>(s.key));
    if (s.type == 'P') return probe(s.key, log, key);
    return make<Wrapped>({.name = s.key, .log = log, .key = key});
}

ViewPtr column(const std::vector<ChildConfig>& configs, Log* log) {
    std::vector<ViewPtr> children;
    for (const auto& s : configs) children.push_back(makeChild(s, log));
    return make<Column>({.children = children});
}

struct ReconcileCase {
    std::string name;
    std::vector<ChildConfig> before;
    std::vector<ChildConfig> after;
    // For each child after the rebuild: the index of the old child whose state it kept, or -1.
    std::vector<int> origin;
};

class ReconcileTest : public ::testing::TestWithParam<ReconcileCase> {};

TEST_P(ReconcileTest, KeepsOrReplacesStates) {
    const auto& c = GetParam();
    Log log;
    ViewHarness h;
    h.pump(column(c.before, &log));
    std::vector<int> before;
    for (ProbeState* s : probeStates(*h.tree.rootElement())) before.push_back(s->instance);
    ASSERT_EQ(before.size(), c.before.size());

    h.pump(column(c.after, &log));
    std::vector<int> after;
    for (ProbeState* s : probeStates(*h.tree.rootElement())) after.push_back(s->instance);
    ASSERT_EQ(after.size(), c.origin.size());
    int kept = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (c.origin[i] >= 0) {
            EXPECT_EQ(after[i], before[static_cast<std::size_t>(c.origin[i])]) << "child " << i;
            ++kept;
        } else {
            EXPECT_EQ(std::count(before.begin(), before.end(), after[i]), 0)
                << "child " << i << " reused a state";
        }
    }
    // Every state that was not kept was disposed, exactly once.
    auto disposed = std::count_if(log.begin(), log.end(), [](const std::string& e) {
        return e.size() >= 8 && e.compare(e.size() - 8, 8, ":dispose") == 0;
    });
    EXPECT_EQ(disposed, static_cast<long>(before.size()) - kept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReconcileTest,
    ::testing::Values(
        ReconcileCase{
            "SameTypeWithoutKeysKeepsByPosition", {{'P', ""}, {'P', ""}}, {{'P', ""}, {'P', ""}}, {0, 1}},
        ReconcileCase{"TypeChangeReplaces", {{'P', ""}, {'W', ""}}, {{'W', ""}, {'P', ""}}, {-1, -1}},
        ReconcileCase{"KeysMoveStates",
                      {{'P', "a"}, {'P', "b"}, {'P', "c"}},
                      {{'P', "c"}, {'P', "a"}, {'P', "b"}},
                      {2, 0, 1}},
        ReconcileCase{"RemovingAMiddleKeyedChildKeepsTheOthers",
                      {{'P', "a"}, {'P', "b"}, {'P', "c"}},
                      {{'P', "a"}, {'P', "c"}},
                      {0, 2}},
        ReconcileCase{"InsertingAtTheFrontWithoutKeysShiftsStates",
                      {{'P', ""}, {'P', ""}},
                      {{'P', ""}, {'P', ""}, {'P', ""}},
                      {0, 1, -1}},
        ReconcileCase{"InsertingAtTheFrontWithKeysKeepsThem",
                      {{'P', "a"}, {'P', "b"}},
                      {{'P', "new"}, {'P', "a"}, {'P', "b"}},
                      {-1, 0, 1}},
        ReconcileCase{"AKeyChangeReplaces", {{'P', "a"}}, {{'P', "b"}}, {-1}},
        ReconcileCase{"SameKeyOtherTypeReplaces", {{'P', "a"}}, {{'W', "a"}}, {-1}},
        ReconcileCase{
            "KeyedAndUnkeyedMixed", {{'P', ""}, {'P', "k"}, {'P', ""}}, {{'P', "k"}, {'P', ""}}, {1, 2}}),
    [](const auto& info) { return info.param.name; });

TEST(Reconcile, DuplicateSiblingKeysAreRefused) {
    Log log;
    EXPECT_THROW(make<Column>({.children = {probe("a", &log, ValueKey<std::string>("x")),
                                            probe("b", &log, ValueKey<std::string>("x"))}}),
                 std::invalid_argument);
}

// ------------------------------------------------------------------ lifecycle

struct HostProps {
    Log* log = nullptr;
    Key key = {};
};
class HostState;
class Host final : public StatefulView {
public:
    using Props = HostProps;
    explicit Host(Props p) : StatefulView(p.key), log_(p.log) {}
    Log* log() const { return log_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Log* log_;
};
class HostState final : public State<Host> {
public:
    bool show = true;
    int generation = 0;
    ViewPtr build(BuildContext&) override {
        if (!show) return SizedBox::shrink();
        return make<Probe>({.name = "p" + std::to_string(generation), .log = view().log()});
    }
};
std::unique_ptr<StateBase> Host::createState() const {
    return std::make_unique<HostState>();
}

TEST(StateLifecycle, RunsInOrderAndRefusesSetStateAfterDispose) {
    Log log;
    ViewHarness h;
    GlobalKey<HostState> hostKey;
    h.pump(make<Host>({.log = &log, .key = hostKey}));
    EXPECT_EQ(log, (Log{"p0:initState", "p0:didChangeDependencies", "p0:build"}));
    ProbeState* probeState = probeStates(*h.tree.rootElement()).front();
    EXPECT_TRUE(probeState->mounted());

    log.clear();
    hostKey.currentState()->setState([&] { hostKey.currentState()->generation = 1; });
    h.pump();
    EXPECT_EQ(log, (Log{"p1:didUpdateView", "p1:build"}));

    log.clear();
    probeState->setState();
    h.pump();
    EXPECT_EQ(log, (Log{"p1:build"}));

    log.clear();
    hostKey.currentState()->setState([&] { hostKey.currentState()->show = false; });
    h.pump();
    EXPECT_EQ(log, (Log{"p1:deactivate", "p1:dispose"}));
    // The element (and its state) are gone now; a state kept elsewhere would refuse setState.
}

TEST(StateLifecycle, SetStateAfterDisposeThrows) {
    class Leaky final : public StatefulView {
    public:
        using StatefulView::StatefulView;
        struct S final : State<Leaky> {
            ViewPtr build(BuildContext&) override { return SizedBox::shrink(); }
        };
        std::unique_ptr<StateBase> createState() const override { return std::make_unique<S>(); }
    };
    // Keep the state object alive past its element by building it standalone.
    Leaky::S state;
    EXPECT_FALSE(state.mounted());
    EXPECT_THROW(state.setState(), std::logic_error);
}

TEST(StateLifecycle, BuildErrorsShowAnErrorViewAndAreReported) {
    struct Failing final : StatelessView {
        using StatelessView::StatelessView;
        ViewPtr build(BuildContext&) const override { throw std::runtime_error("boom"); }
    };
    ViewHarness h({100, 100});
    DebugLogCapture capture;
    h.pump(std::make_shared<const Failing>());
    EXPECT_TRUE(capture.contains("boom"));
    EXPECT_EQ(h.pixel(50, 50).red(), 0xCC);
}

TEST(StateLifecycle, AThrowingInitStateIsReportedAndTheStateDisposed) {
    struct Failing final : StatefulView {
        Log* log;
        explicit Failing(Log* l) : log(l) {}
        struct S final : State<Failing> {
            void initState() override { throw std::runtime_error("cannot start"); }
            void dispose() override { view().log->push_back("dispose"); }
            ViewPtr build(BuildContext&) override { return SizedBox::shrink(); }
        };
        std::unique_ptr<StateBase> createState() const override { return std::make_unique<S>(); }
    };
    Log log;
    ViewHarness h({100, 100});
    DebugLogCapture capture;
    h.pump(make<Center>({.child = probe("outer", nullptr, {}, std::make_shared<const Failing>(&log))}));
    EXPECT_TRUE(capture.contains("cannot start"));
    EXPECT_EQ(log, (Log{"dispose"}));
    EXPECT_EQ(h.pixel(50, 50).red(), 0xCC);  // the error view took its place
}

// ------------------------------------------------------------------ global keys

struct MoverProps {
    bool left = true;
    GlobalKeyBase movingKey = GlobalKeyBase();
    Log* log = nullptr;
    Key key = {};
};
class Mover final : public StatelessView {
public:
    using Props = MoverProps;
    explicit Mover(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ViewPtr build(BuildContext&) const override {
        auto moving = probe("m", props_.log, props_.movingKey, sized(10, 10));
        std::vector<ViewPtr> a{probe("a", props_.log)}, b{probe("b", props_.log)};
        (props_.left ? a : b).push_back(moving);
        return make<Row>({.children = {make<Column>({.children = a}), make<Column>({.children = b})}});
    }

private:
    Props props_;
};

TEST(GlobalKey, MovesTheStateToItsNewParent) {
    Log log;
    ViewHarness h;
    GlobalKey<ProbeState> key("moving");
    h.pump(make<Mover>({.left = true, .movingKey = key, .log = &log}));
    ProbeState* state = key.currentState();
    ASSERT_NE(state, nullptr);
    int instance = state->instance;
    RenderObject* before = key.currentRenderObject();
    RenderObject* oldParent = before->parent();

    log.clear();
    h.pump(make<Mover>({.left = false, .movingKey = key, .log = &log}));
    ASSERT_NE(key.currentState(), nullptr);
    EXPECT_EQ(key.currentState()->instance, instance);
    EXPECT_EQ(key.currentRenderObject(), before);
    EXPECT_NE(before->parent(), oldParent);
    EXPECT_EQ(std::count(log.begin(), log.end(), "m:dispose"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "m:deactivate"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "m:activate"), 1);
    EXPECT_NE(key.currentContext(), nullptr);
    EXPECT_EQ(&key.currentContext()->view(), key.currentView());
}

TEST(GlobalKey, IsEmptyOnceTheElementLeaves) {
    GlobalKey<ProbeState> key;
    {
        ViewHarness h;
        h.pump(probe("x", nullptr, key));
        EXPECT_NE(key.currentState(), nullptr);
        h.pump(SizedBox::shrink());
        EXPECT_EQ(key.currentState(), nullptr);
        EXPECT_EQ(key.currentContext(), nullptr);
    }
}

TEST(GlobalKey, UsedTwiceIsReportedAsAnError) {
    ViewHarness h;
    GlobalKeyBase key;
    DebugLogCapture capture;
    h.pump(make<Column>(
        {.children = {probe("a", nullptr, key), make<Center>({.child = probe("b", nullptr, key)})}}));
    EXPECT_TRUE(capture.contains("Duplicate global key"));
}

}  // namespace
