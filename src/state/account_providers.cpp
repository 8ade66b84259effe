#include "src/state/account_providers.h"

#include <array>
#include <string_view>

#include "src/api/economy_api.h"
#include "src/api/economy_changes.h"
#include "src/api/errors.h"
#include "src/api/national_staff_api.h"
#include "src/api/read_failures.h"
#include "src/state/auth_state.h"
#include "src/state/current_team.h"
#include "toolkit/core/scheduler.h"

namespace hv {

// --- team balance

const ui::Provider<EconomySummaryReader> economySummaryReaderProvider{
    [](ui::Ref&) -> EconomySummaryReader {
        return [](const std::string& teamId, bool force) {
            return EconomyApi().getSummary(teamId, "AllRecent", force);
        };
    },
    {.name = "economySummaryReaderProvider"}};

TeamBalanceState TeamBalanceNotifier::build() {
    read_ = ref().watch(economySummaryReaderProvider);
    connection_ = ref().watch(stateConnectionLinkProvider);
    updates_ = connection_ ? connection_->makeUpdates() : nullptr;

    const auto selected =
        ref().watch(currentTeamProvider.select([](const CurrentTeamState& s) { return s.selectedTeam; }));
    teamId_ = selected ? selected->id() : std::string();
    const std::string type = selected && selected->teamType() ? *selected->teamType() : std::string();
    isNational_ = type == "SeniorNationalTeam" || type == "JuniorNationalTeam";

    auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
    ui::Remover stopListening = listenEconomyChanges([weak, this] {
        if (!weak.expired() && mounted()) refresh(true);
    });
    ref().onDispose([weak, this, stopListening = std::move(stopListening)] {
        stopListening();
        if (!weak.expired() && updates_) updates_->dispose();
    });

    if (updates_) {
        std::vector<std::string> events;
        if (!teamId_.empty() && !isNational_) events.push_back("UpdateTeamEconomy");
        updates_->bind(
            std::move(events), {},
            [weak, this](const std::string&, const ui::Json& payload) {
                if (weak.expired() || !mounted()) return;
                const ui::Json& teamId = payload["teamId"];
                if (teamId.isString() && teamId.asString() == teamId_) refresh(true);
            },
            [weak, this] {
                if (!weak.expired() && mounted()) refresh(true);
            });
    }

    const std::string key = teamId_ + "|" + (isNational_ ? "true" : "false");
    if (key != lastKey_) {
        lastKey_ = key;
        ui::scheduleMicrotask([weak, this] {
            if (!weak.expired() && mounted()) refresh();
        });
    }
    // The previous team's balance stays visible until the new read answers.
    return lastState_;
}

void TeamBalanceNotifier::refresh(bool force) {
    if (teamId_.empty() || isNational_) {
        // National teams have no club balance.
        ++generation_;
        lastRequestAtMs_ = 0;
        lastState_ = TeamBalanceState{};
        setState(lastState_);
        return;
    }
    const std::int64_t generation = ++generation_;
    lastRequestAtMs_ = ui::nowMs();
    auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
    read_(teamId_, force).onComplete([weak, this, generation](const ui::Future<EconomySummary>& done) {
        if (weak.expired() || !mounted() || generation != generation_) {
            done.ignore();
            return;
        }
        if (done.hasValue()) {
            lastState_ = TeamBalanceState{done.get().balance, std::nullopt};
        } else {
            const std::exception_ptr error = done.errorPtr();
            lastRequestAtMs_ = 0;
            reportReadFailure("balance", error);
            lastState_ = TeamBalanceState{state().balance, describeApiFailure(error)};
        }
        setState(lastState_);
    });
}

void TeamBalanceNotifier::refreshIfStale() {
    if (lastRequestAtMs_ == 0 || ui::nowMs() - lastRequestAtMs_ > 29999) refresh();
}

const ui::NotifierProvider<TeamBalanceNotifier> teamBalanceProvider{{.name = "teamBalanceProvider"}};

// --- match viewer settings

namespace {

template <class E, std::size_t N>
struct Names {
    std::array<std::pair<E, std::string_view>, N> entries;
    std::string_view nameOf(E value) const {
        for (const auto& [member, name] : entries) {
            if (member == value) return name;
        }
        return entries.front().second;
    }
    E valueOf(const ui::Json& json, E fallback) const {
        if (!json.isString()) return fallback;
        for (const auto& [member, name] : entries) {
            if (name == json.asString()) return member;
        }
        return fallback;
    }
};

constexpr Names<MatchPlayerNames, 3> kPlayerNames{{{{MatchPlayerNames::automatic, "automatic"},
                                                    {MatchPlayerNames::always, "always"},
                                                    {MatchPlayerNames::hidden, "hidden"}}}};
constexpr Names<MatchPlayerAspect, 3> kPlayerAspects{{{{MatchPlayerAspect::standard, "standard"},
                                                       {MatchPlayerAspect::compact, "compact"},
                                                       {MatchPlayerAspect::dots, "dots"}}}};
constexpr Names<MatchCrowdAtmosphere, 3> kCrowd{{{{MatchCrowdAtmosphere::subtle, "subtle"},
                                                  {MatchCrowdAtmosphere::still, "still"},
                                                  {MatchCrowdAtmosphere::off, "off"}}}};
constexpr Names<MatchChatTextSize, 6> kChatSizes{{{{MatchChatTextSize::small, "small"},
                                                   {MatchChatTextSize::normal, "normal"},
                                                   {MatchChatTextSize::large, "large"},
                                                   {MatchChatTextSize::xl, "xl"},
                                                   {MatchChatTextSize::xxl, "xxl"},
                                                   {MatchChatTextSize::xxxl, "xxxl"}}}};

}  // namespace

double textScaleOf(MatchChatTextSize size) {
    switch (size) {
        case MatchChatTextSize::small:
            return 0.85;
        case MatchChatTextSize::normal:
            return 1.0;
        case MatchChatTextSize::large:
            return 1.2;
        case MatchChatTextSize::xl:
            return 1.5;
        case MatchChatTextSize::xxl:
            return 1.8;
        case MatchChatTextSize::xxxl:
            return 2.2;
    }
    return 1.0;
}

MatchViewerSettings MatchViewerSettings::copyWith(const Changes& changes) const {
    MatchViewerSettings next = *this;
    if (changes.chatTextSize) next.chatTextSize = *changes.chatTextSize;
    if (changes.crowdAtmosphere) next.crowdAtmosphere = *changes.crowdAtmosphere;
    if (changes.playerAspect) next.playerAspect = *changes.playerAspect;
    if (changes.playerNames) next.playerNames = *changes.playerNames;
    if (changes.remember) next.remember = *changes.remember;
    if (changes.showTimeline) next.showTimeline = *changes.showTimeline;
    return next;
}

std::string MatchViewerSettings::toStoredText() const {
    ui::JsonObject object;
    object.set("playerAspect", ui::Json(std::string(kPlayerAspects.nameOf(playerAspect))));
    object.set("playerNames", ui::Json(std::string(kPlayerNames.nameOf(playerNames))));
    object.set("crowdAtmosphere", ui::Json(std::string(kCrowd.nameOf(crowdAtmosphere))));
    object.set("showTimeline", ui::Json(showTimeline));
    object.set("chatTextSize", ui::Json(std::string(kChatSizes.nameOf(chatTextSize))));
    return ui::Json(std::move(object)).dump();
}

MatchViewerSettings MatchViewerSettings::fromStoredText(const std::optional<std::string>& text) {
    MatchViewerSettings settings;
    ui::Json stored;
    try {
        stored = ui::Json::parse(text.value_or("{}"));
    } catch (const std::exception&) {
        return settings;
    }
    if (!stored.isObject()) return settings;
    settings.playerNames = kPlayerNames.valueOf(stored["playerNames"], settings.playerNames);
    settings.playerAspect = kPlayerAspects.valueOf(stored["playerAspect"], settings.playerAspect);
    settings.crowdAtmosphere = kCrowd.valueOf(stored["crowdAtmosphere"], settings.crowdAtmosphere);
    settings.chatTextSize = kChatSizes.valueOf(stored["chatTextSize"], settings.chatTextSize);
    if (stored["showTimeline"].isBool()) settings.showTimeline = stored["showTimeline"].asBool();
    return settings;
}

const ui::Provider<std::shared_ptr<KeyValueStore>> matchViewerSettingsStoreProvider{
    [](ui::Ref&) { return std::shared_ptr<KeyValueStore>(&HvStorage::store(), [](KeyValueStore*) {}); },
    {.name = "matchViewerSettingsStoreProvider"}};

MatchViewerSettings MatchViewerSettingsNotifier::build() {
    store_ = ref().watch(matchViewerSettingsStoreProvider);
    return MatchViewerSettings::fromStoredText(store_->readSync(kMatchViewerAppearanceKey));
}

void MatchViewerSettingsNotifier::update(const MatchViewerSettings& settings) {
    setState(settings);
    const std::optional<std::string> text =
        settings.remember ? std::optional(settings.toStoredText()) : std::nullopt;
    queue_ = queue_
                 .then([store = store_, text] {
                     return text ? store->write(kMatchViewerAppearanceKey, *text)
                                 : store->remove(kMatchViewerAppearanceKey);
                 })
                 .catchError([](std::exception_ptr) {});
}

const ui::NotifierProvider<MatchViewerSettingsNotifier> matchViewerSettingsProvider{
    {.name = "matchViewerSettingsProvider"}};

// --- e-mail verification

ui::Future<std::optional<AccountEmailVerification>> EmailVerificationNotifier::build() {
    const auto services = ref().watch(authServicesProvider);
    const bool signedIn =
        ref().watch(authProvider.select([](const AuthState& s) { return s.user != nullptr; }));
    if (!signedIn) co_return std::nullopt;
    try {
        auto read = services->identity->getEmailVerificationState();
        AccountEmailVerification state = co_await read;
        co_return state;
    } catch (...) {
        reportReadFailure("kratos/whoami", std::current_exception());
    }
    co_return std::nullopt;
}

const ui::AsyncNotifierProvider<EmailVerificationNotifier> emailVerificationProvider{
    {.name = "emailVerificationProvider"}};

// --- national staff posts

const ui::Provider<NationalStaffPostsReader> nationalStaffPostsReaderProvider{
    [](ui::Ref&) -> NationalStaffPostsReader { return [] { return NationalStaffApi().getMyStaffPosts(); }; },
    {.name = "nationalStaffPostsReaderProvider"}};

std::vector<NationalStaffPost> NationalStaffPostsNotifier::build() {
    const auto userId = ref().watch(authProvider.select([](const AuthState& s) { return s.userId(); }));
    if (userId) {
        auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
        ui::scheduleMicrotask([weak, this] {
            if (!weak.expired() && mounted()) refresh();
        });
    }
    return {};
}

void NationalStaffPostsNotifier::refresh() {
    const std::int64_t generation = ++generation_;
    auto weak = std::weak_ptr<ui::NotifierBase>(weak_from_this());
    const NationalStaffPostsReader reader = ref().read(nationalStaffPostsReaderProvider);
    reader().onComplete([weak, this, generation](const ui::Future<std::vector<NationalStaffPost>>& done) {
        if (weak.expired() || !mounted()) {
            done.ignore();
            return;
        }
        if (done.hasError()) {
            reportReadFailure("getMyStaffPosts", done.errorPtr());
            return;
        }
        if (generation == generation_) setState(done.get());
    });
}

const ui::NotifierProvider<NationalStaffPostsNotifier> nationalStaffPostsProvider{
    {.name = "nationalStaffPostsProvider"}};

}  // namespace hv
