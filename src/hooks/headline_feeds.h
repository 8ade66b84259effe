#pragma once
// The two live headline sources that views hold:
// - MyHeadlinesFeedController: the headline feed of the user's team, read again when the state hub
//   announces new headlines for that team or for any team its items concern; notices that arrive
//   while the view is hidden are kept as one refresh for its return;
// - TeamHeadlinesController: one team's press review, in pages of 10, with loading more, a refresh
//   that reads again only as many items as are shown (10 to 30), and retry.
// Both are created by their views (through the factory providers below, which pass the state
// connection), synchronised from the views' build with the interface language and the team, and
// disposed with the views.
//
//   auto feed = ref.read(myHeadlinesFeedFactoryProvider)(reader);
//   feed->sync(language, teamId);
//   if (auto items = feed->items()) ... else if (feed->error()) ...

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/headlines.h"
#include "src/realtime/state_connection.h"
#include "src/realtime/updates/state_updates.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/state/providers.h"

namespace hv {

using HeadlineItems = std::vector<HeadlineItem>;

class MyHeadlinesFeedController : public ui::ChangeNotifier {
public:
    using Reader = std::function<ui::Future<HeadlineItems>(const std::string& teamId)>;
    using TeamOf = std::function<std::optional<std::string>(const HeadlineItem& item)>;

    MyHeadlinesFeedController(Reader reader, TeamOf teamOf, std::shared_ptr<StateConnection> connection = nullptr);
    ~MyHeadlinesFeedController() override;

    void sync(const std::string& language, const std::string& teamId);
    // Visible or hidden; becoming visible runs a refresh that was held back.
    void setActive(bool active);
    void refresh();
    // The items when read for the current team, else null.
    std::shared_ptr<const HeadlineItems> items() const;
    std::exception_ptr error() const { return error_; }
    bool refreshPending() const { return refreshPending_; }
    void dispose() override;

private:
    void noticed();
    void rebind();

    Reader reader_;
    TeamOf teamOf_;
    StateUpdatesHandle updates_;
    std::shared_ptr<const HeadlineItems> items_;
    std::optional<std::string> loadedTeam_;
    std::exception_ptr error_;
    std::int64_t generation_ = 0;
    std::string team_;
    std::string language_;
    bool configured_ = false;
    bool disposed_ = false;
    bool active_ = true;
    bool refreshPending_ = false;
    ui::Liveness liveness_;
};

class TeamHeadlinesController : public ui::ChangeNotifier {
public:
    using Reader = std::function<ui::Future<TeamHeadlinesPage>(const std::string& teamId, std::int64_t offset,
                                                               std::int64_t size)>;
    static constexpr std::int64_t kPageSize = 10;
    static constexpr std::int64_t kMaxRefreshSize = 30;

    // Without a reader: the team headlines read of the API.
    explicit TeamHeadlinesController(std::shared_ptr<StateConnection> connection = nullptr, Reader reader = {});
    ~TeamHeadlinesController() override;

    void sync(const std::string& language, const std::string& teamId);
    void refresh(bool notify = true);
    void loadMore();
    // Loads more again after a failed load of more, else refreshes.
    void retry();

    // Only for the current team: else null and false.
    std::shared_ptr<const HeadlineItems> items() const;
    bool hasMore() const;
    std::exception_ptr error() const { return error_; }
    bool loadingMore() const { return loadingMore_; }
    bool refreshing() const { return refreshing_; }
    bool retryLoadsMore() const { return retryLoadsMore_; }
    void dispose() override;

private:
    Reader reader_;
    StateUpdatesHandle updates_;
    std::string team_;
    std::string language_;
    bool configured_ = false;
    bool disposed_ = false;
    std::optional<std::string> loadedTeam_;
    std::shared_ptr<const HeadlineItems> items_;
    bool hasMore_ = false;
    std::exception_ptr error_;
    bool loadingMore_ = false;
    bool retryLoadsMore_ = false;
    bool refreshing_ = false;
    std::int64_t nextOffset_ = 0;
    std::int64_t generation_ = 0;
    std::int64_t refreshSize_ = kPageSize;
    ui::Liveness liveness_;
};

// The team headlines read ("/headline/GetTeamHeadlines").
ui::Future<TeamHeadlinesPage> readTeamHeadlines(const std::string& teamId, std::int64_t offset, std::int64_t size);

// Factories over the current state connection, for the views that own the controllers.
using MyHeadlinesFeedFactory = std::function<std::unique_ptr<MyHeadlinesFeedController>(
    MyHeadlinesFeedController::Reader reader, MyHeadlinesFeedController::TeamOf teamOf)>;
using TeamHeadlinesFactory = std::function<std::unique_ptr<TeamHeadlinesController>()>;
extern const ui::Provider<MyHeadlinesFeedFactory> myHeadlinesFeedFactoryProvider;
extern const ui::Provider<TeamHeadlinesFactory> teamHeadlinesFactoryProvider;

}  // namespace hv
