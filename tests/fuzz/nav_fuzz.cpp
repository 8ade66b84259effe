// Fuzz target for reading links: any text goes through the route information parser (old tab paths,
// addresses, the linking table, redirects of legacy links) and the lenient decoders without failing.
// A location that opens a page has a canonical path that opens a page too; writing that page's path
// settles after one more step (params a path cannot carry, such as a query key without a value under a
// codec, are dropped on the way).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/nav/incoming_links.h"
#include "src/nav/mobile_tabs.h"
#include "src/nav/nav_state_paths.h"
#include "src/nav/path_parsing.h"
#include "src/nav/route_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hv::HvRouteTable& table = hv::HvRouteTable::instance();

    (void)hv::decodeComponentLenient(text);
    (void)hv::decodeQueryString(text);
    (void)hv::readLegacyMobilePath(text);
    try {
        (void)hv::parsePathPattern(text);
    } catch (const hv::PathFormatError&) {
    }

    const hv::HvRouteInformationParser parser(table);
    const hv::HvNavLocation location = parser.parse({.uri = std::string(text)});
    if (!location.state) return 0;
    const auto canonicalOf = [&](const hv::HvNavState& state) {
        const std::string path = hv::pathOfState(table, state);
        const auto reread = hv::resolveIncomingLink(table, path);
        if (!reread) std::abort();
        return hv::pathOfState(table, *reread);
    };
    const std::string settled = canonicalOf(*location.state);
    const auto again = hv::resolveIncomingLink(table, settled);
    if (!again || canonicalOf(*again) != settled) std::abort();
    return 0;
}
