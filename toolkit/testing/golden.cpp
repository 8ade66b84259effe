#include "toolkit/testing/golden.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace ui {

namespace {

QString sourceDirectory() {
    const QByteArray fromEnv = qgetenv("HV_SOURCE_DIR");
    if (!fromEnv.isEmpty()) return QString::fromLocal8Bit(fromEnv);
    return QStringLiteral(HV_TESTING_SOURCE_DIR);
}

bool updateRequested() {
    return qgetenv("HV_UPDATE_GOLDENS") == "1";
}

QImage diffImage(const QImage& actual, const QImage& expected, int tolerance) {
    const int w = std::max(actual.width(), expected.width());
    const int h = std::max(actual.height(), expected.height());
    QImage out(w, h, QImage::Format_ARGB32);
    out.fill(QColor(255, 0, 255));  // outside one of the images
    for (int y = 0; y < std::min(actual.height(), expected.height()); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < std::min(actual.width(), expected.width()); ++x) {
            const int d =
                std::max({std::abs(qAlpha(a[x]) - qAlpha(e[x])), std::abs(qRed(a[x]) - qRed(e[x])),
                          std::abs(qGreen(a[x]) - qGreen(e[x])), std::abs(qBlue(a[x]) - qBlue(e[x]))});
            if (d > tolerance) {
                o[x] = qRgb(255, 0, 0);
            } else {
                const int g = 128 + qGray(e[x]) / 2;
                o[x] = qRgb(g, g, g);
            }
        }
    }
    return out;
}

}  // namespace

double ImageDifference::differingFraction() const {
    return totalPixels == 0 ? (sameSize ? 0.0 : 1.0) : static_cast<double>(differingPixels) / totalPixels;
}

ImageDifference compareImages(const QImage& actualIn, const QImage& expectedIn, int channelTolerance) {
    ImageDifference result;
    const QImage actual = actualIn.convertToFormat(QImage::Format_ARGB32);
    const QImage expected = expectedIn.convertToFormat(QImage::Format_ARGB32);
    result.sameSize = actual.size() == expected.size();
    if (!result.sameSize) return result;
    result.totalPixels = static_cast<long>(actual.width()) * actual.height();
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int d =
                std::max({std::abs(qAlpha(a[x]) - qAlpha(e[x])), std::abs(qRed(a[x]) - qRed(e[x])),
                          std::abs(qGreen(a[x]) - qGreen(e[x])), std::abs(qBlue(a[x]) - qBlue(e[x]))});
            result.maxChannelDifference = std::max(result.maxChannelDifference, d);
            if (d > channelTolerance) ++result.differingPixels;
        }
    }
    return result;
}

std::string goldenPath(const std::string& name) {
    return QDir(sourceDirectory())
        .filePath(QStringLiteral("tests/golden/") + QString::fromStdString(name))
        .toStdString();
}

GoldenResult compareWithGolden(const QImage& image, const std::string& name, GoldenTolerance tolerance) {
    GoldenResult result;
    const QString path = QString::fromStdString(goldenPath(name));
    if (updateRequested()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path, "PNG")) {
            result.message = "Could not write the golden " + path.toStdString();
            return result;
        }
        result.matched = true;
        result.updated = true;
        result.message = "Updated the golden " + path.toStdString();
        return result;
    }
    QImage expected;
    if (!QFileInfo::exists(path) || !expected.load(path)) {
        result.message = "The golden " + path.toStdString() +
                         " is missing or unreadable; run the test with HV_UPDATE_GOLDENS=1 to create it";
        return result;
    }
    result.difference = compareImages(image, expected, tolerance.channelTolerance);
    result.matched =
        result.difference.sameSize && result.difference.differingFraction() <= tolerance.maxDifferingFraction;
    if (result.matched) return result;

    std::ostringstream message;
    message << "The image differs from the golden " << path.toStdString() << ": ";
    if (!result.difference.sameSize) {
        message << "size " << image.width() << "x" << image.height() << " instead of " << expected.width()
                << "x" << expected.height();
    } else {
        message << result.difference.differingPixels << " pixels ("
                << result.difference.differingFraction() * 100.0 << "%) differ by more than "
                << tolerance.channelTolerance << ", at most " << result.difference.maxChannelDifference;
    }
    // Keep the evidence beside the build for a look.
    QDir().mkpath(QStringLiteral("golden-failures"));
    const QString base = QStringLiteral("golden-failures/") + QString::fromStdString(name).replace('/', '_');
    const QString actualPath = QDir().absoluteFilePath(base + QStringLiteral(".actual.png"));
    const QString diffPath = QDir().absoluteFilePath(base + QStringLiteral(".diff.png"));
    image.save(actualPath, "PNG");
    diffImage(image.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32),
              tolerance.channelTolerance)
        .save(diffPath, "PNG");
    message << "; wrote " << actualPath.toStdString() << " and " << diffPath.toStdString();
    result.message = message.str();
    return result;
}

}  // namespace ui
