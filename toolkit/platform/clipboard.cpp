#include "toolkit/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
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

void FakeClipboard::setText(const std::string& value) {
    if (refuse) throw ClipboardError("clipboard access denied");
    text = value;
}

}  // namespace ui
