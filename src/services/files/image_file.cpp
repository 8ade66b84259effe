#include "src/services/files/image_file.h"

#include <QRegularExpression>
#include <QString>

#include "toolkit/core/base64.h"

namespace hv {

namespace {

const QRegularExpression& base64DataUriHead() {
    static const QRegularExpression pattern(QStringLiteral("^data:[^,]*;base64,"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& lastExtension() {
    static const QRegularExpression pattern(QStringLiteral("\\.[^./\\\\]*$"));
    return pattern;
}

bool isRecognisedImage(const std::string& bytes) {
    auto startsWith = [&bytes](std::string_view magic) { return bytes.compare(0, magic.size(), magic) == 0; };
    if (startsWith("\x89PNG\r\n\x1A\n")) return true;
    if (startsWith("\xFF\xD8\xFF")) return true;
    if (startsWith("GIF87a") || startsWith("GIF89a")) return true;
    if (bytes.size() >= 12 && startsWith("RIFF") && bytes.compare(8, 4, "WEBP") == 0) return true;
    return startsWith("BM");
}

}  // namespace

bool isImageDataUri(std::string_view text) {
    const QString value = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QRegularExpressionMatch head = base64DataUriHead().match(value);
    if (!head.hasMatch()) return false;
    const std::string data = value.mid(head.capturedEnd(), 24).toStdString();
    try {
        return isRecognisedImage(ui::base64Decode(data));
    } catch (const std::exception&) {
        return false;
    }
}

std::string uploadFileName(std::string_view fileName, std::string_view mimeType) {
    QString base = QString::fromUtf8(fileName.data(), qsizetype(fileName.size()));
    base.remove(lastExtension());
    if (base.isEmpty()) base = QStringLiteral("image");
    std::string extension;
    if (mimeType == "image/jpeg") {
        extension = ".jpg";
    } else if (mimeType == "image/png") {
        extension = ".png";
    } else if (mimeType == "image/gif") {
        extension = ".gif";
    } else if (mimeType == "image/webp") {
        extension = ".webp";
    }
    return base.toStdString() + extension;
}

}  // namespace hv
