// Writes the newspaper masthead picture (assets/newspaper/the-klaxo-masthead.webp): "THE" in the first
// 171 of 724 columns and "KLAXO" in the rest, ink on a transparent background, in the bundled Playfair
// Display Black.
//
//   cmake --build build/dev --target make_masthead && build/dev/tools/masthead/make_masthead assets
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>

namespace {

constexpr int kWidth = 724;
constexpr int kHeight = 142;
constexpr int kSplit = 171;

// Draws `text` as large as fits in the rectangle (with a margin), centred.
void drawFitted(QPainter& p, const QString& family, const QString& text, const QRectF& box) {
    QFont font(family);
    font.setWeight(QFont::Black);
    font.setPixelSize(200);
    QFontMetricsF m(font);
    const QRectF bounds = m.tightBoundingRect(text);
    const double scale = std::min((box.width() - 12) / bounds.width(), (box.height() - 20) / bounds.height());
    font.setPixelSize(int(200 * scale));
    p.setFont(font);
    QFontMetricsF fitted(font);
    const QRectF tight = fitted.tightBoundingRect(text);
    const QPointF origin(box.center().x() - tight.center().x(), box.center().y() - tight.center().y());
    p.drawText(origin, text);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_masthead <assets folder>\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    const int id = QFontDatabase::addApplicationFont(assets.filePath("fonts/PlayfairDisplay_900Black.ttf"));
    if (id < 0) {
        std::fprintf(stderr, "Playfair Display Black not found under %s/fonts\n", argv[1]);
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0x22, 0x21, 0x1E));
    drawFitted(p, family, "THE", QRectF(0, 0, kSplit, kHeight));
    drawFitted(p, family, "KLAXO", QRectF(kSplit, 0, kWidth - kSplit, kHeight));
    p.end();
    const QString out = assets.filePath("newspaper/the-klaxo-masthead.webp");
    QImageWriter writer(out, "webp");
    writer.setQuality(100);
    if (!writer.write(image)) {
        std::fprintf(stderr, "could not write %s: %s\n", qPrintable(out), qPrintable(writer.errorString()));
        return 1;
    }
    std::printf("wrote %s\n", qPrintable(out));
    return 0;
}
