#pragma once
// The base of the endpoint objects (TeamApi, PlayerApi, ...): which client an endpoint object talks
// to, and its three doors to it.
//
// An endpoint object holds no state of its own. Made without arguments it serves the application's one
// client (apiClient()), so two such objects are interchangeable; made with a client it serves that
// client, which must outlive every call (tests pass one over a fake transport):
//
//   auto teams = co_await TeamApi().getMyTeams();
//   TeamApi api(testClient);
//
// Operations that await inside (coroutines) take the client by reference and their arguments by value
// at the start, so a temporary endpoint object may go away while the call runs.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/api/api_client.h"
#include "src/api/read_cache.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

class EndpointObject {
public:
    EndpointObject() = default;
    explicit EndpointObject(ApiClient& client) : client_(&client) {}

    ApiClient& client() const { return client_ != nullptr ? *client_ : apiClient(); }

protected:
    // The cached and shared read path (readPost) of the client.
    template <class T = ui::Json>
    ui::Future<T> read(std::string path, ui::Json body = nullptr, ReadOptions<T> options = {}) const {
        return client().reads().read<T>(std::move(path), std::move(body), std::move(options));
    }
    // The uncached path (apiPost) of the client.
    template <class T = ui::Json>
    ui::Future<T> post(std::string path, ApiPostOptions<T> options = {}) const {
        return client().post<T>(std::move(path), std::move(options));
    }

private:
    ApiClient* client_ = nullptr;
};

// Drops the client's cached reads under the prefixes, in one call.
inline void invalidateReadsOf(ApiClient& client, std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> list;
    list.reserve(prefixes.size());
    for (std::string_view prefix : prefixes) list.emplace_back(prefix);
    client.invalidate(std::move(list));
}

// An object body with the members in the order given.
inline ui::Json jsonBody(std::initializer_list<std::pair<std::string_view, ui::Json>> members) {
    return ui::Json::object(members);
}

}  // namespace hv
