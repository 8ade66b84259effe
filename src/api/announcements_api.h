#pragma once
// The game's public announcements.

#include <cstdint>
#include <string>

#include "src/api/models/account.g.h"
#include "toolkit/core/future.h"

namespace hv {

class AnnouncementsApi {
public:
    ui::Future<Announcement> getAnnouncement(std::string slug) const;
    ui::Future<AnnouncementsPage> getAnnouncements(bool activeOnly = false, std::int64_t offset = 0,
                                                   std::int64_t size = 10) const;
};

}  // namespace hv
