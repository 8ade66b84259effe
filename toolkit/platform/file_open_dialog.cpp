#include "toolkit/platform/file_open_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace ui {

namespace {
std::shared_ptr<FileOpenDialog>& installed() {
    static std::shared_ptr<FileOpenDialog> dialog;
    return dialog;
}
}  // namespace

FileOpenDialog& FileOpenDialog::instance() {
    if (!installed()) installed() = std::make_shared<QtFileOpenDialog>();
    return *installed();
}

std::shared_ptr<FileOpenDialog> FileOpenDialog::install(std::shared_ptr<FileOpenDialog> dialog) {
    return std::exchange(installed(), std::move(dialog));
}

std::vector<std::string> fileDialogNameFilters(const std::vector<FileTypeGroup>& groups) {
    std::vector<std::string> filters;
    for (const FileTypeGroup& group : groups) {
        if (group.extensions.empty()) continue;
        std::string patterns;
        for (const std::string& extension : group.extensions) {
            if (!patterns.empty()) patterns += ' ';
            patterns += "*." + extension;
        }
        filters.push_back(group.label.empty() ? patterns : group.label + " (" + patterns + ")");
    }
    return filters;
}

std::vector<std::string> QtFileOpenDialog::askPaths(const FileOpenRequest& request) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return {};
    QFileDialog dialog(nullptr, QString::fromStdString(request.title),
                       QString::fromStdString(request.initialDirectory));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QStringList filters;
    for (const std::string& filter : fileDialogNameFilters(request.typeGroups)) {
        filters << QString::fromStdString(filter);
    }
    QStringList mimeTypes;
    for (const FileTypeGroup& group : request.typeGroups) {
        if (!group.extensions.empty()) continue;
        for (const std::string& type : group.mimeTypes) mimeTypes << QString::fromStdString(type);
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    } else if (!mimeTypes.isEmpty()) {
        dialog.setMimeTypeFilters(mimeTypes);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    std::vector<std::string> paths;
    for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdString());
    if (!request.allowMultiple && paths.size() > 1) paths.resize(1);
    return paths;
}

std::vector<std::string> FakeFileOpenDialog::askPaths(const FileOpenRequest& request) {
    requests.push_back(request);
    std::vector<std::string> paths = answer;
    if (!request.allowMultiple && paths.size() > 1) paths.resize(1);
    return paths;
}

}  // namespace ui
