#include "toolkit/platform/file_save_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QString>

namespace ui {

namespace {
std::shared_ptr<FileSaveDialog>& installed() {
    static std::shared_ptr<FileSaveDialog> dialog;
    return dialog;
}
}  // namespace

FileSaveDialog& FileSaveDialog::instance() {
    if (!installed()) installed() = std::make_shared<QtFileSaveDialog>();
    return *installed();
}

std::shared_ptr<FileSaveDialog> FileSaveDialog::install(std::shared_ptr<FileSaveDialog> dialog) {
    return std::exchange(installed(), std::move(dialog));
}

std::optional<std::string> QtFileSaveDialog::askPath(const FileSaveRequest& request) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return std::nullopt;
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(request.suggestedName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (request.label && request.extension) {
        dialog.setNameFilter(QString::fromStdString(*request.label + " (*." + *request.extension + ")"));
    } else {
        dialog.setMimeTypeFilters({QString::fromStdString(request.mimeType)});
    }
    if (request.extension) dialog.setDefaultSuffix(QString::fromStdString(*request.extension));
    dialog.selectFile(QString::fromStdString(request.suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> FakeFileSaveDialog::askPath(const FileSaveRequest& request) {
    requests.push_back(request);
    return answer;
}

}  // namespace ui
