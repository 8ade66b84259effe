#pragma once
// Which addresses the client may talk to: the servers it reaches (identity server, and the addresses
// a server sends it on to) must use HTTPS, except that a developer build may use plain HTTP on this
// machine's loopback names, for servers run locally.
//
//   if (!isAcceptedServiceUrl(baseUrl, isDeveloperBuild())) { /* refuse to send anything there */ }
//   auto base = serviceUrlSetting("HV_VANTOR_BASE_URL", HV_DEFAULT_VANTOR_BASE_URL, isDeveloperBuild());

#include <optional>
#include <string>
#include <string_view>

namespace hv {

// True in developer builds (the build's HV_DEVELOPER_BUILD setting; by default Debug builds).
bool isDeveloperBuild();

// The two loopback host names a developer build accepts over plain HTTP: "localhost" and
// "127.0.0.1" (any letter case).
bool isLoopbackHostName(std::string_view host);

// An absolute https URL with a host; or, when `developerBuild`, an absolute http URL whose host is
// one of the loopback host names.
bool isAcceptedServiceUrl(std::string_view url, bool developerBuild);

// A service address from the environment variable `name`, else `fallback` (the build's default):
// none when both are empty, and none (logged, without the address) when it is not accepted.
std::optional<std::string> serviceUrlSetting(const char* name, std::string_view fallback,
                                             bool developerBuild);

}  // namespace hv
