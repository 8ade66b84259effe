#pragma once
// The controllers that feed the arena backdrops of the 3D scenes and tell the scene host when each
// input is ready:
// - ArenaSceneController: a team's arena scene data for per-view overrides; reloads when an arena
//   appearance is saved and when its route regains focus, keeping the shown data (and the scene) when
//   the new data has the same signature;
// - TeamCourtController: one team on a court backdrop, its arena and its logo;
// - MatchCourtController: the court of a match, the hosting arena and, on a neutral floor, the logo of
//   the arena's owner.
//
//   ArenaSceneController arena({.focus = page->focusNotifier()});
//   arena.setArena(teamId, overrides);
//   SceneInput<ArenaSceneData> input = arena.sceneState();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "src/api/models/arena_scene_overrides.h"
#include "src/api/models/team.g.h"
#include "src/scenes/host/arena_scene_data.h"
#include "src/scenes/host/scene_input.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

using FocusFlag = std::shared_ptr<ui::ValueNotifier<bool>>;
using ArenaSceneLoader = std::function<ui::Future<std::shared_ptr<const ArenaSceneData>>(
    const std::string& teamId, const std::optional<ArenaSceneOverrides>& overrides)>;
using TeamIdentityRead = std::function<ui::Future<TeamIdentity>(const std::string& teamId)>;

// A team's arena scene data: none when the arena cannot be read; without team colours when the
// managed-team read fails.
ui::Future<std::shared_ptr<const ArenaSceneData>> loadArenaSceneData(const std::string& teamId,
                                                                    const std::optional<ArenaSceneOverrides>& overrides);
ui::Future<TeamIdentity> readTeamIdentity(const std::string& teamId);

ArenaSceneOverrides teamCourtOverrides();
ArenaSceneOverrides matchCourtOverrides();

class ArenaSceneController : public ui::ChangeNotifier {
public:
    struct Options {
        ArenaSceneLoader loader = loadArenaSceneData;
        // Normally the route's focus flag: every return to the screen reads the arena again.
        FocusFlag focus = nullptr;
    };
    ArenaSceneController();
    explicit ArenaSceneController(Options options);
    ~ArenaSceneController() override;

    // The same team and overrides again change nothing.
    void setArena(std::optional<std::string> teamId, std::optional<ArenaSceneOverrides> overrides);
    SceneInput<ArenaSceneData> sceneState() const;
    // Reads again, keeping the shown data until the new one arrives (an appearance was saved).
    void reloadKeeping();
    void dispose() override;

private:
    void reload(bool keepCurrent);

    ArenaSceneLoader load_;
    FocusFlag focus_;
    bool requested_ = false;
    std::optional<std::string> teamId_;
    std::optional<ArenaSceneOverrides> overrides_;
    std::string requestKey_;
    std::optional<std::string> loadedKey_;
    std::shared_ptr<const ArenaSceneData> data_;
    std::int64_t generation_ = 0;
    bool disposed_ = false;
    ui::Remover stopRevisions_;
    ui::Remover stopFocus_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TeamCourtController : public ui::ChangeNotifier {
public:
    struct Options {
        ArenaSceneLoader loader = loadArenaSceneData;
        TeamIdentityRead identity = readTeamIdentity;
        FocusFlag focus = nullptr;
    };
    TeamCourtController();
    explicit TeamCourtController(Options options);
    ~TeamCourtController() override;

    // `immediateLogo` shows at once when `immediateLogoKnown`; the identity read confirms it.
    void showTeam(std::optional<std::string> teamId, std::optional<std::string> immediateLogo = std::nullopt,
                  bool immediateLogoKnown = true, bool withArena = true);
    SceneInput<ArenaSceneData> arenaInput() const { return arena_->sceneState(); }
    const SceneInput<std::string>& logoInput() const { return logo_; }
    void dispose() override;

private:
    void loadLogo(const std::string& teamId);

    std::unique_ptr<ArenaSceneController> arena_;
    TeamIdentityRead identity_;
    FocusFlag focus_;
    bool shown_ = false;
    std::optional<std::string> teamId_;
    std::optional<std::string> immediateLogo_;
    bool immediateLogoKnown_ = true;
    SceneInput<std::string> logo_ = SceneInput<std::string>::pending();
    std::int64_t generation_ = 0;
    bool disposed_ = false;
    ui::Remover stopArena_;
    ui::Remover stopFocus_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct MatchCourt {
    SceneInput<ArenaSceneData> arena;
    SceneInput<std::string> logo;
};

class MatchCourtController : public ui::ChangeNotifier {
public:
    struct Options {
        ArenaSceneLoader loader = loadArenaSceneData;
        TeamIdentityRead identity = readTeamIdentity;
    };
    MatchCourtController();
    explicit MatchCourtController(Options options);
    ~MatchCourtController() override;

    // The arena is the arena team's (the home team's when none is given); on a third team's floor the
    // logo is that team's, read from its identity.
    void show(std::optional<std::string> homeLogo, std::optional<std::string> homeTeamId,
              std::optional<std::string> arenaTeamId);
    MatchCourt courtInputs() const;
    void dispose() override;

private:
    void loadLogo(std::optional<std::string> teamId);

    std::unique_ptr<ArenaSceneController> arena_;
    TeamIdentityRead identity_;
    bool neutral_ = false;
    std::optional<std::string> homeLogo_;
    bool shown_ = false;
    std::optional<std::string> logoTeam_;
    std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>> loaded_;  // (logo, team)
    std::int64_t generation_ = 0;
    bool disposed_ = false;
    ui::Remover stopArena_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
