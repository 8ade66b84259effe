#include "src/api/models/market_support.h"

#include "src/api/models/market.g.h"

namespace hv {

ui::Json marketPlayerPageReply(const ui::Json& reply) {
    if (!reply.isArray()) return reply;
    return ui::Json::object({{"players", reply}});
}

MarketPlayerPage MarketPlayerPage::fromReply(const ui::Json& reply) {
    return fromJson(reply);  // which passes marketPlayerPageReply first
}

}  // namespace hv
