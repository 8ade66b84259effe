#include "src/api/models/competition.g.h"

namespace hv {

CompetitionBranding CompetitionBranding::copyWith(std::optional<std::string> logo,
                                                  std::optional<std::string> banner) const {
    Fields f = f_;
    if (logo) f.logo = std::move(logo);
    if (banner) f.banner = std::move(banner);
    return CompetitionBranding(std::move(f));
}

}  // namespace hv
