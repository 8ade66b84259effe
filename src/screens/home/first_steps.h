#pragma once
// The first steps the home page offers a new manager, and where choosing one leads.
//
//   chooseFirstStep("ScoutSigned", {.navigation = &navigation});   // TransferMarket {screen: TransferList}

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hv {

class HvNavigation;

// The targets of the training shortcut.
enum class TrainingShortcutScreen { training, tactics };
std::string_view screenOf(TrainingShortcutScreen target);

struct FirstStepContext {
    const HvNavigation* navigation = nullptr;  // the page's handle, when there is one
    std::optional<std::string> leagueCompetitionId{};
    bool nationalTeam = false;
    std::function<void()> startFirstPractice{};
};

// Opens the screen where the step is done. Every step but "FirstPractice" needs the navigation handle;
// unknown keys do nothing.
void chooseFirstStep(std::string_view key, const FirstStepContext& context);

}  // namespace hv
