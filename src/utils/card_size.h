#pragma once
// The sizes of the player and person cards.

namespace hv {

enum class CardSize { small, medium, large };

}  // namespace hv
