#pragma once
// A detached stack kept as values: what a hub page leaves on its host entry when it is unmounted, so
// that the same tabs (with the same entry keys and page state) come back when it is mounted again.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/nav/nav_route.h"
#include "src/nav/page_bucket.h"

namespace hv {

struct StackSnapshot;

struct EntrySnapshot {
    std::string key;
    std::string screen;
    RouteParams params{};
    std::optional<std::string> title{};
    std::optional<std::string> path{};
    std::shared_ptr<const StackSnapshot> child{};
    PageBucketPtr bucket{};

    std::string toString() const { return "EntrySnapshot(" + key + ")"; }
};

struct StackSnapshot {
    std::string stackId;
    std::vector<EntrySnapshot> entries{};

    std::string toString() const {
        std::string text = "StackSnapshot(" + stackId + ", [";
        for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i].toString();
        return text + "])";
    }
};

}  // namespace hv
