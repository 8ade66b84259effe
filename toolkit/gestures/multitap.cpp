#include "toolkit/gestures/multitap.h"

namespace ui {

DoubleTapGestureRecognizer::~DoubleTapGestureRecognizer() {
    timer_.cancel();
}

bool DoubleTapGestureRecognizer::isPointerAllowed(const PointerDownEvent& event) {
    if (!firstTap_) {
        if (event.buttons() != kPrimaryButton) return false;
        if (!onDoubleTapDown && !onDoubleTap && !onDoubleTapCancel) return false;
    }
    return GestureRecognizer::isPointerAllowed(event);
}

void DoubleTapGestureRecognizer::addAllowedPointer(const PointerDownEvent& event) {
    if (firstTap_) {
        if ((event.position() - firstTap_->initialGlobal).distance() > kDoubleTapSlop) {
            return;  // too far from the first tap: a tap of something else, not ours
        }
        const bool tooSoon = event.timeStamp() - firstTap_->downTime < kDoubleTapMinTime;
        if (tooSoon || event.buttons() != firstTap_->initialButtons) {
            reset();
            trackTap(event);
            return;
        }
        sentSecondDown_ = true;
        if (onDoubleTapDown) {
            const TapDownDetails details{event.position(), event.localPosition(), event.kind(),
                                         event.buttons(), event.modifiers()};
            invokeCallback("onDoubleTapDown", [&] { onDoubleTapDown(details); });
        }
    }
    trackTap(event);
}

void DoubleTapGestureRecognizer::trackTap(const PointerDownEvent& event) {
    stopTimer();
    PointerRouter* r = router();
    GestureArenaManager* a = arena();
    if (!r || !a) return;
    Tracker tracker;
    tracker.pointer = event.pointer();
    tracker.initialGlobal = event.position();
    tracker.initialButtons = event.buttons();
    tracker.downTime = event.timeStamp();
    tracker.entry = a->add(event.pointer(), shared_from_this());
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    tracker.routeId = r->addRoute(
        event.pointer(),
        [weak](const PointerEvent& e) {
            auto self = std::static_pointer_cast<DoubleTapGestureRecognizer>(weak.lock());
            if (self && !self->disposed()) self->handleEvent(e);
        },
        event.transform());
    tracker.routed = true;
    trackers_[event.pointer()] = tracker;
}

void DoubleTapGestureRecognizer::handleEvent(const PointerEvent& event) {
    auto it = trackers_.find(event.pointer());
    if (it == trackers_.end()) return;
    Tracker tracker = it->second;
    switch (event.type()) {
        case PointerEventType::up:
            if (!firstTap_) {
                registerFirstTap(tracker);
            } else {
                registerSecondTap(tracker);
            }
            break;
        case PointerEventType::move:
            if ((event.position() - tracker.initialGlobal).distance() > kDoubleTapTouchSlop) reject(tracker);
            break;
        case PointerEventType::cancel:
            reject(tracker);
            break;
        default:
            break;
    }
}

void DoubleTapGestureRecognizer::rejectGesture(int pointer) {
    auto it = trackers_.find(pointer);
    if (it != trackers_.end()) {
        reject(it->second);
        return;
    }
    if (firstTap_ && firstTap_->pointer == pointer) reject(*firstTap_);
}

void DoubleTapGestureRecognizer::reject(Tracker tracker) {
    trackers_.erase(tracker.pointer);
    tracker.entry.resolve(GestureDisposition::rejected);
    freeze(tracker);
    if (firstTap_) {
        if (tracker.pointer == firstTap_->pointer) {
            reset();
        } else {
            if (sentSecondDown_) {
                sentSecondDown_ = false;
                if (onDoubleTapCancel) invokeCallback("onDoubleTapCancel", [&] { onDoubleTapCancel(); });
            }
            if (trackers_.empty()) reset();
        }
    }
}

void DoubleTapGestureRecognizer::reset() {
    stopTimer();
    if (firstTap_) {
        if (!trackers_.empty() && sentSecondDown_) {
            sentSecondDown_ = false;
            if (onDoubleTapCancel) invokeCallback("onDoubleTapCancel", [&] { onDoubleTapCancel(); });
        }
        Tracker first = *firstTap_;
        firstTap_.reset();
        reject(first);
        // The first tap's arena was held for us; a single tap waiting there can win now.
        if (GestureArenaManager* a = arena()) a->release(first.pointer);
    }
    sentSecondDown_ = false;
    clearTrackers();
}

void DoubleTapGestureRecognizer::registerFirstTap(Tracker tracker) {
    startTimer();
    if (GestureArenaManager* a = arena()) a->hold(tracker.pointer);
    freeze(tracker);
    trackers_.erase(tracker.pointer);
    clearTrackers();
    firstTap_ = tracker;
}

void DoubleTapGestureRecognizer::registerSecondTap(Tracker tracker) {
    Tracker first = *firstTap_;
    first.entry.resolve(GestureDisposition::accepted);
    tracker.entry.resolve(GestureDisposition::accepted);
    freeze(tracker);
    trackers_.erase(tracker.pointer);
    sentSecondDown_ = false;
    // Forget the first tap before its arena is released, so that the release does not look like a
    // lost double tap.
    firstTap_.reset();
    stopTimer();
    if (GestureArenaManager* a = arena()) a->release(first.pointer);
    clearTrackers();
    if (onDoubleTap) invokeCallback("onDoubleTap", [&] { onDoubleTap(); });
}

void DoubleTapGestureRecognizer::clearTrackers() {
    std::map<int, Tracker> trackers = std::move(trackers_);
    trackers_.clear();
    for (auto& [pointer, tracker] : trackers) reject(tracker);
}

void DoubleTapGestureRecognizer::freeze(Tracker& tracker) {
    forgetPointer(tracker.pointer);
    if (!tracker.routed) return;
    if (PointerRouter* r = router()) r->removeRoute(tracker.routeId);
    tracker.routed = false;
    auto it = trackers_.find(tracker.pointer);
    if (it != trackers_.end()) it->second.routed = false;
    if (firstTap_ && firstTap_->pointer == tracker.pointer) firstTap_->routed = false;
}

void DoubleTapGestureRecognizer::startTimer() {
    stopTimer();
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = Scheduler::instance().startTimer(kDoubleTapTimeout, [weak] {
        auto self = std::static_pointer_cast<DoubleTapGestureRecognizer>(weak.lock());
        if (self && !self->disposed()) self->reset();
    });
}

void DoubleTapGestureRecognizer::stopTimer() {
    timer_.cancel();
}

void DoubleTapGestureRecognizer::dispose() {
    if (disposed()) return;
    GestureRecognizer::dispose();
    reset();
    onDoubleTapDown = nullptr;
    onDoubleTap = nullptr;
    onDoubleTapCancel = nullptr;
}

}  // namespace ui
