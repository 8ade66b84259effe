#include "toolkit/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace ui {

namespace {
std::shared_ptr<Clipboard>& installed() {
    static std::shared_ptr<Clipboard> clipboard;
    return clipboard;
}
}  // namespace

Clipboard& Clipboard::instance() {
    if (!installed()) installed() = std::make_shared<QtClipboard>();
    return *installed();
}

std::shared_ptr<Clipboard> Clipboard::install(std::shared_ptr<Clipboard> clipboard) {
    return std::exchange(installed(), std::move(clipboard));
}

void QtClipboard::setText(const std::string& text) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw ClipboardError("no clipboard: the process has no GUI application");
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) throw ClipboardError("no clipboard");
    clipboard->setText(QString::fromStdString(text));
}

std::optional<std::string> QtClipboard::readText() const {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw ClipboardError("no clipboard: the process has no GUI application");
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) throw ClipboardError("no clipboard");
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text().toStdString();  // text/plain only, never the HTML form
}

std::optional<std::string> FakeClipboard::readText() const {
    if (refuse) throw ClipboardError("clipboard access denied");
    return text;
}

void FakeClipboard::setText(const std::string& value) {
    if (refuse) throw ClipboardError("clipboard access denied");
    text = value;
}

}  // namespace ui
