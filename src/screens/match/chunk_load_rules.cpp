#include "src/screens/match/chunk_load_rules.h"

#include <algorithm>
#include <cmath>

namespace hv {

std::int64_t chunkRetryDelayMs(int failures) {
    if (failures <= 1) return 2000;
    if (failures == 2) return 5000;
    if (failures == 3) return 10000;
    return 20000;
}

ui::Duration matchHubRetryDelay(int attempt) {
    if (attempt < 1) return ui::milliseconds(0);
    const int exponent = std::min(attempt, 30);
    const std::int64_t seconds = exponent >= 5 ? 30 : (std::int64_t{1} << exponent);
    return ui::milliseconds(std::min<std::int64_t>(seconds, 30) * 1000);
}

ChunkAnswer ChunkVersionGate::judge(int index, const std::optional<JsNum>& version) {
    std::optional<double> v;
    if (version && !std::isnan(version->toDouble())) v = version->toDouble();  // NaN is no version
    if (v && newest_ && *v < *newest_) {
        if (!reread_.insert({index, *newest_}).second) return ChunkAnswer::transientFailure;
        return ChunkAnswer::rereadFresh;
    }
    const bool newer = v && newest_ && *v > *newest_;
    if (v) newest_ = v;
    return newer ? ChunkAnswer::storeAndReplaceAll : ChunkAnswer::store;
}

}  // namespace hv
