#include "src/api/models/training_support.h"

#include <array>
#include <cctype>

#include "src/api/models/training.g.h"

namespace hv {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> positionKeys = {{
    {"PointGuard", "pointGuard"},
    {"ShootingGuard", "shootingGuard"},
    {"SmallForward", "smallForward"},
    {"PowerForward", "powerForward"},
    {"Center", "center"},
}};

constexpr std::array<std::string_view, 20> ratingScale = {
    "Atrocious", "Pitiful",    "Awful",      "Inept",      "Mediocre",    "Average",    "Respectable",
    "Strong",    "Proficient", "Prominent",  "Prolific",   "Sensational", "Tremendous", "Wondrous",
    "Marvelous", "Prodigious", "Stupendous", "Phenomenal", "Colossal",    "Legendary",
};

// A side's step: its level's whole part when it has one, else its rating text's place on the scale.
std::int64_t stepOf(const std::optional<JsNum>& level, std::string_view rating) {
    if (level) return level->isFinite() ? level->toInt() : 0;
    return skillRatingStep(rating);
}

}  // namespace

TrainingTimePlayed emptyTrainingTimePlayed() {
    TrainingTimePlayed out;
    for (const auto& [position, key] : positionKeys) out.emplace_back(std::string(position), JsNum(0));
    return out;
}

TrainingTimePlayed readTrainingTimePlayed(const ui::JsonObject& map) {
    const ui::JsonObject& played = jsonMap(map["timePlayed"]);
    TrainingTimePlayed out;
    for (const auto& [position, key] : positionKeys)
        out.emplace_back(std::string(position), jsonNumOrNull(played[key]).value_or(JsNum(0)));
    return out;
}

ui::Json writeTrainingTimePlayed(const TrainingTimePlayed& timePlayed) {
    ui::JsonObject out;
    for (const auto& [position, minutes] : timePlayed) {
        std::string key = position;
        if (!key.empty()) key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        out.set(key, minutes.toJson());
    }
    return ui::Json(std::move(out));
}

int skillRatingStep(std::string_view rating) {
    for (std::size_t i = 0; i < ratingScale.size(); ++i)
        if (ratingScale[i] == rating) return static_cast<int>(i) + 1;
    return 0;
}

TrainingDirection TrainingHistoryPlayer::direction() const {
    const std::int64_t from = stepOf(f_.fromLevel, f_.fromRating);
    const std::int64_t to = stepOf(f_.toLevel, f_.toRating);
    if (from < to) return TrainingDirection::up;
    if (from > to) return TrainingDirection::down;
    return TrainingDirection::same;
}

}  // namespace hv
