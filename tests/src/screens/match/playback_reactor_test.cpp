#include "src/screens/match/playback_reactor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

TEST(EffectDeps, NumbersByValueObjectsByIdentity) {
    auto object = std::make_shared<int>(1);
    struct Case {
        const char* name;
        EffectDeps a, b;
        bool equal;
    } cases[] = {
        {"1 and 1.0", {1}, {1.0}, true},
        {"NaN and NaN", {std::nan("")}, {std::nan("")}, true},
        {"the same object", {object}, {object}, true},
        {"an equal object", {object}, {std::make_shared<int>(1)}, false},
        {"texts", {"m1"}, {std::string("m1")}, true},
        {"another length", {1, 2}, {1}, false},
        {"a flag is no number", {true}, {1}, false},
        {"none", {EffectDep()}, {EffectDep()}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.name;
}

TEST(EffectSlots, RerunOnlyOnChangeAfterTheCleanUp) {
    EffectSlots slots(2);
    std::vector<std::string> log;
    auto body = [&](std::string name) {
        return [&log, name] {
            log.push_back("run " + name);
            return EffectCleanup([&log, name] { log.push_back("clean " + name); });
        };
    };
    slots.run(0, {1}, body("a"));
    slots.run(0, {1.0}, body("b"));
    slots.run(0, {2}, body("c"));
    slots.run(1, {}, body("d"));
    slots.cleanUpAll();
    EXPECT_EQ(log, (std::vector<std::string>{"run a", "clean a", "run c", "run d", "clean c", "clean d"}));
}

TEST(PlaybackReactor, OneFlushPerTurnPassesUntilSettledAndDisposal) {
    ui::FakeClock clock;
    int passes = 0;
    int published = 0;
    int rerunsWanted = 2;
    PlaybackReactor* self = nullptr;
    PlaybackReactor reactor(
        [&] {
            ++passes;
            if (rerunsWanted > 0) {
                --rerunsWanted;
                self->markDirty();  // an effect that changes state asks for another pass
            }
        },
        [&] { ++published; });
    self = &reactor;
    reactor.markDirty();
    reactor.markDirty();
    EXPECT_EQ(passes, 0);
    clock.flushMicrotasks();
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(published, 1);

    reactor.dispose();
    reactor.markDirty();
    clock.flushMicrotasks();
    EXPECT_EQ(passes, 3);
}

TEST(PlaybackReactor, APassThatNeverSettlesOrThrowsEndsTheFlush) {
    ui::FakeClock clock;
    int passes = 0;
    int published = 0;
    bool fail = false;
    PlaybackReactor* self = nullptr;
    PlaybackReactor reactor(
        [&] {
            ++passes;
            if (fail) throw std::runtime_error("bad chunk");
            self->markDirty();
        },
        [&] { ++published; });
    self = &reactor;
    reactor.flush();
    EXPECT_EQ(passes, PlaybackReactor::kMaxPasses);
    EXPECT_EQ(published, 1);

    ui::DebugLogCapture capture;
    fail = true;
    reactor.markDirty();
    clock.flushMicrotasks();
    EXPECT_EQ(published, 1);
    EXPECT_FALSE(reactor.flushing());
    fail = false;
    reactor.flush();  // consistent again: the next change flushes normally
    EXPECT_EQ(published, 2);
}

}  // namespace
}  // namespace hv
