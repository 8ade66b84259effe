#include "src/api/announcements_api.h"

#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

ui::Future<Announcement> AnnouncementsApi::getAnnouncement(std::string slug) const {
    return readPost<Announcement>("/public/GetAnnouncement", bodyOf({{"slug", std::move(slug)}}),
                                  {.decode = &Announcement::fromJson});
}

ui::Future<AnnouncementsPage> AnnouncementsApi::getAnnouncements(bool activeOnly, std::int64_t offset,
                                                                 std::int64_t size) const {
    return readPost<AnnouncementsPage>(
        "/public/GetAnnouncements", bodyOf({{"offset", offset}, {"size", size}, {"activeOnly", activeOnly}}),
        {.decode = &AnnouncementsPage::fromJson});
}

}  // namespace hv
