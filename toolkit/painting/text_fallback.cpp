#include "toolkit/painting/text_fallback.h"

#include <unicode/uchar.h>

#include <QFont>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <unordered_map>

#include "toolkit/painting/font_registry.h"

namespace ui::text_internal {

namespace {

constexpr char32_t kVariationText = 0xFE0E;
constexpr char32_t kVariationEmoji = 0xFE0F;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kKeycap = 0x20E3;

struct CoverageCache {
    std::unordered_map<QString, QRawFont> fonts;
    std::unordered_map<QString, std::unordered_map<char32_t, bool>> byFamily;
    std::unordered_map<QString, std::unordered_map<char32_t, bool>> byList;
    Remover remover;
};

// Cleared whenever the font database changes, since a family may then stand for other files.
CoverageCache& coverage() {
    static CoverageCache* cache = [] {
        auto* created = new CoverageCache();
        created->remover = FontRegistry::instance().addFontDatabaseListener([created] {
            created->fonts.clear();
            created->byFamily.clear();
            created->byList.clear();
        });
        return created;
    }();
    return *cache;
}

bool has(char32_t c, UProperty property) {
    return u_hasBinaryProperty(UChar32(c), property) != 0;
}

bool isEmojiCluster(const std::vector<char32_t>& cps) {
    const char32_t first = cps.front();
    bool emojiSelector = false;
    bool modifierOrJoiner = false;
    bool keycap = false;
    for (size_t i = 1; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (c == kVariationText) return false;  // text presentation asked for
        if (c == kVariationEmoji) emojiSelector = true;
        if (c == kKeycap) keycap = true;
        if (c == kZeroWidthJoiner || has(c, UCHAR_EMOJI_MODIFIER)) modifierOrJoiner = true;
    }
    if (has(first, UCHAR_REGIONAL_INDICATOR)) return true;
    const bool keycapBase = first == u'#' || first == u'*' || (first >= u'0' && first <= u'9');
    if (keycapBase) return keycap;  // a digit is only an emoji as a keycap
    if (emojiSelector) return has(first, UCHAR_EMOJI);
    if (has(first, UCHAR_EMOJI_PRESENTATION)) return true;
    return modifierOrJoiner && has(first, UCHAR_EXTENDED_PICTOGRAPHIC);
}

}  // namespace

bool familyHasCharacter(const QString& family, char32_t codePoint) {
    auto& cache = coverage();
    auto& known = cache.byFamily[family];
    if (auto it = known.find(codePoint); it != known.end()) return it->second;
    auto fontIt = cache.fonts.find(family);
    if (fontIt == cache.fonts.end()) {
        QFont font;
        font.setFamilies({family});
        font.setPixelSize(16);
        font.setStyleStrategy(QFont::NoFontMerging);
        fontIt = cache.fonts.emplace(family, QRawFont::fromFont(font)).first;
    }
    const QRawFont& raw = fontIt->second;
    // QRawFont::fromFont gives the closest font Qt has when the family is unknown; only the family asked
    // for counts.
    const bool result = raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) == 0 &&
                        raw.supportsCharacter(uint(codePoint));
    known.emplace(codePoint, result);
    return result;
}

FamiliesCoverage::FamiliesCoverage(const QStringList& families)
    : families_(families), known_(&coverage().byList[families.join(QChar(0x1f))]) {}

bool FamiliesCoverage::covers(char32_t codePoint) {
    auto& known = *known_;
    if (auto it = known.find(codePoint); it != known.end()) return it->second;
    bool result = false;
    for (const QString& family : families_) {
        if (familyHasCharacter(family, codePoint)) {
            result = true;
            break;
        }
    }
    // familyHasCharacter never clears the caches, so `known` is still valid here.
    known.emplace(codePoint, result);
    return result;
}

bool isInvisibleCharacter(char32_t codePoint) {
    switch (u_charType(UChar32(codePoint))) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            return false;
    }
}

std::vector<std::pair<int, int>> emojiRanges(const QString& text, const QString& emojiFamily) {
    std::vector<std::pair<int, int>> ranges;
    if (emojiFamily.isEmpty()) return ranges;
    // Every emoji sequence holds a character from U+00A9 up.
    bool candidate = false;
    for (QChar c : text) {
        if (c.unicode() >= 0xA9) {
            candidate = true;
            break;
        }
    }
    if (!candidate) return ranges;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int start = 0;
    std::vector<char32_t> cps;
    for (int end = graphemes.toNextBoundary(); end > 0; start = end, end = graphemes.toNextBoundary()) {
        cps.clear();
        for (int i = start; i < end; ++i) {
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < end && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            cps.push_back(c);
        }
        if (cps.empty() || (cps.size() == 1 && cps.front() < 0xA9)) continue;
        if (!isEmojiCluster(cps) || !familyHasCharacter(emojiFamily, cps.front())) continue;
        if (!ranges.empty() && ranges.back().second == start) {
            ranges.back().second = end;
        } else {
            ranges.emplace_back(start, end);
        }
    }
    return ranges;
}

bool isCjkCharacter(char32_t c) {
    if ((c >= 0x2E80 && c <= 0x2FDF) ||  // radicals
        (c >= 0x3000 && c <= 0x33FF) ||  // CJK punctuation, kana, Bopomofo, Hangul compatibility, enclosed
        (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
        (c >= 0xFF00 && c <= 0xFFEF)) {  // half-width and full-width forms
        return true;
    }
    switch (QChar::script(c)) {
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Hangul:
        case QChar::Script_Bopomofo:
            return true;
        default:
            return false;
    }
}

std::vector<FontRange> fontRanges(const QString& text, const QString& emojiFamily, bool cjk) {
    std::vector<FontRange> out;
    const auto emoji = emojiRanges(text, emojiFamily);
    size_t next = 0;
    for (int i = 0; i < text.size();) {
        if (next < emoji.size() && emoji[next].first == i) {
            out.push_back({emoji[next].first, emoji[next].second, true});
            i = emoji[next].second;
            ++next;
            continue;
        }
        const QChar c = text[i];
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const int units = pair ? 2 : 1;
        if (cjk && c.unicode() >= 0x2E80 &&
            isCjkCharacter(pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode())) {
            if (!out.empty() && !out.back().emoji && out.back().end == i) {
                out.back().end = i + units;
            } else {
                out.push_back({i, i + units, false});
            }
        }
        i += units;
    }
    return out;
}

}  // namespace ui::text_internal
