// Table exports: cell encoding with the formula guard in both separators, file names, the saved file's
// bytes, and the clipboard's failure.

#include "src/utils/csv.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "src/utils/clipboard.h"
#include "src/utils/share_links.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/clipboard.h"
#include "toolkit/platform/file_save_dialog.h"

namespace hv {
namespace {

TEST(Csv, EncodesCellsForEachSeparator) {
    struct Case {
        const char* name;
        CsvCell cell;
        std::string csv;
        std::string tsv;
    };
    const Case cases[] = {
        {"formula", "=SUM(A1)", "\"\t=SUM(A1)\"", "\"\t=SUM(A1)\""},
        {"negative number", -5, "-5", "-5"},
        {"negative text", "-5", "\"\t-5\"", "\"\t-5\""},
        {"plus, at, tab, carriage return", "@x", "\"\t@x\"", "\"\t@x\""},
        {"leading tab", "\tx", "\"\t\tx\"", "\"\t\tx\""},
        {"leading carriage return", "\rx", "\"\t\rx\"", "\"\t\rx\""},
        {"guarded text keeps its quotes doubled", "+\"a\"", "\"\t+\"\"a\"\"\"", "\"\t+\"\"a\"\"\""},
        {"comma", "a,b", "\"a,b\"", "a,b"},
        {"tab inside", "a\tb", "a\tb", "\"a\tb\""},
        {"quote", "say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"line feed", "a\nb", "\"a\nb\"", "\"a\nb\""},
        {"whole double", 3.0, "3", "3"},
        {"fraction", 2.5, "2.5", "2.5"},
        {"not a number", NAN, "NaN", "NaN"},
        {"infinity", -INFINITY, "-Infinity", "-Infinity"},
        {"absent", std::nullopt, "", ""},
        {"absent optional", std::optional<std::string>(), "", ""},
        {"flag", true, "true", "true"},
        {"plain", "Ana Ruiz", "Ana Ruiz", "Ana Ruiz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(csvField(c.cell), c.csv);
        EXPECT_EQ(buildTsv({c.cell}, {}), c.tsv);
    }
}

TEST(Csv, BuildsRowsWithCrLf) {
    EXPECT_EQ(buildCsv({"Name", "Age"}, {}), "Name,Age");
    EXPECT_EQ(buildCsv({"Name", "Age", "Note"}, {{"Ana", 19, std::nullopt}, {"Bo, Jr.", 21.0, "=1+1"}}),
              "Name,Age,Note\r\nAna,19,\r\n\"Bo, Jr.\",21,\"\t=1+1\"");
    EXPECT_EQ(buildTsv({"Name", "Age"}, {{"Ana", 19}, {"Bo, Jr.", 21}}),
              "Name\tAge\r\nAna\t19\r\nBo, Jr.\t21");
}

TEST(Csv, FileNamesAreSlugs) {
    EXPECT_EQ(csvFileName({"Draft Class", 2026, std::nullopt, "   "}), "draft-class-2026.csv");
    EXPECT_EQ(csvFileName({"Écoles Été"}), "ecoles-ete.csv");
    EXPECT_EQ(csvFileName({"--Salary / History--", "Åsa Öberg"}), "salary-history-asa-oberg.csv");
    EXPECT_EQ(csvFileName({"!!!", std::nullopt}), "export.csv");
    EXPECT_EQ(csvFileName({}), "export.csv");
    EXPECT_EQ(csvFileName({"東京", "Team"}), "team.csv");
}

class SaveDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = ui::FileSaveDialog::install(dialog_); }
    void TearDown() override { ui::FileSaveDialog::install(previous_); }
    std::shared_ptr<ui::FakeFileSaveDialog> dialog_ = std::make_shared<ui::FakeFileSaveDialog>();
    std::shared_ptr<ui::FileSaveDialog> previous_;
    ui::FakeClock clock_;
};

TEST_F(SaveDocumentTest, WritesUtf8WithByteOrderMark) {
    QTemporaryDir dir;
    dialog_->answer = dir.filePath("out.csv").toStdString();
    const std::string text = buildCsv({"Nome", "Città"}, {{"Ève", 3}});
    auto saved = saveDocumentFile({.fileName = "draft-class-2026.csv", .text = text});
    clock_.flushMicrotasks();
    ASSERT_TRUE(saved.hasValue());
    EXPECT_EQ(saved.get(), SaveDocumentOutcome::saved);
    ASSERT_EQ(dialog_->requests.size(), 1u);
    EXPECT_EQ(dialog_->requests[0].mimeType, "text/csv");
    EXPECT_EQ(dialog_->requests[0].extension, "csv");
    QFile file(QString::fromStdString(*dialog_->answer));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "\xEF\xBB\xBF" + text);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

TEST_F(SaveDocumentTest, DismissedDialogWritesNothingAndUnwritablePathFails) {
    auto dismissed = saveDocumentFile({.fileName = "export", .text = "a"});
    clock_.flushMicrotasks();
    EXPECT_EQ(dismissed.get(), SaveDocumentOutcome::dismissed);
    EXPECT_EQ(dialog_->requests[0].extension, std::nullopt);
    saveDocumentFile({.fileName = ".hidden", .text = "a"});
    EXPECT_EQ(dialog_->requests[1].extension, std::nullopt);  // a dot first is no extension

    dialog_->answer = "/nonexistent-folder/x.csv";
    auto failed = saveDocumentFile({.fileName = "x.csv", .text = "a"});
    clock_.flushMicrotasks();
    EXPECT_TRUE(failed.isComplete());
    EXPECT_FALSE(failed.hasValue());
}

TEST_F(SaveDocumentTest, TypeGroupNamesTheExtensionAfterTheLastPoint) {
    struct Case {
        const char* name;
        std::optional<std::string> extension;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {"draft-class-2026.csv", "csv", "CSV"},
        {"salary.history.tsv", "tsv", "TSV"},
        {"export", std::nullopt, std::nullopt},
        {".csv", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        saveDocumentFile({.fileName = c.name, .text = "a"});
        EXPECT_EQ(dialog_->requests.back().extension, c.extension) << c.name;
        EXPECT_EQ(dialog_->requests.back().label, c.label) << c.name;
        EXPECT_EQ(dialog_->requests.back().mimeType, "text/csv") << c.name;
    }
}

TEST_F(SaveDocumentTest, EmptyDocumentIsJustTheByteOrderMark) {
    QTemporaryDir dir;
    dialog_->answer = dir.filePath("empty.csv").toStdString();
    auto saved = saveDocumentFile({.fileName = "empty.csv", .text = ""});
    clock_.flushMicrotasks();
    ASSERT_TRUE(saved.hasValue());
    QFile file(QString::fromStdString(*dialog_->answer));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "\xEF\xBB\xBF");
}

// A write that fails midway (here: the process may not write files larger than 1 KiB) reports the
// failure and leaves the file that was at the path as it was, never a truncated one.
TEST_F(SaveDocumentTest, FailureMidwayKeepsTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("roster.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous export");
    }
    dialog_->answer = path.toStdString();
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto failed = saveDocumentFile({.fileName = "roster.csv", .text = std::string(64 * 1024, 'x')});
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    clock_.flushMicrotasks();
    ASSERT_TRUE(failed.isComplete());
    EXPECT_FALSE(failed.hasValue());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "previous export");
}

// The exports save through the platform in use: an installed platform receives the document and its
// outcome is the caller's, and the file selector is back once it is uninstalled.
TEST_F(SaveDocumentTest, SavesThroughTheInstalledPlatform) {
    struct Recording final : SaveDocumentPlatform {
        ui::Future<SaveDocumentOutcome> save(const SavedDocument& document) override {
            names.push_back(document.fileName);
            return ui::Future<SaveDocumentOutcome>::value(SaveDocumentOutcome::dismissed);
        }
        std::vector<std::string> names;
    };
    auto recording = std::make_shared<Recording>();
    auto previous = SaveDocumentPlatform::install(recording);
    auto outcome = saveDocumentFile({.fileName = "prospects.csv", .text = "a"});
    SaveDocumentPlatform::install(previous);
    clock_.flushMicrotasks();
    EXPECT_EQ(outcome.get(), SaveDocumentOutcome::dismissed);
    EXPECT_EQ(recording->names, std::vector<std::string>{"prospects.csv"});
    EXPECT_TRUE(dialog_->requests.empty());

    saveDocumentFile({.fileName = "prospects.csv", .text = "a"});
    EXPECT_EQ(dialog_->requests.size(), 1u);
}

TEST(CopyTextToClipboard, RefusalBecomesATranslatedFailure) {
    ui::FakeClock clock;
    auto fake = std::make_shared<ui::FakeClipboard>();
    auto previous = ui::Clipboard::install(fake);
    auto copied = copyTextToClipboard("a\tb");
    EXPECT_TRUE(copied.hasValue());
    EXPECT_EQ(fake->text, "a\tb");
    fake->refuse = true;
    auto refused = copyTextToClipboard("x");
    clock.flushMicrotasks();
    ASSERT_TRUE(refused.isComplete());
    EXPECT_FALSE(refused.hasValue());
    try {
        refused.get();
        FAIL();
    } catch (const ClipboardUnavailableException& e) {
        EXPECT_STRNE(e.what(), "");
    }
    ui::Clipboard::install(previous);
}

TEST(ShareLinks, BaseAddressLosesTrailingSlashes) {
    EXPECT_EQ(withoutTrailingSlashes("https://hoopvale.com///"), "https://hoopvale.com");
    EXPECT_EQ(withoutTrailingSlashes("https://hoopvale.com/game"), "https://hoopvale.com/game");
    EXPECT_EQ(withoutTrailingSlashes("///"), "");
    EXPECT_EQ(shareLinkBase().back() == '/', false);
}

}  // namespace
}  // namespace hv
