#include "toolkit/core/future.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/stream.h"
#include "toolkit/core/worker.h"

namespace ui {
namespace {

Future<int> addLater(Future<int> a, Future<int> b) {
    const int x = co_await a;
    const int y = co_await b;
    co_return x + y;
}

Future<void> failAfter(Future<int> a) {
    co_await a;
    throw std::runtime_error("after await");
}

TEST(Future, ContinuationsRunAsMicrotasksNeverInsideComplete) {
    FakeClock clock;
    Completer<int> completer;
    std::vector<std::string> order;
    completer.future().then([&](int v) { order.push_back("then " + std::to_string(v)); });
    completer.complete(3);
    order.push_back("after complete");
    clock.flushMicrotasks();
    EXPECT_EQ(order, (std::vector<std::string>{"after complete", "then 3"}));

    // Also for a future that is already complete.
    order.clear();
    completer.future().then([&](int) { order.push_back("late"); });
    order.push_back("registered");
    clock.flushMicrotasks();
    EXPECT_EQ(order, (std::vector<std::string>{"registered", "late"}));
    EXPECT_THROW(completer.complete(4), StateError);
}

TEST(Future, CoroutinesAwaitValuesAndPropagateErrors) {
    FakeClock clock;
    Completer<int> a;
    Completer<int> b;
    auto sum = addLater(a.future(), b.future());
    EXPECT_FALSE(sum.isComplete());
    b.complete(2);
    a.complete(40);
    clock.flushMicrotasks();
    ASSERT_TRUE(sum.hasValue());
    EXPECT_EQ(sum.get(), 42);

    Completer<int> c;
    auto failing = addLater(c.future(), Future<int>::value(1));
    c.completeError(std::runtime_error("no value"));
    clock.flushMicrotasks();
    ASSERT_TRUE(failing.hasError());
    EXPECT_THROW(failing.get(), std::runtime_error);

    auto thrown = failAfter(Future<int>::value(1));
    clock.flushMicrotasks();
    EXPECT_TRUE(thrown.hasError());
    thrown.ignore();
}

TEST(Future, ThenFlattensCatchErrorRecoversWhenCompleteKeepsOutcome) {
    FakeClock clock;
    auto chained =
        Future<int>::value(2).then([](int v) { return Future<std::string>::value(std::to_string(v * 10)); });
    auto recovered =
        Future<int>::error(std::runtime_error("x")).catchError([](std::exception_ptr) { return 7; });
    int cleanups = 0;
    auto kept = Future<int>::error(std::runtime_error("kept")).whenComplete([&] { ++cleanups; });
    auto skipped = Future<int>::error(std::runtime_error("skip")).then([](int v) { return v + 1; });
    clock.flushMicrotasks();
    EXPECT_EQ(chained.get(), "20");
    EXPECT_EQ(recovered.get(), 7);
    EXPECT_EQ(cleanups, 1);
    EXPECT_TRUE(kept.hasError());
    EXPECT_TRUE(skipped.hasError());
    kept.ignore();
    skipped.ignore();
}

TEST(Future, WaitAllFirstOfAndTimeout) {
    FakeClock clock;
    Completer<int> a, b, c;
    auto all = waitAll<int>({a.future(), b.future()});
    b.complete(2);
    a.complete(1);
    clock.flushMicrotasks();
    EXPECT_EQ(all.get(), (std::vector<int>{1, 2}));

    auto failed = waitAll<int>({c.future(), Future<int>::error(std::runtime_error("first failure"))});
    clock.flushMicrotasks();
    EXPECT_TRUE(failed.hasError());
    failed.ignore();

    Completer<int> slow, fast;
    auto first = firstOf<int>({slow.future(), fast.future()});
    fast.completeError(std::runtime_error("fast failure"));
    slow.complete(5);
    clock.flushMicrotasks();
    EXPECT_TRUE(first.hasError());
    first.ignore();

    Completer<int> never;
    auto raced = withTimeout(never.future(), milliseconds(100));
    clock.advance(milliseconds(99));
    EXPECT_FALSE(raced.isComplete());
    clock.advance(milliseconds(1));
    EXPECT_THROW(raced.get(), TimeoutError);
    // The loser runs on; completing it later changes nothing.
    never.complete(1);
    clock.flushMicrotasks();
    EXPECT_THROW(raced.get(), TimeoutError);

    Completer<int> quick;
    auto won = withTimeout(quick.future(), milliseconds(100), [] { return Future<int>::value(-1); });
    quick.complete(9);
    clock.advance(milliseconds(200));
    EXPECT_EQ(won.get(), 9);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(Future, UnobservedFailureIsReported) {
    DebugLogCapture log;
    {
        FakeClock clock;
        { auto lost = Future<int>::error(std::runtime_error("nobody looked")); }
    }
    EXPECT_TRUE(log.contains("nobody looked"));
}

TEST(Future, LivenessTokenStopsResumingIntoDeadObjects) {
    FakeClock clock;
    struct Owner {
        Liveness liveness;
        int resumed = 0;
        Future<void> run(Future<int> input) {
            auto token = liveness.token();
            co_await input;
            if (!token) co_return;
            ++resumed;
        }
    };
    Completer<int> input;
    int observed = -1;
    {
        auto owner = std::make_unique<Owner>();
        owner->run(input.future());
        observed = owner->resumed;
    }
    input.complete(1);  // the owner is gone; the coroutine must not touch it
    clock.flushMicrotasks();
    EXPECT_EQ(observed, 0);
}

// --- futures nobody can complete

// Counts its own destruction (a local of a coroutine frame).
struct FrameProbe {
    int* destroyed;
    ~FrameProbe() { ++*destroyed; }
};

Future<int> awaitWithProbe(Future<int> f, int* destroyed, bool* resumed) {
    FrameProbe probe{destroyed};
    const int v = co_await f;
    *resumed = true;
    co_return v;
}

Future<int> awaitInner(Future<int> inner, int* destroyed, bool* resumed) {
    FrameProbe probe{destroyed};
    auto middle = awaitWithProbe(inner, destroyed, resumed);
    const int v = co_await middle;
    co_return v + 1;
}

TEST(Future, ACoroutineWaitingOnAFutureNobodyCanCompleteIsReleased) {
    FakeClock clock;
    int destroyed = 0;
    bool resumed = false;
    Future<int> outer;
    {
        Completer<int> completer;
        outer = awaitInner(completer.future(), &destroyed, &resumed);
        EXPECT_EQ(destroyed, 0);
        // The completer goes without completing: both frames (and what they hold) are released; the
        // coroutines' own futures stay incomplete.
    }
    clock.flushMicrotasks();
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(outer.isComplete());

    // A copy kept elsewhere (a timer, a callback) still completes it.
    destroyed = 0;
    Completer<int> kept;
    Future<int> waiting;
    {
        Completer<int> local;
        kept = local;
        waiting = awaitWithProbe(local.future(), &destroyed, &resumed);
    }
    kept.complete(5);
    clock.flushMicrotasks();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(waiting.get(), 5);
    EXPECT_EQ(destroyed, 1);
}

TEST(Future, TheEmptyFutureNeverCompletesWhateverWaitsOnIt) {
    FakeClock clock;
    const Future<int> never;
    bool ran = false;
    auto chained = never.then([&](int v) {
        ran = true;
        return v;
    });
    auto caught = never.catchError([&](std::exception_ptr) {
        ran = true;
        return 0;
    });
    auto finished = never.whenComplete([&] { ran = true; });
    int destroyed = 0;
    bool resumed = false;
    auto awaited = awaitWithProbe(never, &destroyed, &resumed);
    Completer<int> forwarded;
    forwarded.completeWith(never);
    auto all = waitAll(std::vector<Future<int>>{Future<int>::value(1), never});
    auto allVoid = waitAll(std::vector<Future<void>>{Future<void>(), Future<void>::value()});
    auto first = firstOf(std::vector<Future<int>>{never});
    clock.runAllTimers();
    clock.flushMicrotasks();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(destroyed, 1);  // the coroutine was released, not left suspended
    for (bool complete :
         {chained.isComplete(), caught.isComplete(), finished.isComplete(), awaited.isComplete(),
          forwarded.future().isComplete(), all.isComplete(), allVoid.isComplete(), first.isComplete()}) {
        EXPECT_FALSE(complete);
    }
    EXPECT_THROW(forwarded.complete(1), StateError);
    // A time limit still applies.
    auto limited = withTimeout(never, milliseconds(10));
    clock.advance(milliseconds(10));
    clock.flushMicrotasks();
    EXPECT_TRUE(limited.hasError());
    EXPECT_THROW(never.get(), StateError);
}

TEST(Future, CompleteWithDecidesTheOutcomeOnce) {
    FakeClock clock;
    struct Case {
        const char* name;
        std::function<void(Completer<int>&, Completer<int>& other)> first;
        std::function<void(Completer<int>&)> second;
    };
    const Case cases[] = {
        {"complete after completeWith", [](auto& c, auto& o) { c.completeWith(o.future()); },
         [](auto& c) { c.complete(2); }},
        {"completeError after completeWith", [](auto& c, auto& o) { c.completeWith(o.future()); },
         [](auto& c) { c.completeError(std::runtime_error("late")); }},
        {"completeWith twice", [](auto& c, auto& o) { c.completeWith(o.future()); },
         [](auto& c) { c.completeWith(Future<int>::error(std::runtime_error("lost"))); }},
        {"completeWith after complete", [](auto& c, auto&) { c.complete(1); },
         [](auto& c) { c.completeWith(Future<int>::value(2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Completer<int> completer;
        Completer<int> other;
        c.first(completer, other);
        EXPECT_TRUE(completer.isCompleted());
        EXPECT_THROW(c.second(completer), StateError);
        other.complete(1);
        clock.flushMicrotasks();
        EXPECT_EQ(completer.future().get(), 1);
    }
}

TEST(Stream, SingleSubscriptionBuffersAndRejectsSecondListener) {
    FakeClock clock;
    StreamController<int> controller;
    controller.add(1);
    controller.addError(std::make_exception_ptr(std::runtime_error("bad")));
    controller.add(2);
    std::vector<std::string> events;
    auto sub =
        controller.stream().listen([&](const int& v) { events.push_back(std::to_string(v)); },
                                   [&](std::exception_ptr e) { events.push_back(describeException(e)); },
                                   [&] { events.push_back("done"); });
    EXPECT_THROW(controller.stream().listen([](const int&) {}), StateError);
    controller.close();
    clock.flushMicrotasks();
    EXPECT_EQ(events, (std::vector<std::string>{"1", "bad", "2", "done"}));
}

TEST(Stream, BroadcastDeliversToCurrentListenersAndCancelStopsQueuedEvents) {
    FakeClock clock;
    auto controller = StreamController<int>::broadcastController();
    controller.add(0);  // nobody listens: dropped
    std::vector<int> a, b;
    auto subA = controller.stream().listen([&](const int& v) { a.push_back(v); });
    auto subB = controller.stream().listen([&](const int& v) { b.push_back(v); });
    int cancels = 0;
    controller.setOnCancel([&] { ++cancels; });
    controller.add(1);
    subB.cancel();  // the event already queued must not reach B
    controller.add(2);
    clock.flushMicrotasks();
    subA.cancel();
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(cancels, 1);
}

TEST(Worker, DeliversValueAndErrorOnTheUiThread) {
    FakeClock clock;
    auto value = runOnWorker([] { return 6 * 7; });
    auto error = runOnWorker([]() -> int { throw std::runtime_error("worker failed"); });
    clock.drainWorkers();
    EXPECT_EQ(value.get(), 42);
    EXPECT_THROW(error.get(), std::runtime_error);
}

}  // namespace
}  // namespace ui
