#pragma once
// The stores that follow the game's season cycle:
// - the offseason (`offseasonProvider`): whether the season turnover runs on the server and when it is
//   expected to end; its end makes the state connection re-read everything;
// - the seasons (`seasonsProvider`): the game's seasons ascending by number, renewed when the last one
//   ends, after a season turnover, and after a language change while failed;
// - the season calendar (`seasonCalendarProvider`): renewed on resyncs, turnovers, offseason estimate
//   events and when the offseason starts.
//
//   const OffseasonProgress& offseason = ref().watch(offseasonProvider);
//   const SeasonsState seasons = ref().watch(seasonsStateProvider);

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/calendar.g.h"
#include "src/api/models/season.g.h"
#include "src/api/models/season_extras.g.h"
#include "src/realtime/state_connection.h"
#include "src/realtime/updates/state_updates.h"
#include "toolkit/core/future.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/state/providers.h"

namespace hv {

struct OffseasonProgress {
    bool isInProgress = false;
    std::optional<std::string> estimatedAt{};  // ISO-8601
    std::optional<std::string> error{};        // a one-line summary of the last failed read
    friend bool operator==(const OffseasonProgress&, const OffseasonProgress&) = default;
};

using OffseasonStateReader = std::function<ui::Future<OffseasonState>(bool force)>;
extern const ui::Provider<OffseasonStateReader> offseasonStateReaderProvider;
// Overridden with true, the offseason shows as in progress.
extern const ui::Provider<bool> offseasonForcedProvider;

class OffseasonNotifier final : public ui::Notifier<OffseasonProgress> {
public:
    OffseasonProgress build() override;
    // Reads the offseason state; a newer read drops the result of an older one.
    void refresh(bool force = false);

private:
    OffseasonProgress published(const OffseasonProgress& progress) const;

    std::int64_t generation_ = 0;
    bool started_ = false;
    StateUpdatesHandle updates_;
    OffseasonStateReader read_;
    bool forced_ = false;
    std::shared_ptr<StateConnection> connection_;
    OffseasonProgress last_{};
};
extern const ui::NotifierProvider<OffseasonNotifier> offseasonProvider;

using Seasons = std::vector<Season>;
using SeasonsReader = std::function<ui::Future<SeasonListing>()>;
extern const ui::Provider<SeasonsReader> seasonsReaderProvider;

class SeasonsNotifier final : public ui::AsyncNotifier<Seasons> {
public:
    ui::Future<Seasons> build() override;

private:
    ui::Timer renewal_;
};
extern const ui::AsyncNotifierProvider<SeasonsNotifier> seasonsProvider;

struct SeasonsState {
    Seasons seasons{};
    bool isLoading = false;
    std::exception_ptr error{};

    // 1 for an empty list.
    std::int64_t firstSeasonNumber() const;
    std::int64_t lastSeasonNumber() const;
    // None without an error.
    std::optional<std::string> errorMessage() const;
    friend bool operator==(const SeasonsState&, const SeasonsState&) = default;
};
extern const ui::Provider<SeasonsState> seasonsStateProvider;

using SeasonCalendarReader = std::function<ui::Future<std::optional<SeasonCalendar>>()>;
extern const ui::Provider<SeasonCalendarReader> seasonCalendarReaderProvider;
extern const ui::FutureProvider<std::optional<SeasonCalendar>> seasonCalendarProvider;

}  // namespace hv
