// Keyboard focus through the window's key path on fake time: Tab order (reading order, groups, orders,
// directions, skipped nodes), scope edges, modal scopes, hand-over when the focused node can no longer
// take focus, and autofocus.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "toolkit/platform/host/view_host.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace {

using ui::LogicalKey;
using Names = std::vector<std::string>;

// A focusable 40x20 box named `name` at (left, top).
ui::ViewPtr item(const std::string& name, double left, double top, ui::FocusProps props = {}) {
    props.debugLabel = name;
    props.child = ui::make<ui::SizedBox>({.width = 40, .height = 20});
    return ui::make<ui::Positioned>(
        {.left = left, .top = top, .child = ui::make<ui::Focus>(std::move(props))});
}

ui::ViewPtr stack(std::vector<ui::ViewPtr> children) {
    return ui::make<ui::Stack>({.fit = ui::StackFit::expand, .children = std::move(children)});
}

std::string focused(ui::ViewTester& tester) {
    ui::FocusNode* node = tester.host().focusManager().primaryFocus();
    return node ? node->debugLabel() : "(none)";
}

Names tabs(ui::ViewTester& tester, int count, bool shift = false) {
    Names out;
    if (shift) tester.sendKeyDown(LogicalKey::shiftLeft);
    for (int i = 0; i < count; ++i) {
        tester.sendKey(LogicalKey::tab);
        out.push_back(focused(tester));
    }
    if (shift) tester.sendKeyUp(LogicalKey::shiftLeft);
    return out;
}

struct OrderCase {
    const char* name;
    std::function<ui::ViewPtr()> build;
    Names forward;  // from nothing focused, one Tab per entry (wrapping at the end)
};

const OrderCase kOrderCases[] = {
    {"rows top to bottom, each left to right",
     [] {
         return stack(
             {item("C", 200, 0), item("E", 100, 50), item("A", 0, 0), item("D", 0, 50), item("B", 100, 0)});
     },
     {"A", "B", "C", "D", "E", "A"}},
    {"a slightly lower item is still in the row",
     [] {
         return stack({item("B", 100, 8), item("A", 0, 0), item("C", 0, 40)});
     },
     {"A", "B", "C", "A"}},
    {"right to left rows",
     [] {
         return ui::make<ui::Directionality>(
             {.textDirection = ui::TextDirection::rtl,
              .child = stack({item("A", 0, 0), item("B", 100, 0), item("C", 0, 50)})});
     },
     {"B", "A", "C", "B"}},
    {"groups are visited whole",
     [] {
         return stack({
             ui::make<ui::Positioned>({.left = 0,
                                       .top = 0,
                                       .width = 60,
                                       .height = 100,
                                       .child = ui::make<ui::FocusTraversalGroup>(
                                           {.child = stack({item("L1", 0, 0), item("L2", 0, 50)})})}),
             ui::make<ui::Positioned>({.left = 100,
                                       .top = 0,
                                       .width = 60,
                                       .height = 100,
                                       .child = ui::make<ui::FocusTraversalGroup>(
                                           {.child = stack({item("R1", 0, 0), item("R2", 0, 50)})})}),
         });
     },
     {"L1", "L2", "R1", "R2", "L1"}},
    {"explicit orders first, the rest in reading order",
     [] {
         auto ordered = [](const std::string& name, double left, double order) {
             return ui::make<ui::Positioned>(
                 {.left = left,
                  .top = 0,
                  .child = ui::make<ui::FocusTraversalOrder>(
                      {.order = order,
                       .child = ui::make<ui::Focus>(
                           {.debugLabel = name,
                            .child = ui::make<ui::SizedBox>({.width = 40, .height = 20})})})});
         };
         return ui::make<ui::FocusTraversalGroup>(
             {.order = ui::TraversalOrder::ordered,
              .child = stack({ordered("third", 0, 3), ordered("first", 100, 1), item("unordered", 0, 50),
                              ordered("second", 200, 2)})});
     },
     {"first", "second", "third", "unordered", "first"}},
    {"tree order ignores the geometry",
     [] {
         return ui::make<ui::FocusTraversalGroup>(
             {.order = ui::TraversalOrder::treeOrder,
              .child = stack({item("X", 200, 0), item("Y", 0, 50), item("Z", 0, 0)})});
     },
     {"X", "Y", "Z", "X"}},
    {"nodes that skip traversal, cannot focus or are excluded are passed over",
     [] {
         return stack({
             item("A", 0, 0),
             item("skipped", 50, 0, {.skipTraversal = true}),
             item("disabled", 100, 0, {.canRequestFocus = false}),
             ui::make<ui::Positioned>(
                 {.left = 150,
                  .top = 0,
                  .width = 40,
                  .height = 20,
                  .child = ui::make<ui::ExcludeFocus>({.child = stack({item("excluded", 0, 0)})})}),
             item("B", 200, 0),
         });
     },
     {"A", "B", "A"}},
};

class TabOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TabOrder, TabAndShiftTabVisitTheNodesInOrder) {
    const OrderCase& c = GetParam();
    ui::ViewTester tester;
    tester.pump(c.build());
    EXPECT_EQ(tabs(tester, static_cast<int>(c.forward.size())), c.forward);
    // Back again: the same order reversed, wrapping at the start.
    Names expectedBack(c.forward.rbegin() + 1, c.forward.rend());
    expectedBack.push_back(c.forward[c.forward.size() - 2]);
    EXPECT_EQ(tabs(tester, static_cast<int>(expectedBack.size()), true), expectedBack);
}

INSTANTIATE_TEST_SUITE_P(Focus, TabOrder, ::testing::ValuesIn(kOrderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(FocusScopes, EdgeBehaviourStopsOrContinuesInTheEnclosingScope) {
    auto s1 = std::make_shared<ui::FocusNode>(ui::FocusNode::Options{.debugLabel = "S1"});
    auto page = [&](ui::TraversalEdgeBehavior edge) {
        return stack({item("A", 0, 0),
                      ui::make<ui::Positioned>(
                          {.left = 0,
                           .top = 50,
                           .width = 300,
                           .height = 20,
                           .child = ui::make<ui::FocusScope>(
                               {.traversalEdgeBehavior = edge,
                                .debugLabel = "inner",
                                .child = stack({item("S1", 0, 0, {.focusNode = s1}), item("S2", 100, 0)})})}),
                      item("D", 0, 100)});
    };
    ui::ViewTester tester;
    tester.pump(page(ui::TraversalEdgeBehavior::stop));
    s1->requestFocus();
    tester.pump();
    EXPECT_TRUE(tester.sendKey(LogicalKey::tab));
    EXPECT_EQ(focused(tester), "S2");
    EXPECT_FALSE(tester.sendKey(LogicalKey::tab)) << "at the edge the key goes on unhandled";
    EXPECT_EQ(focused(tester), "S2");

    tester.pump(page(ui::TraversalEdgeBehavior::parentScope));
    EXPECT_EQ(tabs(tester, 3), (Names{"D", "A", "S1"}));
}

// A page with two fields and a dialog (a modal scope) that comes and goes.
class ModalPage final : public ui::StatefulView {
public:
    struct Props {
        ui::Key key = {};
    };
    explicit ModalPage(Props p) : StatefulView(p.key) {}
    std::unique_ptr<ui::StateBase> createState() const override;
};

class ModalPageState final : public ui::State<ModalPage> {
public:
    bool open = false;
    std::shared_ptr<ui::FocusNode> page1 =
        std::make_shared<ui::FocusNode>(ui::FocusNode::Options{.debugLabel = "P1"});
    ui::ViewPtr build(ui::BuildContext&) override {
        std::vector<ui::ViewPtr> children = {item("P1", 0, 0, {.focusNode = page1}), item("P2", 100, 0)};
        if (open) {
            children.push_back(ui::make<ui::Positioned>(
                {.left = 0,
                 .top = 100,
                 .width = 300,
                 .height = 100,
                 .child =
                     ui::make<ui::FocusScope>({.modal = true,
                                               .debugLabel = "dialog",
                                               .child = stack({item("M1", 0, 0), item("M2", 100, 0)})})}));
        }
        return stack(std::move(children));
    }
};

std::unique_ptr<ui::StateBase> ModalPage::createState() const {
    return std::make_unique<ModalPageState>();
}

TEST(FocusScopes, AModalScopeTakesTheFocusKeepsItInsideAndGivesItBack) {
    ui::ViewTester tester;
    tester.pump(ui::make<ModalPage>({}));
    auto& page = tester.find(ui::byType<ModalPage>()).state<ModalPageState>();
    tester.sendKey(LogicalKey::tab);
    ASSERT_EQ(focused(tester), "P1");

    page.setState([&] { page.open = true; });
    tester.pump();
    EXPECT_EQ(focused(tester), "dialog");
    EXPECT_EQ(tabs(tester, 3), (Names{"M1", "M2", "M1"}));
    EXPECT_EQ(tabs(tester, 2, true), (Names{"M2", "M1"}));
    page.page1->requestFocus();  // outside the dialog: refused
    tester.pump();
    EXPECT_EQ(focused(tester), "M1");

    page.setState([&] { page.open = false; });
    tester.pump();
    EXPECT_EQ(focused(tester), "P1");
    EXPECT_EQ(tabs(tester, 2), (Names{"P2", "P1"}));
}

// Three fields in a scope; each can be disabled or removed.
class HandOverPage final : public ui::StatefulView {
public:
    struct Props {
        ui::Key key = {};
    };
    explicit HandOverPage(Props p) : StatefulView(p.key) {}
    std::unique_ptr<ui::StateBase> createState() const override;
};

class HandOverPageState final : public ui::State<HandOverPage> {
public:
    std::map<std::string, std::shared_ptr<ui::FocusNode>> nodes;
    std::set<std::string> removed;
    bool groupFocusable = true;
    void initState() override {
        for (const char* n : {"A", "B", "C"})
            nodes[n] = std::make_shared<ui::FocusNode>(ui::FocusNode::Options{.debugLabel = n});
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        std::vector<ui::ViewPtr> children;
        double left = 0;
        for (const char* n : {"A", "B", "C"}) {
            if (!removed.count(n)) children.push_back(item(n, left, 0, {.focusNode = nodes[n]}));
            left += 100;
        }
        return ui::make<ui::FocusScope>(
            {.debugLabel = "scope",
             .child = ui::make<ui::Focus>({.canRequestFocus = false,
                                           .descendantsAreFocusable = groupFocusable,
                                           .includeSemantics = false,
                                           .child = stack(std::move(children))})});
    }
};

std::unique_ptr<ui::StateBase> HandOverPage::createState() const {
    return std::make_unique<HandOverPageState>();
}

TEST(FocusHandOver, ADisabledOrRemovedFocusGoesBackToWhatHadItBefore) {
    ui::ViewTester tester;
    tester.pump(ui::make<HandOverPage>({}));
    auto& page = tester.find(ui::byType<HandOverPage>()).state<HandOverPageState>();
    std::vector<bool> bChanges;
    auto removeListener =
        page.nodes["B"]->addListener([&] { bChanges.push_back(page.nodes["B"]->hasFocus()); });

    page.nodes["A"]->requestFocus();
    tester.pump();
    page.nodes["B"]->requestFocus();
    tester.pump();
    EXPECT_EQ(focused(tester), "B");

    page.nodes["B"]->setCanRequestFocus(false);
    tester.pump();
    EXPECT_EQ(focused(tester), "A") << "the previously focused node takes it back";
    EXPECT_EQ(bChanges, (std::vector<bool>{true, false}));

    page.nodes["C"]->requestFocus();
    tester.pump();
    page.setState([&] { page.removed.insert("C"); });
    tester.pump();
    EXPECT_EQ(focused(tester), "A") << "removal hands it back too";

    page.setState([&] { page.removed.insert("A"); });
    tester.pump();
    EXPECT_EQ(focused(tester), "scope") << "with nothing before it, the scope itself";

    page.nodes["B"]->setCanRequestFocus(true);
    page.nodes["B"]->requestFocus();
    tester.pump();
    page.setState([&] { page.groupFocusable = false; });
    tester.pump();
    EXPECT_EQ(focused(tester), "scope") << "an ancestor that stops its descendants' focus moves it out";
    removeListener();
}

TEST(FocusHandOver, ADisposedNodeLeavesNothingPointingAtIt) {
    ui::ViewTester tester;
    auto node = std::make_shared<ui::FocusNode>(ui::FocusNode::Options{.debugLabel = "short-lived"});
    tester.pump(stack({item("short-lived", 0, 0, {.focusNode = node}), item("other", 100, 0)}));
    node->requestFocus();
    tester.pump();
    EXPECT_TRUE(node->hasFocus());
    tester.pump(stack({item("other", 100, 0)}));
    node.reset();  // its last owner lets go
    tester.pump();
    EXPECT_EQ(focused(tester), "root");
    EXPECT_EQ(tabs(tester, 1), (Names{"other"}));
}

TEST(Autofocus, TheFirstAutofocusOfAScopeWinsAndReportsTheChange) {
    std::vector<std::string> changes;
    ui::ViewTester tester;
    tester.pump(stack({
        item("A", 0, 0,
             {.autofocus = true,
              .onFocusChange = [&](bool f) { changes.push_back(std::string("A ") + (f ? "in" : "out")); }}),
        item("B", 100, 0, {.autofocus = true}),
    }));
    tester.pump();
    EXPECT_EQ(focused(tester), "A");
    EXPECT_EQ(changes, (std::vector<std::string>{"A in"}));
    tester.sendKey(LogicalKey::tab);
    EXPECT_EQ(changes, (std::vector<std::string>{"A in", "A out"}));
}

TEST(DirectionalFocus, MovesToTheNearestNodeThatWay) {
    ui::ViewTester tester;
    tester.pump(stack(
        {item("A", 0, 0), item("B", 100, 0), item("C", 0, 50), item("D", 100, 60), item("E", 300, 200)}));
    auto& manager = tester.host().focusManager();
    manager.rootScope().descendants()[0]->requestFocus();
    tester.pump();
    ASSERT_EQ(focused(tester), "A");
    auto go = [&](ui::TraversalDirection d) {
        manager.primaryFocus()->focusInDirection(d);
        tester.pump();
        return focused(tester);
    };
    EXPECT_EQ(go(ui::TraversalDirection::right), "B");
    EXPECT_EQ(go(ui::TraversalDirection::down), "D");
    EXPECT_EQ(go(ui::TraversalDirection::left), "C");
    EXPECT_EQ(go(ui::TraversalDirection::up), "A");
    EXPECT_EQ(go(ui::TraversalDirection::up), "A") << "nothing above";
}

}  // namespace
