#pragma once
// Small account-wide values that several screens share:
// - `teamBalanceProvider`: the cash balance of the current team (top bar), kept current by realtime
//   economy events, local economy changes and a staleness check when the application comes back;
// - `matchViewerSettingsProvider`: the match viewer's appearance, stored while "remember" is on;
// - `emailVerificationProvider`: the account's e-mail address and whether it is verified;
// - `nationalStaffPostsProvider`: the manager's national-team staff posts.
//
//   auto balance = ref().watch(teamBalanceProvider).balance;
//   notifier->update(settings.copyWith({.chatTextSize = MatchChatTextSize::large}));

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/economy_summary.h"
#include "src/api/models/js_num.h"
#include "src/api/models/staff.g.h"
#include "src/config/key_value_store.h"
#include "src/state/auth_services.h"
#include "toolkit/core/future.h"
#include "toolkit/state/async_value.h"
#include "toolkit/state/notifier.h"
#include "toolkit/state/provider.h"

namespace hv {

// --- team balance

struct TeamBalanceState {
    std::optional<JsNum> balance{};
    std::optional<std::string> error{};  // one line
    friend bool operator==(const TeamBalanceState&, const TeamBalanceState&) = default;
};

using EconomySummaryReader = std::function<ui::Future<EconomySummary>(const std::string& teamId, bool force)>;
// "/economy/GetSummary" with {"teamId", "filterType": "AllRecent"} by default.
extern const ui::Provider<EconomySummaryReader> economySummaryReaderProvider;

class TeamBalanceNotifier final : public ui::Notifier<TeamBalanceState> {
public:
    TeamBalanceState build() override;
    // Reads the balance again; `force` bypasses a held cached value.
    void refresh(bool force = false);
    // Reads again when the last read started more than 29999 ms ago, failed, or was never made.
    void refreshIfStale();

private:
    std::int64_t generation_ = 0;
    std::int64_t lastRequestAtMs_ = 0;
    std::string teamId_;
    bool isNational_ = false;
    std::optional<std::string> lastKey_;
    EconomySummaryReader read_;
    std::unique_ptr<StateUpdatesBinding> updates_;
    std::shared_ptr<StateConnectionLink> connection_;
    TeamBalanceState lastState_{};
};

extern const ui::NotifierProvider<TeamBalanceNotifier> teamBalanceProvider;

// --- match viewer settings

enum class MatchPlayerNames { automatic, always, hidden };
enum class MatchPlayerAspect { standard, compact, dots };
enum class MatchCrowdAtmosphere { subtle, still, off };
enum class MatchChatTextSize { small, normal, large, xl, xxl, xxxl };

// 0.85, 1.0, 1.2, 1.5, 1.8, 2.2.
double textScaleOf(MatchChatTextSize size);

struct MatchViewerSettings {
    MatchPlayerNames playerNames = MatchPlayerNames::automatic;
    MatchPlayerAspect playerAspect = MatchPlayerAspect::compact;
    MatchCrowdAtmosphere crowdAtmosphere = MatchCrowdAtmosphere::subtle;
    bool showTimeline = true;
    MatchChatTextSize chatTextSize = MatchChatTextSize::normal;
    // Keep the settings across restarts (not stored: a stored value means true).
    bool remember = true;

    struct Changes {
        std::optional<MatchChatTextSize> chatTextSize{};
        std::optional<MatchCrowdAtmosphere> crowdAtmosphere{};
        std::optional<MatchPlayerAspect> playerAspect{};
        std::optional<MatchPlayerNames> playerNames{};
        std::optional<bool> remember{};
        std::optional<bool> showTimeline{};
    };
    MatchViewerSettings copyWith(const Changes& changes) const;

    // {"playerAspect", "playerNames", "crowdAtmosphere", "showTimeline", "chatTextSize"}.
    std::string toStoredText() const;
    // Malformed text gives the defaults; unknown names fall back member by member.
    static MatchViewerSettings fromStoredText(const std::optional<std::string>& text);

    friend bool operator==(const MatchViewerSettings&, const MatchViewerSettings&) = default;
};

inline constexpr const char* kMatchViewerAppearanceKey = "hv.match-viewer.appearance";

extern const ui::Provider<std::shared_ptr<KeyValueStore>> matchViewerSettingsStoreProvider;

class MatchViewerSettingsNotifier final : public ui::Notifier<MatchViewerSettings> {
public:
    MatchViewerSettings build() override;
    // Publishes at once, then stores the settings (or forgets them when `remember` is off).
    void update(const MatchViewerSettings& settings);
    ui::Future<void> pendingWrites() const { return queue_; }

private:
    std::shared_ptr<KeyValueStore> store_;
    ui::Future<void> queue_ = ui::Future<void>::value();
};

extern const ui::NotifierProvider<MatchViewerSettingsNotifier> matchViewerSettingsProvider;

// --- e-mail verification

class EmailVerificationNotifier final : public ui::AsyncNotifier<std::optional<AccountEmailVerification>> {
public:
    ui::Future<std::optional<AccountEmailVerification>> build() override;
};

extern const ui::AsyncNotifierProvider<EmailVerificationNotifier> emailVerificationProvider;

// --- national staff posts

using NationalStaffPostsReader = std::function<ui::Future<std::vector<NationalStaffPost>>()>;
// "/nationalstaff/GetMyStaffPosts" by default.
extern const ui::Provider<NationalStaffPostsReader> nationalStaffPostsReaderProvider;

class NationalStaffPostsNotifier final : public ui::Notifier<std::vector<NationalStaffPost>> {
public:
    std::vector<NationalStaffPost> build() override;
    void refresh();

private:
    std::int64_t generation_ = 0;
};

extern const ui::NotifierProvider<NationalStaffPostsNotifier> nationalStaffPostsProvider;

}  // namespace hv
