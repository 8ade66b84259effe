#include "src/hooks/last_active_label.h"

#include <algorithm>

#include "src/i18n/i18n.h"
#include "src/utils/js_date.h"
#include "toolkit/core/scheduler.h"

namespace hv {

std::optional<std::string> lastActiveLabel(std::string_view timestamp, std::optional<std::int64_t> nowMs) {
    const auto at = parseJsDate(timestamp);
    if (!at) return std::nullopt;
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs.value_or(ui::nowMs()) - *at);
    constexpr std::int64_t minute = 60'000;
    constexpr std::int64_t hour = 3'600'000;
    constexpr std::int64_t day = 86'400'000;
    if (elapsed < minute) return translate("other.lastActiveJustNow");
    if (elapsed < hour) return translate("plurals.lastActiveMinutesAgo", {{"count", elapsed / minute}});
    if (elapsed < day) return translate("plurals.lastActiveHoursAgo", {{"count", elapsed / hour}});
    const std::int64_t days = elapsed / day;
    if (days < 30) return translate("plurals.lastActiveDaysAgo", {{"count", days}});
    if (days < 365) return translate("plurals.lastActiveMonthsAgo", {{"count", days / 30}});
    return translate("plurals.lastActiveYearsAgo", {{"count", days / 365}});
}

LastActiveLabelController::LastActiveLabelController()
    : clock_(
          [this](std::int64_t nowMs) -> std::optional<std::string> {
              if (!timestamp_ || timestamp_->empty()) return std::nullopt;
              return lastActiveLabel(*timestamp_, nowMs);
          },
          ui::seconds(60)) {
    stopForwarding_ = clock_.addListener([this] { notifyListeners(); });
}

LastActiveLabelController::~LastActiveLabelController() {
    stopForwarding_();
}

void LastActiveLabelController::setTimestamp(std::optional<std::string> timestamp) {
    if (hasValue_ && timestamp == timestamp_) return;
    hasValue_ = true;
    timestamp_ = std::move(timestamp);
    clock_.reschedule();
}

std::optional<std::string> LastActiveLabelController::label() const {
    if (!timestamp_ || timestamp_->empty()) return std::nullopt;
    return clock_.phase();
}

void LastActiveLabelController::dispose() {
    stopForwarding_();
    clock_.dispose();
    ui::ChangeNotifier::dispose();
}

namespace {

class LastActiveLabelBuilderState final : public ui::State<LastActiveLabelBuilder> {
public:
    void initState() override {
        controller_.setTimestamp(view().props().lastActiveAt);
        stopListening_ = controller_.addListener([this] {
            if (!updating_) setState();
        });
    }
    void didUpdateView(const LastActiveLabelBuilder&) override {
        // The build that follows shows the new label.
        updating_ = true;
        controller_.setTimestamp(view().props().lastActiveAt);
        updating_ = false;
    }
    void dispose() override {
        stopListening_();
        controller_.dispose();
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        return view().props().builder ? view().props().builder(context, controller_.label()) : nullptr;
    }

private:
    LastActiveLabelController controller_;
    ui::Remover stopListening_ = [] {};
    bool updating_ = false;
};

}  // namespace

std::unique_ptr<ui::StateBase> LastActiveLabelBuilder::createState() const {
    return std::make_unique<LastActiveLabelBuilderState>();
}

}  // namespace hv
