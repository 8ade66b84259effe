#pragma once
// Whether the coach persona Orlo is offered (the server's switch, remembered on the device under
// "hv.coach-orlo.service" so the coach shows at once on the next start), whether the user wants it,
// and whether club projects are available. The switch is checked when a user signs in and when the
// app returns to the foreground at least 5 minutes after the last check.
//
//   bool coach = ref().watch(coachOrloEnabledProvider);

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "toolkit/core/future.h"
#include "toolkit/state/providers.h"

namespace hv {

inline constexpr const char* kCoachOrloServiceKey = "hv.coach-orlo.service";

extern const ui::Provider<std::shared_ptr<KeyValueStore>> coachOrloServiceStoreProvider;
extern const ui::Provider<std::function<ui::Future<bool>()>> coachOrloServiceReaderProvider;
extern const ui::Provider<std::function<ui::Future<bool>()>> coachClubProjectReaderProvider;

class CoachOrloServiceNotifier final : public ui::Notifier<bool> {
public:
    // `now` gives the current time in ms (default: the scheduler's wall clock).
    explicit CoachOrloServiceNotifier(std::function<std::int64_t()> now = {});
    bool build() override;

private:
    void check();
    void onResume();

    std::function<std::int64_t()> now_;
    std::shared_ptr<KeyValueStore> store_;
    std::optional<std::string> lastUser_;
    std::optional<std::int64_t> lastCheckAt_;
    std::int64_t generation_ = 0;
};

extern const ui::NotifierProvider<CoachOrloServiceNotifier> coachOrloServiceProvider;
extern const ui::Provider<bool> coachOrloOfferedProvider;
// Offered and the user's preference is on.
extern const ui::Provider<bool> coachOrloEnabledProvider;
extern const ui::FutureProvider<bool> coachClubProjectsAvailableProvider;

}  // namespace hv
