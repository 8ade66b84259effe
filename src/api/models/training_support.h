#pragma once
// Hand-written pieces of the training records (training.g.h): the minutes a participant played per
// position and the direction of a skill change.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/api/models/js_num.h"

namespace hv {

// Minutes per position, always the five positions in court order, keyed by the position text
// ("PointGuard", "ShootingGuard", "SmallForward", "PowerForward", "Center").
using TrainingTimePlayed = std::vector<std::pair<std::string, JsNum>>;

// Five zeros. On the wire each position is under its lower-camel key ("pointGuard", ...).
TrainingTimePlayed emptyTrainingTimePlayed();

enum class TrainingDirection { up, down, same };

// The step of a rating text on the 20-step scale, "Atrocious" 1 to "Legendary" 20; 0 for any
// other text.
int skillRatingStep(std::string_view rating);

}  // namespace hv
