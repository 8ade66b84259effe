#pragma once
// Twenty-four of the site preferences are account preferences that the game server keeps per user,
// under its own keys and value names ("SiteSkin": "Red", "ShowActiveBids": "Disabled"). This is the
// table between the two vocabularies and the two directions of travel:
//
// - a change (`savePreference`) is applied to the local record at once and written to the server
//   through one strictly serial queue; a failed write is not retried and never blocks the next;
// - after sign-in and on every session refresh `hydrateSitePreferences` reads all server preferences
//   and merges them: the server wins for what it holds, except a preference changed on this device
//   meanwhile or still being written; what the server lacks is taken from this device (or, for the
//   look preferences, from a baseline) and written back, except the few that are reset locally;
// - `resetSitePreferencesForSession` (sign-in, sign-out, a lost session) cuts off every write and
//   merge of the previous session and puts the per-session fields back to their defaults.
//
//   savePreference("SiteSkin", ui::Json("red"));   // local at once, "Red" to the server in turn

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/api/models/account.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// What the synchronisation needs of the game server; the default goes through UserPreferencesApi.
class PreferenceServer {
public:
    virtual ~PreferenceServer() = default;
    virtual ui::Future<AllPreferences> getAllPreferences() = 0;
    virtual ui::Future<void> setPreference(const SetPreferenceRequest& request) = 0;
};
PreferenceServer& defaultPreferenceServer();

struct PreferenceDefinition {
    std::string_view serverKey;
    std::string_view clientKey;
    // Kinds: text (carried in the additional text), boolean ("Enabled"/"Disabled"), enumeration
    // (server name to client name, in `values`).
    bool isText = false;
    std::vector<std::pair<std::string_view, std::string_view>> values{};
    std::optional<std::string_view> fallback{};

    bool isEnumeration() const { return !values.empty(); }
};

// The 24 definitions in their fixed order (the merge walks them in this order).
const std::vector<PreferenceDefinition>& preferenceDefinitions();
const PreferenceDefinition* preferenceDefinition(std::string_view serverKey);
// The server's language name of a client language code, and the inverse.
std::optional<std::string_view> serverLanguageOf(std::string_view clientCode);
std::optional<std::string_view> clientLanguageByServer(std::string_view serverName);

struct ServerPreferenceValue {
    std::optional<std::string> additionalText{};
    std::string value{};
    friend bool operator==(const ServerPreferenceValue&, const ServerPreferenceValue&) = default;
};
ServerPreferenceValue toServerPreference(const PreferenceDefinition& definition, const ui::Json& clientValue);
ui::Json fromServerPreference(const PreferenceDefinition& definition, const UserPreference& preference);

// Applies the value locally and queues its server write; the task fails when that write fails. A key
// outside the table does nothing. `server` defaults to the game server.
ui::Future<void> saveServerPreference(std::string_view serverKey, const ui::Json& value,
                                      PreferenceServer* server = nullptr);
// The same, with failures swallowed.
void savePreference(std::string_view serverKey, const ui::Json& value, PreferenceServer* server = nullptr);

// Reads the server preferences and merges them into the local record; completes when the merge and
// the writes it queued are done. Never fails.
ui::Future<void> hydrateSitePreferences(PreferenceServer* server = nullptr);

// A session begins or ends.
void resetSitePreferencesForSession();

// Completes when every server write queued so far has settled.
ui::Future<void> pendingPreferenceWrites();
// Whether a write of the key was started in this session and has not settled.
bool isPreferencePending(std::string_view serverKey);
// Forgets every revision, pending write and queued write (tests).
void resetPreferenceSyncForTesting();

}  // namespace hv
