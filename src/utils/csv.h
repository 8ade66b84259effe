#pragma once
// Table exports: comma-separated text for files and tab-separated text for the clipboard, ready for a
// spreadsheet. Cells that a spreadsheet would run as a formula (starting with =, +, -, @, a tab or a
// carriage return) are written after a tab inside quotes, in both forms; rows end in CR LF. File names
// are slugs of their parts. Saved files are UTF-8 with a byte-order mark.
//
//   std::string csv = buildCsv({"Name", "Age"}, {{"Ana Ruiz", 19}, {"=SUM(A1)", std::nullopt}});
//   co_await saveDocumentFile({.fileName = csvFileName({"Draft Class", 2026}), .text = csv});

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "toolkit/core/future.h"

namespace hv {

// A cell: absent, a number (printed as a browser script prints it), a truth value or a text.
class CsvCell {
public:
    CsvCell() = default;
    CsvCell(std::nullopt_t) {}                                          // NOLINT
    CsvCell(double number) : value_(number) {}                          // NOLINT
    CsvCell(int number) : value_(static_cast<std::int64_t>(number)) {}  // NOLINT
    CsvCell(std::int64_t number) : value_(number) {}                    // NOLINT
    CsvCell(bool flag) : value_(flag) {}                                // NOLINT
    CsvCell(std::string text) : value_(std::move(text)) {}              // NOLINT
    CsvCell(std::string_view text) : value_(std::string(text)) {}       // NOLINT
    CsvCell(const char* text) : value_(std::string(text)) {}            // NOLINT
    template <class T>
    CsvCell(const std::optional<T>& value) {  // NOLINT
        if (value) *this = CsvCell(*value);
    }

    bool isAbsent() const { return std::holds_alternative<std::monostate>(value_); }
    bool isNumber() const;
    // The cell's text before encoding ("" for an absent cell).
    std::string text() const;

private:
    std::variant<std::monostate, double, std::int64_t, bool, std::string> value_;
};

using CsvRow = std::vector<CsvCell>;

// One cell encoded for comma-separated text.
std::string csvField(const CsvCell& cell);
// The header row and the data rows, cells joined by "," and rows by "\r\n" (no line break at the end).
std::string buildCsv(const CsvRow& header, const std::vector<CsvRow>& rows);
// The same with tabs.
std::string buildTsv(const CsvRow& header, const std::vector<CsvRow>& rows);

// The present, non-blank parts as slugs (accents dropped, other runs of non-alphanumerics as "-"),
// joined by "-", lower-cased, with ".csv"; "export.csv" when nothing usable is left.
std::string csvFileName(const std::vector<CsvCell>& parts);

// A document to save: its suggested file name and its text.
struct SavedDocument {
    std::string fileName;
    std::string text;
};

enum class SaveDocumentOutcome { saved, dismissed };

// Where documents are saved. The process-wide platform is FileSelectorSaveDocumentPlatform unless a
// test installs its own.
class SaveDocumentPlatform {
public:
    virtual ~SaveDocumentPlatform() = default;
    virtual ui::Future<SaveDocumentOutcome> save(const SavedDocument& document) = 0;

    static SaveDocumentPlatform& instance();
    // Installs `platform` until the returned previous one is installed again (null: the file selector).
    static std::shared_ptr<SaveDocumentPlatform> install(std::shared_ptr<SaveDocumentPlatform> platform);
};

// Asks the platform's save dialog where to put the document (type group "text/csv", labelled with the
// upper-cased extension) and writes it atomically as UTF-8 beginning with the byte-order mark. A
// dismissed dialog is `dismissed`, not a failure; a file that cannot be written fails the future with
// std::runtime_error (the file that was at the path stays as it was).
class FileSelectorSaveDocumentPlatform final : public SaveDocumentPlatform {
public:
    ui::Future<SaveDocumentOutcome> save(const SavedDocument& document) override;
};

// Saves through the platform in use.
ui::Future<SaveDocumentOutcome> saveDocumentFile(const SavedDocument& document);

}  // namespace hv
