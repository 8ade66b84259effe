// The clipboard, lifecycle and save dialog services as the client's code uses them, through their fakes.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/platform/clipboard.h"
#include "toolkit/platform/device_feedback.h"
#include "toolkit/platform/file_open_dialog.h"
#include "toolkit/platform/file_save_dialog.h"
#include "toolkit/platform/key_value_file.h"
#include "toolkit/platform/reduced_motion.h"

namespace ui {
namespace {

TEST(AppLifecycle, TellsListenersOfChangesAndResumes) {
    AppLifecycle lifecycle;
    std::vector<AppLifecycleState> seen;
    int resumes = 0;
    Remover stopAll = lifecycle.addStateListener([&](AppLifecycleState s) { seen.push_back(s); });
    Remover stopResume = lifecycle.onResume([&] { ++resumes; });
    lifecycle.setState(AppLifecycleState::resumed);  // the first report is not a return
    lifecycle.setState(AppLifecycleState::resumed);  // no change: nobody is told
    lifecycle.setState(AppLifecycleState::inactive);
    lifecycle.setState(AppLifecycleState::hidden);
    lifecycle.setState(AppLifecycleState::resumed);
    EXPECT_EQ(seen, (std::vector{AppLifecycleState::resumed, AppLifecycleState::inactive,
                                 AppLifecycleState::hidden, AppLifecycleState::resumed}));
    EXPECT_EQ(resumes, 1);
    stopResume();
    stopResume();
    lifecycle.setState(AppLifecycleState::paused);
    lifecycle.setState(AppLifecycleState::resumed);
    EXPECT_EQ(resumes, 1);
    stopAll();
}

TEST(AppLifecycle, ListenerRemovedDuringNotificationIsSkipped) {
    AppLifecycle lifecycle;
    int second = 0;
    Remover removeSecond;
    Remover first = lifecycle.addStateListener([&](AppLifecycleState) { removeSecond(); });
    removeSecond = lifecycle.addStateListener([&](AppLifecycleState) { ++second; });
    lifecycle.setState(AppLifecycleState::hidden);
    EXPECT_EQ(second, 0);
    first();
}

TEST(AppLifecycle, WindowActivityMapsToStates) {
    struct Case {
        const char* name;
        WindowActivity window;
        AppLifecycleState expected;
    };
    const Case cases[] = {
        {"shown and focused", {.visible = true, .minimized = false, .active = true}, AppLifecycleState::resumed},
        {"shown, another program in front", {.visible = true, .minimized = false, .active = false},
         AppLifecycleState::inactive},
        {"minimised", {.visible = true, .minimized = true, .active = false}, AppLifecycleState::hidden},
        {"minimised but still reported active", {.visible = true, .minimized = true, .active = true},
         AppLifecycleState::hidden},
        {"not shown", {.visible = false, .minimized = false, .active = false}, AppLifecycleState::hidden},
    };
    for (const Case& c : cases) EXPECT_EQ(lifecycleStateFor(c.window), c.expected) << c.name;
}

TEST(AppLifecycle, WindowReportsTakeOverAndStopAfterDetach) {
    AppLifecycle lifecycle;
    int resumes = 0;
    Remover stop = lifecycle.onResume([&] { ++resumes; });
    lifecycle.reportWindow({.visible = true, .minimized = false, .active = true});
    lifecycle.reportWindow({.visible = true, .minimized = true, .active = false});
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::hidden);
    lifecycle.reportWindow({.visible = true, .minimized = false, .active = true});
    EXPECT_EQ(resumes, 1);
    lifecycle.setState(AppLifecycleState::detached);  // quitting
    lifecycle.reportWindow({.visible = true, .minimized = false, .active = true});
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::detached);
    EXPECT_EQ(resumes, 1);
    stop();
}

TEST(ReducedMotion, EnvironmentSwitchOverridesTheStoredPreference) {
    struct Case {
        const char* text;
        std::optional<bool> parsed;
    };
    const Case cases[] = {{"1", true},   {"TRUE", true},  {"yes", true},         {"On", true},
                          {"0", false},  {"false", false}, {"NO", false},        {"off", false},
                          {"", std::nullopt}, {"2", std::nullopt}, {"maybe", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ReducedMotion::parseSwitch(c.text), c.parsed) << c.text;
    EXPECT_EQ(ReducedMotion::parseSwitch(nullptr), std::nullopt);

    ReducedMotion forcedOff(false);
    forcedOff.setPreferred(true);
    EXPECT_FALSE(forcedOff.enabled());
    ReducedMotion forcedOn(true);
    EXPECT_TRUE(forcedOn.enabled());

    ReducedMotion free(std::nullopt);
    int changes = 0;
    Remover stop = free.enabledNotifier().addListener([&] { ++changes; });
    free.setPreferred(true);
    free.setPreferred(true);
    EXPECT_TRUE(free.enabled());
    free.setPreferred(false);
    EXPECT_EQ(changes, 2);
    stop();
}

TEST(ReducedMotion, PreferenceIsReadFromAndWrittenToTheStore) {
    FakeClock clock;
    QTemporaryDir dir;
    const std::string path = dir.filePath("preferences.json").toStdString();
    const auto settle = [&] {
        clock.flushMicrotasks();
        clock.drainWorkers();
        clock.flushMicrotasks();
    };
    {
        auto file = std::make_shared<KeyValueFile>(path);
        auto loaded = file->load();
        settle();
        ASSERT_TRUE(loaded.isComplete());
        ReducedMotion setting(std::nullopt);
        setting.bindStore(file, "motion.reduced");
        EXPECT_FALSE(setting.enabled());
        setting.setPreferred(true);
        auto written = file->flush();
        settle();
        ASSERT_TRUE(written.isComplete());
    }
    auto reopened = std::make_shared<KeyValueFile>(path);
    auto loaded = reopened->load();
    settle();
    ASSERT_TRUE(loaded.isComplete());
    ReducedMotion setting(std::nullopt);
    setting.bindStore(reopened, "motion.reduced");
    EXPECT_TRUE(setting.enabled());
}

TEST(PlatformServices, InstalledFakesReplaceTheSystemOnes) {
    auto clipboard = std::make_shared<FakeClipboard>();
    auto previousClipboard = Clipboard::install(clipboard);
    Clipboard::instance().setText("a\tb");
    EXPECT_EQ(clipboard->text, "a\tb");
    clipboard->refuse = true;
    EXPECT_THROW(Clipboard::instance().setText("x"), ClipboardError);
    Clipboard::install(previousClipboard);

    auto dialog = std::make_shared<FakeFileSaveDialog>();
    auto previousDialog = FileSaveDialog::install(dialog);
    dialog->answer = "/tmp/x.csv";
    EXPECT_EQ(FileSaveDialog::instance().askPath({.suggestedName = "x.csv", .mimeType = "text/csv"}),
              "/tmp/x.csv");
    ASSERT_EQ(dialog->requests.size(), 1u);
    EXPECT_EQ(dialog->requests[0].suggestedName, "x.csv");
    FileSaveDialog::install(previousDialog);
}

TEST(PlatformServices, SystemClipboardRefusesWithoutAGuiApplication) {
    QtClipboard clipboard;
    EXPECT_THROW(clipboard.setText("x"), ClipboardError);
    EXPECT_THROW(clipboard.setImage({0x89, 'P', 'N', 'G'}), ClipboardError);
    EXPECT_EQ(clipboard.readText(), std::nullopt);
}

TEST(PlatformServices, FakeClipboardHoldsTextOrImageLikeTheSystemOne) {
    FakeClipboard clipboard;
    clipboard.setText("roster");
    EXPECT_EQ(clipboard.readText(), "roster");
    clipboard.setImage({1, 2, 3});
    EXPECT_EQ(clipboard.readText(), std::nullopt);
    EXPECT_EQ(clipboard.image, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_THROW(clipboard.setImage({}), ClipboardError);
}

TEST(PlatformServices, FileOpenDialogFiltersAndSingleChoice) {
    EXPECT_EQ(fileDialogNameFilters({{.label = "Images", .extensions = {"png", "jpg"}},
                                     {.label = "", .extensions = {"csv"}},
                                     {.label = "Any text", .mimeTypes = {"text/plain"}}}),
              (std::vector<std::string>{"Images (*.png *.jpg)", "*.csv"}));

    auto dialog = std::make_shared<FakeFileOpenDialog>();
    auto previous = FileOpenDialog::install(dialog);
    dialog->answer = {"/tmp/a.png", "/tmp/b.png"};
    EXPECT_EQ(FileOpenDialog::instance().askPaths({.title = "Logo"}), (std::vector<std::string>{"/tmp/a.png"}));
    EXPECT_EQ(FileOpenDialog::instance().askPaths({.allowMultiple = true}).size(), 2u);
    dialog->answer.clear();
    EXPECT_TRUE(FileOpenDialog::instance().askPaths({}).empty());
    EXPECT_EQ(dialog->requests.size(), 3u);
    FileOpenDialog::install(previous);

    // Without a widget application the system dialog answers "dismissed" instead of crashing.
    EXPECT_TRUE(QtFileOpenDialog().askPaths({}).empty());
}

TEST(PlatformServices, KeepAwakeAndHapticsAreHarmlessNoOps) {
    KeepAwake::instance().setEnabled(true);
    EXPECT_TRUE(KeepAwake::instance().isEnabled());
    KeepAwake::instance().setEnabled(false);
    Haptics::instance().feedback(HapticFeedback::selectionClick);

    auto haptics = std::make_shared<RecordingHaptics>();
    auto previous = Haptics::install(haptics);
    Haptics::instance().feedback(HapticFeedback::lightImpact);
    EXPECT_EQ(haptics->played, std::vector{HapticFeedback::lightImpact});
    Haptics::install(previous);
}

}  // namespace
}  // namespace ui
