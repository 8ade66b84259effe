#include "toolkit/views/scroll_controller.h"

#include <sstream>
#include <stdexcept>

#include "toolkit/core/guard.h"
#include "toolkit/views/scroll_position.h"

namespace ui {

ScrollController::ScrollController(ScrollControllerOptions options) : options_(std::move(options)) {}

ScrollController::~ScrollController() {
    for (auto& remove : removers_) remove();
}

ScrollPosition& ScrollController::position() const {
    if (positions_.size() != 1) {
        throw std::logic_error("ScrollController " + describe() + " has " + std::to_string(positions_.size()) +
                               " attached positions; one was expected");
    }
    return *positions_.front();
}

ScrollPosition* ScrollController::singlePosition() const {
    return positions_.size() == 1 ? positions_.front().get() : nullptr;
}

double ScrollController::offset() const { return positions_.empty() ? 0.0 : positions_.front()->pixels(); }

void ScrollController::jumpTo(double value) {
    // A copy: a listener may detach a position meanwhile.
    auto positions = positions_;
    for (auto& p : positions) p->jumpTo(value);
}

Future<void> ScrollController::animateTo(double offset, Duration duration, CurvePtr curve) {
    auto positions = positions_;
    std::vector<Future<void>> futures;
    for (auto& p : positions) futures.push_back(p->animateTo(offset, duration, curve));
    if (futures.empty()) return Future<void>::value();
    if (futures.size() == 1) return futures.front();
    return waitAll(std::move(futures));
}

void ScrollController::attach(std::shared_ptr<ScrollPosition> position) {
    if (!position) return;
    for (const auto& p : positions_) {
        if (p == position) return;
    }
    removers_.push_back(position->addListener([this] { notifyListeners(); }));
    positions_.push_back(position);
    if (options_.onAttach) runGuarded("while attaching a scroll position", [&] { options_.onAttach(*position); });
}

void ScrollController::detach(ScrollPosition& position) {
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        if (positions_[i].get() != &position) continue;
        auto keep = positions_[i];
        if (removers_[i]) removers_[i]();
        positions_.erase(positions_.begin() + static_cast<std::ptrdiff_t>(i));
        removers_.erase(removers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (options_.onDetach)
            runGuarded("while detaching a scroll position", [&] { options_.onDetach(*keep); });
        return;
    }
}

std::shared_ptr<ScrollPosition> ScrollController::createScrollPosition(ScrollPhysicsPtr physics,
                                                                       ScrollContext& context,
                                                                       ScrollPosition* oldPosition) {
    return std::make_shared<ScrollPosition>(std::move(physics), context,
                                            ScrollPositionOptions{
                                                .keepScrollOffset = options_.keepScrollOffset,
                                                .initialPixels = options_.initialScrollOffset,
                                                .oldPosition = oldPosition,
                                                .debugLabel = options_.debugLabel,
                                            });
}

void ScrollController::dispose() {
    for (auto& remove : removers_) remove();
    removers_.clear();
    positions_.clear();
    ChangeNotifier::dispose();
}

std::string ScrollController::describe() const {
    std::ostringstream out;
    out << "ScrollController(";
    if (!options_.debugLabel.empty()) out << options_.debugLabel << ", ";
    out << positions_.size() << " client" << (positions_.size() == 1 ? "" : "s") << ")";
    return out.str();
}

}  // namespace ui
