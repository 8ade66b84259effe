#include "src/shell/boot/boot_sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "src/config/key_value_store.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/guard.h"

namespace hv {
namespace {

// Collects what reaches the toolkit's error reporter.
class ReportedFailures {
public:
    ReportedFailures() {
        previous_ =
            ui::setExceptionReporter([this](std::string_view context, const std::exception_ptr& error) {
                contexts.emplace_back(context);
                messages.push_back(ui::describeException(error));
            });
    }
    ~ReportedFailures() { ui::setExceptionReporter(previous_); }
    std::vector<std::string> contexts;
    std::vector<std::string> messages;

private:
    ui::ExceptionReporter previous_;
};

TEST(BootSteps, RunInOrderEachGuardedAndLoggedWithItsDuration) {
    ui::FakeClock clock;
    ReportedFailures failures;
    ui::DebugLogCapture log;
    std::vector<std::string> order;
    bool slowDone = false;
    std::vector<BootStep> steps{
        BootStep::sync("first", [&] { order.push_back("first"); }),
        BootStep::awaited("slow",
                          [&]() -> ui::Future<void> {
                              order.push_back("slow started");
                              return ui::delayed(ui::milliseconds(40)).then([&] {
                                  slowDone = true;
                                  order.push_back("slow done");
                              });
                          }),
        BootStep::sync("throws", [&]() { throw std::runtime_error("no disk"); }),
        BootStep::awaited("fails",
                          [&]() { return ui::Future<void>::error(std::runtime_error("bad asset")); }),
        BootStep::awaited("throws before its task",
                          [&]() -> ui::Future<void> { throw std::runtime_error("early"); }),
        BootStep::leftRunning("background",
                              [&]() -> ui::Future<void> {
                                  order.push_back("background started");
                                  return ui::delayed(ui::seconds(10)).then([]() -> void {
                                      throw std::runtime_error("late failure");
                                  });
                              }),
        BootStep::unguarded("install", [&] { order.push_back("install"); }),
        BootStep::sync("last", [&] { order.push_back("last"); }),
    };
    auto done = runBootSteps(std::move(steps));
    clock.flushMicrotasks();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "slow started"}));
    clock.advance(ui::milliseconds(40));
    EXPECT_TRUE(done.isComplete());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "slow started", "slow done", "background started",
                                               "install", "last"}));
    EXPECT_EQ(failures.contexts, (std::vector<std::string>{"while booting (throws)", "while booting (fails)",
                                                           "while booting (throws before its task)"}));
    EXPECT_EQ(failures.messages[0], "no disk");

    // The step left running reports its failure when it comes.
    clock.advance(ui::seconds(10));
    EXPECT_EQ(failures.contexts.back(), "while booting (background)");

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "[boot] first 0.0 ms");
    EXPECT_EQ(lines[1], "[boot] slow 40.0 ms");
    EXPECT_EQ(lines[5], "[boot] background 0.0 ms (left running)");
}

TEST(BootSteps, ABoundedStepIsAwaitedAtMostItsLimitAndKeepsRunning) {
    ui::FakeClock clock;
    ui::DebugLogCapture log;
    struct Case {
        const char* name;
        ui::Duration takes;
        ui::Duration bootEndsAfter;
    };
    const Case cases[] = {
        {"quick catalogue", ui::milliseconds(300), ui::milliseconds(300)},
        {"catalogue taking 3 s", ui::seconds(3), ui::milliseconds(2500)},
    };
    for (const Case& c : cases) {
        bool loaded = false;
        bool after = false;
        auto done = runBootSteps({
            BootStep::bounded("localization", ui::milliseconds(2500),
                              [&] { return ui::delayed(c.takes).then([&] { loaded = true; }); }),
            BootStep::sync("after", [&] { after = true; }),
        });
        clock.advance(c.bootEndsAfter - ui::milliseconds(1));
        EXPECT_FALSE(after) << c.name;
        clock.advance(ui::milliseconds(1));
        EXPECT_TRUE(after) << c.name;
        EXPECT_TRUE(done.isComplete()) << c.name;
        clock.advance(ui::seconds(1));
        EXPECT_TRUE(loaded) << c.name;
    }
    EXPECT_TRUE(log.contains("[boot] localization 2500.0 ms (still running after 2500 ms)"));
}

TEST(BootSplashTime, ReadsNumbersLeniently) {
    struct Case {
        std::optional<std::string_view> text;
        double expected;
    };
    const Case cases[] = {
        {std::nullopt, 0},
        {"", 0},
        {"0x10", 16},
        {"0XfF", 255},
        {"0o17", 15},
        {"0b101", 5},
        {"1e3", 1000},
        {".5", 0.5},
        {"+3.", 3},
        {"-5", -5},
        {"1767225600000", 1767225600000.0},
        {"Infinity", INFINITY},
        {"-Infinity", -INFINITY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseLenientNumber(c.text), c.expected) << c.text.value_or("(absent)");
    for (const char* text : {"abc", "0b102", "0o8", "12px", " 12", "1e", "infinity", "0x", "--1"}) {
        EXPECT_TRUE(std::isnan(parseLenientNumber(text))) << text;
    }
}

TEST(BootSplashDecision, PlaysUnlessChosenLessThanThreeMinutesAgo) {
    constexpr std::int64_t now = 1'767'225'600'000;
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool plays;
    };
    const Case cases[] = {
        {"never shown", std::nullopt, true},
        {"179999 ms ago", std::to_string(now - 179'999), false},
        {"just now", std::to_string(now), false},
        {"180000 ms ago", std::to_string(now - 180'000), true},
        {"in the future", std::to_string(now + 1), true},
        {"hexadecimal", "0x10", true},
        {"exponent", "1e3", true},
        {"text", "abc", true},
        {"negative", "-5", true},
        {"infinite", "Infinity", true},
    };
    for (const Case& c : cases) {
        MemoryKeyValueStore store;
        if (c.stored) store.values["hv.bootSplash.lastShownAt"] = *c.stored;
        EXPECT_EQ(decideBootSplash(store, now), c.plays) << c.name;
        const auto written = store.values.find("hv.bootSplash.lastShownAt");
        if (c.plays) {
            ASSERT_NE(written, store.values.end()) << c.name;
            EXPECT_EQ(written->second, std::to_string(now)) << c.name;
        } else {
            EXPECT_EQ(store.writeCount, 0) << c.name;
        }
    }
}

TEST(BootSplashDecision, AStoreThatFailsStillPlaysTheSplash) {
    class BrokenStore final : public MemoryKeyValueStore {
    public:
        std::optional<std::string> readSync(const std::string&) override {
            throw std::runtime_error("broken");
        }
    };
    BrokenStore broken;
    EXPECT_TRUE(decideBootSplash(broken, 1'000'000));
    EXPECT_EQ(broken.writeCount, 0);

    MemoryKeyValueStore readOnly;
    readOnly.failWrites = true;
    ui::FakeClock clock;
    EXPECT_TRUE(decideBootSplash(readOnly, 1'000'000));
    clock.flushMicrotasks();
}

}  // namespace
}  // namespace hv
