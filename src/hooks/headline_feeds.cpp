#include "src/hooks/headline_feeds.h"

#include <algorithm>
#include <set>

namespace hv {

namespace {

const std::string kHeadlinesEvent = "UpdateTeamHeadlines";

std::string payloadTeamId(const ui::Json& payload) {
    const ui::Json& id = payload["teamId"];
    return id.isString() ? id.asString() : std::string();
}

}  // namespace

// --- the user's team feed

MyHeadlinesFeedController::MyHeadlinesFeedController(Reader reader, TeamOf teamOf,
                                                     std::shared_ptr<StateConnection> connection)
    : reader_(std::move(reader)), teamOf_(std::move(teamOf)), updates_(std::move(connection)) {}

MyHeadlinesFeedController::~MyHeadlinesFeedController() {
    dispose();
}

void MyHeadlinesFeedController::sync(const std::string& language, const std::string& teamId) {
    const bool teamChanged = !configured_ || teamId != team_;
    const bool languageChanged = !configured_ || language != language_;
    configured_ = true;
    team_ = teamId;
    language_ = language;
    rebind();
    if (teamChanged) {
        items_ = nullptr;
        error_ = nullptr;
        loadedTeam_ = teamId;
    }
    if (teamChanged || languageChanged) refresh();
    if (teamChanged && !disposed_) notifyListeners();
}

void MyHeadlinesFeedController::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active_ && refreshPending_) refresh();
}

void MyHeadlinesFeedController::noticed() {
    if (disposed_) return;
    if (!active_) {
        refreshPending_ = true;
        return;
    }
    refresh();
}

void MyHeadlinesFeedController::refresh() {
    if (disposed_) return;
    refreshPending_ = false;
    if (error_) {
        error_ = nullptr;
        notifyListeners();
    }
    const std::int64_t generation = ++generation_;
    if (team_.empty()) {
        items_ = std::make_shared<const HeadlineItems>();
        loadedTeam_ = std::nullopt;
        notifyListeners();
        return;
    }
    const std::string team = team_;
    const ui::LivenessToken alive = liveness_.token();
    reader_(team).onComplete([this, alive, generation, team](const ui::Future<HeadlineItems>& done) {
        if (!alive || disposed_ || generation != generation_) {
            done.ignore();
            return;
        }
        if (done.hasValue()) {
            items_ = std::make_shared<const HeadlineItems>(done.get());
            loadedTeam_ = team;
            error_ = nullptr;
            rebind();
        } else {
            error_ = done.errorPtr();
        }
        notifyListeners();
    });
}

std::shared_ptr<const HeadlineItems> MyHeadlinesFeedController::items() const {
    return loadedTeam_ && *loadedTeam_ == team_ ? items_ : nullptr;
}

void MyHeadlinesFeedController::rebind() {
    if (disposed_) return;
    std::vector<StateTopic> topics;
    std::vector<std::string> events;
    if (!team_.empty()) {
        std::set<std::string> teams{team_};
        if (const auto current = items(); current && teamOf_) {
            for (const auto& item : *current) {
                if (auto team = teamOf_(item); team && !team->empty()) teams.insert(*team);
            }
        }
        for (const auto& team : teams) topics.push_back(StateTopic{StateTopicKind::team, team});
        events.push_back(kHeadlinesEvent);
    }
    std::set<std::string> ids;
    for (const auto& topic : topics) ids.insert(topic.id.value_or(std::string()));
    updates_.bind(
        std::move(events),
        [this, ids](const std::string&, const ui::Json& payload) {
            if (ids.count(payloadTeamId(payload))) noticed();
        },
        nullptr, {.onReady = [this] { noticed(); }, .topics = std::move(topics)});
}

void MyHeadlinesFeedController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    updates_.dispose();
    liveness_.kill();
    ui::ChangeNotifier::dispose();
}

// --- one team's press review

ui::Future<TeamHeadlinesPage> readTeamHeadlines(const std::string& teamId, std::int64_t offset, std::int64_t size) {
    return HeadlinesApi().getTeamHeadlines(teamId, offset, size);
}

TeamHeadlinesController::TeamHeadlinesController(std::shared_ptr<StateConnection> connection, Reader reader)
    : reader_(reader ? std::move(reader) : Reader(readTeamHeadlines)), updates_(std::move(connection)) {}

TeamHeadlinesController::~TeamHeadlinesController() {
    dispose();
}

void TeamHeadlinesController::sync(const std::string& language, const std::string& teamId) {
    const bool teamChanged = !configured_ || teamId != team_;
    const bool languageChanged = !configured_ || language != language_;
    configured_ = true;
    team_ = teamId;
    language_ = language;
    if (teamChanged) {
        refreshSize_ = kPageSize;
        nextOffset_ = 0;
        loadingMore_ = false;
        loadedTeam_ = teamId;
        items_ = nullptr;
        hasMore_ = false;
        error_ = nullptr;
        if (teamId.empty()) {
            updates_.bind({}, nullptr, nullptr, {});
        } else {
            updates_.bind(
                {kHeadlinesEvent},
                [this, teamId](const std::string&, const ui::Json& payload) {
                    if (payloadTeamId(payload) == teamId) refresh();
                },
                nullptr, {.onReady = [this] { refresh(); }, .topics = {StateTopic{StateTopicKind::team, teamId}}});
        }
    }
    if (teamChanged || languageChanged) refresh(/*notify*/ false);
}

void TeamHeadlinesController::refresh(bool notify) {
    if (disposed_ || team_.empty()) return;
    const std::int64_t generation = ++generation_;
    refreshing_ = true;
    retryLoadsMore_ = false;
    loadingMore_ = false;
    error_ = nullptr;
    if (notify) notifyListeners();
    const std::string team = team_;
    const ui::LivenessToken alive = liveness_.token();
    reader_(team, 0, std::clamp(refreshSize_, kPageSize, kMaxRefreshSize))
        .onComplete([this, alive, generation, team](const ui::Future<TeamHeadlinesPage>& done) {
            if (!alive || disposed_ || generation != generation_) {
                done.ignore();
                return;
            }
            if (done.hasValue()) {
                const TeamHeadlinesPage page = done.get();
                loadedTeam_ = team;
                items_ = std::make_shared<const HeadlineItems>(page.items);
                nextOffset_ = page.nextOffset;
                hasMore_ = page.hasMore;
                error_ = nullptr;
            } else {
                error_ = done.errorPtr();
            }
            refreshing_ = false;
            notifyListeners();
        });
}

void TeamHeadlinesController::loadMore() {
    if (disposed_ || !hasMore_ || refreshing_ || team_.empty() || !items_ || loadingMore_) return;
    const std::int64_t generation = generation_;
    loadingMore_ = true;
    error_ = nullptr;
    notifyListeners();
    const std::string team = team_;
    const std::int64_t offset = nextOffset_;
    const ui::LivenessToken alive = liveness_.token();
    reader_(team, offset, kPageSize)
        .onComplete([this, alive, generation, team, offset](const ui::Future<TeamHeadlinesPage>& done) {
            if (!alive || disposed_ || generation != generation_) {
                done.ignore();
                return;
            }
            if (done.hasValue()) {
                const TeamHeadlinesPage page = done.get();
                auto merged = std::make_shared<HeadlineItems>(items_ ? *items_ : HeadlineItems{});
                std::set<std::string> listed;
                for (const auto& item : *merged) listed.insert(item.id);
                for (const auto& item : page.items) {
                    if (listed.insert(item.id).second) merged->push_back(item);
                }
                refreshSize_ = static_cast<std::int64_t>(merged->size());
                items_ = std::move(merged);
                loadedTeam_ = team;
                // A page that brings the offset no further ends the paging, whatever it claims.
                hasMore_ = page.hasMore && page.nextOffset > offset;
                nextOffset_ = page.nextOffset;
            } else {
                error_ = done.errorPtr();
                retryLoadsMore_ = true;
            }
            loadingMore_ = false;
            notifyListeners();
        });
}

void TeamHeadlinesController::retry() {
    if (retryLoadsMore_) {
        loadMore();
    } else {
        refresh();
    }
}

std::shared_ptr<const HeadlineItems> TeamHeadlinesController::items() const {
    return loadedTeam_ && *loadedTeam_ == team_ ? items_ : nullptr;
}

bool TeamHeadlinesController::hasMore() const {
    return loadedTeam_ && *loadedTeam_ == team_ && hasMore_;
}

void TeamHeadlinesController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    ++generation_;
    updates_.dispose();
    liveness_.kill();
    ui::ChangeNotifier::dispose();
}

// --- factories

const ui::Provider<MyHeadlinesFeedFactory> myHeadlinesFeedFactoryProvider{
    [](ui::Ref& ref) -> MyHeadlinesFeedFactory {
        const auto connection = ref.watch(stateConnectionProvider);
        return [connection](MyHeadlinesFeedController::Reader reader, MyHeadlinesFeedController::TeamOf teamOf) {
            return std::make_unique<MyHeadlinesFeedController>(std::move(reader), std::move(teamOf), connection);
        };
    },
    {.name = "myHeadlinesFeedFactoryProvider"}};

const ui::Provider<TeamHeadlinesFactory> teamHeadlinesFactoryProvider{
    [](ui::Ref& ref) -> TeamHeadlinesFactory {
        const auto connection = ref.watch(stateConnectionProvider);
        return [connection] { return std::make_unique<TeamHeadlinesController>(connection); };
    },
    {.name = "teamHeadlinesFactoryProvider"}};

}  // namespace hv
