#include "toolkit/views/route_information.h"

namespace ui {

PlatformRouteInformationProvider::PlatformRouteInformationProvider(RouteInformation initial)
    : entries_{std::move(initial)} {}

void PlatformRouteInformationProvider::routerReportsNewRouteInformation(RouteInformation information,
                                                                        RouteInformationReportingType type) {
    if (type == RouteInformationReportingType::replace) {
        entries_[index_] = std::move(information);
        return;
    }
    if (information == entries_[index_]) return;
    // A new step after going back forgets the entries ahead.
    entries_.resize(index_ + 1);
    entries_.push_back(std::move(information));
    index_ = entries_.size() - 1;
}

bool PlatformRouteInformationProvider::go(int delta) {
    const auto target = static_cast<long long>(index_) + delta;
    if (delta == 0 || target < 0 || target >= static_cast<long long>(entries_.size())) return false;
    index_ = static_cast<std::size_t>(target);
    notifyListeners();
    return true;
}

void PlatformRouteInformationProvider::didPushRouteInformation(RouteInformation information) {
    entries_.resize(index_ + 1);
    entries_.push_back(std::move(information));
    index_ = entries_.size() - 1;
    notifyListeners();
}

}  // namespace ui
