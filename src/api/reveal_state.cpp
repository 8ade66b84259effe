#include "src/api/reveal_state.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "src/utils/js_date.h"
#include "toolkit/core/checked_int.h"

namespace hv {

namespace {
constexpr std::size_t chunkSize = 500;

std::optional<std::int64_t> dateOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return parseJsDate(*text);
}
}  // namespace

AccountReveals AccountReveals::fromJson(const ui::Json& json) {
    if (!json.isObject()) throw ApiResponseTypeError("the reveals reply is not an object");
    AccountReveals out;
    const ui::Json& entries = json["entries"];
    if (!entries.isNull()) {
        if (!entries.isObject()) throw ApiResponseTypeError("the reveals entries are not an object");
        for (const auto& [key, value] : entries.asObject()) {
            if (value.isBool() && value.asBool()) out.keys.push_back(key);
        }
    }
    const ui::Json& since = json["since"];
    if (since.isInt()) {
        out.since = since.asInt();
    } else if (since.isDouble()) {
        const double number = since.asDouble();
        if (!std::isfinite(number)) throw ApiResponseTypeError("the reveals time is not a finite number");
        out.since = ui::truncateToInt64(number);  // clamped to the 64-bit range
    } else if (!since.isNull()) {
        throw ApiResponseTypeError("the reveals time is not a number");
    }
    return out;
}

std::vector<std::string> AccountReveals::revealedMatchIds() const {
    std::vector<std::string> ids;
    for (const auto& key : keys) {
        if (key.rfind("match:", 0) == 0) ids.push_back(key.substr(6));
    }
    return ids;
}

ui::Future<AccountReveals> RevealStateApi::syncReveals(std::vector<std::string> matches,
                                                       std::optional<std::int64_t> since,
                                                       std::optional<std::string> teamId,
                                                       std::optional<std::string> trainingId) const {
    ApiClient& client = client_ != nullptr ? *client_ : apiClient();
    ui::JsonArray trainings;
    if (teamId && trainingId)
        trainings.push_back(ui::Json::object({{"teamId", *teamId}, {"trainingId", *trainingId}}));
    AccountReveals last;
    std::size_t start = 0;
    do {
        const std::size_t end = std::min(matches.size(), start + chunkSize);
        ui::JsonObject body;
        ui::JsonArray chunk(matches.begin() + static_cast<std::ptrdiff_t>(start),
                            matches.begin() + static_cast<std::ptrdiff_t>(end));
        body.set("matches", ui::Json(std::move(chunk)));
        body.set("trainings", ui::Json(trainings));
        if (since) body.set("since", ui::Json(*since));
        ui::Future<AccountReveals> sent = client.post<AccountReveals>(
            "/userpreferences/SyncReveals", {.body = std::move(body), .decode = &AccountReveals::fromJson});
        last = co_await sent;
        start = end;
    } while (start < matches.size());
    co_return last;
}

RevealState revealStateAt(const TimedSequence& sequence, std::int64_t nowMs) {
    const std::size_t n = sequence.values.size();
    const std::optional<std::int64_t> start = dateOf(sequence.startsAt);
    const std::optional<std::int64_t> end = dateOf(sequence.endsAt);
    std::size_t count = 0;
    if (end && nowMs >= *end) {
        count = n;
    } else if ((!start || nowMs >= *start) && n >= 1) {
        if (!start || !end) return RevealState{};
        const double step = static_cast<double>(*end - *start) / static_cast<double>(n);
        const double reached = std::floor(static_cast<double>(nowMs - *start) / step);
        count = static_cast<std::size_t>(std::clamp(reached, 0.0, static_cast<double>(n)));
    }
    RevealState state;
    state.values.assign(sequence.values.begin(),
                        sequence.values.begin() + static_cast<std::ptrdiff_t>(count));
    state.total = std::accumulate(state.values.begin(), state.values.end(), std::int64_t{0});
    state.complete = count == n;
    return state;
}

}  // namespace hv
