#include "toolkit/painting/text_font_cache.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>
#include <unordered_map>

#include "toolkit/painting/font_registry.h"

namespace ui::text_internal {

namespace {

constexpr int kProbePixelSize = 1000;

struct Caches {
    std::unordered_map<QString, FontRatios> ratios;
    std::unordered_map<QString, double> advances;
    std::unordered_map<QString, std::array<double, 10>> digits;
    Remover remover;
};

// Cleared whenever the font database changes, since the same families may then pick other files.
Caches& caches() {
    static Caches* c = [] {
        auto* created = new Caches();
        created->remover = FontRegistry::instance().addFontDatabaseListener([created] {
            created->ratios.clear();
            created->advances.clear();
            created->digits.clear();
        });
        return created;
    }();
    return *c;
}

}  // namespace

const FontRatios& fontRatios(const QStringList& families, int weight, bool italic) {
    QString key = families.join(QChar(0x1f));
    key += QChar(0x1f) + QString::number(weight) + (italic ? QStringLiteral("i") : QStringLiteral("n"));
    auto& cache = caches().ratios;
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    QFont font;
    font.setFamilies(families);
    font.setPixelSize(kProbePixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    FontRatios r;
    const QRawFont raw = QRawFont::fromFont(font);
    const QFontMetricsF fm(font);
    const double size = kProbePixelSize;
    if (raw.isValid() && raw.pixelSize() > 0) {
        const double px = raw.pixelSize();
        r.ascent = raw.ascent() / px;
        r.descent = raw.descent() / px;
        r.lineGap = raw.leading() / px;
        r.underlinePosition = raw.underlinePosition() / px;
        r.lineThickness = raw.lineThickness() / px;
    } else {
        r.ascent = fm.ascent() / size;
        r.descent = fm.descent() / size;
        r.lineGap = fm.leading() / size;
        r.underlinePosition = fm.underlinePos() / size;
        r.lineThickness = fm.lineWidth() / size;
    }
    r.strikeOutPosition = fm.strikeOutPos() / size;
    if (!(r.lineThickness > 0)) r.lineThickness = 0.05;
    return cache.emplace(key, r).first->second;
}

// QFont::toString names only the first family; the fallbacks decide where a missing glyph comes from.
static QString fontKey(const QFont& font) {
    return font.toString() + QChar(0x1e) + font.families().join(QChar(0x1f));
}

double textAdvance(const QFont& font, const QString& text) {
    const QString key = fontKey(font) + QChar(0x1d) + text;
    auto& cache = caches().advances;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e9);
    layout.endLayout();
    const double advance = line.isValid() ? line.horizontalAdvance() : 0.0;
    cache.emplace(key, advance);
    return advance;
}

const std::array<double, 10>& digitAdvances(const QFont& font) {
    const QString key = fontKey(font);
    auto& cache = caches().digits;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::array<double, 10> advances{};
    for (int d = 0; d < 10; ++d) advances[d] = textAdvance(font, QString(QChar('0' + d)));
    return cache.emplace(key, advances).first->second;
}

}  // namespace ui::text_internal
