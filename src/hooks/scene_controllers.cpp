#include "src/hooks/scene_controllers.h"

#include "src/api/arena_appearance_api.h"
#include "src/api/team_api.h"
#include "src/components/match_cards/team_logo_url.h"
#include "src/scenes/court/court_assets.h"

namespace hv {

ui::Future<std::shared_ptr<const ArenaSceneData>> loadArenaSceneData(
    const std::string& teamId, const std::optional<ArenaSceneOverrides>& overrides) {
    const std::string team = teamId;
    const std::optional<ArenaSceneOverrides> settings = overrides;
    std::optional<Arena> arena;
    try {
        ui::Future<Arena> reading = TeamApi().getArena(team);
        arena = co_await reading;
    } catch (...) {
        arena.reset();
    }
    if (!arena) co_return nullptr;
    std::optional<ui::JsonObject> colors;
    try {
        ui::Future<ManagedTeamInfo> reading = TeamApi().getManagedTeam(team);
        const ManagedTeamInfo info = co_await reading;
        colors = sceneTeamColorsFromJson(info.toJson());
    } catch (...) {
        colors.reset();  // only the team colours are missing
    }
    std::optional<ui::JsonObject> appearance;
    if (arena->appearance()) appearance = ArenaAppearance::fromApi(*arena->appearance()).toJson();
    co_return buildArenaSceneData({.appearance = std::move(appearance),
                                   .counts = ArenaSceneCounts::of(*arena),
                                   .overrides = settings,
                                   .teamColors = std::move(colors),
                                   .teamId = team});
}

ui::Future<TeamIdentity> readTeamIdentity(const std::string& teamId) {
    return TeamApi().getTeamIdentity(teamId);
}

ArenaSceneOverrides teamCourtOverrides() {
    return ArenaSceneOverrides{.includeCourt = true};
}

ArenaSceneOverrides matchCourtOverrides() {
    return ArenaSceneOverrides{.crowdDensity = 0.7,
                               .maxCrowd = 900,
                               .includeCourt = false,
                               .includeRoof = true,
                               .includeScoreboard = false,
                               .courtHalfW = 7.5,
                               .courtHalfL = 14};
}

// --- arena

ArenaSceneController::ArenaSceneController() : ArenaSceneController(Options{}) {}

ArenaSceneController::ArenaSceneController(Options options)
    : load_(std::move(options.loader)), focus_(std::move(options.focus)) {
    stopRevisions_ = arenaAppearanceRevisions().addListener([this] { reloadKeeping(); });
    if (focus_) {
        stopFocus_ = focus_->addListener([this] {
            if (focus_->value()) reloadKeeping();
        });
    }
}

ArenaSceneController::~ArenaSceneController() {
    dispose();
}

void ArenaSceneController::setArena(std::optional<std::string> teamId, std::optional<ArenaSceneOverrides> overrides) {
    const std::string key =
        teamId.value_or(std::string()) + "|" + (overrides ? overrides->keyText() : ArenaSceneOverrides().keyText());
    if (requested_ && key == requestKey_) return;
    requested_ = true;
    teamId_ = std::move(teamId);
    overrides_ = std::move(overrides);
    requestKey_ = key;
    reload(false);
}

void ArenaSceneController::reloadKeeping() {
    if (disposed_ || !requested_) return;
    reload(true);
}

void ArenaSceneController::reload(bool keepCurrent) {
    const std::int64_t generation = ++generation_;
    const std::string key = requestKey_;
    if (!teamId_ || teamId_->empty()) {
        loadedKey_ = key;
        data_.reset();
        return;
    }
    if (!keepCurrent) {
        loadedKey_.reset();
        data_.reset();
    }
    std::weak_ptr<bool> alive = alive_;
    load_(*teamId_, overrides_)
        .onComplete([this, alive, generation, key](const ui::Future<std::shared_ptr<const ArenaSceneData>>& done) {
            if (alive.expired() || disposed_ || generation != generation_) {
                done.ignore();
                return;
            }
            if (done.hasError()) {
                done.ignore();
                if (loadedKey_ == key) return;  // an earlier load of the same key stays
                loadedKey_ = key;
                data_.reset();
                notifyListeners();
                return;
            }
            const auto previous = loadedKey_ == key ? data_ : nullptr;
            auto next = done.get();
            // The same signature keeps the shown object, so the scene is not rebuilt.
            if (previous && next && next->sig() == previous->sig()) next = previous;
            const bool changed = loadedKey_ != key || next != data_;
            loadedKey_ = key;
            data_ = std::move(next);
            if (changed) notifyListeners();
        });
}

SceneInput<ArenaSceneData> ArenaSceneController::sceneState() const {
    if (!requested_ || loadedKey_ != requestKey_) return SceneInput<ArenaSceneData>::pending();
    return SceneInput<ArenaSceneData>::ready(data_);
}

void ArenaSceneController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    alive_.reset();
    if (stopRevisions_) stopRevisions_();
    if (stopFocus_) stopFocus_();
    ui::ChangeNotifier::dispose();
}

// --- team court

TeamCourtController::TeamCourtController() : TeamCourtController(Options{}) {}

TeamCourtController::TeamCourtController(Options options)
    : arena_(std::make_unique<ArenaSceneController>(ArenaSceneController::Options{.loader = options.loader})),
      identity_(std::move(options.identity)),
      focus_(std::move(options.focus)) {
    stopArena_ = arena_->addListener([this] { notifyListeners(); });
    if (focus_) {
        stopFocus_ = focus_->addListener([this] {
            if (!focus_->value() || disposed_ || !shown_) return;
            arena_->reloadKeeping();
            if (teamId_ && !teamId_->empty()) loadLogo(*teamId_);
        });
    }
}

TeamCourtController::~TeamCourtController() {
    dispose();
}

void TeamCourtController::showTeam(std::optional<std::string> teamId, std::optional<std::string> immediateLogo,
                                   bool immediateLogoKnown, bool withArena) {
    arena_->setArena(withArena ? teamId : std::nullopt, teamCourtOverrides());
    if (!immediateLogoKnown) immediateLogo.reset();
    if (shown_ && teamId == teamId_ && immediateLogo == immediateLogo_ && immediateLogoKnown == immediateLogoKnown_) {
        return;
    }
    shown_ = true;
    teamId_ = std::move(teamId);
    immediateLogo_ = std::move(immediateLogo);
    immediateLogoKnown_ = immediateLogoKnown;
    if (teamId_ && !teamId_->empty()) {
        logo_ = immediateLogoKnown_ ? SceneInput<std::string>::ready(
                                          immediateLogo_ ? std::make_shared<const std::string>(*immediateLogo_) : nullptr)
                                    : SceneInput<std::string>::pending();
        loadLogo(*teamId_);
    } else {
        ++generation_;  // drops a running read
        logo_ = SceneInput<std::string>::ready();
    }
}

void TeamCourtController::loadLogo(const std::string& teamId) {
    const std::int64_t generation = ++generation_;
    std::weak_ptr<bool> alive = alive_;
    identity_(teamId).onComplete([this, alive, generation](const ui::Future<TeamIdentity>& done) {
        if (alive.expired() || disposed_ || generation != generation_) {
            done.ignore();
            return;
        }
        if (done.hasValue()) {
            const auto url = teamLogoUrl(done.get());
            logo_ = SceneInput<std::string>::ready(url ? std::make_shared<const std::string>(*url) : nullptr);
        } else {
            done.ignore();
            if (logo_.isPending()) logo_ = SceneInput<std::string>::ready();
        }
        notifyListeners();
    });
}

void TeamCourtController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    alive_.reset();
    if (stopArena_) stopArena_();
    arena_->dispose();
    if (stopFocus_) stopFocus_();
    ui::ChangeNotifier::dispose();
}

// --- match court

MatchCourtController::MatchCourtController() : MatchCourtController(Options{}) {}

MatchCourtController::MatchCourtController(Options options)
    : arena_(std::make_unique<ArenaSceneController>(ArenaSceneController::Options{.loader = options.loader})),
      identity_(std::move(options.identity)) {
    stopArena_ = arena_->addListener([this] { notifyListeners(); });
}

MatchCourtController::~MatchCourtController() {
    dispose();
}

void MatchCourtController::show(std::optional<std::string> homeLogo, std::optional<std::string> homeTeamId,
                                std::optional<std::string> arenaTeamId) {
    const bool hasArenaTeam = arenaTeamId && !arenaTeamId->empty();
    arena_->setArena(hasArenaTeam ? arenaTeamId : homeTeamId, matchCourtOverrides());
    const bool neutral = hasArenaTeam && arenaTeamId != homeTeamId;
    const bool changed = neutral != neutral_ || homeLogo != homeLogo_;
    neutral_ = neutral;
    homeLogo_ = std::move(homeLogo);
    shown_ = true;
    loadLogo(neutral ? arenaTeamId : std::nullopt);
    if (changed && !disposed_) notifyListeners();
}

void MatchCourtController::loadLogo(std::optional<std::string> teamId) {
    if (teamId == logoTeam_) return;
    logoTeam_ = teamId;
    const std::int64_t generation = ++generation_;
    if (!teamId || teamId->empty()) return;
    std::weak_ptr<bool> alive = alive_;
    identity_(*teamId).onComplete([this, alive, generation, teamId](const ui::Future<TeamIdentity>& done) {
        if (alive.expired() || disposed_ || generation != generation_) {
            done.ignore();
            return;
        }
        std::optional<std::string> logo;
        if (done.hasValue()) {
            logo = teamLogoUrl(done.get());
        } else {
            done.ignore();
        }
        loaded_ = std::make_pair(std::move(logo), teamId);
        notifyListeners();
    });
}

MatchCourt MatchCourtController::courtInputs() const {
    if (!neutral_) return MatchCourt{arena_->sceneState(), matchCourtLogoInput(homeLogo_, true)};
    const bool noTeam = !logoTeam_ || logoTeam_->empty();
    const bool loaded = loaded_ && loaded_->second == logoTeam_;
    const std::optional<std::string> logo = loaded ? loaded_->first : std::nullopt;
    return MatchCourt{arena_->sceneState(), matchCourtLogoInput(logo, loaded || noTeam)};
}

void MatchCourtController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    alive_.reset();
    if (stopArena_) stopArena_();
    arena_->dispose();
    ui::ChangeNotifier::dispose();
}

}  // namespace hv
