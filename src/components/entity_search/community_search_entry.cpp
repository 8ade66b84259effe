#include "src/components/entity_search/community_search_entry.h"

#include <QString>

#include <algorithm>

#include "src/i18n/translate.h"

namespace hv {

namespace {

bool isCased(QChar c) {
    return c.isLower() || c.isUpper() || c.isTitleCase();
}

bool isCaseIgnorable(QChar c) {
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    const char16_t u = c.unicode();
    return u == u'\'' || u == u'.' || u == u':' || u == u'\u00B7' || u == u'\u2019' || u == u'\u00AD';
}

}  // namespace

std::string foldSearchTerms(std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        std::string out(text);
        std::transform(out.begin(), out.end(), out.begin(), [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
        return out;
    }
    const QString source = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QString out;
    out.reserve(source.size());
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c.unicode() != u'\u03A3') {
            // Full mappings (such as a capital I with dot above becoming i and a combining dot).
            out += (c.isHighSurrogate() && i + 1 < source.size()) ? source.mid(i++, 2).toLower() : QString(c).toLower();
            continue;
        }
        qsizetype before = i - 1;
        while (before >= 0 && isCaseIgnorable(source[before])) --before;
        qsizetype after = i + 1;
        while (after < source.size() && isCaseIgnorable(source[after])) ++after;
        const bool finalPosition = before >= 0 && isCased(source[before]) && !(after < source.size() && isCased(source[after]));
        out += finalPosition ? QChar(u'\u03C2') : QChar(u'\u03C3');
    }
    return out.toStdString();
}

std::string searchCountryName(std::string_view code) {
    // Country names come from the localisation's country table; without a name the code stands.
    return QString::fromUtf8(code.data(), qsizetype(code.size())).toUpper().toStdString();
}

CommunitySearchEntry makeCommunitySearchEntry(GlobalSearchKind kind, const std::vector<std::string>& terms,
                                              std::string id, std::string title, std::string subtitle,
                                              std::optional<std::string> countryId,
                                              std::optional<std::string> scheduledAt) {
    std::string joined;
    for (const auto& term : terms) {
        if (!joined.empty()) joined += ' ';
        joined += term;
    }
    GlobalSearchResult result;
    result.kind = kind;
    result.id = std::move(id);
    result.title = std::move(title);
    result.subtitle = std::move(subtitle);
    result.scheduledAt = std::move(scheduledAt);
    result.countryId = std::move(countryId);
    return CommunitySearchEntry{std::move(result), foldSearchTerms(joined)};
}

CommunitySearchEntry contestCountryEntry(const std::string& code, const std::string& name, std::int64_t points,
                                         std::int64_t rank) {
    const std::string title = searchCountryName(code);
    const std::string subtitle = translate("plurals.hvBestCountryRankingPoints",
                                           {{"count", std::to_string(points)}, {"rank", std::to_string(rank)}});
    return makeCommunitySearchEntry(GlobalSearchKind::hvBest,
                                    {title, name, code, std::to_string(rank), std::to_string(points)},
                                    "hvbest-country-" + code, title, subtitle, code);
}

}  // namespace hv
