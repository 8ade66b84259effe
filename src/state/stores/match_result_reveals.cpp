#include "src/state/stores/match_result_reveals.h"

#include <charconv>

#include "src/api/scores/hide_game_scores.h"
#include "src/state/auth_state.h"
#include "src/utils/js_date.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/json.h"

namespace hv {

std::string pendingRevealsKey(const std::string& userId) {
    return "hv.match-results." + userId;
}
std::string accountRevealsKey(const std::string& userId) {
    return "hv.account-reveals." + userId;
}
std::string revealBoundaryKey(const std::string& userId) {
    return "hv.match-results-since." + userId;
}

namespace {

std::optional<ui::Json> storedJson(KeyValueStore& store, const std::string& key) {
    const auto text = store.readSync(key);
    if (!text) return std::nullopt;
    try {
        return ui::Json::parse(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A whole decimal integer, optionally signed; nothing else.
std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string idsText(const std::vector<std::string>& ids) {
    ui::JsonArray array;
    array.reserve(ids.size());
    for (const auto& id : ids) array.emplace_back(id);
    return ui::Json(std::move(array)).dump();
}

void ignoreFailure(ui::Future<void> write) {
    write.catchError([](std::exception_ptr) {}).ignore();
}

// After a synchronisation: the merged record as the local copy, and the confirmed ids out of the
// pending ones.
void storeSynchronised(KeyValueStore& store, const std::string& userId, const AccountReveals& server) {
    ui::JsonObject entries;
    for (const auto& key : storedAccountReveals(store, userId).keys) entries.set(key, true);
    for (const auto& key : server.keys) entries.set(key, true);
    ui::JsonObject record;
    record.set("entries", ui::Json(std::move(entries)));
    record.set("since", server.since ? ui::Json(*server.since) : ui::Json(nullptr));
    ignoreFailure(store.write(accountRevealsKey(userId), ui::Json(std::move(record)).dump()));

    const auto confirmedIds = server.revealedMatchIds();
    const std::set<std::string> confirmed(confirmedIds.begin(), confirmedIds.end());
    std::vector<std::string> stillPending;
    for (auto& id : storedPendingReveals(store, userId)) {
        if (!confirmed.count(id)) stillPending.push_back(std::move(id));
    }
    ignoreFailure(store.write(pendingRevealsKey(userId), idsText(stillPending)));
}

}  // namespace

AccountReveals storedAccountReveals(KeyValueStore& store, const std::string& userId) {
    const auto json = storedJson(store, accountRevealsKey(userId));
    if (!json) return {};
    try {
        return AccountReveals::fromJson(*json);
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::string> storedPendingReveals(KeyValueStore& store, const std::string& userId) {
    const auto json = storedJson(store, pendingRevealsKey(userId));
    if (!json || !json->isArray()) return {};
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const auto& item : json->asArray()) {
        if (!item.isString()) return {};
        if (seen.insert(item.asString()).second) ids.push_back(item.asString());
    }
    return ids;
}

std::optional<std::int64_t> storedRevealBoundary(KeyValueStore& store, const std::string& userId) {
    const auto text = store.readSync(revealBoundaryKey(userId));
    return text ? parseInteger(*text) : std::nullopt;
}

bool isAtOrAfter(const std::optional<std::string>& time, std::optional<std::int64_t> boundary) {
    const auto at = time ? parseJsDate(*time) : std::nullopt;
    return !(at && boundary && *at < *boundary);
}

const ui::Provider<RevealSync> revealStateApiProvider{
    [](ui::Ref&) -> RevealSync {
        return [](std::vector<std::string> matches, std::optional<std::int64_t> since) {
            return RevealStateApi().syncReveals(std::move(matches), since);
        };
    },
    {.name = "revealStateApiProvider"}};

const ui::Provider<std::set<std::string>> matchResultTeamIdsProvider{
    [](ui::Ref& ref) {
        const auto teams = ref.watch(authProvider.select([](const AuthState& s) { return s.teams; }));
        std::set<std::string> ids;
        if (teams) {
            for (const auto& team : *teams) ids.insert(team.id());
        }
        return ids;
    },
    {.name = "matchResultTeamIdsProvider"}};

const ui::ProviderFamily<bool, MatchTeamIds> matchHasManagedTeamProvider{
    [](ui::Ref& ref, const MatchTeamIds& teams) {
        const auto ids = ref.watch(matchResultTeamIdsProvider);
        return (teams.first && ids.count(*teams.first)) || (teams.second && ids.count(*teams.second));
    },
    {.name = "matchHasManagedTeamProvider", .autoDispose = true}};

const ui::FutureProviderFamily<AccountReveals, std::string> accountRevealsProvider{
    [](ui::Ref& ref, const std::string& userId) -> ui::Future<AccountReveals> {
        const auto store = ref.watch(matchResultsStoreProvider);
        const auto sync = ref.watch(revealStateApiProvider);
        ui::Future<AccountReveals> sent = sync(storedPendingReveals(*store, userId),
                                               storedRevealBoundary(*store, userId));
        AccountReveals server = co_await sent;
        if (ref.isCurrent()) storeSynchronised(*store, userId, server);
        co_return server;
    },
    {.name = "accountRevealsProvider"}};

RevealedMatches MatchResults::keepIfEqual(std::set<std::string> ids) const {
    if (hasState()) {
        const RevealedMatches& current = state();
        if (current && *current == ids) return current;
    }
    return std::make_shared<const std::set<std::string>>(std::move(ids));
}

RevealedMatches MatchResults::build() {
    userId_ = ref().watch(matchResultUserProvider);
    store_ = ref().watch(matchResultsStoreProvider);
    if (!userId_ || !store_) return keepIfEqual({});
    std::set<std::string> ids;
    // The last synchronised record counts also while it reloads and after a failed run.
    if (const auto synced = ref().watch(accountRevealsProvider(*userId_)).valueOrNull()) {
        for (auto& id : synced->revealedMatchIds()) ids.insert(std::move(id));
    }
    for (auto& id : storedAccountReveals(*store_, *userId_).revealedMatchIds()) ids.insert(std::move(id));
    for (auto& id : storedPendingReveals(*store_, *userId_)) ids.insert(std::move(id));
    if (const auto found = published_.find({store_, *userId_}); found != published_.end()) {
        ids.insert(found->second.begin(), found->second.end());
    }
    return keepIfEqual(std::move(ids));
}

void MatchResults::reveal(const std::string& matchId) {
    if (!userId_ || !store_ || matchId.empty()) return;
    const RevealedMatches current = state();
    if (current && current->count(matchId)) return;
    std::set<std::string> next;
    for (auto& id : storedPendingReveals(*store_, *userId_)) next.insert(std::move(id));
    if (current) next.insert(current->begin(), current->end());
    next.insert(matchId);
    published_[{store_, *userId_}] = next;
    setState(std::make_shared<const std::set<std::string>>(next));
    persist(*userId_, std::move(next));
}

void MatchResults::persist(std::string userId, std::set<std::string> published) {
    const std::uint64_t serial = ++saveSerial_;
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    const std::shared_ptr<KeyValueStore> store = store_;
    const ui::Future<void> previous = pendingSave_ ? *pendingSave_ : ui::Future<void>::value();
    pendingSave_ =
        previous
            .then([store, userId, published = std::move(published)] {
                const auto confirmedIds = storedAccountReveals(*store, userId).revealedMatchIds();
                const std::set<std::string> confirmed(confirmedIds.begin(), confirmedIds.end());
                std::vector<std::string> pending = storedPendingReveals(*store, userId);
                std::set<std::string> listed(pending.begin(), pending.end());
                for (const auto& id : published) {
                    if (!confirmed.count(id) && listed.insert(id).second) pending.push_back(id);
                }
                return store->write(pendingRevealsKey(userId), idsText(pending));
            })
            .then([weak, userId] {
                const auto self = std::static_pointer_cast<MatchResults>(weak.lock());
                if (!self || !self->mounted() || self->userId_ != userId) return;
                // Sends the new pending reveals to the server.
                self->ref().invalidate(accountRevealsProvider(userId));
            })
            .catchError([](std::exception_ptr error) {
                ui::debugLog("Could not persist match visibility: " + ui::describeException(error));
            })
            .whenComplete([weak, serial] {
                const auto self = std::static_pointer_cast<MatchResults>(weak.lock());
                if (self && self->saveSerial_ == serial) self->pendingSave_.reset();
            });
}

const ui::NotifierProvider<MatchResults> matchResultsProvider{{.name = "matchResultsProvider"}};

const ui::Provider<std::optional<std::int64_t>> matchResultsSinceProvider{
    [](ui::Ref& ref) -> std::optional<std::int64_t> {
        const auto userId = ref.watch(matchResultUserProvider);
        if (!userId) return std::nullopt;
        const auto store = ref.watch(matchResultsStoreProvider);
        const auto synced = ref.watch(accountRevealsProvider(*userId)).valueOrNull();
        if (synced && synced->since) return synced->since;
        if (const auto stored = storedAccountReveals(*store, *userId).since) return stored;
        return storedRevealBoundary(*store, *userId);
    },
    {.name = "matchResultsSinceProvider"}};

const ui::ProviderFamily<bool, std::pair<std::optional<std::string>, std::optional<std::string>>>
    matchResultHiddenProvider{
        [](ui::Ref& ref, const std::pair<std::optional<std::string>, std::optional<std::string>>& match) {
            const auto& [matchId, time] = match;
            if (!matchId || matchId->empty()) return false;
            if (!ref.watch(matchResultUserProvider)) return false;
            if (!ref.watch(hideGameScoresProvider)) return false;
            const std::string id = *matchId;
            const bool revealed = ref.watch(
                matchResultsProvider.select([id](const RevealedMatches& ids) { return ids && ids->count(id) > 0; }));
            if (revealed) return false;
            return isAtOrAfter(time, ref.watch(matchResultsSinceProvider));
        },
        {.name = "matchResultHiddenProvider", .autoDispose = true}};

}  // namespace hv
