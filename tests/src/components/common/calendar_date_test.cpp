#include "src/components/common/calendar_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "src/components/common/date_presets.h"
#include "src/utils/js_date.h"

namespace hv {
namespace {

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
    }
    ~TimeZoneScope() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
    }

private:
    std::optional<std::string> previous_;
};

// Friday 7 March 2025 at 15:05:09 and at 03:05:09 UTC.
const std::int64_t kAfternoon = utcMsFromParts(2025, 3, 7, 15, 5, 9);
const std::int64_t kMorning = utcMsFromParts(2025, 3, 7, 3, 5, 9);

struct PresetCase {
    HvDatePreset preset;
    const char* english;
    const char* englishMorning;  // null: the same fields as the afternoon without the hour
    const char* italian;
    const char* italianMorning;
};

constexpr PresetCase kPresetCases[] = {
    {HvDatePreset::dateDefault, "3/7/2025", nullptr, "07/03/2025", nullptr},
    {HvDatePreset::timeDefault, "3:05:09 PM", "3:05:09 AM", "15:05:09", "03:05:09"},
    {HvDatePreset::dateTimeDefault, "3/7/2025, 3:05:09 PM", nullptr, "07/03/2025, 15:05:09", nullptr},
    {HvDatePreset::monthShortDay, "Mar 7", nullptr, "7 mar", nullptr},
    {HvDatePreset::weekdayLongMonthLongDay, "Friday, March 7", nullptr, "venerdì 7 marzo", nullptr},
    {HvDatePreset::time2Digit, "03:05 PM", "03:05 AM", "15:05", "03:05"},
    {HvDatePreset::time2DigitH23, "15:05", "03:05", "15:05", "03:05"},
    {HvDatePreset::time2DigitHour12False, "15:05", "03:05", "15:05", "03:05"},
    {HvDatePreset::timeNumeric, "3:05 PM", "3:05 AM", "15:05", "3:05"},
    {HvDatePreset::weekdayLong, "Friday", nullptr, "venerdì", nullptr},
    {HvDatePreset::weekdayShort, "Fri", nullptr, "ven", nullptr},
    {HvDatePreset::weekdayNarrow, "F", nullptr, "V", nullptr},
    {HvDatePreset::monthLong, "March", nullptr, "marzo", nullptr},
    {HvDatePreset::monthShort, "Mar", nullptr, "mar", nullptr},
    {HvDatePreset::monthShortDayYear2Digit, "Mar 7, 25", nullptr, "7 mar 25", nullptr},
    {HvDatePreset::monthShortDayYear, "Mar 7, 2025", nullptr, "7 mar 2025", nullptr},
    {HvDatePreset::weekdayShortMonthShortDayYear, "Fri, Mar 7, 2025", nullptr, "ven 7 mar 2025", nullptr},
    {HvDatePreset::weekdayLongMonthLongDayYear, "Friday, March 7, 2025", nullptr, "venerdì 7 marzo 2025", nullptr},
    {HvDatePreset::day2DigitMonthShortYear, "Mar 07, 2025", nullptr, "07 mar 2025", nullptr},
    {HvDatePreset::day2DigitMonthShortYearTime2Digit, "Mar 07, 2025, 03:05 PM", "Mar 07, 2025, 03:05 AM",
     "07 mar 2025, 15:05", "07 mar 2025, 03:05"},
    {HvDatePreset::monthLongYear, "March 2025", nullptr, "marzo 2025", nullptr},
    {HvDatePreset::weekdayShortMonthShortDay, "Fri, Mar 7", nullptr, "ven 7 mar", nullptr},
    {HvDatePreset::weekdayShortMonthShortDayTime2DigitH23, "Fri, Mar 7, 15:05", "Fri, Mar 7, 03:05",
     "ven 7 mar, 15:05", "ven 7 mar, 03:05"},
    {HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric, "Friday, March 7, 2025 at 3:05 PM",
     "Friday, March 7, 2025 at 3:05 AM", "venerdì 7 marzo 2025 alle ore 15:05",
     "venerdì 7 marzo 2025 alle ore 3:05"},
    {HvDatePreset::monthShortDayTime2Digit, "Mar 7, 03:05 PM", "Mar 7, 03:05 AM", "7 mar, 15:05", "7 mar, 03:05"},
    {HvDatePreset::monthShortDayYearTime2Digit, "Mar 7, 2025, 03:05 PM", "Mar 7, 2025, 03:05 AM",
     "7 mar 2025, 15:05", "7 mar 2025, 03:05"},
    {HvDatePreset::day2DigitMonthShort, "Mar 07", nullptr, "07 mar", nullptr},
    {HvDatePreset::date2Digit, "03/07/2025", nullptr, "07/03/2025", nullptr},
    {HvDatePreset::dateTimeNumeric, "03/07/2025, 3:05 PM", "03/07/2025, 3:05 AM", "07/03/2025, 15:05",
     "07/03/2025, 3:05"},
    {HvDatePreset::dateTime2Digit, "03/07/2025, 03:05 PM", "03/07/2025, 03:05 AM", "07/03/2025, 15:05",
     "07/03/2025, 03:05"},
    {HvDatePreset::weekdayShortMonthNumericDay, "Fri, 3/7", nullptr, "ven 07/03", nullptr},
};

TEST(DatePresets, EveryPresetInEnglishAndItalian) {
    for (const PresetCase& c : kPresetCases) {
        const int index = static_cast<int>(c.preset);
        EXPECT_EQ(formatDateWithPreset(kAfternoon, c.preset, "en-US", true), c.english) << index;
        EXPECT_EQ(formatDateWithPreset(kAfternoon, c.preset, "it-IT", true), c.italian) << index;
        if (c.englishMorning) {
            EXPECT_EQ(formatDateWithPreset(kMorning, c.preset, "en-US", true), c.englishMorning) << index;
            EXPECT_EQ(formatDateWithPreset(kMorning, c.preset, "it-IT", true), c.italianMorning) << index;
        }
    }
}

TEST(DatePresets, ClockEdgesYearsAndLocaleFallback) {
    // Midnight and noon on the 12-hour clock.
    EXPECT_EQ(formatDateWithPreset(utcMsFromParts(2025, 3, 7, 0, 0), HvDatePreset::timeNumeric, "en-US", true),
              "12:00 AM");
    EXPECT_EQ(formatDateWithPreset(utcMsFromParts(2025, 3, 7, 12, 0), HvDatePreset::timeNumeric, "en-US", true),
              "12:00 PM");
    // Two-digit years keep their leading zero; full years have none.
    EXPECT_EQ(formatDateWithPreset(utcMsFromParts(2005, 3, 7), HvDatePreset::monthShortDayYear2Digit, "en-US", true),
              "Mar 7, 05");
    EXPECT_EQ(formatDateWithPreset(utcMsFromParts(800, 3, 7), HvDatePreset::monthShortDayYear, "en-US", true),
              "Mar 7, 800");
    EXPECT_EQ(formatDateWithPreset(utcMsFromParts(-5, 3, 7), HvDatePreset::monthShortDayYear2Digit, "en-US", true),
              "Mar 7, 95");
    // A language code picks its language's row; an unknown tag the English one.
    EXPECT_EQ(formatDateWithPreset(kAfternoon, HvDatePreset::monthShortDay, "it", true), "7 mar");
    EXPECT_EQ(formatDateWithPreset(kAfternoon, HvDatePreset::monthShortDay, "xx-YY", true), "Mar 7");
    // Weekdays across the epoch and before it.
    EXPECT_EQ(formatDateWithPreset(0, HvDatePreset::weekdayLong, "en-US", true), "Thursday");
    EXPECT_EQ(formatDateWithPreset(-1, HvDatePreset::weekdayLong, "en-US", true), "Wednesday");
    EXPECT_EQ(formatDateWithPreset(utcMsFromParts(2025, 3, 9), HvDatePreset::weekdayShort, "it-IT", true), "dom");
}

TEST(DatePresets, LocalTimeUnlessUtc) {
    TimeZoneScope zone("Europe/Rome");
    const std::int64_t lateEvening = utcMsFromParts(2025, 3, 6, 23, 30);
    EXPECT_EQ(formatDateWithPreset(lateEvening, HvDatePreset::monthShortDay, "en-US", true), "Mar 6");
    EXPECT_EQ(formatDateWithPreset(lateEvening, HvDatePreset::monthShortDay, "en-US"), "Mar 7");
    EXPECT_EQ(formatDateWithPreset(lateEvening, HvDatePreset::time2DigitH23, "en-US"), "00:30");
}

TEST(CalendarDate, ParsesOnlyRealIsoDays) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> expected;
    };
    const Case cases[] = {
        {"2024-02-29", CalendarDate{2024, 1, 29}},
        {"2025-03-07", CalendarDate{2025, 2, 7}},
        {"9999-12-31", CalendarDate{9999, 11, 31}},
        {"2025-02-29", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2025-04-31", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-00-10", std::nullopt},
        {"2025-3-7", std::nullopt},
        {"0000-01-01", std::nullopt},
        {" 2025-03-07", std::nullopt},
        {"2025-03-07 ", std::nullopt},
        {"2025-03-07T00:00", std::nullopt},
        {"+025-03-07", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CalendarDate::parseIso(c.text), c.expected) << c.text;
    EXPECT_EQ(parseCalendarDate(std::nullopt), std::nullopt);
    EXPECT_EQ(parseCalendarDate(std::string()), std::nullopt);
    EXPECT_EQ(parseCalendarDate(std::string("2024-02-29")), (CalendarDate{2024, 1, 29}));
}

TEST(CalendarDate, ValidityTextsAndInstants) {
    EXPECT_EQ((CalendarDate{980, 0, 5}).toIso(), "0980-01-05");
    EXPECT_EQ((CalendarDate{2025, 2, 7}).toString(), "CalendarDate(2025, 2, 7)");
    EXPECT_EQ((CalendarDate{2025, 2, 7}).toUtcDateTime(), utcMsFromParts(2025, 3, 7));
    EXPECT_EQ((CalendarDate{1969, 11, 31}).epochMilliseconds(), -86'400'000);
    // Out-of-range fields are invalid and never overflow the instant arithmetic.
    for (const CalendarDate& bad : {CalendarDate{0, 0, 1}, CalendarDate{2025, 12, 1}, CalendarDate{2025, -1, 1},
                                    CalendarDate{2025, 0, 0}, CalendarDate{2147483647, 0, 1},
                                    CalendarDate{-2147483647 - 1, 0, 1}, CalendarDate{2025, 0, 2147483647}}) {
        EXPECT_FALSE(bad.isValid()) << bad.toString();
        (void)bad.toUtcDateTime();
    }
    EXPECT_EQ((CalendarDate{2025, 2, 7}).shortLabel(), "Fri, Mar 7, 2025");
    EXPECT_EQ((CalendarDate{2025, 2, 7}).longLabel(), "Friday, March 7, 2025");
}

TEST(CalendarDate, StaysTheSameDayInEveryZone) {
    for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "UTC"}) {
        TimeZoneScope scope(zone);
        EXPECT_EQ((CalendarDate{2025, 2, 7}).shortLabel(), "Fri, Mar 7, 2025") << zone;
    }
    TimeZoneScope rome("Europe/Rome");
    EXPECT_EQ(CalendarDate::fromDateTime(utcMsFromParts(2025, 3, 6, 23, 30)), (CalendarDate{2025, 2, 7}));
    EXPECT_EQ((CalendarDate{2025, 2, 7}).toLocalDateTime(10, 30), utcMsFromParts(2025, 3, 7, 9, 30));
}

TEST(CalendarDate, MonthStartsAndTheirClamp) {
    const CalendarDate march15{2025, 2, 15};
    EXPECT_EQ(march15.monthStart(), (CalendarDate{2025, 2, 1}));
    EXPECT_EQ(clampMonthStart(march15), (CalendarDate{2025, 2, 1}));
    EXPECT_EQ(clampMonthStart(march15, CalendarDate{2025, 4, 20}), (CalendarDate{2025, 4, 1}));
    EXPECT_EQ(clampMonthStart(march15, CalendarDate{2025, 0, 20}), (CalendarDate{2025, 2, 1}));
}

}  // namespace
}  // namespace hv

namespace hv {
namespace {

TEST(DatePresets, GeneratedRowsOfOtherLanguages) {
    struct Case {
        const char* tag;
        HvDatePreset preset;
        const char* expected;
    };
    const Case cases[] = {
        {"es", HvDatePreset::dateDefault, "7/3/2025"},
        {"fr-FR", HvDatePreset::dateDefault, "07/03/2025"},
        {"de-DE", HvDatePreset::dateDefault, "7.3.2025"},
        {"ru-RU", HvDatePreset::dateDefault, "07.03.2025"},
        {"ja-JP", HvDatePreset::dateDefault, "2025/3/7"},
        {"en-GB", HvDatePreset::dateDefault, "07/03/2025"},
        {"ko-KR", HvDatePreset::dateDefault, "2025. 3. 7."},
        {"es", HvDatePreset::monthShortDay, "7 mar"},
        {"fr-FR", HvDatePreset::monthShortDay, "7 mars"},
        {"de-DE", HvDatePreset::monthShortDay, "7. März"},
        {"ru-RU", HvDatePreset::monthShortDay, "7 мар."},
        {"ja-JP", HvDatePreset::monthShortDay, "3月7日"},
        {"en-GB", HvDatePreset::monthShortDay, "7 Mar"},
        {"ko-KR", HvDatePreset::monthShortDay, "3월 7일"},
        {"es", HvDatePreset::weekdayShortMonthShortDayYear, "vie, 7 mar 2025"},
        {"fr-FR", HvDatePreset::weekdayShortMonthShortDayYear, "ven. 7 mars 2025"},
        {"de-DE", HvDatePreset::weekdayShortMonthShortDayYear, "Fr., 7. März 2025"},
        {"ru-RU", HvDatePreset::weekdayShortMonthShortDayYear, "пт, 7 мар. 2025 г."},
        {"ja-JP", HvDatePreset::weekdayShortMonthShortDayYear, "2025年3月7日(金)"},
        {"en-GB", HvDatePreset::weekdayShortMonthShortDayYear, "Fri, 7 Mar 2025"},
        {"ko-KR", HvDatePreset::weekdayShortMonthShortDayYear, "2025년 3월 7일 (금)"},
        {"es", HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric, "viernes, 7 de marzo de 2025, 15:05"},
        {"fr-FR", HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric, "vendredi 7 mars 2025 à 15:05"},
        {"de-DE", HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric, "Freitag, 7. März 2025 um 15:05"},
        {"ru-RU", HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric, "пятница, 7 марта 2025 г. в 15:05"},
        {"ja-JP", HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric, "2025年3月7日金曜日 15:05"},
        {"en-GB", HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric, "Friday, 7 March 2025 at 15:05"},
        {"ko-KR", HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric, "2025년 3월 7일 금요일 PM 3:05"},
        {"es", HvDatePreset::timeNumeric, "15:05"},
        {"fr-FR", HvDatePreset::timeNumeric, "15:05"},
        {"de-DE", HvDatePreset::timeNumeric, "15:05"},
        {"ru-RU", HvDatePreset::timeNumeric, "15:05"},
        {"ja-JP", HvDatePreset::timeNumeric, "15:05"},
        {"en-GB", HvDatePreset::timeNumeric, "15:05"},
        {"ko-KR", HvDatePreset::timeNumeric, "PM 3:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatDateWithPreset(kAfternoon, c.preset, c.tag, true), c.expected)
            << c.tag << " preset " << static_cast<int>(c.preset);
    }
    // Every preset of every row prints something, and the day-period rows use their own names.
    EXPECT_EQ(formatDateWithPreset(kAfternoon, HvDatePreset::timeNumeric, "zh-TW", true).find("下午"), 0u);
    for (const char* tag : {"fr-FR", "zh-CN", "he-IL", "fa-IR-u-ca-gregory-nu-latn", "sr-Latn-ME", "az-Latn-AZ"}) {
        for (const PresetCase& c : kPresetCases) {
            EXPECT_FALSE(formatDateWithPreset(kAfternoon, c.preset, tag, true).empty()) << tag;
        }
    }
}

}  // namespace
}  // namespace hv
