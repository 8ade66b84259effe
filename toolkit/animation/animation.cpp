#include "toolkit/animation/animation.h"

#include <algorithm>

#include "toolkit/animation/curves.h"
#include "toolkit/core/guard.h"

namespace ui {

StatusListeners::StatusListeners() : entries_(std::make_shared<std::vector<std::shared_ptr<Entry>>>()) {}

Remover StatusListeners::add(std::function<void(AnimationStatus)> listener) {
    auto entry = std::make_shared<Entry>(Entry{std::move(listener), false});
    entries_->push_back(entry);
    std::weak_ptr<std::vector<std::shared_ptr<Entry>>> weakList = entries_;
    std::weak_ptr<Entry> weakEntry = entry;
    return [weakList, weakEntry] {
        auto e = weakEntry.lock();
        if (!e || e->removed) return;
        e->removed = true;
        if (auto list = weakList.lock()) std::erase(*list, e);
    };
}

void StatusListeners::notify(AnimationStatus status) {
    const auto snapshot = *entries_;
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        runGuarded("while notifying status listeners", [&] { entry->callback(status); });
    }
}

void StatusListeners::clear() {
    for (auto& e : *entries_) e->removed = true;
    entries_->clear();
}

AnimationStatus ReverseAnimation::reverseStatus(AnimationStatus s) {
    switch (s) {
        case AnimationStatus::forward:
            return AnimationStatus::reverse;
        case AnimationStatus::reverse:
            return AnimationStatus::forward;
        case AnimationStatus::completed:
            return AnimationStatus::dismissed;
        case AnimationStatus::dismissed:
            return AnimationStatus::completed;
    }
    return s;
}

AnimationStatus ReverseAnimation::status() const { return reverseStatus(parent_->status()); }

Remover ReverseAnimation::addStatusListener(std::function<void(AnimationStatus)> listener) {
    return parent_->addStatusListener(
        [listener = std::move(listener)](AnimationStatus s) { listener(reverseStatus(s)); });
}

ProxyAnimation::ProxyAnimation(AnimationPtr<double> parent) : parent_(std::move(parent)) { attach(); }

ProxyAnimation::~ProxyAnimation() { detach(); }

void ProxyAnimation::setParent(AnimationPtr<double> parent) {
    if (parent == parent_) return;
    const double oldValue = value();
    const AnimationStatus oldStatus = status();
    if (parent_) {
        stoppedValue_ = parent_->value();
        stoppedStatus_ = parent_->status();
    }
    detach();
    parent_ = std::move(parent);
    attach();
    if (value() != oldValue) notifier_.notifyListeners();
    if (status() != oldStatus) statusListeners_.notify(status());
}

void ProxyAnimation::attach() {
    if (!parent_) return;
    removeValue_ = parent_->addListener([this] { notifier_.notifyListeners(); });
    removeStatus_ = parent_->addStatusListener([this](AnimationStatus s) { statusListeners_.notify(s); });
}

void ProxyAnimation::detach() {
    if (removeValue_) std::exchange(removeValue_, {})();
    if (removeStatus_) std::exchange(removeStatus_, {})();
}

CurvedAnimation::CurvedAnimation(AnimationPtr<double> parent, std::shared_ptr<const Curve> curve,
                                 std::shared_ptr<const Curve> reverseCurve)
    : AnimationWithParent(std::move(parent)), curve_(std::move(curve)), reverseCurve_(std::move(reverseCurve)) {
    updateCurveDirection(parent_->status());
    removeStatus_ = parent_->addStatusListener([this](AnimationStatus s) { updateCurveDirection(s); });
}

CurvedAnimation::~CurvedAnimation() {
    if (removeStatus_) removeStatus_();
}

void CurvedAnimation::updateCurveDirection(AnimationStatus status) {
    switch (status) {
        case AnimationStatus::dismissed:
        case AnimationStatus::completed:
            curveDirection_.reset();
            return;
        case AnimationStatus::forward:
            if (!curveDirection_) curveDirection_ = AnimationStatus::forward;
            return;
        case AnimationStatus::reverse:
            if (!curveDirection_) curveDirection_ = AnimationStatus::reverse;
            return;
    }
}

double CurvedAnimation::value() const {
    const bool useForward = !reverseCurve_ || (curveDirection_ ? *curveDirection_ != AnimationStatus::reverse
                                                               : parent_->status() != AnimationStatus::reverse);
    const auto& active = useForward ? curve_ : reverseCurve_;
    const double t = parent_->value();
    if (!active) return t;
    if (t == 0.0 || t == 1.0) return t;
    return active->transform(t);
}

}  // namespace ui
