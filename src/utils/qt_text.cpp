#include "src/utils/qt_text.h"

#include <QString>

namespace hv {

namespace {
bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}
QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

std::string qtCanonicalDecomposition(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    return toQt(text).normalized(QString::NormalizationForm_D).toStdString();
}

std::string qtUpperCase(std::string_view text) {
    return toQt(text).toUpper().toStdString();
}

}  // namespace hv
