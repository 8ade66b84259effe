#pragma once
// Sets the process time zone for one test and puts the previous one back afterwards.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace hv::testing {

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    std::optional<std::string> previous_;
};

// Zones east and west of Greenwich, as POSIX rules so that no time zone database is needed:
// New York (UTC-5, daylight saving time from the second Sunday of March to the first of November)
// and Tokyo (UTC+9).
inline constexpr const char* westZone = "EST5EDT,M3.2.0,M11.1.0";
inline constexpr const char* eastZone = "JST-9";

}  // namespace hv::testing
