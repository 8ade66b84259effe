// The navigator on fake time: pushes and pops with their transitions (values and status at chosen
// instants, the secondary animation of the route below), refused pops, popup results and barriers,
// keyed page lists keeping their routes' states, observers, captured themes, muted tickers of covered
// routes, and the back action through real key and mouse input.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/rendering/layer_link.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/navigator.h"
#include "toolkit/views/routes.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/text.h"
#include "toolkit/views/ticker_mode.h"

namespace {

using namespace ui;
using Log = std::vector<std::string>;

ViewPtr box(const std::string& key) {
    return make<SizedBox>({.width = 50, .height = 50, .key = ValueKey(key)});
}

std::shared_ptr<PageRouteBuilder> pageRoute(ViewPtr child, Duration duration = milliseconds(200),
                                            std::optional<Duration> reverse = std::nullopt, bool opaque = true) {
    return std::make_shared<PageRouteBuilder>(PageRouteBuilder::Props{
        .pageBuilder = [child](BuildContext&, const AnimationPtr<double>&, const AnimationPtr<double>&) { return child; },
        .transitionDuration = duration,
        .reverseTransitionDuration = reverse,
        .opaque = opaque,
    });
}

std::shared_ptr<RawPopupRoute> popupRoute(RawPopupRoute::Props props) {
    if (!props.builder) {
        // The popup's card takes the taps that land on it (the barrier gets the rest).
        props.builder = [](BuildContext&) {
            return make<Center>({.child = make<GestureDetector>(
                                     {.onTap = [] {},
                                      .behavior = HitTestBehavior::opaque,
                                      .child = make<SizedBox>({.width = 100, .height = 100, .key = ValueKey("popup")})})});
        };
    }
    return std::make_shared<RawPopupRoute>(std::move(props));
}

// A navigator at the root with `home` as its first route.
void showNavigator(ViewTester& t, RoutePtr home, NavigatorProps props = {}) {
    props.initialRoutes = {std::move(home)};
    t.pump(make<Navigator>(std::move(props)));
}

double valueOf(const AnimationPtr<double>& a) {
    return a ? a->value() : -1;
}

// ------------------------------------------------------------------ transitions

TEST(Navigator, PushAndPopRunTheirTransitionsOnFakeTime) {
    ViewTester t;
    auto home = pageRoute(box("home"));
    showNavigator(t, home);
    EXPECT_EQ(home->animation()->status(), AnimationStatus::completed) << "initial routes are added, not pushed";

    auto next = pageRoute(box("next"), milliseconds(200), milliseconds(100));
    Future<std::any> result = t.pushRoute(next);

    struct Step {
        int advanceMs;
        double value;
        AnimationStatus status;
        bool homeOnstage;
    };
    // In over 200 ms; the route below follows with its secondary animation and is hidden (kept offstage)
    // once the opaque route is fully in (the frame after its end: the run is over once time has passed it).
    const Step in[] = {
        {0, 0.0, AnimationStatus::forward, true},
        {50, 0.25, AnimationStatus::forward, true},
        {100, 0.75, AnimationStatus::forward, true},
        {50, 1.0, AnimationStatus::forward, true},
        {16, 1.0, AnimationStatus::completed, false},
    };
    for (const Step& s : in) {
        SCOPED_TRACE(s.advanceMs);
        t.pump(milliseconds(s.advanceMs));
        EXPECT_DOUBLE_EQ(valueOf(next->animation()), s.value);
        EXPECT_EQ(next->animation()->status(), s.status);
        EXPECT_DOUBLE_EQ(valueOf(home->secondaryAnimation()), s.value);
        EXPECT_EQ(t.find(byKey("home").onstage()).exists(), s.homeOnstage);
        EXPECT_TRUE(t.find(byKey("home")).exists()) << "the covered page keeps its state";
    }
    EXPECT_EQ(t.currentRoute(), next.get());
    EXPECT_FALSE(home->isCurrent());
    EXPECT_TRUE(next->isCurrent());

    // Out over the reverse duration (100 ms); the result is known as soon as the pop starts.
    t.popRoute(std::string("done"));
    EXPECT_TRUE(result.isComplete());
    EXPECT_EQ(resultAs<std::string>(result.get()), "done");
    EXPECT_EQ(t.currentRoute(), home.get());
    EXPECT_EQ(next->animation()->status(), AnimationStatus::reverse);
    EXPECT_TRUE(t.find(byKey("home").onstage()).exists()) << "the page below shows while the top one leaves";
    const Step out[] = {
        {50, 0.5, AnimationStatus::reverse, true},
        {50, 0.0, AnimationStatus::reverse, true},
        {16, 0.0, AnimationStatus::dismissed, true},
    };
    for (const Step& s : out) {
        SCOPED_TRACE(s.advanceMs);
        t.pump(milliseconds(s.advanceMs));
        EXPECT_DOUBLE_EQ(valueOf(next->animation()), s.value);
        EXPECT_EQ(next->animation()->status(), s.status);
        EXPECT_DOUBLE_EQ(valueOf(home->secondaryAnimation()), s.value);
    }
    t.settleRoutes();
    EXPECT_FALSE(t.find(byKey("next")).exists());
    EXPECT_EQ(next->navigator(), nullptr);
    EXPECT_EQ(t.navigator().routes().size(), 1u);
}

TEST(Navigator, DescendantsSeeTheirRouteAndWhetherItIsCurrent) {
    ViewTester t;
    std::vector<std::pair<ModalRoute*, bool>> seen;
    auto watcher = make<Builder>({.builder = [&](BuildContext& context) -> ViewPtr {
        ModalRoute* route = ModalRoute::of(context);
        seen.emplace_back(route, route && route->isCurrent());
        return box("watcher");
    }});
    auto home = pageRoute(watcher);
    showNavigator(t, home);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair(static_cast<ModalRoute*>(home.get()), true));

    t.pushRoute(pageRoute(box("next")));
    t.settleRoutes();
    EXPECT_EQ(seen.back(), std::make_pair(static_cast<ModalRoute*>(home.get()), false))
        << "the page below rebuilds when it stops being current";
    t.popRoute();
    t.settleRoutes();
    EXPECT_EQ(seen.back(), std::make_pair(static_cast<ModalRoute*>(home.get()), true));
}

TEST(Navigator, PushReplacementCompletesTheReplacedRouteOnceTheNewOneIsIn) {
    ViewTester t;
    showNavigator(t, pageRoute(box("home")));
    auto first = pageRoute(box("first"));
    Future<std::any> firstResult = t.pushRoute(first);
    t.settleRoutes();

    auto second = pageRoute(box("second"));
    t.navigator().pushReplacement(second, 5);
    t.pump();
    EXPECT_FALSE(firstResult.isComplete()) << "the replaced route stays until the new one is in";
    t.settleRoutes();
    ASSERT_TRUE(firstResult.isComplete());
    EXPECT_EQ(resultAs<int>(firstResult.get()), 5);
    EXPECT_FALSE(t.find(byKey("first")).exists());
    EXPECT_EQ(t.navigator().routes().size(), 2u);
    EXPECT_EQ(t.currentRoute(), second.get());
}

// ------------------------------------------------------------------ pops

TEST(Navigator, MaybePopAsksPopScopesPagesAndTheFirstRoute) {
    struct Case {
        const char* name;
        bool scopeCanPop;
        bool pushSecond;  // false: the request reaches the first route
        bool handled;
        bool popped;
        Log invoked;
    };
    const Case cases[] = {
        {"an agreeing scope lets the route pop", true, true, true, true, {"true"}},
        {"a refusing scope keeps the route and uses the request", false, true, true, false, {"false"}},
        {"the first route leaves the request to the platform", true, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTester t;
        Log invoked;
        auto scoped = make<PopScope>({.canPop = c.scopeCanPop,
                                      .onPopInvoked = [&](bool didPop, const std::any&) {
                                          invoked.push_back(didPop ? "true" : "false");
                                      },
                                      .child = box("page")});
        auto home = pageRoute(c.pushSecond ? box("home") : scoped);
        showNavigator(t, home);
        RoutePtr second;
        if (c.pushSecond) {
            second = pageRoute(scoped);
            t.pushRoute(second);
            t.settleRoutes();
        }
        EXPECT_EQ(t.maybePopRoute(), c.handled);
        t.settleRoutes();
        EXPECT_EQ(t.navigator().routes().size(), c.pushSecond && !c.popped ? 2u : 1u);
        EXPECT_EQ(invoked, c.invoked);
    }
}

TEST(Navigator, PopUntilAndRemoveRouteCompleteTheRoutesTheyTakeAway) {
    ViewTester t;
    auto home = pageRoute(box("home"));
    showNavigator(t, home);
    std::vector<Future<std::any>> results;
    std::vector<RoutePtr> routes;
    for (const char* name : {"a", "b", "c"}) {
        routes.push_back(pageRoute(box(name)));
        results.push_back(t.pushRoute(routes.back()));
        t.settleRoutes();
    }
    t.navigator().removeRoute(*routes[1], 9);
    t.pump();
    ASSERT_TRUE(results[1].isComplete());
    EXPECT_EQ(resultAs<int>(results[1].get()), 9);
    EXPECT_FALSE(t.find(byKey("b")).exists());
    EXPECT_EQ(t.currentRoute(), routes[2].get()) << "removing a route below leaves the top alone";

    t.navigator().popUntil([&](const Route& r) { return &r == home.get(); });
    t.settleRoutes();
    EXPECT_TRUE(results[0].isComplete());
    EXPECT_TRUE(results[2].isComplete());
    EXPECT_EQ(t.navigator().routes().size(), 1u);
    EXPECT_FALSE(t.navigator().canPop());
}

// ------------------------------------------------------------------ popups and barriers

TEST(Navigator, PopupRoutesCompleteWithTheirResult) {
    struct Case {
        const char* name;
        bool dismissible;
        // "pop", "tap barrier", "tap popup", "escape"
        const char* action;
        bool completed;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"popped with a value", true, "pop", true, 7},
        {"a tap on a dismissible barrier", true, "tap barrier", true, std::nullopt},
        {"a tap on a barrier that is not dismissible", false, "tap barrier", false, std::nullopt},
        {"a tap on the popup itself", true, "tap popup", false, std::nullopt},
        {"escape, the back action", true, "escape", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTester t;
        auto home = pageRoute(box("home"));
        showNavigator(t, home, {.handlesBackAction = true});
        auto popup = popupRoute({.barrierColor = Color(0x80000000), .barrierDismissible = c.dismissible});
        Future<std::any> result = t.pushRoute(popup);
        t.settleRoutes();
        EXPECT_TRUE(t.find(byKey("home").onstage()).exists()) << "a popup does not hide the page below";

        const std::string action = c.action;
        if (action == "pop") t.popRoute(7);
        if (action == "tap barrier") t.tapAt({10, 10});
        if (action == "tap popup") t.tap(byKey("popup"));
        if (action == "escape") t.sendKeyDown(LogicalKey::escape);
        t.settleRoutes();

        EXPECT_EQ(result.isComplete(), c.completed);
        if (result.isComplete()) {
            EXPECT_EQ(resultAs<int>(result.get()), c.value);
        }
        EXPECT_EQ(t.find(byKey("popup")).exists(), !c.completed);
        EXPECT_EQ(t.currentRoute(), c.completed ? static_cast<Route*>(home.get()) : popup.get());
    }
}

TEST(Navigator, TheBarrierFadesInWithTheRouteTakesEveryPointerAndIsLabelled) {
    ViewTester t;
    int homeTaps = 0;
    auto home = pageRoute(make<GestureDetector>({.onTap = [&] { ++homeTaps; },
                                                 .behavior = HitTestBehavior::opaque,
                                                 .child = make<SizedBox>({.width = 800, .height = 600})}));
    showNavigator(t, home);
    auto popup = popupRoute({.transitionDuration = milliseconds(100),
                             .barrierColor = Color(0x80FF0000),
                             .barrierDismissible = true,
                             .barrierLabel = "Close the card"});
    t.pushRoute(popup);
    auto barrierAlpha = [&] {
        // A fully transparent barrier paints nothing at all.
        const Found found = t.find(byType<ColoredBox>().descendantOf(byType<ModalBarrier>()));
        return found.exists() ? found.viewAs<ColoredBox>().props().color.alpha() : 0;
    };
    EXPECT_EQ(barrierAlpha(), 0);
    t.pump(milliseconds(50));
    const int half = barrierAlpha();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 0x80);
    t.settleRoutes();
    EXPECT_EQ(barrierAlpha(), 0x80);

    EXPECT_NE(t.semanticsSnapshot().find("Close the card"), std::string::npos);
    t.tapAt({5, 5});
    EXPECT_EQ(homeTaps, 0) << "the page under a barrier cannot be touched";
}

TEST(Navigator, RoutesWearTheThemesCapturedWhereTheyWereOpened) {
    for (const bool popup : {true, false}) {
        for (const bool capture : {true, false}) {
            SCOPED_TRACE(std::string(popup ? "popup" : "page") + (capture ? ", captured" : ", not captured"));
            ViewTester t;
            BuildContext* opener = nullptr;
            std::optional<double> seenSize;
            auto home = pageRoute(make<DefaultTextStyle>(
                {.style = TextStyle{.fontSize = 31}, .child = make<Builder>({.builder = [&](BuildContext& context) {
                                                         opener = &context;
                                                         return box("home");
                                                     }})}));
            showNavigator(t, home);
            ASSERT_NE(opener, nullptr);
            NavigatorState& navigator = Navigator::of(*opener);
            CapturedThemes themes;
            if (capture) themes = InheritedTheme::capture(*opener, &navigator.context());
            auto content = [&](BuildContext& context) {
                seenSize = DefaultTextStyle::of(context).style().fontSize;
                return box("content");
            };
            if (popup) {
                t.pushRoute(popupRoute({.builder = content, .capturedThemes = themes}));
            } else {
                t.pushRoute(std::make_shared<PageRouteBuilder>(PageRouteBuilder::Props{
                    .pageBuilder = [&](BuildContext& context, const AnimationPtr<double>&,
                                       const AnimationPtr<double>&) { return content(context); },
                    .capturedThemes = themes}));
            }
            t.settleRoutes();
            EXPECT_EQ(seenSize == std::optional<double>(31), capture);
        }
    }
}

TEST(Navigator, PageTransitionsSeeTheRouteAnimationThroughTheirCurves) {
    ViewTester t;
    showNavigator(t, pageRoute(box("home")));
    AnimationPtr<double> seen;
    auto route = std::make_shared<PageRouteBuilder>(PageRouteBuilder::Props{
        .pageBuilder = [](BuildContext&, const AnimationPtr<double>&, const AnimationPtr<double>&) { return box("next"); },
        .transitionsBuilder =
            [&](BuildContext&, const AnimationPtr<double>& animation, const AnimationPtr<double>&, ViewPtr child) {
                seen = animation;
                return child;
            },
        .transitionDuration = milliseconds(200),
        .reverseTransitionDuration = milliseconds(100),
        .curve = Curves::easeIn,
        .reverseCurve = Curves::easeOutCubic,
    });
    t.pushRoute(route);
    t.pump(milliseconds(100));
    ASSERT_NE(seen, nullptr);
    EXPECT_NEAR(seen->value(), Curves::easeIn->transform(0.5), 1e-9);
    t.settleRoutes();
    EXPECT_DOUBLE_EQ(seen->value(), 1.0);
    t.popRoute();
    t.pump(milliseconds(50));
    EXPECT_NEAR(seen->value(), Curves::easeOutCubic->transform(0.5), 1e-9);
}

// ------------------------------------------------------------------ pages

// A stateful leaf whose state carries an instance number (a new number: a new state).
class Tally final : public StatefulView {
public:
    explicit Tally(Key key) : StatefulView(std::move(key)) {}
    std::unique_ptr<StateBase> createState() const override;
};
class TallyState final : public State<Tally> {
public:
    static inline int counter = 0;
    const int instance = ++counter;
    ViewPtr build(BuildContext&) override { return SizedBox::shrink(); }
};
std::unique_ptr<StateBase> Tally::createState() const {
    return std::make_unique<TallyState>();
}

PagePtr page(const std::string& name) {
    return std::make_shared<TransitionPage>(
        TransitionPage::Props{.key = ValueKey(name), .name = name, .child = std::make_shared<Tally>(ValueKey(name))});
}

TEST(Navigator, KeyedPagesKeepTheirRoutesStatesThroughListChanges) {
    struct Case {
        const char* name;
        std::vector<std::string> next;
    };
    const Case cases[] = {
        {"reordered", {"c", "a", "b"}},
        {"one removed", {"a", "c"}},
        {"one added in the middle", {"a", "d", "b", "c"}},
        {"replaced entirely", {"x", "y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewTester t;
        std::map<std::string, PagePtr> pages;
        auto list = [&](const std::vector<std::string>& names) {
            std::vector<PagePtr> out;
            for (const auto& n : names) {
                // A new page object for the same key each time, as a page list rebuilt from state gives.
                out.push_back(pages[n] = page(n));
            }
            return out;
        };
        t.pump(make<Navigator>({.pages = list({"a", "b", "c"})}));
        std::map<std::string, int> before;
        for (const char* n : {"a", "b", "c"}) before[n] = t.find(byKey(n)).state<TallyState>().instance;

        t.pump(make<Navigator>({.pages = list(c.next)}));
        t.settleRoutes();
        for (const char* n : {"a", "b", "c"}) {
            const bool kept = std::find(c.next.begin(), c.next.end(), n) != c.next.end();
            SCOPED_TRACE(n);
            ASSERT_EQ(t.find(byKey(n)).exists(), kept);
            if (kept) {
                EXPECT_EQ(t.find(byKey(n)).state<TallyState>().instance, before[n]);
            }
        }
        // The routes follow the new order and their pages are the new page objects.
        const std::vector<RoutePtr> routes = t.navigator().routes();
        ASSERT_EQ(routes.size(), c.next.size());
        for (std::size_t i = 0; i < routes.size(); ++i) EXPECT_EQ(routes[i]->page(), pages[c.next[i]]);
        EXPECT_TRUE(t.find(byKey(c.next.back()).onstage()).exists());
    }
}

TEST(Navigator, APageRouteThatTheNavigatorPopsIsReportedToThePageList) {
    ViewTester t;
    std::vector<PagePtr> pages = {page("a"), page("b")};
    std::vector<PagePtr> removed;
    auto navigator = [&] {
        return make<Navigator>({.pages = pages, .onDidRemovePage = [&](const PagePtr& p) {
                                    removed.push_back(p);
                                    std::erase(pages, p);
                                }});
    };
    t.pump(navigator());
    t.popRoute();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->name, "b");
    t.pump(navigator());  // the owner rebuilds with the shorter list
    t.settleRoutes();
    EXPECT_FALSE(t.find(byKey("b")).exists());
    EXPECT_EQ(t.navigator().routes().size(), 1u);
    EXPECT_EQ(removed.size(), 1u) << "dropping the page afterwards reports nothing more";
}

TEST(Navigator, PagelessRoutesAboveALeavingPageGoWithIt) {
    ViewTester t;
    std::vector<PagePtr> pages = {page("a"), page("b")};
    t.pump(make<Navigator>({.pages = pages}));
    Future<std::any> dialog = t.pushRoute(popupRoute({}));
    t.settleRoutes();
    t.pump(make<Navigator>({.pages = {pages[0]}}));
    t.settleRoutes();
    EXPECT_TRUE(dialog.isComplete());
    EXPECT_FALSE(t.find(byKey("popup")).exists());
    EXPECT_EQ(t.navigator().routes().size(), 1u);
}

TEST(Navigator, APageUpdateReachesItsRouteWithoutLosingState) {
    ViewTester t;
    Log transitions;
    auto pageWith = [&](const std::string& label, Duration duration) {
        return std::make_shared<TransitionPage>(TransitionPage::Props{
            .key = ValueKey("only"),
            .child = make<Column>({.children = {std::make_shared<Tally>(ValueKey("tally")), box(label)}}),
            .transitionsBuilder =
                [&transitions, label](BuildContext&, const AnimationPtr<double>&, const AnimationPtr<double>&,
                                      ViewPtr child) {
                    transitions.push_back(label);
                    return child;
                },
            .transitionDuration = duration});
    };
    t.pump(make<Navigator>({.pages = {pageWith("one", milliseconds(300))}}));
    const RoutePtr route = t.navigator().routes().at(0);
    const int tally = t.find(byKey("tally")).state<TallyState>().instance;

    t.pump(make<Navigator>({.pages = {pageWith("two", milliseconds(120))}}));
    t.settleRoutes();
    EXPECT_EQ(t.navigator().routes().at(0), route);
    EXPECT_TRUE(t.find(byKey("two")).exists());
    EXPECT_FALSE(t.find(byKey("one")).exists());
    EXPECT_EQ(t.find(byKey("tally")).state<TallyState>().instance, tally);
    EXPECT_EQ(transitions.back(), "two");
    auto* transition = dynamic_cast<TransitionRoute*>(route.get());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->controller()->duration(), milliseconds(120));
}

TEST(Navigator, AnAnchoredPopupFollowsItsTargetAndHidesWithoutIt) {
    ViewTester t;
    auto link = std::make_shared<LayerLink>();
    auto target = [&](bool present) {
        std::vector<ViewPtr> children;
        if (present) {
            children.push_back(make<Positioned>(
                {.left = 300, .top = 200, .child = make<TransformTarget>({.link = link, .child = box("target")})}));
        }
        return make<Stack>({.children = std::move(children)});
    };
    bool present = true;
    auto home = std::make_shared<PageRouteBuilder>(PageRouteBuilder::Props{
        .pageBuilder = [&](BuildContext&, const AnimationPtr<double>&, const AnimationPtr<double>&) {
            return target(present);
        }});
    showNavigator(t, home);
    auto popup = popupRoute({.builder = [](BuildContext&) { return box("menu"); },
                             .anchor = PopupAnchor{.link = link, .offset = {0, 6}}});
    t.pushRoute(popup);
    t.settleRoutes();
    // The popup's top left on the target's bottom left (300, 250), 6 lower.
    EXPECT_EQ(t.find(byKey("menu")).topLeft(), Offset(300, 256));

    present = false;
    home->changedInternalState();
    t.pump();
    EXPECT_FALSE(t.find(byKey("target")).exists());
    EXPECT_FALSE(link->linked());
    EXPECT_TRUE(t.find(byKey("menu")).exists());
    EXPECT_FALSE(t.find(byKey("menu").onstage()).exists()) << "hidden while its target is gone";
}

TEST(Navigator, RoutesTakeTheFocusAndGiveItBack) {
    ViewTester t;
    auto field = [](const std::string& name) {
        return make<Focus>({.autofocus = true, .debugLabel = name, .child = box(name)});
    };
    showNavigator(t, pageRoute(field("home field")));
    t.pump();
    ASSERT_NE(t.primaryFocus(), nullptr);
    EXPECT_EQ(t.primaryFocus()->debugLabel(), "home field");

    t.pushRoute(pageRoute(field("dialog field")));
    t.settleRoutes();
    ASSERT_NE(t.primaryFocus(), nullptr);
    EXPECT_EQ(t.primaryFocus()->debugLabel(), "dialog field");

    t.popRoute();
    t.settleRoutes();
    ASSERT_NE(t.primaryFocus(), nullptr);
    EXPECT_EQ(t.primaryFocus()->debugLabel(), "home field");
}

TEST(Navigator, FindersScopeMatchesToRoutes) {
    ViewTester t;
    auto home = pageRoute(box("shared-home"));
    showNavigator(t, home);
    auto next = pageRoute(box("shared-next"));
    t.pushRoute(next);
    t.settleRoutes();
    const Finder boxes = byType<SizedBox>();
    EXPECT_TRUE(t.find(boxes.descendantOf(inRoute(*home))).exists());
    EXPECT_EQ(t.find(byKey("shared-home").descendantOf(inCurrentRoute())).count(), 0u);
    EXPECT_EQ(t.find(byKey("shared-next").descendantOf(inCurrentRoute())).count(), 1u);
    EXPECT_EQ(t.find(byKey("shared-home").onstage()).count(), 0u) << "covered by an opaque route";
}

TEST(Navigator, NestedNavigatorsEachKeepTheirRoutesAndTheRootOneIsReachable) {
    ViewTester t;
    BuildContext* inside = nullptr;
    auto innerHome = pageRoute(make<Builder>({.builder = [&](BuildContext& context) {
        inside = &context;
        return box("inner home");
    }}));
    auto outerHome = pageRoute(make<Navigator>({.initialRoutes = {innerHome}}));
    showNavigator(t, outerHome);
    ASSERT_NE(inside, nullptr);
    NavigatorState& inner = Navigator::of(*inside);
    NavigatorState& root = Navigator::of(*inside, /*rootNavigator=*/true);
    ASSERT_NE(&inner, &root);
    EXPECT_EQ(&t.navigator(), &root);

    inner.push(pageRoute(box("inner next")));
    t.settleRoutes();
    EXPECT_EQ(inner.routes().size(), 2u);
    EXPECT_EQ(root.routes().size(), 1u);

    Future<std::any> dialog = root.push(popupRoute({}));
    t.settleRoutes();
    EXPECT_TRUE(t.find(byKey("popup").onstage()).exists());
    t.popRoute(3);  // the tester pops the root navigator's current route
    t.settleRoutes();
    ASSERT_TRUE(dialog.isComplete());
    EXPECT_EQ(resultAs<int>(dialog.get()), 3);
    EXPECT_EQ(inner.routes().size(), 2u) << "the inner navigator keeps its routes";
}

// ------------------------------------------------------------------ observers

class Recorder final : public NavigatorObserver {
public:
    explicit Recorder(Log& log) : log_(log) {}
    void didPush(Route& route, Route* previous) override { log_.push_back("push " + name(&route) + " over " + name(previous)); }
    void didPop(Route& route, Route* previous) override { log_.push_back("pop " + name(&route) + " to " + name(previous)); }
    void didRemove(Route& route, Route*) override { log_.push_back("remove " + name(&route)); }
    static std::string name(const Route* route) {
        return route && route->settings() ? route->settings()->name : "-";
    }

private:
    Log& log_;
};

class Aware final : public RouteAware {
public:
    explicit Aware(Log& log) : log_(log) {}
    void didPush() override { log_.push_back("aware: pushed"); }
    void didPop() override { log_.push_back("aware: popped"); }
    void didPushNext() override { log_.push_back("aware: covered"); }
    void didPopNext() override { log_.push_back("aware: uncovered"); }

private:
    Log& log_;
};

TEST(Navigator, ObserversHearPushesPopsAndRemovals) {
    ViewTester t;
    Log log;
    auto named = [](const std::string& name) {
        auto route = std::make_shared<PageRouteBuilder>(PageRouteBuilder::Props{
            .pageBuilder = [name](BuildContext&, const AnimationPtr<double>&, const AnimationPtr<double>&) { return box(name); },
            .settings = std::make_shared<RouteSettings>(name, std::any{})});
        return route;
    };
    auto recorder = std::make_shared<Recorder>(log);
    auto routeObserver = std::make_shared<RouteObserver>();
    auto home = named("home");
    showNavigator(t, home, {.observers = {recorder, routeObserver}});
    Aware aware(log);
    Remover unsubscribe = routeObserver->subscribe(aware, *home);
    log.clear();

    auto a = named("a");
    t.pushRoute(a);
    t.settleRoutes();
    auto b = named("b");
    t.pushRoute(b);
    t.settleRoutes();
    t.navigator().removeRoute(*a);
    t.pump();
    t.popRoute();
    t.settleRoutes();
    unsubscribe();
    t.pushRoute(named("c"));
    t.settleRoutes();
    EXPECT_EQ(log, (Log{"push a over home", "aware: covered", "push b over a", "remove a", "pop b to home",
                        "aware: uncovered", "push c over home"}));
}

// ------------------------------------------------------------------ tickers of covered routes

struct SpinnerProps {
    Key key = {};
};
class Spinner final : public StatefulView {
public:
    explicit Spinner(SpinnerProps props) : StatefulView(props.key) {}
    std::unique_ptr<StateBase> createState() const override;
};
class SpinnerState final : public SingleTickerProviderStateMixin<Spinner> {
public:
    void initState() override {
        controller = std::make_shared<AnimationController>(
            AnimationControllerOptions{.duration = milliseconds(500), .vsync = this});
        (void)controller->repeat();
    }
    void dispose() override {
        controller->dispose();
        SingleTickerProviderStateMixin<Spinner>::dispose();
    }
    ViewPtr build(BuildContext&) override { return SizedBox::shrink(); }
    std::shared_ptr<AnimationController> controller;
};
std::unique_ptr<StateBase> Spinner::createState() const {
    return std::make_unique<SpinnerState>();
}

TEST(Navigator, AnimationsOfACoveredRouteStopAskingForFrames) {
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "covered by an opaque route" : "under a transparent route");
        ViewTester t;
        showNavigator(t, pageRoute(std::make_shared<Spinner>(SpinnerProps{.key = ValueKey("spinner")})));
        auto& spinner = t.find(byKey("spinner")).state<SpinnerState>();
        t.pump(milliseconds(100));
        EXPECT_TRUE(t.hasScheduledFrame());

        auto next = pageRoute(box("next"), milliseconds(200), std::nullopt, opaque);
        t.pushRoute(next);
        t.settleRoutes();
        EXPECT_EQ(t.hasScheduledFrame(), !opaque);
        const double frozen = spinner.controller->value();
        t.pump(milliseconds(100));
        EXPECT_EQ(spinner.controller->value() == frozen, opaque);

        t.popRoute();
        t.settleRoutes();
        EXPECT_TRUE(t.hasScheduledFrame()) << "the uncovered route's animation runs again";
    }
}

// ------------------------------------------------------------------ the back action

TEST(Navigator, TheBackActionPopsThroughRealKeyAndMouseInput) {
    ViewTester t;
    auto home = pageRoute(box("home"));
    showNavigator(t, home, {.handlesBackAction = true});

    t.pushRoute(pageRoute(box("next")));
    t.settleRoutes();
    t.sendKeyDown(LogicalKey::escape);
    t.sendKeyUp(LogicalKey::escape);
    t.settleRoutes();
    EXPECT_EQ(t.currentRoute(), home.get()) << "Escape that nothing handled";

    t.pushRoute(pageRoute(box("next")));
    t.settleRoutes();
    t.tapAt({400, 300}, PointerDeviceKind::mouse, kBackMouseButton);
    t.settleRoutes();
    EXPECT_EQ(t.currentRoute(), home.get()) << "the mouse's back button";

    // With a single route the request goes on (to the platform) and nothing breaks.
    t.sendKeyDown(LogicalKey::escape);
    t.settleRoutes();
    EXPECT_EQ(t.currentRoute(), home.get());
}

TEST(Navigator, WithoutTheBackActionEscapeLeavesRoutesAlone) {
    ViewTester t;
    showNavigator(t, pageRoute(box("home")));
    auto next = pageRoute(box("next"));
    t.pushRoute(next);
    t.settleRoutes();
    t.sendKeyDown(LogicalKey::escape);
    t.settleRoutes();
    EXPECT_EQ(t.currentRoute(), next.get());
}

}  // namespace
