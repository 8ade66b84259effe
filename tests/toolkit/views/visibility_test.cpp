// Visibility: what each maintain flag keeps while hidden (state, tickers, size, painting, hit testing,
// semantics), and that switching `visible` keeps what is maintained.
#include "toolkit/views/visibility.h"

#include <gtest/gtest.h>

#include "scope_test_support.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/ticker_mode.h"

using namespace ui;
using uitest::TreeHarness;

namespace {

// A 50x20 red box whose state counts its creations and records the ticker mode it sees.
struct MarkerProps {
    int* created = nullptr;
    bool* tickers = nullptr;
    Key key = {};
};
class Marker final : public StatefulView {
public:
    using Props = MarkerProps;
    explicit Marker(Props p) : StatefulView(p.key), props_(p) {}
    std::unique_ptr<StateBase> createState() const override;
    Props props_;
};
class MarkerState final : public State<Marker> {
public:
    void initState() override { ++*view().props_.created; }
    ViewPtr build(BuildContext& c) override {
        if (view().props_.tickers) *view().props_.tickers = TickerMode::of(c);
        return make<Semantics>(
            {.label = "marker",
             .child = make<DecoratedBox>({.decoration = BoxDecoration::make({.color = Color(0xFFFF0000)}),
                                          .child = make<SizedBox>({.width = 50, .height = 20})})});
    }
};
std::unique_ptr<StateBase> Marker::createState() const {
    return std::make_unique<MarkerState>();
}

struct Fixture {
    int created = 0;
    bool tickers = true;
    ViewPtr marker;
    TreeHarness h{Size{200, 100}};
    Fixture() {
        h.tree.setSemanticsEnabled(true);
        marker = make<Marker>({.created = &created, .tickers = &tickers});
    }

    // The visibility at the top-left of a column, with a 10-pixel box after it.
    void show(VisibilityProps props) {
        props.child = marker;
        h.pump(make<Column>(
            {.crossAxisAlignment = CrossAxisAlignment::start,
             .children = {
                 make<Visibility>(std::move(props)),
                 make<SizedBox>({.width = 10, .height = 10, .key = ValueKey<std::string>("after")})}}));
    }
    double afterTop() {
        for (RenderBox* b : h.renderObjectsOfType<RenderBox>()) {
            if (b->hasSize() && b->size() == Size{10, 10}) return b->localToGlobal({}).dy;
        }
        return -1;
    }
    bool painted() { return h.tree.toImage().pixelColor(5, 5).alpha() > 0; }
    bool hit() {
        auto result = h.tree.hitTest({5, 5});
        for (const auto& e : result.path()) {
            auto* box = dynamic_cast<RenderBox*>(&e.target());
            if (box && box->hasSize() && box->size() == Size{50, 20}) return true;
        }
        return false;
    }
    bool inSemantics() { return h.tree.semantics()->rootNode()->findByLabel("marker") != nullptr; }
};

TEST(Visibility, WhatEachModeKeepsWhileHidden) {
    struct Case {
        const char* name;
        VisibilityProps props;
        bool keepsState, tickersOn, keepsSize, hittable, inSemantics;
    };
    const Case cases[] = {
        {"nothing kept", {}, false, true, false, false, false},
        {"state", {.maintainState = true}, true, false, false, false, false},
        {"state and animation",
         {.maintainState = true, .maintainAnimation = true},
         true,
         true,
         false,
         false,
         false},
        {"size",
         {.maintainState = true, .maintainAnimation = true, .maintainSize = true},
         true,
         true,
         true,
         false,
         false},
        {"size, semantics and interactivity",
         {.maintainState = true,
          .maintainAnimation = true,
          .maintainSize = true,
          .maintainSemantics = true,
          .maintainInteractivity = true},
         true,
         true,
         true,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        VisibilityProps props = c.props;
        props.visible = true;
        f.show(props);
        EXPECT_EQ(f.created, 1);
        EXPECT_TRUE(f.painted());
        EXPECT_TRUE(f.hit());
        EXPECT_TRUE(f.inSemantics());
        EXPECT_EQ(f.afterTop(), 20);

        props.visible = false;
        f.show(props);
        EXPECT_FALSE(f.painted());
        EXPECT_EQ(f.hit(), c.hittable);
        EXPECT_EQ(f.inSemantics(), c.inSemantics);
        EXPECT_EQ(f.afterTop(), c.keepsSize ? 20 : 0);
        if (c.keepsState) {
            EXPECT_EQ(f.tickers, c.tickersOn);
        }

        props.visible = true;
        f.show(props);
        EXPECT_EQ(f.created, c.keepsState ? 1 : 2);
        EXPECT_TRUE(f.painted());
        EXPECT_TRUE(f.tickers);
    }
}

TEST(Visibility, ReplacementShownWhileHidden) {
    Fixture f;
    f.show({.replacement = make<SizedBox>({.width = 30, .height = 30}), .visible = false});
    EXPECT_EQ(f.afterTop(), 30);
    EXPECT_EQ(f.created, 0);
}

TEST(Visibility, InconsistentFlagsAreRejected) {
    EXPECT_THROW(make<Visibility>({.maintainSize = true}), std::invalid_argument);
    EXPECT_THROW(make<Visibility>({.maintainAnimation = true}), std::invalid_argument);
    EXPECT_THROW(make<Visibility>({.maintainState = true, .maintainSemantics = true}), std::invalid_argument);
    EXPECT_NO_THROW(make<Visibility>({.maintainState = true}));
}

}  // namespace
