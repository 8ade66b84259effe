// The key-value file against real files in a temporary folder: round trips, atomic replacement with a
// crash between write and rename, corrupt and unreadable files, and the synchronous flush at exit.

#include "toolkit/platform/key_value_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/app_lifecycle.h"

namespace ui {
namespace {

class KeyValueFileTest : public ::testing::Test {
protected:
    FakeClock clock;
    QTemporaryDir dir;
    std::string path = dir.filePath("preferences.json").toStdString();

    std::shared_ptr<KeyValueFile> open() {
        auto file = std::make_shared<KeyValueFile>(path);
        auto loaded = file->load();
        settle();
        EXPECT_TRUE(loaded.isComplete());
        return file;
    }
    void settle() {
        clock.flushMicrotasks();
        clock.drainWorkers();
        clock.flushMicrotasks();
    }
    std::string fileText(const std::string& name) {
        QFile file(QString::fromStdString(name));
        if (!file.open(QIODevice::ReadOnly)) return "<missing>";
        return file.readAll().toStdString();
    }
    void writeRaw(const std::string& name, const std::string& bytes) {
        QFile file(QString::fromStdString(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    QStringList temporaries() { return QDir(dir.path()).entryList({"preferences.json.tmp-*"}, QDir::Files); }
};

TEST_F(KeyValueFileTest, ValuesSurviveAReopenAndChangesAreVisibleAtOnce) {
    auto file = open();
    EXPECT_TRUE(file->isLoaded());
    EXPECT_EQ(file->getString("hv.a"), std::nullopt);
    auto first = file->setString("hv.a", "1");
    file->setString("hv.b", "two").ignore();
    file->remove("hv.b").ignore();
    EXPECT_EQ(file->getString("hv.a"), "1");  // before anything reached the disk
    EXPECT_EQ(file->getString("hv.b"), std::nullopt);
    settle();
    EXPECT_TRUE(first.hasValue());
    EXPECT_FALSE(file->hasUnsavedChanges());
    EXPECT_EQ(fileText(path), R"({"hv.a":"1"})");

    auto reopened = open();
    EXPECT_EQ(reopened->getString("hv.a"), "1");
    EXPECT_TRUE(temporaries().isEmpty());
}

TEST_F(KeyValueFileTest, ACrashBetweenWriteAndRenameKeepsTheOldValue) {
    {
        auto file = open();
        file->setString("hv.mode", "old").ignore();
        settle();
        file->setBeforeRenameForTesting([] { throw std::runtime_error("power cut"); });
        auto crashed = file->setString("hv.mode", "new");
        settle();
        EXPECT_TRUE(crashed.hasError());
        EXPECT_EQ(temporaries().size(), 1);  // the new content, never renamed
        EXPECT_TRUE(file->hasUnsavedChanges());
    }
    EXPECT_EQ(fileText(path), R"({"hv.mode":"old"})");
    auto reopened = open();
    EXPECT_EQ(reopened->getString("hv.mode"), "old");
    EXPECT_TRUE(temporaries().isEmpty());  // the leftover is dropped at the next load
}

TEST_F(KeyValueFileTest, AFailedWriteIsWrittenAgainByTheNextFlush) {
    auto file = open();
    int failures = 1;
    file->setBeforeRenameForTesting([&failures] {
        if (failures-- > 0) throw std::runtime_error("disk full");
    });
    auto failed = file->setString("hv.a", "1");
    settle();
    EXPECT_TRUE(failed.hasError());
    auto retried = file->flush();
    settle();
    EXPECT_TRUE(retried.hasValue());
    EXPECT_EQ(fileText(path), R"({"hv.a":"1"})");
}

TEST_F(KeyValueFileTest, UnreadableContentIsKeptAsideAndTheMapStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"truncated", R"({"hv.a":"1)"},
        {"not json", "hello"},
        {"an array", R"(["hv.a"])"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QString::fromStdString(path + ".corrupt"));
        writeRaw(path, c.content);
        DebugLogCapture log;
        auto file = open();
        EXPECT_TRUE(file->isLoaded());
        EXPECT_TRUE(file->keys().empty());
        EXPECT_EQ(fileText(path + ".corrupt"), c.content);
        EXPECT_TRUE(log.contains("[storage] "));
        file->setString("hv.a", "fresh").ignore();
        settle();
        EXPECT_EQ(fileText(path), R"({"hv.a":"fresh"})");
        QFile::remove(QString::fromStdString(path));
    }
}

TEST_F(KeyValueFileTest, KeepsValuesOfEveryJsonKindButOnlyTextsReadAsText) {
    writeRaw(path, R"({"hv.text":"x","hv.number":3,"hv.flag":true,"hv.object":{"a":1}})");
    auto file = open();
    EXPECT_EQ(file->getString("hv.text"), "x");
    for (const char* key : {"hv.number", "hv.flag", "hv.object", "hv.absent"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(file->getString(key), std::nullopt);
    }
    ASSERT_NE(file->get("hv.number"), nullptr);
    EXPECT_EQ(file->get("hv.number")->asInt(), 3);
}

TEST_F(KeyValueFileTest, AFileThatCannotBeReadFailsTheLoadForGood) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));  // a folder where the file should be
    KeyValueFile file(path);
    auto first = file.load();
    settle();
    ASSERT_TRUE(first.hasError());
    EXPECT_FALSE(file.isLoaded());
    EXPECT_EQ(file.load(), first);  // no second attempt
    auto write = file.setString("hv.a", "1");
    EXPECT_TRUE(write.hasError());
}

TEST_F(KeyValueFileTest, AnExitHookWritesUnsavedChangesWithoutTheEventLoop) {
    auto file = open();
    file->setString("hv.window", "saved at exit").ignore();
    AppLifecycle lifecycle;
    auto remove = lifecycle.addExitHook([file] { file->flushSync(); });
    lifecycle.runExitHooks();  // no microtask or worker has run since the change
    EXPECT_EQ(fileText(path), R"({"hv.window":"saved at exit"})");
    EXPECT_FALSE(file->hasUnsavedChanges());
    settle();  // the write that was queued finds nothing newer to write
    EXPECT_EQ(fileText(path), R"({"hv.window":"saved at exit"})");
    remove();
}

}  // namespace
}  // namespace ui
