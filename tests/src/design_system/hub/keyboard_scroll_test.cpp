// Keyboard scrolling through real key events: the key map, which scroll view a key scrolls (the one
// clicked last while it can move, else the largest visible one, never the chrome as a fallback), and
// End following a lazily growing list.
#include "src/design_system/hub/keyboard_scroll.h"

#include <gtest/gtest.h>

#include "src/design_system/layout/lazy_column.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scroll_view.h"

namespace hv {
namespace {

using ui::LogicalKey;
using ui::ModifierKey;

TEST(KeyboardScrollKeyOf, MapsScrollingKeysWithoutModifiers) {
    using A = HvKeyboardScrollAmount;
    using D = ui::AxisDirection;
    struct Case {
        const char* name;
        LogicalKey key;
        ui::ModifierState modifiers;
        ui::KeyEventType type;
        std::optional<std::pair<A, D>> expected;
    };
    const Case cases[] = {
        {"arrow down", LogicalKey::arrowDown, {}, ui::KeyEventType::down, std::pair{A::line, D::down}},
        {"held page down repeats", LogicalKey::pageDown, {}, ui::KeyEventType::repeat, std::pair{A::page, D::down}},
        {"key up", LogicalKey::pageDown, {}, ui::KeyEventType::up, std::nullopt},
        {"space", LogicalKey::space, {}, ui::KeyEventType::down, std::pair{A::page, D::down}},
        {"shift space pages up", LogicalKey::space, {ModifierKey::shiftLeft}, ui::KeyEventType::down, std::pair{A::page, D::up}},
        {"home", LogicalKey::home, {}, ui::KeyEventType::down, std::pair{A::edge, D::up}},
        {"control end", LogicalKey::end, {ModifierKey::controlRight}, ui::KeyEventType::down, std::nullopt},
        {"alt arrow down", LogicalKey::arrowDown, {ModifierKey::altLeft}, ui::KeyEventType::down, std::nullopt},
        {"shift page down", LogicalKey::pageDown, {ModifierKey::shiftRight}, ui::KeyEventType::down, std::nullopt},
        {"a letter", LogicalKey::keyA, {}, ui::KeyEventType::down, std::nullopt},
    };
    for (const Case& c : cases) {
        ui::KeyEvent event{.type = c.type, .logicalKey = c.key};
        event.modifiers = c.modifiers;
        EXPECT_EQ(keyboardScrollKeyOf(event), c.expected) << c.name;
    }
}

// A sidebar (chrome, 200 wide) beside a page, both scrolling.
struct Shell {
    ui::ViewTester tester;
    std::shared_ptr<ui::ScrollController> sidebar = std::make_shared<ui::ScrollController>();
    std::shared_ptr<ui::ScrollController> page = std::make_shared<ui::ScrollController>();

    explicit Shell(ui::ViewTesterOptions options = {.size = {1000, 600}}) : tester(std::move(options)) {}

    static ui::ViewPtr scroll(std::shared_ptr<ui::ScrollController> c, double height) {
        return ui::make<ui::SingleChildScrollView>({.controller = c, .child = ui::make<ui::SizedBox>({.height = height})});
    }
    void pump(ui::ViewPtr pageContent = nullptr) {
        tester.pump(ui::make<HvKeyboardScroll>(
            {.child = ui::make<ui::Row>(
                 {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                  .children = {ui::make<ui::SizedBox>({.width = 200, .child = ui::make<HvKeyboardScrollChrome>({.child = scroll(sidebar, 1000)})}),
                               ui::make<ui::Expanded>({.child = pageContent ? pageContent : scroll(page, 5000)})}})}));
        tester.pump();
    }
    void press(LogicalKey key) {
        tester.sendKey(key);
        tester.pumpAndSettle(ui::milliseconds(16));
    }
};

TEST(HvKeyboardScroll, ScrollsTheLargestPageUntilAClickChoosesAnother) {
    Shell s;
    s.pump();
    s.press(LogicalKey::pageDown);
    EXPECT_EQ(s.page->offset(), 480);  // 0.8 of the viewport
    EXPECT_EQ(s.sidebar->offset(), 0);  // the chrome is never the fallback
    s.press(LogicalKey::arrowDown);
    EXPECT_EQ(s.page->offset(), 530);

    s.tester.tapAt({100, 300}, ui::PointerDeviceKind::mouse);
    s.press(LogicalKey::pageDown);
    EXPECT_EQ(s.sidebar->offset(), 400);  // clamped at the sidebar's end
    EXPECT_EQ(s.page->offset(), 530);
    s.press(LogicalKey::pageDown);  // the sidebar cannot move: the page scrolls
    EXPECT_EQ(s.page->offset(), 1010);

    s.press(LogicalKey::home);  // the clicked sidebar can move up again: it goes first
    EXPECT_EQ(s.sidebar->offset(), 0);
    EXPECT_EQ(s.page->offset(), 1010);
    s.press(LogicalKey::home);
    EXPECT_EQ(s.page->offset(), 0);
}

TEST(HvKeyboardScroll, NothingToScrollLeavesTheKeyUnhandled) {
    Shell s;
    s.pump();
    s.page->jumpTo(s.page->position().maxScrollExtent());
    EXPECT_FALSE(s.tester.sendKeyDown(LogicalKey::end));
    s.tester.sendKeyUp(LogicalKey::end);
}

TEST(HvKeyboardScroll, EndFollowsALazyListToItsLastItem) {
    Shell s({.size = {1000, 600}, .media = [](ui::MediaQueryData& m) { m.disableAnimations = true; }});
    s.pump(ui::make<ui::SingleChildScrollView>(
        {.controller = s.page,
         .child = ui::make<LazyColumn>({.itemCount = 400,
                                        .itemBuilder = [](ui::BuildContext&, int i) -> ui::ViewPtr {
                                            // Rows grow taller further down: the estimate falls short.
                                            return ui::make<ui::SizedBox>({.height = 20.0 + i / 4,
                                                                           .key = ui::ValueKey("item-" + std::to_string(i))});
                                        }})}));
    s.press(LogicalKey::end);
    for (int i = 0; i < 10; ++i) s.tester.pump();
    EXPECT_EQ(s.page->offset(), s.page->position().maxScrollExtent());
    EXPECT_TRUE(s.tester.find(ui::byKey("item-399")).exists());
}

}  // namespace
}  // namespace hv
