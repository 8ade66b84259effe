#pragma once
// Revealed match results: the synchronisation of the account's revealed results with the server, and
// how many values of a timed sequence are revealed at a given moment.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/api_client.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// The reply of "/userpreferences/SyncReveals", read strictly: the reply must be an object and its
// "entries", when given, an object; "since", when given, a number. A reply of another shape fails the
// read with ApiResponseTypeError.
struct AccountReveals {
    std::vector<std::string> keys;  // the keys of "entries" whose value is true, in the reply's order
    std::optional<std::int64_t> since;

    static AccountReveals fromJson(const ui::Json& json);
    // The entry keys that begin with "match:", without those six characters.
    std::vector<std::string> revealedMatchIds() const;

    friend bool operator==(const AccountReveals&, const AccountReveals&) = default;
};

class RevealStateApi {
public:
    RevealStateApi() = default;
    explicit RevealStateApi(ApiClient& client) : client_(&client) {}

    // Sends the match ids in chunks of 500 (one empty chunk when there are none), one after the other,
    // each carrying the training entry again; gives the reply of the last chunk. The first chunk that
    // fails stops the synchronisation with its failure.
    ui::Future<AccountReveals> syncReveals(std::vector<std::string> matches = {},
                                           std::optional<std::int64_t> since = std::nullopt,
                                           std::optional<std::string> teamId = std::nullopt,
                                           std::optional<std::string> trainingId = std::nullopt) const;

private:
    ApiClient* client_ = nullptr;
};

// Values revealed one by one at equal intervals between two instants.
struct TimedSequence {
    std::vector<std::int64_t> values{};
    std::optional<std::string> startsAt{};
    std::optional<std::string> endsAt{};
};

struct RevealState {
    std::vector<std::int64_t> values{};
    std::int64_t total = 0;
    bool complete = false;
};

// The values revealed at `nowMs`: all of them from the end on; before it, one more each
// (end - start) / n after the start; none before the start. An unreadable date counts as missing.
RevealState revealStateAt(const TimedSequence& sequence, std::int64_t nowMs);

}  // namespace hv
