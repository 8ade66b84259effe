#pragma once
// Team jerseys for the 3D scenes: the flat jersey description the scene scripts receive
// (`CharacterTeamJersey`, sent as JSON data), the controller that loads one team's jersey and reloads
// it when the jersey is saved anywhere in the client, and the clash test of two jerseys.
//
//   TeamJerseyController jersey;
//   jersey.showTeam("T", "ManagedTeam");
//   SceneInput<TeamJerseyAppearance> home = jersey.appearance(JerseySide::home);
//   bool tooAlike = CharacterTeamJersey::clashes(homeKit, awayKit);

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/api/models/team.g.h"
#include "src/config/key_value_store.h"
#include "src/scenes/host/scene_input.h"
#include "src/scenes/jersey/jersey_style.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/listenable.h"

namespace hv {

inline constexpr const char* kJerseyExtrasKey = "hv.jerseyExtras";

// The jersey editor's extras of a team (arcs, logo placement, pattern scales, layers), the stored
// entry laid over the defaults; the defaults for an empty id or an entry that is not a map.
ui::JsonObject jerseyExtrasFor(KeyValueStore& sceneStore, const std::optional<std::string>& teamId);

struct CharacterTeamJersey {
    std::string main{};
    std::string secondary{};
    std::string tertiary{};
    int design = 0;
    // Percentages as the extras hold them (a whole number stays one).
    std::optional<ui::Json> patternScaleX{};
    std::optional<ui::Json> patternScaleY{};
    std::optional<std::string> frontArc{};
    std::optional<std::string> backArc{};
    std::optional<ui::JsonArray> layers{};
    std::string textColor{};
    std::string outlineColor{};
    std::string font{};
    std::string frontText{};  // server text: only ever sent as JSON data
    bool hasLogo = false;
    std::optional<double> frontTextScale{};
    std::optional<double> backTextScale{};
    std::optional<double> numberScale{};

    // From a jersey's JSON map, the side's body colours and the team's extras.
    static CharacterTeamJersey fromJerseyMap(const ui::JsonObject& jersey, const ResolvedJerseyColors& body,
                                             JerseySide side, const std::optional<std::string>& teamId,
                                             KeyValueStore& sceneStore);
    static CharacterTeamJersey fromJerseyMap(const ui::JsonObject& jersey, const ResolvedJerseyColors& body,
                                             JerseySide side, const std::optional<std::string>& teamId);
    // A plain kit in three colours (an empty main colour becomes grey).
    static CharacterTeamJersey plain(const std::string& main, const std::string& secondary,
                                     const std::string& tertiary);
    // A neutral kit: every body and outline colour `color`, the lettering `textColor`.
    CharacterTeamJersey uniform(const std::string& color, const std::string& textColor) const;
    // Whether two kits are too alike to play against each other; a main colour that is not a colour
    // clashes with everything.
    static bool clashes(const CharacterTeamJersey& first, const CharacterTeamJersey& second);

    // Optional members only when set; text scales of exactly 1 are never set.
    ui::JsonObject toJson() const;
    friend bool operator==(const CharacterTeamJersey&, const CharacterTeamJersey&) = default;
};

struct TeamJerseyAppearance {
    CharacterTeamJersey jersey{};
    std::optional<std::string> logo{};  // the jersey logo's asset path
    friend bool operator==(const TeamJerseyAppearance&, const TeamJerseyAppearance&) = default;
};

// A team's jersey: a national team's from the national team read, a club's from the managed-team read.
using TeamJerseyLoader =
    std::function<ui::Future<std::optional<ManagedTeamInfoJersey>>(const std::string& teamId, bool national)>;
ui::Future<std::optional<ManagedTeamInfoJersey>> loadTeamJersey(const std::string& teamId, bool national);

class TeamJerseyController : public ui::ChangeNotifier {
public:
    // `sceneStore`: where the jersey editor keeps colours and extras (the app's store when null).
    explicit TeamJerseyController(TeamJerseyLoader loader = loadTeamJersey, KeyValueStore* sceneStore = nullptr);
    ~TeamJerseyController() override;

    // Shows a team's jersey; the same team and kind again changes nothing.
    void showTeam(std::optional<std::string> teamId, std::optional<std::string> teamType = std::nullopt);
    // Ready once the shown team's jersey is read (without a value when it has none).
    SceneInput<ManagedTeamInfoJersey> sceneInput() const;
    // The side's appearance, computed once per loaded jersey.
    SceneInput<TeamJerseyAppearance> appearance(JerseySide side);
    void dispose() override;

private:
    std::string key() const;
    void reload(bool keepCurrent);
    void onRevision();

    TeamJerseyLoader load_;
    KeyValueStore* sceneStore_;
    std::optional<std::string> teamId_;
    bool national_ = false;
    bool requested_ = false;
    std::optional<std::string> loadedKey_;
    std::shared_ptr<const ManagedTeamInfoJersey> jersey_;
    std::int64_t revision_ = 0;
    std::int64_t generation_ = 0;
    bool disposed_ = false;
    std::array<std::shared_ptr<const TeamJerseyAppearance>, 2> appearances_{};
    ui::Remover stopRevisions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
