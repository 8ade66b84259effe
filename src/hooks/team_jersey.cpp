#include "src/hooks/team_jersey.h"

#include <cmath>
#include <set>

#include "src/api/change_channels.h"
#include "src/api/team_api.h"
#include "src/scenes/court/court_assets.h"

namespace hv {

namespace {

ui::JsonObject defaultExtras() {
    return ui::JsonObject{{"frontArc", "none"},     {"backArc", "none"},       {"logoCrop", "none"},
                          {"logoRadius", 0},        {"logoScale", 100},        {"logoRotation", 0},
                          {"patternScaleX", 100},   {"patternScaleY", 100},    {"lockedFixed", ui::Json::array()},
                          {"layers", ui::Json::array()}};
}

std::optional<double> numberOf(const ui::JsonObject& map, std::string_view key) {
    const ui::Json* value = map.find(key);
    return value && value->isNumber() ? std::optional<double>(value->asDouble()) : std::nullopt;
}

std::optional<ui::Json> numberJsonOf(const ui::JsonObject& map, std::string_view key) {
    const ui::Json* value = map.find(key);
    return value && value->isNumber() ? std::optional<ui::Json>(*value) : std::nullopt;
}

std::optional<std::string> textOf(const ui::JsonObject& map, std::string_view key) {
    const ui::Json* value = map.find(key);
    return value && value->isString() ? std::optional<std::string>(value->asString()) : std::nullopt;
}

std::optional<double> unlessOne(double scale) {
    return scale == 1 ? std::nullopt : std::optional<double>(scale);
}

std::array<double, 3> rgbOr(const std::string& text, const std::array<double, 3>& fallback) {
    const auto rgb = parseHexRgb(text);
    return rgb ? std::array<double, 3>{double((*rgb)[0]), double((*rgb)[1]), double((*rgb)[2])} : fallback;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const double meanRed = (a[0] + b[0]) / 2;
    const double dr = a[0] - b[0];
    const double dg = a[1] - b[1];
    const double db = a[2] - b[2];
    return std::sqrt((meanRed / 256 + 2) * dr * dr + 4 * dg * dg + ((255 - meanRed) / 256 + 2) * db * db);
}

double secondaryWeight(int design) {
    static const std::set<int> light{6, 10, 11, 15, 20, 21, 22, 26, 27, 28, 31};
    static const std::set<int> half{8, 9, 12, 13, 14, 16, 18, 19};
    if (design == 0) return 0;
    if (light.count(design)) return 0.1;
    if (half.count(design)) return 0.5;
    return 0.25;
}

std::array<double, 3> blended(const CharacterTeamJersey& jersey, const std::array<double, 3>& main) {
    const auto secondary = rgbOr(jersey.secondary, main);
    const double w = secondaryWeight(jersey.design);
    return {main[0] * (1 - w) + secondary[0] * w, main[1] * (1 - w) + secondary[1] * w,
            main[2] * (1 - w) + secondary[2] * w};
}

}  // namespace

ui::JsonObject jerseyExtrasFor(KeyValueStore& sceneStore, const std::optional<std::string>& teamId) {
    ui::JsonObject extras = defaultExtras();
    if (!teamId || teamId->empty()) return extras;
    const auto stored = sceneStore.readSync(kJerseyExtrasKey);
    if (!stored) return extras;
    try {
        const ui::Json all = ui::Json::parse(*stored);
        const ui::Json& entry = all[*teamId];
        if (entry.isObject()) {
            for (const auto& [key, value] : entry.asObject()) extras.set(key, value);
        }
    } catch (const std::exception&) {
        // An unreadable store keeps the defaults.
    }
    return extras;
}

CharacterTeamJersey CharacterTeamJersey::fromJerseyMap(const ui::JsonObject& jersey, const ResolvedJerseyColors& body,
                                                       JerseySide side, const std::optional<std::string>& teamId) {
    return fromJerseyMap(jersey, body, side, teamId, HvStorage::store());
}

CharacterTeamJersey CharacterTeamJersey::fromJerseyMap(const ui::JsonObject& jersey, const ResolvedJerseyColors& body,
                                                       JerseySide side, const std::optional<std::string>& teamId,
                                                       KeyValueStore& sceneStore) {
    const ui::JsonObject extras = jerseyExtrasFor(sceneStore, teamId);
    std::optional<ui::Json> scaleX = numberJsonOf(extras, "patternScaleX");
    std::optional<ui::Json> scaleY = numberJsonOf(extras, "patternScaleY");
    if (side == JerseySide::away) {
        if (auto x = numberJsonOf(extras, "awayPatternScaleX")) scaleX = x;
        if (auto y = numberJsonOf(extras, "awayPatternScaleY")) scaleY = y;
    }
    const auto textSize = numberOf(jersey, "textSize");
    const auto frontSize = numberOf(jersey, "frontTextSize");
    const auto backSize = numberOf(jersey, "backTextSize");
    const ui::Json* layers = extras.find("layers");
    const ui::Json* logo = jersey.find("logo");
    const ui::Json* hasLogo = jersey.find("hasLogo");
    const auto frontText = textOf(jersey, "frontText");

    CharacterTeamJersey out;
    out.main = body.main;
    out.secondary = body.secondary;
    out.tertiary = body.tertiary;
    out.design = jerseyDesignFor(jersey, side);
    out.patternScaleX = scaleX.value_or(ui::Json(100));
    out.patternScaleY = scaleY.value_or(ui::Json(100));
    out.frontArc = textOf(extras, "frontArc");
    out.backArc = textOf(extras, "backArc");
    if (layers && layers->isArray()) out.layers = layers->asArray();
    out.textColor = jerseyTextColor(jersey, side);
    out.outlineColor = jerseyTextBorderColor(jersey, side);
    out.font = jerseyFontFamily(textOf(jersey, "textFont"));
    out.frontText = frontText.value_or(std::string());
    out.hasLogo = (hasLogo && hasLogo->isBool() && !hasLogo->asBool()) ? false : (logo && !logo->isNull());
    out.frontTextScale = unlessOne(jerseyTextScale(frontSize ? frontSize : textSize, 120));
    out.backTextScale = unlessOne(jerseyTextScale(backSize ? backSize : textSize));
    out.numberScale = unlessOne(jerseyTextScale(textSize));
    return out;
}

CharacterTeamJersey CharacterTeamJersey::plain(const std::string& main, const std::string& secondary,
                                               const std::string& tertiary) {
    CharacterTeamJersey out;
    out.main = main.empty() ? "#7A828C" : main;
    out.secondary = secondary;
    out.tertiary = tertiary;
    out.textColor = "#FFFFFF";
    out.outlineColor = "#12151B";
    out.font = kDefaultJerseyFontFamily;
    return out;
}

CharacterTeamJersey CharacterTeamJersey::uniform(const std::string& color, const std::string& textColor) const {
    CharacterTeamJersey out = *this;
    out.main = out.secondary = out.tertiary = out.outlineColor = color;
    out.textColor = textColor;
    return out;
}

bool CharacterTeamJersey::clashes(const CharacterTeamJersey& first, const CharacterTeamJersey& second) {
    const auto a = parseHexRgb(first.main);
    const auto b = parseHexRgb(second.main);
    if (!a || !b) return true;
    const std::array<double, 3> mainA{double((*a)[0]), double((*a)[1]), double((*a)[2])};
    const std::array<double, 3> mainB{double((*b)[0]), double((*b)[1]), double((*b)[2])};
    if (distance(mainA, mainB) < 160) return true;
    const double blend = distance(blended(first, mainA), blended(second, mainB));
    return blend < 160;  // not a number counts as not below
}

ui::JsonObject CharacterTeamJersey::toJson() const {
    ui::JsonObject map;
    map.set("main", main);
    map.set("secondary", secondary);
    map.set("tertiary", tertiary);
    map.set("design", design);
    if (patternScaleX) map.set("patternScaleX", *patternScaleX);
    if (patternScaleY) map.set("patternScaleY", *patternScaleY);
    if (frontArc) map.set("frontArc", *frontArc);
    if (backArc) map.set("backArc", *backArc);
    if (layers) map.set("layers", ui::Json(*layers));
    map.set("textColor", textColor);
    map.set("outlineColor", outlineColor);
    map.set("font", font);
    map.set("frontText", frontText);
    map.set("hasLogo", hasLogo);
    if (frontTextScale) map.set("frontTextScale", *frontTextScale);
    if (backTextScale) map.set("backTextScale", *backTextScale);
    if (numberScale) map.set("numberScale", *numberScale);
    return map;
}

ui::Future<std::optional<ManagedTeamInfoJersey>> loadTeamJersey(const std::string& teamId, bool national) {
    if (national) {
        return TeamApi().getNationalTeam(teamId).then([](const NationalTeamInfo& team) { return team.jersey(); });
    }
    return TeamApi().getManagedTeam(teamId).then([](const ManagedTeamInfo& team) { return team.jersey(); });
}

TeamJerseyController::TeamJerseyController(TeamJerseyLoader loader, KeyValueStore* sceneStore)
    : load_(std::move(loader)), sceneStore_(sceneStore) {
    stopRevisions_ = onJerseyChanged([this] { onRevision(); });
}

TeamJerseyController::~TeamJerseyController() {
    dispose();
}

std::string TeamJerseyController::key() const {
    return teamId_.value_or(std::string()) + "|" + (national_ ? "true" : "false");
}

void TeamJerseyController::showTeam(std::optional<std::string> teamId, std::optional<std::string> teamType) {
    const bool national = teamType == "SeniorNationalTeam" || teamType == "JuniorNationalTeam";
    if (requested_ && teamId == teamId_ && national == national_) return;
    requested_ = true;
    teamId_ = std::move(teamId);
    national_ = national;
    reload(false);
}

void TeamJerseyController::reload(bool keepCurrent) {
    const std::string requestKey = key();
    const std::int64_t generation = ++generation_;
    if (!teamId_ || teamId_->empty()) {
        loadedKey_ = requestKey;
        jersey_.reset();
        appearances_ = {};
        return;
    }
    revision_ = jerseyRevisionOf(*teamId_);
    if (!keepCurrent) {
        loadedKey_.reset();
        jersey_.reset();
        appearances_ = {};
    }
    std::weak_ptr<bool> alive = alive_;
    load_(*teamId_, national_).onComplete([this, alive, generation, requestKey](
                                              const ui::Future<std::optional<ManagedTeamInfoJersey>>& done) {
        if (alive.expired() || disposed_ || generation != generation_) {
            done.ignore();
            return;
        }
        // A failed read counts as no jersey.
        std::optional<ManagedTeamInfoJersey> jersey = done.hasValue() ? done.get() : std::nullopt;
        if (done.hasError()) done.ignore();
        loadedKey_ = requestKey;
        jersey_ = jersey ? std::make_shared<const ManagedTeamInfoJersey>(std::move(*jersey)) : nullptr;
        appearances_ = {};
        notifyListeners();
    });
}

void TeamJerseyController::onRevision() {
    if (disposed_ || !requested_ || !teamId_ || teamId_->empty()) return;
    // Only a save of the shown team's jersey reloads; the old jersey stays shown meanwhile.
    if (jerseyRevisionOf(*teamId_) != revision_) reload(true);
}

SceneInput<ManagedTeamInfoJersey> TeamJerseyController::sceneInput() const {
    if (!requested_ || loadedKey_ != key()) return SceneInput<ManagedTeamInfoJersey>::pending();
    return SceneInput<ManagedTeamInfoJersey>::ready(jersey_);
}

SceneInput<TeamJerseyAppearance> TeamJerseyController::appearance(JerseySide side) {
    const auto input = sceneInput();
    if (input.isPending()) return SceneInput<TeamJerseyAppearance>::pending();
    if (!jersey_) return SceneInput<TeamJerseyAppearance>::ready();
    auto& cached = appearances_[side == JerseySide::home ? 0 : 1];
    if (!cached) {
        KeyValueStore& store = sceneStore_ ? *sceneStore_ : HvStorage::store();
        const ui::Json json = jersey_->toJson();
        const ui::JsonObject& map = json.isObject() ? json.asObject() : ui::JsonObject();
        const ResolvedJerseyColors body = readResolvedJerseyColors(store, teamId_.value_or(""), side, map);
        cached = std::make_shared<const TeamJerseyAppearance>(TeamJerseyAppearance{
            CharacterTeamJersey::fromJerseyMap(map, body, side, teamId_, store),
            jersey_->logo() ? toRelativeAssetPath(*jersey_->logo()) : std::nullopt,
        });
    }
    return SceneInput<TeamJerseyAppearance>::ready(cached);
}

void TeamJerseyController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    alive_.reset();
    if (stopRevisions_) stopRevisions_();
    ui::ChangeNotifier::dispose();
}

}  // namespace hv
