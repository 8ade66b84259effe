#pragma once
// Stand-ins for the session's neighbours (identity server, session token, realtime link, reads) whose
// answers the tests release one by one, and a session wired to them.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/api_client.h"
#include "src/state/auth_services.h"
#include "src/state/auth_state.h"
#include "toolkit/core/future.h"

namespace hv::testing {

class FakeTokens final : public SessionTokens {
public:
    std::int64_t generation() const override { return generation_; }
    bool hasToken() const override { return token.has_value(); }
    ui::Future<void> restore() override {
        ++restores;
        token = stored;
        return ui::Future<void>::value();
    }
    ui::Future<void> clear() override {
        ++clears;
        token.reset();
        stored.reset();
        ++generation_;
        return ui::Future<void>::value();
    }
    void signIn(std::string value) {
        token = value;
        stored = value;
        ++generation_;
    }

    std::optional<std::string> stored;
    std::optional<std::string> token;
    int restores = 0;
    int clears = 0;

private:
    std::int64_t generation_ = 1;
};

class FakeIdentity final : public SessionIdentity {
public:
    explicit FakeIdentity(FakeTokens& tokens) : tokens_(tokens) {}
    ui::Future<void> loginWithPassword(std::string identifier, std::string) override {
        if (refuseSignIn) return ui::Future<void>::error(std::runtime_error("wrong password"));
        tokens_.signIn("token-of-" + identifier);
        return ui::Future<void>::value();
    }
    ui::Future<RegistrationChallenge> startRegistration(RegistrationProfile profile) override {
        return ui::Future<RegistrationChallenge>::value({.flowId = "r1", .profile = std::move(profile)});
    }
    ui::Future<void> completeRegistration(RegistrationChallenge challenge, std::string password,
                                          std::string inviteCode) override {
        registrations.push_back(challenge.flowId + " " + password + " " + inviteCode);
        tokens_.signIn("registered");
        return ui::Future<void>::value();
    }
    ui::Future<bool> completeSocialSignIn(SocialAuthFlow, std::string, std::string) override {
        if (socialCompletes) tokens_.signIn("social");
        return ui::Future<bool>::value(socialCompletes);
    }
    ui::Future<void> updatePassword(std::string) override {
        tokens_.signIn("recovered");
        return ui::Future<void>::value();
    }
    ui::Future<bool> isSessionRevoked() override {
        ++probes;
        probe = ui::Completer<bool>();
        return probe.future();
    }
    ui::Future<void> logout() override {
        ++logouts;
        tokens_.clear();
        if (logoutFails) return ui::Future<void>::error(ApiNetworkError());
        return ui::Future<void>::value();
    }
    ui::Future<AccountEmailVerification> getEmailVerificationState() override {
        ++verificationReads;
        return ui::Future<AccountEmailVerification>::value({"ann@example.org", true});
    }

    ui::Completer<bool> probe;
    int probes = 0;
    int logouts = 0;
    int verificationReads = 0;
    bool refuseSignIn = false;
    bool logoutFails = false;
    bool socialCompletes = true;  // false: the user cancels in the browser
    std::vector<std::string> registrations;

private:
    FakeTokens& tokens_;
};

// A binding that subscribes anew only when the event names or topics change, as the realtime handle
// does, and keeps the latest callbacks so that tests can deliver events.
class FakeBinding final : public StateUpdatesBinding {
public:
    void bind(std::vector<std::string> names, std::vector<StateTopic> topics, EventCallback event,
              std::function<void()> resync) override {
        onEvent = std::move(event);
        onResync = std::move(resync);
        if (subscribed && names == eventNames && topics == this->topics) return;
        eventNames = std::move(names);
        this->topics = std::move(topics);
        subscribed = true;
        ++subscriptions;
    }
    void dispose() override {
        subscribed = false;
        ++disposals;
    }

    std::vector<std::string> eventNames;
    std::vector<StateTopic> topics;
    EventCallback onEvent;
    std::function<void()> onResync;
    bool subscribed = false;
    int subscriptions = 0;
    int disposals = 0;
};

class FakeStateLink final : public StateConnectionLink {
public:
    void stop() override { ++stops; }
    std::unique_ptr<StateUpdatesBinding> makeUpdates() override {
        auto binding = std::make_unique<FakeBinding>();
        latest = binding.get();
        return binding;
    }
    FakeBinding* latest = nullptr;
    int stops = 0;
};

inline User makeUser(const std::string& id, bool managerNamePending = false, std::optional<int> terms = {}) {
    User::Fields f;
    f.id = id;
    f.username = "manager-" + id;
    f.managerNamePending = managerNamePending;
    if (terms) f.acceptedBetaTermsVersion = JsNum(*terms);
    return User(std::move(f));
}

inline ManagedTeam makeTeam(const std::string& id, const std::string& name = "",
                            std::optional<std::string> type = std::nullopt) {
    ManagedTeam::Fields f;
    f.id = id;
    f.name = name.empty() ? "Team " + id : name;
    f.teamType = std::move(type);
    return ManagedTeam(std::move(f));
}

// The services of a session whose reads wait in queues until the test answers them.
struct FakeSession {
    FakeTokens tokens;
    std::shared_ptr<FakeIdentity> identity = std::make_shared<FakeIdentity>(tokens);
    std::shared_ptr<FakeStateLink> link = std::make_shared<FakeStateLink>();
    ApiClient client{ApiClientConfig{}};
    std::deque<ui::Completer<User>> meReads;
    std::deque<ui::Completer<std::vector<ManagedTeam>>> teamReads;
    int preferenceMerges = 0;
    int preferenceResets = 0;
    int presenceStarts = 0;
    int presenceStops = 0;
    int invalidations = 0;
    int pushUnregistrations = 0;
    std::vector<std::optional<std::string>> usersSeen;
    std::vector<std::int64_t> acceptedTerms;
    ui::Remover stopCounting;

    FakeSession() {
        stopCounting = client.onReadsInvalidated([this] { ++invalidations; });
    }
    ~FakeSession() { stopCounting(); }

    std::shared_ptr<const AuthServices> services() {
        auto s = std::make_shared<AuthServices>();
        s->identity = identity;
        s->session = std::shared_ptr<SessionTokens>(&tokens, [](SessionTokens*) {});
        s->apiClient = &client;
        s->stateConnection = link;
        s->getMe = [this] {
            meReads.emplace_back();
            return meReads.back().future();
        };
        s->getMyTeams = [this] {
            teamReads.emplace_back();
            return teamReads.back().future();
        };
        s->hydrateUserPreferences = [this] {
            ++preferenceMerges;
            return ui::Future<void>::value();
        };
        s->acceptBetaTerms = [this](std::int64_t version) {
            acceptedTerms.push_back(version);
            return ui::Future<void>::value();
        };
        s->startPresenceHeartbeat = [this] {
            ++presenceStarts;
            return std::function<void()>([this] { ++presenceStops; });
        };
        s->resetPreferences = [this] { ++preferenceResets; };
        s->userChanged = [this](const std::optional<std::string>& id) { usersSeen.push_back(id); };
        s->unregisterPush = [this] {
            ++pushUnregistrations;
            return ui::Future<void>::value();
        };
        return s;
    }

    // Answers the oldest pending reads.
    void answer(const User& user, std::vector<ManagedTeam> teams) {
        auto me = meReads.front();
        meReads.pop_front();
        auto list = teamReads.front();
        teamReads.pop_front();
        me.complete(user);
        list.complete(std::move(teams));
    }
    void fail(std::exception_ptr error) {
        auto me = meReads.front();
        meReads.pop_front();
        auto list = teamReads.front();
        teamReads.pop_front();
        me.completeError(error);
        list.complete({});
    }
};

}  // namespace hv::testing
