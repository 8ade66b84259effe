#include <gtest/gtest.h>

#include <vector>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/listenable.h"

namespace ui {
namespace {

TEST(ChangeNotifier, RemoverIsIdempotentAndSafeAfterTheNotifierIsGone) {
    Remover remove;
    int calls = 0;
    {
        ChangeNotifier notifier;
        remove = notifier.addListener([&] { ++calls; });
        notifier.notifyListeners();
        remove();
        remove();
        notifier.notifyListeners();
        EXPECT_FALSE(notifier.hasListeners());
        remove = notifier.addListener([&] { ++calls; });
    }
    remove();
    EXPECT_EQ(calls, 1);
}

TEST(ChangeNotifier, NotifiesOverACopyAndSurvivesThrowingListeners) {
    ChangeNotifier notifier;
    DebugLogCapture log;
    std::vector<std::string> order;
    Remover removeLast;
    auto r1 = notifier.addListener([&] {
        order.push_back("first");
        // Added during notification: waits for the next one.
        (void)notifier.addListener([&] { order.push_back("added"); });
        // Removed during notification: skipped.
        removeLast();
    });
    auto r2 = notifier.addListener([] { throw std::runtime_error("listener failed"); });
    removeLast = notifier.addListener([&] { order.push_back("removed"); });
    notifier.notifyListeners();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(log.contains("listener failed"));
    order.clear();
    notifier.notifyListeners();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST(ValueNotifier, NotifiesOnlyOnChangeAndMergeForwardsAll) {
    auto a = std::make_shared<ValueNotifier<int>>(1);
    auto b = std::make_shared<ValueNotifier<std::string>>("x");
    int merged = 0;
    auto remove = Listenable::merge({a, nullptr, b})->addListener([&] { ++merged; });
    a->setValue(1);
    a->setValue(2);
    b->setValue("y");
    EXPECT_EQ(merged, 2);
    remove();
    remove();
    a->setValue(3);
    EXPECT_EQ(merged, 2);
    EXPECT_FALSE(a->hasListeners());
}

}  // namespace
}  // namespace ui
