// Recovery links, the pending recovery kept in memory, and the memory store's callbacks.

#include <gtest/gtest.h>

#include "src/config/key_value_store.h"
#include "src/auth/pending_recovery_store.h"
#include "src/auth/recovery_link.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

constexpr const char* kId = "3f2b8c1e-9a4d-4e6f-8b7a-1c2d3e4f5a6b";

TEST(RecoveryLink, ReadsTheFlowIdAndCodeOfAnyLink) {
    struct Case {
        const char* name;
        std::string text;
        std::string flowId;
        std::string code;
    };
    const Case cases[] = {
        {"both", std::string("https://h/recover?flow=") + kId + "&code=123456", kId, "123456"},
        {"parameter names in any case", std::string("?FLOW=") + kId + "&Code=42", kId, "42"},
        {"upper-case hex id", "?flow=3F2B8C1E-9A4D-4E6F-8B7A-1C2D3E4F5A6B",
         "3F2B8C1E-9A4D-4E6F-8B7A-1C2D3E4F5A6B", ""},
        {"not a UUID, code in hyphenated pairs", "?flow=abc&code=12-34-56-78", "", "123456"},
        {"trailing blank trimmed before the pattern", std::string("?flow=") + kId + "%20", kId, ""},
        {"escaped digits decoded first", "?code=%31%32%33", "", "123"},
        {"plus is not a space", "?code=1+2", "", "12"},
        {"first match wins", std::string("?flow=") + kId + "&flow=other", kId, ""},
        {"a longer name does not match", "?flowx=1&codex=9", "", ""},
        {"undecodable value", "?code=%E2%28", "", ""},
        {"no query", "https://h/recover", "", ""},
    };
    for (const Case& c : cases) {
        const RecoveryLink link = RecoveryLink::parse(c.text);
        EXPECT_EQ(link.flowId, c.flowId) << c.name;
        EXPECT_EQ(link.code, c.code) << c.name;
    }
    EXPECT_EQ(RecoveryLink::fromPending({.flowId = kId, .cooldownUntil = 5}).toString(),
              std::string("RecoveryLink(flowId: ") + kId + ", code: )");
}

TEST(PendingRecoveryStore, KeepsOneRecoveryAndRemovesWhatDoesNotReadBack) {
    ui::FakeClock clock;
    auto memory = std::make_shared<MemoryKeyValueStore>();
    PendingRecoveryStore store(memory);
    EXPECT_EQ(store.load(), std::nullopt);

    store.save({.flowId = kId, .cooldownUntil = 1'767'225'660'000});
    EXPECT_EQ(store.load(), (PendingRecovery{kId, 1'767'225'660'000}));

    struct Case {
        const char* name;
        std::string stored;
        bool accepted;
    };
    const Case cases[] = {
        {"upper-case hex id", R"({"flowId":"3F2B8C1E-9A4D-4E6F-8B7A-1C2D3E4F5A6B","cooldownUntil":1})", true},
        {"floating-point cooldown", std::string(R"({"flowId":")") + kId + R"(","cooldownUntil":1.0})", false},
        {"cooldown as text", std::string(R"({"flowId":")") + kId + R"(","cooldownUntil":"1"})", false},
        {"id not a UUID", R"({"flowId":"abc","cooldownUntil":1})", false},
        {"id with a blank", std::string(R"({"flowId":" ")") + kId + R"(","cooldownUntil":1})", false},
        {"not JSON", "{flowId", false},
        {"not an object", "[1]", false},
    };
    for (const Case& c : cases) {
        memory->write(PendingRecoveryStore::kKey, c.stored);
        EXPECT_EQ(store.load().has_value(), c.accepted) << c.name;
        EXPECT_EQ(memory->readSync(PendingRecoveryStore::kKey).has_value(), c.accepted) << c.name;
    }
    store.clear();
    EXPECT_EQ(memory->readSync(PendingRecoveryStore::kKey), std::nullopt);
}

TEST(PendingRecoveryStore, EveryContainerSeesTheOneProcessWideStore) {
    ui::FakeClock clock;
    ui::ProviderContainer first;
    ui::ProviderContainer second;
    first.read(pendingRecoveryStoreProvider)->save({.flowId = kId, .cooldownUntil = 7});
    EXPECT_EQ(second.read(pendingRecoveryStoreProvider)->load(), (PendingRecovery{kId, 7}));
    second.read(pendingRecoveryStoreProvider)->clear();
    EXPECT_EQ(first.read(pendingRecoveryStoreProvider)->load(), std::nullopt);
}

TEST(MemoryKeyValueStore, CallbacksRunOncePerChangeOfTheirKeyOnly) {
    MemoryKeyValueStore store(std::map<std::string, std::string>{{"a", "1"}});
    EXPECT_EQ(store.readSync("a"), "1");
    std::vector<std::string> seen;
    ui::Remover second;
    ui::Remover first = store.listen("a", [&] {
        seen.push_back("first:" + store.readSync("a").value_or("-"));
        second();  // removing another callback during a notification
    });
    second = store.listen("a", [&] { seen.push_back("second"); });
    ui::Remover other = store.listen("b", [&] { seen.push_back("b"); });

    store.write("a", "1");  // same value: still told
    store.remove("a");
    EXPECT_EQ(seen, (std::vector<std::string>{"first:1", "second", "first:-"}));
    first();
    EXPECT_FALSE(store.hasListeners("a"));
    other();
    first();  // a second call does nothing
    EXPECT_FALSE(store.hasListeners("b"));
}

}  // namespace
}  // namespace hv
