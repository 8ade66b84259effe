#include "src/utils/csv.h"

#include <QSaveFile>
#include <QString>
#include <stdexcept>
#include <utility>

#include "src/utils/unicode/unicode_normalization.h"
#include "toolkit/core/json.h"
#include "toolkit/core/script_text.h"
#include "toolkit/platform/file_save_dialog.h"

namespace hv {

namespace {

bool startsLikeAFormula(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
            return true;
        default:
            return false;
    }
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string encodeCell(const CsvCell& cell, char separator) {
    const std::string text = cell.text();
    if (!cell.isNumber() && startsLikeAFormula(text)) return quoted("\t" + text);
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos) return quoted(text);
    return text;
}

std::string buildRows(const CsvRow& header, const std::vector<CsvRow>& rows, char separator) {
    std::string out;
    const auto appendRow = [&](const CsvRow& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += separator;
            out += encodeCell(row[i], separator);
        }
    };
    appendRow(header);
    for (const CsvRow& row : rows) {
        out += "\r\n";
        appendRow(row);
    }
    return out;
}

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// NFD, combining diacritics (U+0300..U+036F) removed, runs of other characters as "-", no dashes at the
// edges.
std::string slug(std::string_view text) {
    const std::string decomposed = normalizeNfd(text);
    std::string out;
    bool pendingDash = false;
    for (std::size_t i = 0; i < decomposed.size();) {
        const ui::Utf8CodePoint cp = ui::readUtf8CodePoint(decomposed, i);
        i += cp.length;
        if (cp.value >= 0x300 && cp.value <= 0x36F) continue;
        if (cp.value < 0x80 && isAsciiAlphanumeric(static_cast<char>(cp.value))) {
            if (pendingDash && !out.empty()) out += '-';
            pendingDash = false;
            out += static_cast<char>(cp.value);
        } else {
            pendingDash = true;
        }
    }
    return out;
}

}  // namespace

bool CsvCell::isNumber() const {
    return std::holds_alternative<double>(value_) || std::holds_alternative<std::int64_t>(value_);
}

std::string CsvCell::text() const {
    if (const auto* number = std::get_if<double>(&value_)) return ui::jsNumberToString(*number);
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) return std::to_string(*integer);
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag ? "true" : "false";
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    return "";
}

std::string csvField(const CsvCell& cell) {
    return encodeCell(cell, ',');
}

std::string buildCsv(const CsvRow& header, const std::vector<CsvRow>& rows) {
    return buildRows(header, rows, ',');
}

std::string buildTsv(const CsvRow& header, const std::vector<CsvRow>& rows) {
    return buildRows(header, rows, '\t');
}

std::string csvFileName(const std::vector<CsvCell>& parts) {
    std::string name;
    for (const CsvCell& part : parts) {
        if (part.isAbsent()) continue;
        const std::string text = part.text();
        if (ui::trimScriptWhiteSpace(text).empty()) continue;
        const std::string piece = slug(text);
        if (piece.empty()) continue;
        if (!name.empty()) name += '-';
        name += piece;
    }
    if (name.empty()) name = "export";
    return ui::asciiLower(name) + ".csv";
}

namespace {

std::shared_ptr<SaveDocumentPlatform>& installedPlatform() {
    static std::shared_ptr<SaveDocumentPlatform> platform;
    return platform;
}

}  // namespace

SaveDocumentPlatform& SaveDocumentPlatform::instance() {
    static FileSelectorSaveDocumentPlatform fileSelector;
    if (const auto& installed = installedPlatform()) return *installed;
    return fileSelector;
}

std::shared_ptr<SaveDocumentPlatform> SaveDocumentPlatform::install(std::shared_ptr<SaveDocumentPlatform> platform) {
    return std::exchange(installedPlatform(), std::move(platform));
}

ui::Future<SaveDocumentOutcome> saveDocumentFile(const SavedDocument& document) {
    return SaveDocumentPlatform::instance().save(document);
}

ui::Future<SaveDocumentOutcome> FileSelectorSaveDocumentPlatform::save(const SavedDocument& document) {
    ui::FileSaveRequest request{.suggestedName = document.fileName, .mimeType = "text/csv"};
    // The part after the last point, unless that point starts the name.
    if (const auto dot = document.fileName.rfind('.'); dot != std::string::npos && dot > 0) {
        request.extension = document.fileName.substr(dot + 1);
        request.label = ui::asciiUpper(*request.extension);
    }
    const std::optional<std::string> path = ui::FileSaveDialog::instance().askPath(request);
    if (!path) return ui::Future<SaveDocumentOutcome>::value(SaveDocumentOutcome::dismissed);
    QSaveFile file(QString::fromStdString(*path));
    const std::string bytes = "\xEF\xBB\xBF" + document.text;
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        return ui::Future<SaveDocumentOutcome>::error(
            std::runtime_error("could not save " + *path + ": " + file.errorString().toStdString()));
    }
    return ui::Future<SaveDocumentOutcome>::value(SaveDocumentOutcome::saved);
}

}  // namespace hv
