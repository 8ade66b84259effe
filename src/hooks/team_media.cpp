#include "src/hooks/team_media.h"

#include <algorithm>
#include <set>

#include "src/api/read_failures.h"
#include "src/api/team_api.h"
#include "src/components/match_cards/team_logo_url.h"
#include "src/nav/nav_support.h"

namespace hv {

namespace {

struct LogoRun {
    std::vector<std::string> ids;
    std::vector<std::optional<std::string>> logos;
    std::size_t cursor = 0;
    std::function<bool()> cancelled;
};

// One of the readers sharing the run's cursor.
ui::Future<void> readLogos(std::shared_ptr<LogoRun> run, TeamLogosController::Reader read) {
    while (!run->cancelled()) {
        const std::size_t index = run->cursor++;
        if (index >= run->ids.size()) break;
        std::optional<std::string> logo;
        try {
            ui::Future<TeamIdentity> reading = read(run->ids[index]);
            const TeamIdentity identity = co_await reading;
            logo = teamLogoUrl(identity);
        } catch (...) {
            logo.reset();  // no logo for this team; the others still load
        }
        run->logos[index] = std::move(logo);
    }
}

}  // namespace

TeamLogosController::TeamLogosController()
    : TeamLogosController([](const std::string& teamId) { return TeamApi().getTeamIdentity(teamId); }) {}

TeamLogosController::TeamLogosController(Reader reader)
    : read_(std::move(reader)), logos_(std::make_shared<const std::map<std::string, std::string>>()) {}

TeamLogosController::~TeamLogosController() {
    dispose();
}

void TeamLogosController::request(const std::vector<std::string>& teamIds) {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const auto& id : teamIds) {
        if (!id.empty() && seen.insert(id).second) ids.push_back(id);
    }
    const std::string key = nav_detail::join(ids, ",");
    if (key_ == key) return;
    key_ = key;
    const std::int64_t generation = ++generation_;
    if (ids.empty()) {
        if (!logos_->empty()) {
            logos_ = std::make_shared<const std::map<std::string, std::string>>();
            notifyListeners();
        }
        return;
    }
    if (ids.size() > kTeamLogoLimit) ids.resize(kTeamLogoLimit);
    auto run = std::make_shared<LogoRun>();
    run->ids = ids;
    run->logos.resize(ids.size());
    std::weak_ptr<bool> alive = alive_;
    run->cancelled = [this, alive, generation] { return alive.expired() || disposed_ || generation != generation_; };
    std::vector<ui::Future<void>> readers;
    for (std::size_t i = 0; i < std::min(ids.size(), kTeamLogoReaders); ++i) readers.push_back(readLogos(run, read_));
    ui::waitAll(std::move(readers)).onComplete([this, run](const ui::Future<void>& done) {
        done.ignore();
        if (run->cancelled()) return;
        auto logos = std::make_shared<std::map<std::string, std::string>>();
        for (std::size_t i = 0; i < run->ids.size(); ++i) {
            if (run->logos[i] && !run->logos[i]->empty()) (*logos)[run->ids[i]] = *run->logos[i];
        }
        logos_ = std::move(logos);
        notifyListeners();
    });
}

void TeamLogosController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    alive_.reset();
    ui::ChangeNotifier::dispose();
}

const std::shared_ptr<const PlayerFacesController::Faces>& PlayerFacesController::empty() {
    static const auto* shared = new std::shared_ptr<const Faces>(std::make_shared<const Faces>());
    return *shared;
}

PlayerFacesController::PlayerFacesController(Reader reader) : read_(std::move(reader)) {}

PlayerFacesController::~PlayerFacesController() {
    dispose();
}

void PlayerFacesController::request(const std::vector<std::string>& teamIds) {
    std::set<std::string> distinct;
    for (const auto& id : teamIds) {
        if (!id.empty()) distinct.insert(id);
    }
    std::vector<std::string> ids(distinct.begin(), distinct.end());
    const std::string key = nav_detail::join(ids, ",");
    if (key_ == key) return;
    key_ = key;
    const std::int64_t generation = ++generation_;
    if (ids.empty()) {
        const bool changed = faces_ != empty() || loading_;
        faces_ = empty();
        loading_ = false;
        if (changed && !disposed_) notifyListeners();
        return;
    }
    loading_ = true;
    if (!disposed_) notifyListeners();
    std::vector<ui::Future<std::vector<ApiPlayer>>> reads;
    for (const auto& id : ids) {
        reads.push_back(read_(id).catchError([](std::exception_ptr error) {
            reportReadFailure("getTeamPlayers", error);
            return std::vector<ApiPlayer>{};
        }));
    }
    std::weak_ptr<bool> alive = alive_;
    ui::waitAll(std::move(reads))
        .onComplete([this, alive, generation](const ui::Future<std::vector<std::vector<ApiPlayer>>>& done) {
            if (alive.expired() || disposed_ || generation != generation_ || !done.hasValue()) {
                done.ignore();
                return;
            }
            auto faces = std::make_shared<Faces>();
            for (const auto& players : done.get()) {
                for (const auto& player : players) (*faces)[player.id()] = playerFaceInfoOf(player);
            }
            faces_ = std::move(faces);
            loading_ = false;
            notifyListeners();
        });
}

void PlayerFacesController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    alive_.reset();
    ui::ChangeNotifier::dispose();
}

}  // namespace hv
