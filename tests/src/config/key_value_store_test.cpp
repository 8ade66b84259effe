// The key-value storage over a real preferences file in a temporary folder: warm-up, synchronous
// reads, values that are not text, a store that cannot be loaded, and writes issued during the load.

#include "src/config/key_value_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/key_value_file.h"

namespace hv {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    QTemporaryDir dir;
    std::string path = dir.filePath("preferences.json").toStdString();

    void settle() {
        clock.flushMicrotasks();
        clock.drainWorkers();
        clock.flushMicrotasks();
    }
    void writeRaw(const std::string& bytes) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    std::string fileText() {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
    }
    SharedPreferencesStore makeStore() { return SharedPreferencesStore(std::make_shared<ui::KeyValueFile>(path)); }
};

TEST_F(KeyValueStoreTest, ReadSyncAnswersOnlyAfterTheWarmUp) {
    writeRaw(R"({"hv.performance.mode":"low"})");
    auto store = makeStore();
    EXPECT_EQ(store.readSync("hv.performance.mode"), std::nullopt);
    auto warm = store.warmUp();
    EXPECT_EQ(store.readSync("hv.performance.mode"), std::nullopt);  // still loading
    settle();
    EXPECT_TRUE(warm.hasValue());
    EXPECT_EQ(store.readSync("hv.performance.mode"), "low");
    EXPECT_EQ(store.readSync("hv.absent"), std::nullopt);
}

TEST_F(KeyValueStoreTest, ReadStartsTheLoadItselfAndValuesThatAreNotTextReadAsNothing) {
    writeRaw(R"({"hv.text":"yes","hv.number":12,"hv.list":["a"],"hv.null":null})");
    auto store = makeStore();
    struct Case {
        const char* key;
        std::optional<std::string> expected;
    };
    const Case cases[] = {{"hv.text", "yes"}, {"hv.number", std::nullopt}, {"hv.list", std::nullopt},
                          {"hv.null", std::nullopt}, {"hv.absent", std::nullopt}};
    std::vector<ui::Future<std::optional<std::string>>> reads;
    for (const auto& c : cases) reads.push_back(store.read(c.key));
    settle();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].key);
        EXPECT_EQ(reads[i].get(), cases[i].expected);
        EXPECT_EQ(store.readSync(cases[i].key), cases[i].expected);
    }
}

TEST_F(KeyValueStoreTest, AStoreThatCannotLoadReadsNothingAndFailsEveryWriteWithoutRetrying) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));  // the file cannot be opened
    auto store = makeStore();
    auto warm = store.warmUp();
    auto read = store.read("hv.a");
    auto write = store.write("hv.a", "1");
    auto remove = store.remove("hv.a");
    settle();
    EXPECT_TRUE(warm.hasError());
    EXPECT_EQ(read.get(), std::nullopt);
    EXPECT_TRUE(write.hasError());
    EXPECT_TRUE(remove.hasError());

    // Even once the file could be read, the failed load stays final for this process.
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(path)));
    writeRaw(R"({"hv.a":"1"})");
    auto again = store.warmUp();
    settle();
    EXPECT_TRUE(again.hasError());
    EXPECT_EQ(store.readSync("hv.a"), std::nullopt);
}

TEST_F(KeyValueStoreTest, WritesIssuedBeforeTheLoadShareItAndApplyInOrder) {
    auto store = makeStore();
    auto first = store.write("hv.a", "first");
    auto second = store.write("hv.a", "second");
    auto other = store.write("hv.b", "b");
    auto removed = store.remove("hv.b");
    settle();
    EXPECT_TRUE(first.hasValue());
    EXPECT_TRUE(second.hasValue());
    EXPECT_TRUE(other.hasValue());
    EXPECT_TRUE(removed.hasValue());
    EXPECT_EQ(store.readSync("hv.a"), "second");
    EXPECT_EQ(store.readSync("hv.b"), std::nullopt);
    EXPECT_EQ(fileText(), R"({"hv.a":"second"})");
}

}  // namespace
}  // namespace hv
