#include "src/utils/tactic_lock.h"

#include <algorithm>

#include "src/utils/js_date.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/views/builder.h"

namespace hv {

std::optional<std::int64_t> parseTacticLockTime(const std::optional<std::string>& text) {
    return parseJsDate(text ? std::string_view(*text) : std::string_view());
}

bool tacticLockPassed(const std::optional<std::string>& text, std::int64_t nowMs) {
    const auto lock = parseTacticLockTime(text);
    return lock && nowMs >= *lock;
}

bool tacticLockPassed(const std::optional<std::string>& text) {
    return tacticLockPassed(text, TacticLockTicker::wallClockNow());
}

std::int64_t TacticLockTicker::wallClockNow() {
    const std::int64_t micros = ui::Scheduler::instance().wallMicros();
    return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
}

TacticLockTicker::TacticLockTicker(const std::vector<std::optional<std::string>>& lockTimes, Clock clock,
                                   ui::AppLifecycle* lifecycle)
    : clock_(clock ? std::move(clock) : Clock(wallClockNow)) {
    setTimes(lockTimes);
    ui::AppLifecycle& source = lifecycle ? *lifecycle : ui::appLifecycle();
    stopResume_ = source.onResume([this] { onResume(); });
    schedule();
}

TacticLockTicker::~TacticLockTicker() {
    timer_.cancel();
    if (stopResume_) stopResume_();
}

void TacticLockTicker::setTimes(const std::vector<std::optional<std::string>>& lockTimes) {
    times_.clear();
    for (const auto& text : lockTimes) {
        if (const auto ms = parseTacticLockTime(text)) times_.push_back(*ms);
    }
    std::sort(times_.begin(), times_.end());
    times_.erase(std::unique(times_.begin(), times_.end()), times_.end());
    key_.clear();
    for (std::size_t i = 0; i < times_.size(); ++i) {
        if (i > 0) key_ += ',';
        key_ += std::to_string(times_[i]);
    }
}

void TacticLockTicker::schedule() {
    timer_.cancel();
    timer_ = {};
    if (disposed_) return;
    const std::int64_t now = clock_();
    const auto next = std::upper_bound(times_.begin(), times_.end(), now);
    if (next == times_.end()) return;
    const std::int64_t delay = std::min(*next - now + 1, maxTimerMs);
    timer_ = ui::startTimer(ui::milliseconds(delay), [this] {
        timer_ = {};
        if (disposed_) return;
        notifyListeners();
        schedule();
    });
}

void TacticLockTicker::update(const std::vector<std::optional<std::string>>& lockTimes) {
    const std::string oldKey = key_;
    setTimes(lockTimes);
    if (key_ != oldKey) schedule();
}

void TacticLockTicker::onResume() {
    if (disposed_) return;
    notifyListeners();
    schedule();
}

void TacticLockTicker::dispose() {
    disposed_ = true;
    timer_.cancel();
    timer_ = {};
    if (stopResume_) stopResume_();
    stopResume_ = nullptr;
    ui::ChangeNotifier::dispose();
}

namespace {

class TacticLockBuilderState final : public ui::State<TacticLockBuilder> {
public:
    void didUpdateView(const TacticLockBuilder& old) override {
        if (ticker_ && old.props().lockTime != view().props().lockTime)
            ticker_->update({view().props().lockTime});
    }
    void dispose() override {
        if (ticker_) ticker_->dispose();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        if (!ticker_) ticker_ = std::make_shared<TacticLockTicker>(std::vector{view().props().lockTime});
        return ui::make<ui::ListenableBuilder>({
            .listenable = ticker_,
            .builder = [lockTime = view().props().lockTime, builder = view().props().builder](
                           ui::BuildContext& context, const ui::ViewPtr&) -> ui::ViewPtr {
                if (!builder) return nullptr;
                return builder(context, {parseTacticLockTime(lockTime), tacticLockPassed(lockTime)});
            },
        });
    }

private:
    std::shared_ptr<TacticLockTicker> ticker_;
};

}  // namespace

std::unique_ptr<ui::StateBase> TacticLockBuilder::createState() const {
    return std::make_unique<TacticLockBuilderState>();
}

}  // namespace hv
