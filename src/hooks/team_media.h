#pragma once
// Logos and faces for views that show many teams or players, gathered from separate reads with
// bounded parallelism; the newest request wins and a failed read only leaves its entry out.
// - TeamLogosController: the logos of up to 24 teams, at most 4 identity reads at a time;
// - PlayerFacesController: the face parts of the players of a list of teams.
//
//   logos.request(teamIds);                 // notifies when the logos arrive
//   logos.logos().at(teamId);

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/api/models/player.g.h"
#include "src/api/models/team.g.h"
#include "src/components/player/face/face_parts.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

inline constexpr std::size_t kTeamLogoLimit = 24;
inline constexpr std::size_t kTeamLogoReaders = 4;

class TeamLogosController : public ui::ChangeNotifier {
public:
    using Reader = std::function<ui::Future<TeamIdentity>(const std::string& teamId)>;
    TeamLogosController();
    explicit TeamLogosController(Reader reader);
    ~TeamLogosController() override;

    // The distinct non-empty ids in first-seen order; the same list again changes nothing.
    void request(const std::vector<std::string>& teamIds);
    // Team id to logo address, for the teams that have one.
    const std::map<std::string, std::string>& logos() const { return *logos_; }
    void dispose() override;

private:
    Reader read_;
    std::optional<std::string> key_;
    std::shared_ptr<const std::map<std::string, std::string>> logos_;
    std::int64_t generation_ = 0;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class PlayerFacesController : public ui::ChangeNotifier {
public:
    using Reader = std::function<ui::Future<std::vector<ApiPlayer>>(const std::string& teamId)>;
    using Faces = std::map<std::string, PlayerFaceInfo>;
    explicit PlayerFacesController(Reader reader);
    ~PlayerFacesController() override;

    // The distinct non-empty ids, in any order: the same set again changes nothing.
    void request(const std::vector<std::string>& teamIds);
    // Player id to face parts; one shared empty map while there is nothing.
    const std::shared_ptr<const Faces>& faces() const { return faces_; }
    bool loading() const { return loading_; }
    void dispose() override;

    static const std::shared_ptr<const Faces>& empty();

private:
    Reader read_;
    std::optional<std::string> key_;
    std::shared_ptr<const Faces> faces_ = empty();
    bool loading_ = false;
    std::int64_t generation_ = 0;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
