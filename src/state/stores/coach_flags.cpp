#include "src/state/stores/coach_flags.h"

#include "src/api/manual_assistant_api.h"
#include "src/state/auth_state.h"
#include "src/state/preferences_provider.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/app_lifecycle.h"

namespace hv {

namespace {
constexpr std::int64_t kRecheckAfterMs = 300'000;

std::optional<std::string> signedInUserOf(const AuthState& state) {
    return state.userId();
}
}  // namespace

const ui::Provider<std::shared_ptr<KeyValueStore>> coachOrloServiceStoreProvider{
    [](ui::Ref&) { return std::shared_ptr<KeyValueStore>(&HvStorage::store(), [](KeyValueStore*) {}); },
    {.name = "coachOrloServiceStoreProvider"}};

const ui::Provider<std::function<ui::Future<bool>()>> coachOrloServiceReaderProvider{
    [](ui::Ref&) -> std::function<ui::Future<bool>()> {
        return [] { return ManualAssistantApi().getManualAssistantEnabled(); };
    },
    {.name = "coachOrloServiceReaderProvider"}};

const ui::Provider<std::function<ui::Future<bool>()>> coachClubProjectReaderProvider{
    [](ui::Ref&) -> std::function<ui::Future<bool>()> {
        return [] { return ManualAssistantApi().getClubProjectsEnabled(); };
    },
    {.name = "coachClubProjectReaderProvider"}};

CoachOrloServiceNotifier::CoachOrloServiceNotifier(std::function<std::int64_t()> now)
    : now_(now ? std::move(now) : std::function<std::int64_t()>([] { return ui::nowMs(); })) {}

bool CoachOrloServiceNotifier::build() {
    store_ = ref().watch(coachOrloServiceStoreProvider);
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    ref().listen(
        authProvider.select(&signedInUserOf),
        [weak](const std::optional<std::optional<std::string>>&, const std::optional<std::string>& next) {
            const auto self = std::static_pointer_cast<CoachOrloServiceNotifier>(weak.lock());
            if (!self) return;
            const bool changed = next && next != self->lastUser_;
            self->lastUser_ = next;
            if (changed) self->check();
        },
        /*fireImmediately*/ true);
    ref().onDispose(ui::appLifecycle().onResume([weak] {
        if (const auto self = std::static_pointer_cast<CoachOrloServiceNotifier>(weak.lock())) self->onResume();
    }));
    return store_->readSync(kCoachOrloServiceKey) == "on";
}

void CoachOrloServiceNotifier::check() {
    const std::int64_t generation = ++generation_;
    lastCheckAt_ = now_();
    const auto read = ref().read(coachOrloServiceReaderProvider);
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    read().onComplete([weak, generation](const ui::Future<bool>& done) {
        const auto self = std::static_pointer_cast<CoachOrloServiceNotifier>(weak.lock());
        // A failed check keeps the last known switch.
        if (done.hasError() || !self || !self->mounted() || self->generation_ != generation) {
            done.ignore();
            return;
        }
        const bool on = done.get();
        self->setState(on);
        self->store_->write(kCoachOrloServiceKey, on ? "on" : "off").catchError([](std::exception_ptr) {}).ignore();
    });
}

void CoachOrloServiceNotifier::onResume() {
    if (!mounted()) return;
    if (lastCheckAt_ && now_() - *lastCheckAt_ < kRecheckAfterMs) return;
    check();
    ref().invalidate(coachClubProjectsAvailableProvider);
}

const ui::NotifierProvider<CoachOrloServiceNotifier> coachOrloServiceProvider{{.name = "coachOrloServiceProvider"}};

const ui::Provider<bool> coachOrloOfferedProvider{[](ui::Ref& ref) { return ref.watch(coachOrloServiceProvider); },
                                                  {.name = "coachOrloOfferedProvider"}};

const ui::Provider<bool> coachOrloEnabledProvider{
    [](ui::Ref& ref) {
        if (!ref.watch(coachOrloOfferedProvider)) return false;
        return ref.watch(preferencesProvider.select([](const SitePreferences& p) { return p.showCoachOrlo; }));
    },
    {.name = "coachOrloEnabledProvider"}};

const ui::FutureProvider<bool> coachClubProjectsAvailableProvider{
    [](ui::Ref& ref) -> ui::Future<bool> {
        const bool signedIn = ref.watch(authProvider.select(&signedInUserOf)).has_value();
        const bool enabled = ref.watch(coachOrloEnabledProvider);
        if (!signedIn || !enabled) return ui::Future<bool>::value(false);
        return ref.watch(coachClubProjectReaderProvider)();
    },
    {.name = "coachClubProjectsAvailableProvider"}};

}  // namespace hv
