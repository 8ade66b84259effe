#pragma once
// Route information: what the application exchanges with the platform about where it is, an address
// (a URI) with an optional state object (null when there is none). The provider is the source of it:
// seeded with the platform's initial route ("/" unless a start location is given), it keeps the
// history entries the application reported and moves among them on history steps, back or forward
// alike, telling its listeners (the router) each time it moves.
//
//   PlatformRouteInformationProvider provider({.uri = startLocation.value_or("/")});
//   Remover stop = provider.addListener([&] { router.setNewRoutePath(parse(provider.value())); });
//   provider.routerReportsNewRouteInformation({.uri = "/club/9", .state = Json::object({{"hvNavId", id}})});
//   provider.back();   // listeners hear the previous entry
//
// A report that matches the current entry (address and state) adds nothing; a replacing report
// changes the current entry in place. A report after stepping back drops the entries ahead, as a
// browser's history does. Reports never notify: the application already knows where it is.

#include <string>
#include <vector>

#include "toolkit/core/json.h"
#include "toolkit/core/listenable.h"

namespace ui {

struct RouteInformation {
    std::string uri = "/";
    Json state = {};
    bool operator==(const RouteInformation&) const = default;
};

enum class RouteInformationReportingType {
    // A new history entry unless it matches the current one.
    navigate,
    // The current entry changes in place.
    replace,
};

class PlatformRouteInformationProvider final : public ChangeNotifier {
public:
    explicit PlatformRouteInformationProvider(RouteInformation initial = {});

    // The entry the application is at.
    const RouteInformation& value() const { return entries_[index_]; }
    const std::vector<RouteInformation>& entries() const { return entries_; }
    std::size_t index() const { return index_; }

    void routerReportsNewRouteInformation(RouteInformation information,
                                          RouteInformationReportingType type = RouteInformationReportingType::navigate);
    // A history step from the platform: moves by `delta` entries (negative: back) and notifies. Returns
    // false (and stays) when there is no such entry.
    bool go(int delta);
    bool back() { return go(-1); }
    bool forward() { return go(1); }
    bool canGoBack() const { return index_ > 0; }
    // The platform announces a location of its own (a link opened while running): a new entry, notified.
    void didPushRouteInformation(RouteInformation information);

private:
    std::vector<RouteInformation> entries_;
    std::size_t index_ = 0;
};

}  // namespace ui
