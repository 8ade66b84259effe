#pragma once
// The named vector icon art of the client (economy lines, staff and player actions, sign-in pictures,
// the product logo, balls, coins and market pictures): each art is a small stack of filled or stroked
// paths in its own design units (its view box), drawn by HvArtPainter fitted into any rectangle and
// coloured as authored, tinted with one colour, or with its base and accent roles replaced.
//
//   HvArtPainter::paint(canvas, rect, HvArt::coin, HvArtColors::tint(HvColors::orange));
//
// The path strings are design data in the art-path language (hv_art_data.cpp); each art's strings are
// parsed once, on its first paint, and kept for the process.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/painting/canvas.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/paint.h"
#include "toolkit/painting/path.h"

namespace hv {

enum class HvArt {
    area,
    arena,
    arenaExpansions,
    attendance,
    authAccess,
    authAppointment,
    authIdentity,
    ballTag,
    basketball,
    hvLogo,
    bot,
    check,
    classicNationalBall,
    classicNumberBall,
    club,
    coin,
    coinDollar,
    coinEconomy,
    community,
    courtOverview,
    currentOffers,
    draftScouting,
    ecoAttendance,
    ecoInfrastructure,
    ecoMerchandise,
    ecoPlayerSalaries,
    ecoScouting,
    ecoStaffSalaries,
    ecoTvContract,
    firePlayer,
    flag,
    forum,
    gateReceipts,
    gmFinesRefund,
    gym,
    health,
    interestOnDebt,
    jersey,
    listLines,
    matchReplay,
    merchandise,
    overExtensionTax,
    pickupGames,
    playerAvatar,
    playerInjured,
    playerLink,
    playerNickname,
    playerNumber,
    playerQuote,
    playerSalaries,
    playerSalariesTransfers,
    playerSell,
    pr,
    privateLeague,
    promotionBonuses,
    replay,
    scouting,
    searchScrimmages,
    staff,
    staffBonusesSeverance,
    staffFindReplacement,
    staffFire,
    staffHireInternally,
    staffSalaries,
    store,
    tactics,
    tacticsBoard,
    teamArenaNameChanges,
    teamArenaNameChangesIt,
    trCourt,
    transferMarket,
    transferMarketTight,
    transfers,
    tvContracts,
    tvRadio,
    votingResult,
    weeklyStats,
    whistle,
};

inline constexpr int hvArtCount = int(HvArt::whistle) + 1;

enum class HvArtRole { base, accent, fixed };

struct HvArtStroke {
    double width = 1;
    ui::StrokeCap cap = ui::StrokeCap::butt;
    ui::StrokeJoin join = ui::StrokeJoin::miter;
    double miterLimit = 4;
    bool operator==(const HvArtStroke&) const = default;
    // "HvArtStroke(1.3, cap: round, join: round, miterLimit: 4)"
    std::string toString() const;
};

struct HvArtLayer {
    // The authored colour, opacity included.
    ui::Color color{};
    HvArtRole role = HvArtRole::base;
    // Absent: the path is filled (non-zero rule).
    std::optional<HvArtStroke> stroke = std::nullopt;
    bool operator==(const HvArtLayer&) const = default;
    // "HvArtLayer(#FFFF9508, role: accent, stroke: HvArtStroke(...))"
    std::string toString() const;
};

// An art's design data: its view box, its layers (bottom first) and one path string per layer.
struct HvArtData {
    std::string_view name;
    ui::Rect viewBox;
    std::vector<HvArtLayer> layers;
    std::vector<std::string_view> paths;
};

const HvArtData& hvArtData(HvArt art);
// "HvArt.coin"
std::string hvArtName(HvArt art);
// The art's parsed paths, one per layer (parsed on first use and kept). Throws ArtPathFormatError for a
// broken string.
const std::vector<ui::Path>& hvArtPaths(HvArt art);

// How an art is coloured: as authored, tinted with one colour (each layer keeps its authored opacity;
// the tint's own opacity applies once to the whole art), or with its base and accent roles replaced
// (fixed layers always keep their colours).
class HvArtColors {
public:
    enum class Mode { authored, tint, roles };

    static HvArtColors authored() {
        return HvArtColors(Mode::authored, std::nullopt, std::nullopt, std::nullopt);
    }
    static HvArtColors tint(ui::Color color) {
        return HvArtColors(Mode::tint, color, std::nullopt, std::nullopt);
    }
    // A role whose colour is not given keeps the authored colour.
    static HvArtColors roles(std::optional<ui::Color> base, std::optional<ui::Color> accent) {
        return HvArtColors(Mode::roles, std::nullopt, base, accent);
    }

    Mode mode() const { return mode_; }
    const std::optional<ui::Color>& tintColor() const { return tint_; }
    const std::optional<ui::Color>& base() const { return base_; }
    const std::optional<ui::Color>& accent() const { return accent_; }

    // The colour a layer is drawn with (before the group opacity of a tint).
    ui::Color colorOf(const HvArtLayer& layer) const;
    // The opacity applied to the whole art: the tint's in tint mode, else 1.
    double groupOpacity() const;

    bool operator==(const HvArtColors&) const = default;
    std::string toString() const;

private:
    HvArtColors(Mode mode, std::optional<ui::Color> tint, std::optional<ui::Color> base,
                std::optional<ui::Color> accent)
        : mode_(mode), tint_(tint), base_(base), accent_(accent) {}

    Mode mode_;
    std::optional<ui::Color> tint_;
    std::optional<ui::Color> base_;
    std::optional<ui::Color> accent_;
};

class HvArtPainter {
public:
    // Draws `art` fitted (contained and centred) into `rect`; nothing for an empty rectangle. A broken
    // art string is logged once and the art skipped.
    static void paint(ui::Canvas& canvas, const ui::Rect& rect, HvArt art, const HvArtColors& colors);

    // The process-wide paint cache holds at most this many paints; the next one empties it.
    static constexpr std::size_t kPaintCacheLimit = 256;
    static std::size_t debugPaintCacheSize();
    // Whether the art's strings have been parsed.
    static bool debugPathsBuilt(HvArt art);
    // Tests: parse these strings for the art instead of its own (none restores them); resets the art.
    static void debugReplacePaths(HvArt art, std::optional<std::vector<std::string>> paths);
};

}  // namespace hv
