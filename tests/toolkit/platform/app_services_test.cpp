// The clipboard, lifecycle and save dialog services as the client's code uses them, through their fakes.

#include <gtest/gtest.h>

#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/platform/clipboard.h"
#include "toolkit/platform/file_save_dialog.h"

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
}

}  // namespace
}  // namespace ui
