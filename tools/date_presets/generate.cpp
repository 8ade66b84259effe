// Writes src/components/common/date_preset_rows.g.cpp: the date preset rows of every formatting locale
// except English and Italian (written by hand), from the CLDR data of the system's ICU. See README.md.
//
//   g++ -std=c++20 -O1 tools/date_presets/generate.cpp $(pkg-config --cflags --libs icu-i18n icu-uc) \
//       -o /tmp/generate_date_presets && /tmp/generate_date_presets > src/components/common/date_preset_rows.g.cpp

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/uversion.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The formatting locale tags in the order of the language table.
const std::array<const char*, 53> kTags = {
    "en-US", "it-IT", "es", "fr-FR", "de-DE", "pt-BR", "ru-RU", "tr-TR", "zh-CN", "zh-TW", "ja-JP",
    "fil-PH", "id-ID", "el-GR", "sr-Latn-RS", "hr-HR", "sl-SI", "lt-LT", "lv-LV", "et-EE", "pl-PL",
    "he-IL", "bg-BG", "ro-RO", "uk-UA", "cs-CZ", "sk-SK", "hu-HU", "nl-NL", "fi-FI", "sv-SE",
    "bs-Latn-BA", "mk-MK", "sq-AL", "ca-ES", "da-DK", "de-AT", "en-GB", "es-419", "eu-ES", "gl-ES",
    "nl-BE", "pt-PT", "fa-IR-u-ca-gregory-nu-latn", "ar-SA-u-ca-gregory-nu-latn", "ms-MY", "is-IS",
    "sr-Latn-ME", "en-US", "mt-MT", "hi-IN-u-nu-latn", "az-Latn-AZ", "ko-KR"};

// The skeleton of each preset slot (empty: no preset). "j" is the locale's own clock.
const std::array<const char*, 38> kSkeletons = {
    "yMd",          "jms",         "yMdjms",     "MMMd",       "",          "MMMMEEEEd",  "jjmm",
    "HHmm",         "HHmm",        "jmm",        "",           "",          "EEEE",       "EEE",
    "EEEEE",        "LLLL",        "LLL",        "yyMMMd",     "yMMMd",     "yMMMEd",     "yMMMMEEEEd",
    "yMMMdd",       "yMMMddjjmm",  "",           "yMMMM",      "MMMEd",     "MMMEdHHmm",  "",
    "yMMMMEEEEdjmm", "MMMdjjmm",   "yMMMdjjmm",  "",           "MMMdd",     "yMMdd",      "yMMddjmm",
    "yMMddjjmm",    "",            "MEd"};

// The day periods the client prints on its 12-hour rows, where they differ from the CLDR names.
struct DayPeriods {
    const char* tag;
    const char* am;
    const char* pm;
};
const DayPeriods kDayPeriods[] = {
    {"fil-PH", "AM", "PM"},         {"ko-KR", "AM", "PM"},
    {"zh-TW", "\u4E0A\u5348", "\u4E0B\u5348"},
    {"el-GR", "\u03C0.\u03BC.", "\u03BC.\u03BC."},
    {"sq-AL", "p.d.", "m.d."},      {"es-419", "a.m.", "p.m."},
    {"ar-SA-u-ca-gregory-nu-latn", "\u0635", "\u0645"},
    {"ms-MY", "PG", "PTG"},         {"hi-IN-u-nu-latn", "am", "pm"},
};

// A C++ string literal: ASCII as it is, everything else as universal character names.
std::string literal(const icu::UnicodeString& text) {
    std::string out = "\"";
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        char buffer[16];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c <= 0xFFFF) {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out + "\"";
}

// An ICU pattern in the row grammar: the fields it knows, everything else quoted.
icu::UnicodeString rowPattern(const icu::UnicodeString& pattern) {
    icu::UnicodeString out;
    icu::UnicodeString pendingLiteral;
    auto flushLiteral = [&] {
        if (pendingLiteral.isEmpty()) return;
        out += u'\'';
        for (int32_t i = 0; i < pendingLiteral.length(); ++i) {
            if (pendingLiteral[i] == u'\'') out += u'\'';
            out += pendingLiteral[i];
        }
        out += u'\'';
        pendingLiteral.remove();
    };
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern[i];
        if (c == u'\'') {
            if (i + 1 < pattern.length() && pattern[i + 1] == u'\'') {
                pendingLiteral += u'\'';
                i += 2;
                continue;
            }
            ++i;
            while (i < pattern.length()) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < pattern.length() && pattern[i + 1] == u'\'') {
                        pendingLiteral += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                const char16_t quoted = pattern[i++];
                pendingLiteral += (quoted == u'\u202F' || quoted == u'\u00A0') ? u' ' : quoted;
            }
            continue;
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            int32_t j = i;
            while (j < pattern.length() && pattern[j] == c) ++j;
            const int32_t count = j - i;
            i = j;
            char16_t letter = 0;
            int32_t width = count;
            switch (c) {
                case u'y': case u'u': letter = u'y'; width = count == 2 ? 2 : 1; break;
                case u'M': case u'L': letter = c; break;
                case u'd': letter = u'd'; break;
                case u'E': case u'c': case u'e':
                    letter = u'E';
                    width = count <= 3 ? 3 : count;
                    break;
                case u'h': case u'K': letter = u'h'; break;
                case u'H': case u'k': letter = u'H'; break;
                case u'm': letter = u'm'; break;
                case u's': letter = u's'; break;
                case u'a': case u'b': case u'B': letter = u'a'; width = 1; break;
                default: break;  // fields the presets never ask for are left out
            }
            if (letter == 0) continue;
            flushLiteral();
            for (int32_t k = 0; k < width; ++k) out += letter;
            continue;
        }
        // The client prints its separators with plain spaces, also where CLDR uses no-break ones.
        pendingLiteral += (c == u'\u202F' || c == u'\u00A0') ? u' ' : c;
        ++i;
    }
    flushLiteral();
    return out;
}

void printNames(const icu::UnicodeString* names, int32_t count, bool weekdays, const char* name) {
    std::cout << "    /* " << name << " */ {";
    // ICU counts weekdays from Sunday at index 1; the rows start on Monday.
    for (int32_t k = 0; k < (weekdays ? 7 : 12); ++k) {
        const int32_t index = weekdays ? (k + 1) % 7 + 1 : k;
        if (k > 0) std::cout << ", ";
        std::cout << literal(index < count ? names[index] : icu::UnicodeString());
    }
    std::cout << "},\n";
}

}  // namespace

int main() {
    std::cout << "// Generated by tools/date_presets/generate.cpp from the CLDR data of ICU " << U_ICU_VERSION
              << ". Do not edit.\n\n#include \"src/components/common/date_preset_row.h\"\n\nnamespace hv {\nnamespace {\n";
    std::vector<std::size_t> generated;
    for (std::size_t row = 0; row < kTags.size(); ++row) {
        const std::string tag = kTags[row];
        if (tag == "en-US" || tag == "it-IT") continue;
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
        std::unique_ptr<icu::DateTimePatternGenerator> patterns(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        icu::DateFormatSymbols symbols(locale, status);
        if (U_FAILURE(status)) {
            std::cerr << "ICU has no data for " << tag << ": " << u_errorName(status) << "\n";
            return 1;
        }
        using Symbols = icu::DateFormatSymbols;
        int32_t count = 0;
        std::cout << "\n// " << tag << "\nconstexpr DateRow kRow" << row << " = {\n";
        const icu::UnicodeString* names = nullptr;
        names = symbols.getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED);
        printNames(names, count, false, "months");
        names = symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE);
        printNames(names, count, false, "months long");
        names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
        printNames(names, count, false, "months alone");
        names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
        printNames(names, count, false, "months long alone");
        names = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED);
        printNames(names, count, true, "weekdays");
        names = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);
        printNames(names, count, true, "weekdays long");
        names = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::NARROW);
        printNames(names, count, true, "weekdays narrow");
        const icu::UnicodeString* periods = symbols.getAmPmStrings(count);
        icu::UnicodeString am = count > 0 ? periods[0] : icu::UnicodeString("AM");
        icu::UnicodeString pm = count > 1 ? periods[1] : icu::UnicodeString("PM");
        for (const DayPeriods& own : kDayPeriods) {
            if (tag != own.tag) continue;
            am = icu::UnicodeString::fromUTF8(own.am);
            pm = icu::UnicodeString::fromUTF8(own.pm);
        }
        std::cout << "    " << literal(am) << ", " << literal(pm) << ",\n    {\n";
        for (std::size_t slot = 0; slot < kSkeletons.size(); ++slot) {
            icu::UnicodeString pattern;
            if (*kSkeletons[slot]) {
                // Field widths as asked: "dd" and a two-digit hour stay padded.
                pattern = rowPattern(patterns->getBestPattern(icu::UnicodeString(kSkeletons[slot]),
                                                              UDATPG_MATCH_ALL_FIELDS_LENGTH, status));
            }
            std::cout << "        " << literal(pattern) << ",  // " << slot << "\n";
        }
        if (U_FAILURE(status)) {
            std::cerr << "ICU could not give the patterns of " << tag << ": " << u_errorName(status) << "\n";
            return 1;
        }
        std::cout << "    },\n};\n";
        generated.push_back(row);
    }
    std::cout << "\n}  // namespace\n\nconst DateRow* generatedDateRow(std::size_t localeIndex) {\n"
                 "    switch (localeIndex) {\n";
    for (std::size_t row : generated) std::cout << "        case " << row << ": return &kRow" << row << ";\n";
    std::cout << "        default: return nullptr;\n    }\n}\n\n}  // namespace hv\n";
    return 0;
}
