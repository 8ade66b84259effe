#include "src/state/stores/season_stores.h"

#include <limits>

#include "src/api/errors.h"
#include "src/api/read_failures.h"
#include "src/api/season_api.h"
#include "src/api/team_api.h"
#include "src/i18n/i18n.h"
#include "src/state/auth_state.h"
#include "src/state/error_modal.h"
#include "src/state/user_facing_error.h"
#include "toolkit/core/checked_int.h"
#include "toolkit/core/stable_merge_sort.h"

namespace hv {

namespace {

constexpr std::int64_t kLongestTimerMs = std::numeric_limits<std::int32_t>::max();  // 2^31 - 1

std::int64_t wholeNumber(const JsNum& number) {
    return number.toInt();
}

}  // namespace

// --- offseason

const ui::Provider<OffseasonStateReader> offseasonStateReaderProvider{
    [](ui::Ref&) -> OffseasonStateReader {
        return [](bool force) { return SeasonApi().getOffseasonState(force); };
    },
    {.name = "offseasonStateReaderProvider"}};

const ui::Provider<bool> offseasonForcedProvider{[](ui::Ref&) { return false; },
                                                 {.name = "offseasonForcedProvider"}};

OffseasonProgress OffseasonNotifier::published(const OffseasonProgress& progress) const {
    if (!forced_ || progress.isInProgress) return progress;
    OffseasonProgress forced = progress;
    forced.isInProgress = true;
    return forced;
}

OffseasonProgress OffseasonNotifier::build() {
    read_ = ref().watch(offseasonStateReaderProvider);
    forced_ = ref().watch(offseasonForcedProvider);
    connection_ = ref().watch(stateConnectionProvider);
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    auto refreshForced = [weak] {
        const auto self = std::static_pointer_cast<OffseasonNotifier>(weak.lock());
        if (self && self->mounted()) self->refresh(true);
    };
    updates_.connection = connection_;
    updates_.bind({"UpdateOffseasonState", "UpdateOffseasonEstimate"},
                  [refreshForced](const std::string&, const ui::Json&) { refreshForced(); }, refreshForced);
    if (!started_) {
        started_ = true;
        ui::scheduleMicrotask([weak] {
            const auto self = std::static_pointer_cast<OffseasonNotifier>(weak.lock());
            if (self && self->mounted()) self->refresh();
        });
    }
    return published(last_);
}

void OffseasonNotifier::refresh(bool force) {
    if (!read_) return;
    const std::int64_t generation = ++generation_;
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    read_(force).onComplete([weak, generation](const ui::Future<OffseasonState>& done) {
        const auto self = std::static_pointer_cast<OffseasonNotifier>(weak.lock());
        if (!self || !self->mounted() || self->generation_ != generation) {
            done.ignore();
            return;
        }
        if (done.hasValue()) {
            const OffseasonState read = done.get();
            const bool ended = self->last_.isInProgress && !read.isInProgress();
            self->last_ = OffseasonProgress{read.isInProgress(), read.estimatedAt(), std::nullopt};
            self->setState(self->published(self->last_));
            // The whole client reads again once the new season has begun.
            if (ended && self->connection_) self->connection_->scheduleSeasonTurnover();
        } else {
            const std::exception_ptr error = done.errorPtr();
            reportReadFailure("offseasonState", error);
            self->last_.error = describeApiFailure(error);
            self->setState(self->published(self->last_));
        }
    });
}

const ui::NotifierProvider<OffseasonNotifier> offseasonProvider{{.name = "offseasonProvider"}};

// --- seasons

const ui::Provider<SeasonsReader> seasonsReaderProvider{
    [](ui::Ref&) -> SeasonsReader {
        return [] { return TeamApi().getSeasons(); };
    },
    {.name = "seasonsReaderProvider"}};

ui::Future<Seasons> SeasonsNotifier::build() {
    const SeasonsReader read = ref().watch(seasonsReaderProvider);
    const auto connection = ref().watch(stateConnectionProvider);
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    ui::Remover stopLanguage = I18n::instance().addListener([weak] {
        // Only a failed store reads again: its error text follows the language.
        const auto self = std::static_pointer_cast<SeasonsNotifier>(weak.lock());
        if (self && self->mounted() && self->hasState() && self->state().hasError()) self->ref().invalidateSelf();
    });
    ui::Remover stopTurnover = connection ? connection->onSeasonTurnover([weak] {
        const auto self = std::static_pointer_cast<SeasonsNotifier>(weak.lock());
        if (self && self->mounted()) self->ref().invalidateSelf();
    })
                                          : ui::Remover([] {});
    ref().onDispose([weak, stopLanguage, stopTurnover] {
        stopLanguage();
        stopTurnover();
        if (const auto self = std::static_pointer_cast<SeasonsNotifier>(weak.lock())) self->renewal_.cancel();
    });

    SeasonListing listing;
    try {
        ui::Future<SeasonListing> reading = read();
        listing = co_await reading;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        reportError(error, {.fallbackMessage = userFacingErrorMessage(error, translate("other.seasonsCouldNotBeLoaded"))});
        throw;
    }

    Seasons seasons = listing.seasons();
    ui::stableMergeSort(seasons, [](const Season& a, const Season& b) {
        const double x = a.number().toDouble();
        const double y = b.number().toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    });

    renewal_.cancel();
    const auto holdUntil = holdSeasonsUntilTheLastOneEnds(listing);
    const std::int64_t wait = holdUntil ? *holdUntil - ui::nowMs() : 0;
    if (holdUntil && wait > 0 && wait <= kLongestTimerMs && ref().isCurrent()) {
        // Renews the list just after the last known season ends.
        renewal_ = ui::startTimer(ui::milliseconds(wait + 1), [weak] {
            const auto self = std::static_pointer_cast<SeasonsNotifier>(weak.lock());
            if (self && self->mounted()) self->ref().invalidateSelf();
        });
    }
    co_return seasons;
}

const ui::AsyncNotifierProvider<SeasonsNotifier> seasonsProvider{{.name = "seasonsProvider"}};

std::int64_t SeasonsState::firstSeasonNumber() const {
    return seasons.empty() ? 1 : wholeNumber(seasons.front().number());
}

std::int64_t SeasonsState::lastSeasonNumber() const {
    return seasons.empty() ? 1 : wholeNumber(seasons.back().number());
}

std::optional<std::string> SeasonsState::errorMessage() const {
    if (!error) return std::nullopt;
    return userFacingErrorMessage(error, translate("other.seasonsCouldNotBeLoaded"));
}

const ui::Provider<SeasonsState> seasonsStateProvider{
    [](ui::Ref& ref) {
        const auto seasons = ref.watch(seasonsProvider);
        return SeasonsState{.seasons = seasons.valueOrNull().value_or(Seasons{}),
                            .isLoading = !seasons.hasValue() && !seasons.hasError(),
                            .error = seasons.error()};
    },
    {.name = "seasonsStateProvider"}};

// --- season calendar

const ui::Provider<SeasonCalendarReader> seasonCalendarReaderProvider{
    [](ui::Ref&) -> SeasonCalendarReader {
        return [] { return SeasonApi().getCalendar(); };
    },
    {.name = "seasonCalendarReaderProvider"}};

const ui::FutureProvider<std::optional<SeasonCalendar>> seasonCalendarProvider{
    [](ui::Ref& ref) -> ui::Future<std::optional<SeasonCalendar>> {
        const auto connection = ref.watch(stateConnectionProvider);
        const SeasonCalendarReader read = ref.watch(seasonCalendarReaderProvider);
        const bool signedIn =
            ref.watch(authProvider.select([](const AuthState& s) { return s.user != nullptr; }));
        if (connection) {
            const ui::Ref self = ref;
            auto reload = [self] { self.invalidateSelf(); };
            ref.onDispose(connection->onSeasonTurnover(reload));
            ref.onDispose(connection->onResync(reload));
            if (signedIn) {
                ref.onDispose(connection->onEvent("UpdateOffseasonEstimate", [reload](const ui::Json&) { reload(); }));
            }
        }

        ui::Future<std::optional<SeasonCalendar>> reading = read();
        std::optional<SeasonCalendar> calendar = co_await reading;
        if (ref.isCurrent() && calendar && calendar->offseasonAt()) {
            // Reads again once the offseason has started (each minute while it lies in the past).
            const std::int64_t untilStart = ui::saturatingSub(*calendar->offseasonAt(), ui::nowMs());
            const std::int64_t delay = untilStart <= 0                ? 60'000
                                       : untilStart < kLongestTimerMs ? untilStart + 1000
                                                                      : kLongestTimerMs;
            const ui::Ref self = ref;
            ui::Timer timer = ui::startTimer(ui::milliseconds(delay), [self] { self.invalidateSelf(); });
            ref.onDispose([timer]() mutable { timer.cancel(); });
        }
        co_return calendar;
    },
    {.name = "seasonCalendarProvider", .autoDispose = true}};

}  // namespace hv
