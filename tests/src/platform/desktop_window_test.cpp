#include "src/platform/desktop_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "src/config/key_value_store.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/window_manager_fake.h"

namespace hv {
namespace {

using ui::Rect;

const std::vector<Rect> kOneDisplay{Rect::fromLTWH(0, 0, 1920, 1040)};

std::string stored(double x, double y, double w, double h, bool maximized = false, bool fullScreen = false) {
    return encodeWindowState(
        {.bounds = Rect::fromLTWH(x, y, w, h), .isMaximized = maximized, .isFullScreen = fullScreen});
}

TEST(WindowStateText, WritesTheSixMembersInOrderAndReadsThemBack) {
    const WindowState state{.bounds = Rect::fromLTWH(100, 50, 1280.5, 800), .isMaximized = true};
    const std::string text = encodeWindowState(state);
    EXPECT_EQ(text,
              R"({"x":100,"y":50,"width":1280.5,"height":800,"isMaximized":true,"isFullScreen":false})");
    EXPECT_EQ(parseWindowState(text), state);
}

TEST(WindowStateText, UnusableTextReadsAsNothing) {
    struct Case {
        const char* name;
        std::optional<std::string_view> text;
    };
    const Case cases[] = {
        {"absent", std::nullopt},
        {"empty", ""},
        {"not JSON", "{x: 1"},
        {"an array", "[1, 2, 3, 4]"},
        {"a zero width", R"({"x":0,"y":0,"width":0,"height":500})"},
        {"a negative height", R"({"x":0,"y":0,"width":400,"height":-1})"},
        {"a text x", R"({"x":"10","y":0,"width":400,"height":500})"},
        {"a missing y", R"({"x":10,"width":400,"height":500})"},
        {"an overflowing edge", R"({"x":1e308,"y":0,"width":1e308,"height":500})"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseWindowState(c.text), std::nullopt) << c.name;
}

TEST(WindowStateText, OnlyTheBooleanTrueSetsAFlag) {
    const auto state =
        parseWindowState(R"({"x":1,"y":2,"width":400,"height":500,"isMaximized":1,"isFullScreen":"true"})");
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->isMaximized);
    EXPECT_FALSE(state->isFullScreen);
}

TEST(WindowPlacementChoice, MatchesTheStoredBoundsAgainstTheDisplays) {
    struct Case {
        const char* name;
        std::vector<Rect> displays;
        std::optional<WindowState> state;
        WindowPlacement expected;
    };
    const WindowState small{.bounds = Rect::fromLTWH(100, 50, 300, 200)};
    const WindowState wide{.bounds = Rect::fromLTWH(0, 0, 3000, 900), .isMaximized = true};
    const WindowState above{.bounds = Rect::fromLTWH(100, -300, 800, 600), .isFullScreen = true};
    // Two displays side by side; the title strip lies 150 px on the left one and 650 px on the right.
    const std::vector<Rect> twoDisplays{Rect::fromLTWH(0, 0, 1000, 800), Rect::fromLTWH(1000, 0, 1200, 900)};
    const WindowState spanning{.bounds = Rect::fromLTWH(850, 100, 800, 700)};
    // 60 px of the strip on the only display: less than the visible width asked for.
    const WindowState hidden{.bounds = Rect::fromLTWH(1860, 100, 800, 600)};
    const Case cases[] = {
        {"nothing stored", kOneDisplay, std::nullopt, {.bounds = std::nullopt, .size = {1280, 800}}},
        {"the minimum wins", kOneDisplay, small, {Rect::fromLTWH(100, 50, 375, 500), {375, 500}}},
        {"the display width wins", kOneDisplay, wide, {Rect::fromLTWH(0, 0, 1920, 900), {1920, 900}, true}},
        {"strip above every display", kOneDisplay, above, {std::nullopt, {1280, 800}, false, true}},
        {"the larger part of the strip",
         twoDisplays,
         spanning,
         {Rect::fromLTWH(850, 100, 800, 700), {800, 700}}},
        {"too little of the strip", kOneDisplay, hidden, {std::nullopt, {1280, 800}}},
        {"no displays", {}, small, {std::nullopt, {1280, 800}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(computeWindowPlacement(c.displays, c.state), c.expected) << c.name;
    }
    EXPECT_EQ(chooseDisplay(twoDisplays, spanning.bounds), 1u);
}

TEST(WindowPlacementChoice, WithoutPositionsKeepsOnlyTheSizeAndTheFlags) {
    const WindowState state{.bounds = Rect::fromLTWH(-5000, 9000, 2500, 300), .isMaximized = true};
    EXPECT_EQ(computeWindowPlacement(kOneDisplay, state, /*canPosition*/ false),
              (WindowPlacement{std::nullopt, {1920, 500}, true, false}));
}

// A desktop window over a fake window and an in-memory store, on fake time.
class DesktopWindowTest : public ::testing::Test {
protected:
    DesktopWindowTest() {
        DesktopWindow::debugReset();
        DesktopWindow::install(window, std::make_shared<PreferencesWindowStateStore>(&store));
    }
    ~DesktopWindowTest() override { DesktopWindow::debugReset(); }

    void init() {
        DesktopWindow::init().ignore();
        clock.runAllTimers();
    }
    std::optional<WindowState> storedState() {
        const auto it = store.values.find("hv.desktop.windowState");
        if (it == store.values.end()) return std::nullopt;
        return parseWindowState(it->second);
    }

    ui::FakeClock clock;
    std::shared_ptr<ui::FakeWindowManager> window = std::make_shared<ui::FakeWindowManager>();
    MemoryKeyValueStore store;
};

TEST_F(DesktopWindowTest, RestoresTheStoredWindowAndInterceptsClosing) {
    store.values["hv.desktop.windowState"] = stored(100, 50, 300, 200, /*maximized*/ true);
    init();
    ASSERT_TRUE(window->preparedWith);
    EXPECT_EQ(window->preparedWith->size, (ui::Size{375, 500}));
    EXPECT_FALSE(window->preparedWith->center);
    EXPECT_EQ(window->preparedWith->minimumSize, (ui::Size{375, 500}));
    EXPECT_EQ(window->preparedWith->title, "Hoopvale");
    EXPECT_TRUE(window->preparedWith->titleBarHidden);
    EXPECT_EQ(window->bounds, Rect::fromLTWH(100, 50, 375, 500));
    EXPECT_TRUE(window->preventClose);
    EXPECT_TRUE(window->visible);
    EXPECT_TRUE(window->focused);
    EXPECT_TRUE(window->maximized);
    EXPECT_TRUE(desktopWindowMaximized()->value());
    const std::vector<std::string> restore{"ensureInitialized",
                                           "displays",
                                           "waitUntilReadyToShow",
                                           "setBounds",
                                           "setPreventClose",
                                           "show",
                                           "focus",
                                           "maximize",
                                           "isMaximized"};
    ASSERT_GE(window->calls.size(), restore.size());
    EXPECT_EQ(std::vector<std::string>(window->calls.begin(), window->calls.begin() + restore.size()),
              restore);
    // The maximise it restored is a change like any other: saved after the debounce.
    EXPECT_EQ(storedState(), (WindowState{.bounds = Rect::fromLTWH(100, 50, 375, 500), .isMaximized = true}));

    // A second start within the process changes nothing.
    window->calls.clear();
    init();
    EXPECT_TRUE(window->calls.empty());
}

TEST_F(DesktopWindowTest, WithoutAStoredStateOpensCentredAtTheDefaultSize) {
    store.values["hv.desktop.windowState"] = "{broken";
    init();
    EXPECT_EQ(window->preparedWith->size, (ui::Size{1280, 800}));
    EXPECT_TRUE(window->preparedWith->center);
    EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "setBounds"), 0);
}

TEST_F(DesktopWindowTest, ADisplayListFailureIsPrintedAndTheWindowStillOpens) {
    window->failing.insert("displays");
    store.values["hv.desktop.windowState"] = stored(100, 50, 800, 600, false, /*fullScreen*/ true);
    ui::DebugLogCapture log;
    init();
    EXPECT_TRUE(log.contains("DesktopWindow: no display list (displays failed)"));
    EXPECT_TRUE(window->preparedWith->center);
    EXPECT_TRUE(window->fullScreen);
    EXPECT_TRUE(window->visible);
}

TEST_F(DesktopWindowTest, AFailedRestoreStillShowsTheWindow) {
    window->failing.insert("waitUntilReadyToShow");
    ui::DebugLogCapture log;
    init();
    EXPECT_TRUE(log.contains("DesktopWindow.init failed: waitUntilReadyToShow failed"));
    EXPECT_TRUE(window->visible);
    EXPECT_FALSE(window->preventClose);
}

TEST_F(DesktopWindowTest, MovesAndResizesSaveOnce100MsAfterTheLastOne) {
    init();
    const int writesBefore = store.writeCount;
    window->userMoves(Rect::fromLTWH(10, 20, 900, 700));
    clock.advance(ui::milliseconds(60));
    window->userResizes(Rect::fromLTWH(10, 20, 1000, 700));
    clock.advance(ui::milliseconds(99));
    EXPECT_EQ(store.writeCount, writesBefore);
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(store.writeCount, writesBefore + 1);
    EXPECT_EQ(storedState(), (WindowState{.bounds = Rect::fromLTWH(10, 20, 1000, 700)}));
}

TEST_F(DesktopWindowTest, AMaximisedOrMinimisedWindowKeepsItsNormalBounds) {
    store.values["hv.desktop.windowState"] = stored(200, 100, 1000, 700);
    init();
    DesktopWindow::toggleMaximize().ignore();
    window->bounds = Rect::fromLTWH(0, 0, 1920, 1040);
    clock.runAllTimers();
    EXPECT_TRUE(desktopWindowMaximized()->value());
    EXPECT_EQ(storedState(),
              (WindowState{.bounds = Rect::fromLTWH(200, 100, 1000, 700), .isMaximized = true}));

    // Closing a maximised window stores the bounds it had before, then destroys it.
    window->userCloses();
    clock.runAllTimers();
    EXPECT_EQ(storedState(),
              (WindowState{.bounds = Rect::fromLTWH(200, 100, 1000, 700), .isMaximized = true}));
    EXPECT_TRUE(window->destroyed);

    window->minimized = true;
    window->maximized = false;
    DesktopWindow::keeper()->save().ignore();
    clock.runAllTimers();
    EXPECT_EQ(storedState(), (WindowState{.bounds = Rect::fromLTWH(200, 100, 1000, 700)}));
}

// A store whose writes land after a delay each (the first ones slow, like a busy disk).
class SlowWindowStateStore final : public WindowStateStore {
public:
    ui::Future<std::optional<std::string>> read() override {
        return ui::Future<std::optional<std::string>>::value(value);
    }
    ui::Future<void> write(const std::string& text) override {
        ui::Duration delay{0};
        if (!writeDelays.empty()) {
            delay = writeDelays.front();
            writeDelays.erase(writeDelays.begin());
        }
        return ui::delayed(delay).then([this, text] { value = text; });
    }
    std::vector<ui::Duration> writeDelays;
    std::optional<std::string> value;
};

// The save started by the debounce timer is still writing when the user closes the window: the close
// must store the newer bounds, and destroy the window only after that.
TEST_F(DesktopWindowTest, ASaveRunningWhenTheWindowClosesCannotOverwriteTheCloseSave) {
    auto slow = std::make_shared<SlowWindowStateStore>();
    DesktopWindow::debugReset();
    DesktopWindow::install(window, slow);
    init();
    slow->writeDelays = {ui::milliseconds(80)};
    window->userMoves(Rect::fromLTWH(10, 10, 800, 600));
    clock.advance(ui::milliseconds(120));  // the timer's save is writing until 180 ms
    window->userMoves(Rect::fromLTWH(500, 400, 800, 600));
    clock.advance(ui::milliseconds(10));
    window->userCloses();
    clock.advance(ui::milliseconds(20));
    EXPECT_FALSE(window->destroyed) << "the window went before its state was saved";
    clock.runAllTimers();
    EXPECT_EQ(parseWindowState(slow->value), (WindowState{.bounds = Rect::fromLTWH(500, 400, 800, 600)}));
    EXPECT_TRUE(window->destroyed);
}

TEST_F(DesktopWindowTest, AskedCloseConfirmationClosesOnlyOnYes) {
    init();
    int asked = 0;
    std::optional<ui::Completer<bool>> answer;
    DesktopWindow::setCloseConfirmation([&] {
        ++asked;
        answer.emplace();
        return answer->future();
    });
    window->userCloses();
    window->userCloses();  // asked once while the question is open
    clock.runAllTimers();
    EXPECT_EQ(asked, 1);
    answer->complete(false);
    clock.runAllTimers();
    EXPECT_FALSE(window->destroyed);

    window->userCloses();
    clock.runAllTimers();
    EXPECT_EQ(asked, 2);
    answer->completeError(std::make_exception_ptr(std::runtime_error("dialog gone")));
    clock.runAllTimers();
    EXPECT_FALSE(window->destroyed) << "a failed question must not close the window";

    window->userCloses();
    clock.runAllTimers();
    answer->complete(true);
    clock.runAllTimers();
    EXPECT_TRUE(window->destroyed);
}

TEST_F(DesktopWindowTest, WindowOperationsNeverFailTheirCaller) {
    init();
    DesktopWindow::toggleMaximize().ignore();
    clock.runAllTimers();
    EXPECT_TRUE(window->maximized);
    DesktopWindow::toggleMaximize().ignore();
    clock.runAllTimers();
    EXPECT_FALSE(window->maximized);

    DesktopWindow::startDragging().ignore();
    clock.runAllTimers();
    EXPECT_EQ(window->dragCount, 1);
    window->fullScreen = true;
    DesktopWindow::startDragging().ignore();
    clock.runAllTimers();
    EXPECT_EQ(window->dragCount, 1);

    window->failing.insert("minimize");
    ui::DebugLogCapture log;
    auto minimized = DesktopWindow::minimize();
    clock.runAllTimers();
    EXPECT_TRUE(minimized.hasValue());
    EXPECT_TRUE(log.contains("DesktopWindow: minimize failed"));
}

TEST_F(DesktopWindowTest, AFailedSaveLeavesTheStoredStateInPlace) {
    store.values["hv.desktop.windowState"] = stored(200, 100, 1000, 700);
    init();
    store.failWrites = true;
    ui::DebugLogCapture log;
    window->userMoves(Rect::fromLTWH(0, 0, 800, 600));
    clock.runAllTimers();
    EXPECT_TRUE(log.contains("DesktopWindow: state not saved ("));
    EXPECT_EQ(storedState(), (WindowState{.bounds = Rect::fromLTWH(200, 100, 1000, 700)}));
}

}  // namespace
}  // namespace hv
