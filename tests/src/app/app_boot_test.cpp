#include "src/app/app_boot.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "src/i18n/i18n.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/guard.h"

namespace hv {
namespace {

TEST(AppBootSteps, RunInTheBootOrderWithTheirGuards) {
    struct Row {
        const char* name;
        BootStepKind kind;
        bool guarded;
    };
    const Row expected[] = {
        {"graphics memory", BootStepKind::awaited, true},
        {"storage", BootStepKind::awaited, true},
        {"UI customization", BootStepKind::awaited, true},
        {"scene store", BootStepKind::sync, false},
        {"orientation", BootStepKind::awaited, true},
        {"window veil", BootStepKind::awaited, true},
        {"window", BootStepKind::awaited, true},
        {"page lifecycle", BootStepKind::sync, true},
        {"vantor", BootStepKind::sync, true},
        {"language failure hook", BootStepKind::sync, false},
        {"panel shader", BootStepKind::leftRunning, true},
        {"url language", BootStepKind::sync, true},
        {"localization", BootStepKind::bounded, true},
        {"sound", BootStepKind::leftRunning, true},
        {"modules", BootStepKind::sync, true},
        {"licences", BootStepKind::sync, true},
    };
    const std::vector<BootStep> steps = appBootSteps({});
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].name, expected[i].name) << i;
        EXPECT_EQ(steps[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(steps[i].guarded, expected[i].guarded) << expected[i].name;
    }
    EXPECT_EQ(steps[12].limit, ui::milliseconds(2500));
}

// Every hook injected: the order they run in, what is waited for, and what a failing one does.
TEST(AppBootSteps, RunTheInjectedBodiesAndCarryOnPastFailures) {
    ui::FakeClock clock;
    std::vector<std::string> reported;
    const ui::ExceptionReporter previous = ui::setExceptionReporter(
        [&](std::string_view context, const std::exception_ptr&) { reported.emplace_back(context); });
    ui::DebugLogCapture log;
    std::vector<std::string> ran;
    auto call = [&](const char* name) { return [&ran, name] { ran.emplace_back(name); }; };
    auto task = [&](const char* name, ui::Duration takes) {
        return [&ran, name, takes] {
            ran.emplace_back(name);
            return ui::delayed(takes).then([&ran, name] { ran.push_back(std::string(name) + " done"); });
        };
    };
    AppBootHooks hooks;
    hooks.graphicsMemory = task("graphics memory", {});
    hooks.storage = [&]() -> ui::Future<void> {
        ran.emplace_back("storage");
        throw std::runtime_error("the preferences file is locked");
    };
    hooks.uiCustomization = task("UI customization", ui::milliseconds(5));
    hooks.installSceneStore = call("scene store");
    hooks.window = task("window", ui::milliseconds(100));
    hooks.pageLifecycle = call("page lifecycle");
    hooks.vantor = [&] {
        ran.emplace_back("vantor");
        throw std::runtime_error("no key");
    };
    hooks.installLanguageFailureHook = call("language failure hook");
    hooks.panelShader = task("panel shader", ui::seconds(60));
    hooks.urlLanguage = call("url language");
    hooks.localization = task("localization", ui::seconds(3));
    hooks.sound = task("sound", ui::seconds(1));
    hooks.modules = call("modules");
    hooks.licences = call("licences");

    auto done = runBootSteps(appBootSteps(hooks));
    clock.advance(ui::milliseconds(104));
    EXPECT_EQ(ran.back(), "window") << "the window is awaited";
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(ran, (std::vector<std::string>{
                       "graphics memory", "graphics memory done", "storage", "UI customization",
                       "UI customization done", "scene store", "window", "window done", "page lifecycle",
                       "vantor", "language failure hook", "panel shader", "url language", "localization"}));
    clock.advance(ui::milliseconds(2500));
    EXPECT_TRUE(done.isComplete());
    EXPECT_EQ(std::vector<std::string>(ran.end() - 3, ran.end()),
              (std::vector<std::string>{"sound", "modules", "licences"}));
    clock.advance(ui::seconds(1));
    EXPECT_NE(std::find(ran.begin(), ran.end(), "localization done"), ran.end())
        << "the catalogue keeps loading";
    EXPECT_EQ(reported, (std::vector<std::string>{"while booting (storage)", "while booting (vantor)"}));
    EXPECT_TRUE(log.contains("[boot] window 100.0 ms"));
    ui::setExceptionReporter(previous);
    clock.runAllTimers();
}

TEST(AppBootSteps, ALanguageThatFailsToLoadIsReportedAsAReadFailure) {
    ui::FakeClock clock;
    const auto previous = I18n::instance().onLanguageLoadFailure;
    defaultAppBootHooks().installLanguageFailureHook();
    ui::DebugLogCapture log;
    I18n::instance().onLanguageLoadFailure(std::make_exception_ptr(std::runtime_error("catalogue missing")));
    EXPECT_TRUE(log.contains("[read] loadLanguage failed"))
        << (log.lines().empty() ? "" : log.lines().front());
    I18n::instance().onLanguageLoadFailure = previous;
}

}  // namespace
}  // namespace hv
