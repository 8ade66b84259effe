#include "toolkit/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QByteArrayView>
#include <QImage>
#include <QMimeData>
#include <QString>

namespace ui {

namespace {
std::shared_ptr<Clipboard>& installed() {
    static std::shared_ptr<Clipboard> clipboard;
    return clipboard;
}

QClipboard& systemClipboard() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw ClipboardError("no clipboard: the process has no GUI application");
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) throw ClipboardError("no clipboard");
    return *clipboard;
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
    systemClipboard().setText(QString::fromStdString(text));
}

void QtClipboard::setImage(const std::vector<std::uint8_t>& bytes) {
    QClipboard& clipboard = systemClipboard();
    const QImage image = QImage::fromData(
        QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    if (image.isNull()) throw ClipboardError("the image could not be decoded");
    clipboard.setImage(image);
}

std::optional<std::string> QtClipboard::readText() const {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return std::nullopt;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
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
    image.reset();
}

void FakeClipboard::setImage(const std::vector<std::uint8_t>& bytes) {
    if (refuse) throw ClipboardError("clipboard access denied");
    if (bytes.empty()) throw ClipboardError("the image could not be decoded");
    image = bytes;
    text.reset();
}

}  // namespace ui
