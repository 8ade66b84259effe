// Key events from the focused node upwards (handled, ignored, skip-remaining), late handlers and the
// keyboard observer; shortcuts invoking intents from the focused element (activate, dismiss, scroll
// with key repeat), disabled and overridden actions; focus and hover highlights.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform/host/view_host.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/actions.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/focusable_action_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/shortcuts.h"

namespace {

using ui::KeyEventResult;
using ui::LogicalKey;
using Log = std::vector<std::string>;

struct DispatchCase {
    const char* name;
    KeyEventResult inner, middle, outer;
    bool lateHandles;
    Log expected;
    bool handled;
};

const DispatchCase kDispatchCases[] = {
    {"the focused node handles it",
     KeyEventResult::handled,
     KeyEventResult::handled,
     KeyEventResult::handled,
     true,
     {"observer", "inner"},
     true},
    {"ignored goes up to the next handler",
     KeyEventResult::ignored,
     KeyEventResult::handled,
     KeyEventResult::handled,
     true,
     {"observer", "inner", "middle"},
     true},
    {"skip-remaining stops the tree but late handlers still see it",
     KeyEventResult::skipRemainingHandlers,
     KeyEventResult::handled,
     KeyEventResult::handled,
     true,
     {"observer", "inner", "late"},
     true},
    {"nobody interested",
     KeyEventResult::ignored,
     KeyEventResult::ignored,
     KeyEventResult::ignored,
     false,
     {"observer", "inner", "middle", "outer", "late"},
     false},
};

class KeyDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(KeyDispatch, FromThePrimaryFocusUpwardsThenLateHandlers) {
    const DispatchCase& c = GetParam();
    Log log;
    auto handler = [&log](const char* name, KeyEventResult result) {
        return [&log, name, result](ui::FocusNode&, const ui::KeyEvent& e) {
            if (e.isDown()) log.push_back(name);
            return result;
        };
    };
    auto inner = std::make_shared<ui::FocusNode>();
    ui::ViewTester tester;
    tester.pump(ui::make<ui::KeyboardObserver>(
        {.onKeyEvent =
             [&](const ui::KeyEvent& e) {
                 if (e.isDown()) log.push_back("observer");
             },
         .child = ui::make<ui::Focus>(
             {.onKeyEvent = handler("outer", c.outer),
              .child = ui::make<ui::Focus>(
                  {.onKeyEvent = handler("middle", c.middle),
                   .child = ui::make<ui::Focus>(
                       {.focusNode = inner, .onKeyEvent = handler("inner", c.inner)})})})}));
    inner->requestFocus();
    tester.pump();
    const bool late = c.lateHandles;
    ui::Remover removeLate =
        tester.host().focusManager().addLateKeyEventHandler([&log, late](const ui::KeyEvent& e) {
            if (e.isDown()) log.push_back("late");
            return late;
        });
    EXPECT_EQ(tester.sendKey(LogicalKey::keyQ), c.handled);
    EXPECT_EQ(log, c.expected);
    removeLate();
    log.clear();
    tester.sendKey(LogicalKey::keyQ);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 0) << "a removed late handler hears nothing";
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyDispatch, ::testing::ValuesIn(kDispatchCases),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A focusable control that records what its intents did.
ui::ViewPtr control(Log& log, std::shared_ptr<ui::FocusNode> node, ui::ActionMap extra = {}) {
    ui::ActionMap actions = {
        ui::onIntent<ui::ActivateIntent>([&log](const ui::ActivateIntent&) { log.push_back("activate"); }),
        ui::onIntent<ui::DismissIntent>([&log](const ui::DismissIntent&) { log.push_back("dismiss"); }),
    };
    actions.insert(extra.begin(), extra.end());
    return ui::make<ui::FocusableActionDetector>(
        {.focusNode = std::move(node),
         .actions = std::move(actions),
         .child = ui::make<ui::SizedBox>({.width = 50, .height = 50})});
}

TEST(Shortcuts, TheWindowsKeysInvokeTheFocusedControlsIntents) {
    Log log;
    auto node = std::make_shared<ui::FocusNode>();
    ui::ViewTester tester;
    auto scroll = [&log](const ui::ScrollIntent& i) {
        log.push_back(std::string("scroll ") + (i.direction == ui::AxisDirection::down ? "down" : "up") +
                      (i.type == ui::ScrollIncrementType::page ? " page" : " line"));
    };
    // Scrolling is bound further out, as a scroll view around the control would.
    tester.pump(ui::make<ui::Actions>(
        {.actions = {ui::onIntent<ui::ScrollIntent>(scroll)}, .child = control(log, node)}));
    node->requestFocus();
    tester.pump();

    EXPECT_TRUE(tester.sendKey(LogicalKey::enter));
    EXPECT_TRUE(tester.sendKey(LogicalKey::space));
    EXPECT_TRUE(tester.sendKeyDown(LogicalKey::enter));
    EXPECT_FALSE(tester.sendKeyRepeat(LogicalKey::enter)) << "holding Enter activates once";
    tester.sendKeyUp(LogicalKey::enter);
    EXPECT_TRUE(tester.sendKey(LogicalKey::escape));
    tester.sendKeyDown(LogicalKey::arrowDown);
    tester.sendKeyRepeat(LogicalKey::arrowDown);
    tester.sendKeyRepeat(LogicalKey::arrowDown);
    tester.sendKeyUp(LogicalKey::arrowDown);
    tester.sendKey(LogicalKey::pageUp);
    // With a modifier the plain bindings do not apply.
    tester.sendKeyDown(LogicalKey::controlLeft);
    EXPECT_FALSE(tester.sendKey(LogicalKey::enter));
    tester.sendKeyUp(LogicalKey::controlLeft);

    EXPECT_EQ(log, (Log{"activate", "activate", "activate", "dismiss", "scroll down line", "scroll down line",
                        "scroll down line", "scroll up page"}));
}

TEST(Shortcuts, ADisabledActionLeavesTheKeyToOthersAndAnOuterActionTakesOver) {
    Log log;
    bool innerEnabled = false;
    auto node = std::make_shared<ui::FocusNode>();
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Actions>(
        {.actions = {ui::onIntent<ui::DismissIntent>(
             [&](const ui::DismissIntent&) { log.push_back("outer dismiss"); })},
         .child =
             ui::make<ui::Actions>({.actions = {ui::onIntent<ui::DismissIntent>(
                                        [&](const ui::DismissIntent&) { log.push_back("inner dismiss"); },
                                        [&](const ui::DismissIntent&) { return innerEnabled; })},
                                    .child = ui::make<ui::Focus>({.focusNode = node})})}));
    node->requestFocus();
    tester.pump();
    tester.sendKey(LogicalKey::escape);
    innerEnabled = true;
    tester.sendKey(LogicalKey::escape);
    EXPECT_EQ(log, (Log{"outer dismiss", "inner dismiss"}));

    // No enabled action at all: the key is not handled and late handlers get it.
    tester.pump(ui::make<ui::Focus>({.focusNode = node}));
    int late = 0;
    ui::Remover remove = tester.host().focusManager().addLateKeyEventHandler([&](const ui::KeyEvent& e) {
        if (e.isDown()) ++late;
        return false;
    });
    EXPECT_FALSE(tester.sendKey(LogicalKey::escape));
    EXPECT_FALSE(tester.sendKey(LogicalKey::arrowDown));
    EXPECT_EQ(late, 2);
    remove();
}

// An action that a selection deep inside offers, overridden by one further out that passes plain keys
// on and delegates Shift ones (the shape of a page-wide keyboard scroller over a text selection).
class ExtendIntent final : public ui::Intent {
public:
    explicit ExtendIntent(bool shift) : shift(shift) {}
    bool shift;
};

class PassThrough final : public ui::ActionBase {
public:
    explicit PassThrough(Log& log) : log_(log) {}
    bool isEnabled(const ui::Intent& intent, ui::BuildContext* context) override {
        if (!callingAction()) return false;
        if (!static_cast<const ExtendIntent&>(intent).shift) return false;
        return callingAction()->isEnabled(intent, context);
    }
    bool invoke(const ui::Intent& intent, ui::BuildContext* context) override {
        log_.push_back("pass-through");
        return callingAction()->invoke(intent, context);
    }

private:
    Log& log_;
};

TEST(Actions, AnOverrideFurtherOutReplacesAnOverridableActionAndMayDelegate) {
    Log log;
    auto node = std::make_shared<ui::FocusNode>();
    auto selection = ui::makeOverridable(std::make_shared<ui::CallbackAction<ExtendIntent>>(
        [&](const ExtendIntent&) { log.push_back("extend selection"); }));
    auto shortcutsView = [&](ui::ViewPtr child) {
        return ui::make<ui::Shortcuts>(
            {.shortcuts = {{ui::SingleActivator(LogicalKey::arrowDown),
                            std::make_shared<ExtendIntent>(false)},
                           {ui::SingleActivator(LogicalKey::arrowDown, {.shift = true}),
                            std::make_shared<ExtendIntent>(true)}},
             .child = child});
    };
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Actions>(
        {.actions = {ui::bindAction<ExtendIntent>(std::make_shared<PassThrough>(log))},
         .child =
             ui::make<ui::Actions>({.actions = {ui::bindAction<ExtendIntent>(selection)},
                                    .child = shortcutsView(ui::make<ui::Focus>({.focusNode = node}))})}));
    node->requestFocus();
    tester.pump();
    int late = 0;
    ui::Remover remove = tester.host().focusManager().addLateKeyEventHandler([&](const ui::KeyEvent& e) {
        if (e.isDown() && e.logicalKey == LogicalKey::arrowDown) ++late;
        return true;
    });

    tester.sendKey(LogicalKey::arrowDown);  // plain: passed on to the late handler
    tester.sendKeyDown(LogicalKey::shiftLeft);
    tester.sendKey(LogicalKey::arrowDown);  // Shift: the override delegates to the selection
    tester.sendKeyUp(LogicalKey::shiftLeft);
    EXPECT_EQ(log, (Log{"pass-through", "extend selection"}));
    EXPECT_EQ(late, 1);

    // Without the override, the overridable action is the selection's own.
    log.clear();
    tester.pump(ui::make<ui::Actions>({.actions = {ui::bindAction<ExtendIntent>(selection)},
                                       .child = shortcutsView(ui::make<ui::Focus>({.focusNode = node}))}));
    EXPECT_TRUE(node->hasPrimaryFocus()) << "a node handed to a new Focus keeps the focus";
    tester.sendKey(LogicalKey::arrowDown);
    EXPECT_EQ(log, (Log{"extend selection"}));
    remove();
}

TEST(Shortcuts, CustomBindingsNeedExactlyTheirModifiers) {
    Log log;
    auto node = std::make_shared<ui::FocusNode>();
    ui::ViewTester tester;
    tester.pump(ui::make<ui::CallbackShortcuts>(
        {.bindings = {{ui::SingleActivator(LogicalKey::keyS, {.control = true}),
                       [&] { log.push_back("save"); }}},
         .child = ui::make<ui::Focus>({.focusNode = node})}));
    node->requestFocus();
    tester.pump();
    tester.sendKey(LogicalKey::keyS);
    tester.sendKeyDown(LogicalKey::controlRight);
    EXPECT_TRUE(tester.sendKey(LogicalKey::keyS));
    tester.sendKeyDown(LogicalKey::shiftLeft);
    EXPECT_FALSE(tester.sendKey(LogicalKey::keyS));
    tester.sendKeyUp(LogicalKey::shiftLeft);
    tester.sendKeyUp(LogicalKey::controlRight);
    EXPECT_EQ(log, (Log{"save"}));
}

TEST(Highlights, TheFocusRingShowsForKeyboardFocusOnlyAndHoverWhileTheMouseIsOver) {
    Log log;
    auto node = std::make_shared<ui::FocusNode>();
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<ui::FocusableActionDetector>(
             {.focusNode = node,
              .onShowFocusHighlight =
                  [&](bool on) { log.push_back(std::string("focus ") + (on ? "on" : "off")); },
              .onShowHoverHighlight =
                  [&](bool on) { log.push_back(std::string("hover ") + (on ? "on" : "off")); },
              .child = ui::make<ui::SizedBox>({.width = 50, .height = 50})})}));

    tester.sendKey(LogicalKey::tab);   // keyboard focus
    tester.tapAt({300, 300});          // a touch somewhere: focus shown as for touch
    tester.sendKey(LogicalKey::keyA);  // a key again
    tester.hoverAt({10, 10});
    tester.hoverAt({200, 10});
    EXPECT_EQ(log, (Log{"focus on", "focus off", "focus on", "hover on", "hover off"}));
    EXPECT_TRUE(node->hasFocus());

    // Disabled: no focus, no highlights.
    log.clear();
    tester.pump(ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<ui::FocusableActionDetector>(
             {.enabled = false,
              .focusNode = node,
              .onShowFocusHighlight =
                  [&](bool on) { log.push_back(std::string("focus ") + (on ? "on" : "off")); },
              .child = ui::make<ui::SizedBox>({.width = 50, .height = 50})})}));
    EXPECT_FALSE(node->hasFocus());
    EXPECT_EQ(log, (Log{"focus off"}));
}

}  // namespace
