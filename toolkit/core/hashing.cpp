#include "toolkit/core/hashing.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

namespace ui {
namespace {

std::string digest(std::string_view bytes, QCryptographicHash::Algorithm algorithm) {
    const QByteArray raw = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), algorithm);
    return std::string(raw.constData(), static_cast<std::size_t>(raw.size()));
}

std::string toHex(const std::string& raw) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(raw.size() * 2);
    for (const char c : raw) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0f]);
    }
    return out;
}

}  // namespace

std::string sha1Raw(std::string_view bytes) {
    return digest(bytes, QCryptographicHash::Sha1);
}
std::string sha256Raw(std::string_view bytes) {
    return digest(bytes, QCryptographicHash::Sha256);
}
std::string sha1Hex(std::string_view bytes) {
    return toHex(sha1Raw(bytes));
}
std::string sha256Hex(std::string_view bytes) {
    return toHex(sha256Raw(bytes));
}

}  // namespace ui
